// One run as both programs make it: the reading type, the order of the
// progress calls, and how a cancel, a vanished file or a folder that cannot be
// made end it.
#include "run/RunAnalysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace vorbel {
namespace {

// Only the first path's extension matters, in any case: hello.py before essay.txt reads as code,
// essay.docx before hello.py as text. No path at all, or a name without an extension, falls back
// to text.
TEST(RunAnalysisTest, TheFirstPathDecidesTheReadingType) {
  const struct {
    std::vector<std::string> paths;
    Document::DocumentType type;
  } cases[] = {
      {{}, Document::TextDocument},
      {{"essay.txt", "main.c"}, Document::TextDocument},
      {{"main.c", "essay.txt"}, Document::CodeDocument},
      {{"a/List.java"}, Document::CodeDocument},
      {{"list.h"}, Document::CodeDocument},
      {{"list.cpp"}, Document::CodeDocument},
      {{"MAIN.C"}, Document::CodeDocument},
      {{"Prog.JAVA", "a.txt"}, Document::CodeDocument},
      {{"hello.py", "essay.txt"}, Document::CodeDocument},
      {{"src/app.js"}, Document::CodeDocument},
      {{"Program.cs"}, Document::CodeDocument},
      {{"essay.docx", "hello.py"}, Document::TextDocument},
      {{"notes"}, Document::TextDocument},
  };
  for (const auto& c : cases) {
    // front() on an empty vector is undefined, so the case without paths needs its own label.
    EXPECT_EQ(DocumentTypeFor(c.paths), c.type) << (c.paths.empty() ? "none" : c.paths.front());
  }
}

// Records the calls a run makes, and cancels where asked.
class Recorder : public RunProgress {
 public:
  bool Update(int done, int total, const std::string&) override {
    calls.push_back("update " + std::to_string(done) + "/" + std::to_string(total));
    // False asks the run to stop. The call is recorded first, so with cancelExtractionAt at 1 the
    // log still ends in "update 1/4".
    return cancelExtractionAt != done;
  }
  void Extracted(const ExtractionResult& result) override {
    calls.push_back("extracted " + std::to_string(result.ignoredFiles.size()));
  }
  void StartReading(int total) override {
    calls.push_back("reading " + std::to_string(total));
    // This call falls between extraction and the first read, so a file removed here was extracted
    // without trouble and is missing only when its text is wanted.
    if (!toRemove.empty()) std::filesystem::remove(toRemove);
  }
  bool Read(int done, int total) override {
    calls.push_back("read " + std::to_string(done) + "/" + std::to_string(total));
    // The same rule as in Update, but the counts here are of documents already read, so cancelling
    // at 2 lets two through.
    return cancelReadingAt != done;
  }
  void Comparing() override { calls.push_back("comparing"); }

  std::vector<std::string> calls;
  // No count is negative, so -1 means never cancel.
  int cancelExtractionAt = -1;
  int cancelReadingAt = -1;
  std::string toRemove;  // a file to delete once extraction is over
};

class RunAnalysisRunTest : public ::testing::Test {
 protected:
  // Four paths but three documents, since c.md is left out for its type; that is why extraction
  // counts to 4 and reading to 3 in these tests. The destination is only named here, so the run
  // has to make it.
  void SetUp() override {
    _paths = {_folder.Write("a.txt", "the quick brown fox jumps"), _folder.Write("b.txt", "the quick brown fox sleeps"),
              _folder.Write("c.md", "*ignored*"), _folder.Write("d.txt", "nothing in common here at all")};
    _settings.destinationFolder = _folder.Path("dest");
  }

  ScratchFolder _folder;
  std::vector<std::string> _paths;
  RunSettings _settings;
};

TEST_F(RunAnalysisRunTest, ACompletedRunReportsEachStageInOrder) {
  Recorder progress;
  const RunResult run = RunAnalysis(_paths, _settings, &progress);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  // Extraction reports before each file, from 0/4 to 3/4 and never 4/4, while reading reports
  // after each document, from 1/3 to 3/3.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"update 0/4", "update 1/4", "update 2/4", "update 3/4",
                                                      "extracted 1", "reading 3", "read 1/3", "read 2/3", "read 3/3",
                                                      "comparing"}));
  EXPECT_EQ(run.documentType, Document::TextDocument);
  ASSERT_EQ(run.documents.Size(), 3);
  // Indexes count documents, not the paths given: a path that was left out has none, so d.txt, the
  // fourth path, becomes document 2.
  EXPECT_EQ(run.FindDocument(_paths[1]), 1);
  EXPECT_EQ(run.FindDocument(_paths[2]), -1) << "left out for its type";
  EXPECT_EQ(run.notices.extraction.ignoredFiles, std::vector<std::string>{_paths[2]});
  EXPECT_EQ(run.documents.CountMatches(0, 1), 2);  // "the quick brown", "quick brown fox"
  EXPECT_TRUE(std::filesystem::is_directory(_settings.destinationFolder)) << "made for the run";

  // The settings' type wins over the first document's.
  _settings.documentType = Document::CodeDocument;
  // The same .txt paths would be read as text by their first name. The null progress shows that a
  // run needs no listener.
  EXPECT_EQ(RunAnalysis(_paths, _settings, nullptr).documentType, Document::CodeDocument);
}

TEST_F(RunAnalysisRunTest, CancelsAndFailuresEndTheRunWithTheirReason) {
  {
    Recorder progress;
    progress.cancelExtractionAt = 1;
    const RunResult run = RunAnalysis(_paths, _settings, &progress);
    EXPECT_EQ(run.status, RunResult::kCancelled);
    EXPECT_EQ(progress.calls.back(), "update 1/4") << "nothing after the cancel";
  }
  {
    Recorder progress;
    progress.cancelReadingAt = 2;
    const RunResult run = RunAnalysis(_paths, _settings, &progress);
    EXPECT_EQ(run.status, RunResult::kCancelled);
    // The log ends at the refused call: the third document is not read and "comparing" never
    // comes.
    EXPECT_EQ(progress.calls.back(), "read 2/3");
  }
  {
    // A file that goes away once extraction is over.
    Recorder progress;
    // d.txt is the last of the three documents, so two reads are reported before the failure.
    progress.toRemove = _paths[3];
    const RunResult run = RunAnalysis(_paths, _settings, &progress);
    EXPECT_EQ(run.status, RunResult::kFailed);
    EXPECT_EQ(run.error, "Could not open input file " + _paths[3]);
    EXPECT_EQ(progress.calls.back(), "read 2/3") << "the documents before it were read";
    // Put back because the blocks share one folder, and the next one expects a run with nothing
    // left out.
    _folder.Write("d.txt", "nothing in common here at all");
  }
  {
    // A destination folder that cannot be made (a plain file is in the way)
    // fails only the documents that need it: these are read where they are.
    RunSettings blocked = _settings;
    // No folder can be made beneath a plain file, whatever the permissions, so this fails the same
    // way for every user.
    blocked.destinationFolder = _paths[0] + "/dest";
    RunResult run = RunAnalysis(_paths, blocked, nullptr);
    EXPECT_EQ(run.status, RunResult::kCompleted) << run.error;
    EXPECT_FALSE(run.notices.Incomplete());
    // A copy needs it: each document is left out with the folder's problem.
    blocked.copyAll = true;
    run = RunAnalysis(_paths, blocked, nullptr);
    EXPECT_EQ(run.status, RunResult::kCompleted) << run.error;
    // The count takes in only files with a problem; a file ignored for its type is not among them.
    ASSERT_EQ(run.notices.NumberLeftOut(), 3u);  // the three .txt files; c.md is left out for its type
    // rfind with position 0 can match only at the very start, so this tests a prefix. What follows
    // the colon is left open, as the system's own wording may differ.
    EXPECT_EQ(Describe(run.notices.extraction.problemReasons[0])
                  .rfind("cannot create the destination folder " + blocked.destinationFolder + ": ", 0),
              0u);
  }
  {
    // Not made when the front end says so: only files that need the folder
    // are left out.
    RunSettings gone = _settings;
    // A name no earlier block has used: the runs above may have made the shared destination, and
    // the last check needs a folder that does not exist yet.
    gone.destinationFolder = _folder.Path("gone");
    gone.copyAll = true;
    RunOptions options;
    options.createDestinationFolder = false;
    const RunResult run = RunAnalysis(_paths, gone, nullptr, options);
    EXPECT_EQ(run.status, RunResult::kCompleted);
    EXPECT_EQ(run.notices.extraction.problemFiles.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(gone.destinationFolder));
  }
}

TEST_F(RunAnalysisRunTest, AFileReachedTwiceIsOneDocument) {
  std::filesystem::create_symlink(_paths[0], _folder.Path("link.txt"));
  // One file is spelled three ways (plain, through "./" and through a symbolic link), another is
  // simply repeated, and a missing one is reached through a folder x that does not exist either.
  const std::vector<std::string> paths = {_paths[0], _paths[1], _folder.Path("./a.txt"), _folder.Path("link.txt"),
                                          _paths[1], _folder.Path("missing.txt"), _folder.Path("x/../missing.txt")};
  size_t repeated = 0;
  // The first spelling met is the one kept, in the order given. Paths to a missing file have no
  // file to compare, yet the two spellings still come out as one.
  EXPECT_EQ(OneDocumentPerFile(paths, &repeated),
            (std::vector<std::string>{_paths[0], _paths[1], _folder.Path("missing.txt")}));
  EXPECT_EQ(repeated, 3u);

  const RunResult run = RunAnalysis(paths, _settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  // The missing file passes the step above but becomes no document, and the run completes without
  // it.
  EXPECT_EQ(run.documents.Size(), 2);
  EXPECT_EQ(run.notices.repeatedFiles, 3u);
  EXPECT_EQ(run.documents.NumberOfPairs(), 1) << "never compared with itself";
}

TEST_F(RunAnalysisRunTest, AFolderStandsForTheFilesItsWalkFinds) {
  // The class folder holds the destination (with an earlier run's copy in
  // it), a hidden file and a subfolder; last year's folder is the archive.
  const std::string folder = _folder.Path("class"), lastYear = _folder.Path("last");
  // The destination lies inside the folder to be walked, so the walk has to leave it out;
  // otherwise dest/a.txt would come in as one more document with the same text as a.txt.
  _settings.destinationFolder = _folder.Path("class/dest");
  for (const char* made : {"class/dest", "class/sub", "last"}) std::filesystem::create_directories(_folder.Path(made));
  _folder.Write("class/dest/a.txt", "the quick brown fox jumps");
  _folder.Write("class/.notes.txt", "the quick brown fox jumps");
  const std::string b = _folder.Write("class/b.txt", "the quick brown fox jumps");
  // Written after b.txt but expected before it, so the order cannot come from when the files were
  // made.
  const std::string a = _folder.Write("class/a.txt", "the quick brown fox jumps");
  const std::string nested = _folder.Write("class/sub/e.txt", "the quick brown fox jumps high");
  const std::string old = _folder.Write("last/old.txt", "the quick brown fox sleeps");

  // The first list holds the new documents and the second the archive. The file a is named once
  // through its folder and once directly, which is the one repeat counted below.
  const RunResult run =
      RunAnalysis(std::vector<std::string>{folder, a}, std::vector<std::string>{lastYear}, _settings, nullptr);

  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  std::vector<std::string> names, given;
  for (int i = 0; i < run.documents.Size(); ++i) {
    names.push_back(run.documents.GetDocument(i)->GetOriginalPathname());
    // The given path is the argument that led to the file, not the file itself: the folder for all
    // four, even for e.txt one level further down.
    given.push_back(run.documents.GetDocument(i)->GetGivenPath());
  }
  // Byte order of whole paths; a.txt is met first through its folder.
  EXPECT_EQ(names, (std::vector<std::string>{a, b, nested, old}));
  EXPECT_EQ(given, (std::vector<std::string>{folder, folder, folder, lastYear}));
  EXPECT_EQ(run.notices.repeatedFiles, 1u);
  // Only the first list's files count as new: a.txt, b.txt and e.txt, but not old.txt from the
  // archive.
  EXPECT_EQ(run.documents.NumberOfNewDocuments(), 3);
  EXPECT_TRUE(run.notices.unlistedFolders.empty());
}

TEST_F(RunAnalysisRunTest, RunsAtOnceNeverReadEachOthersTexts) {
  // Two classes whose files share names, both copied into one destination
  // folder that already holds a file of the user's.
  _settings.copyAll = true;
  // Made before either run, so the user's file is already there when the copies arrive under the
  // same name.
  std::filesystem::create_directories(_settings.destinationFolder);
  _folder.Write("dest/a.txt", "the user's own notes");
  std::filesystem::create_directories(_folder.Path("other"));
  // The names repeat those of the first class but the texts do not, so a mixed-up copy would
  // change the results below.
  const std::vector<std::string> otherClass = {_folder.Write("other/a.txt", "one two three four five"),
                                               _folder.Write("other/b.txt", "one two three four five")};
  {
    // Both results live until the block ends, so the two sets of copies have to exist side by
    // side; each result owns the folder its copies are in.
    const RunResult first = RunAnalysis(_paths, _settings, nullptr);
    const RunResult second = RunAnalysis(otherClass, _settings, nullptr);
    ASSERT_EQ(first.status, RunResult::kCompleted) << first.error;
    ASSERT_EQ(second.status, RunResult::kCompleted) << second.error;
    // Checked before the loop because folder is dereferenced there, and a run need not have one.
    ASSERT_TRUE(first.folder && second.folder);
    for (const RunResult* run : {&first, &second}) {
      for (int i = 0; i < run->documents.Size(); ++i) {
        EXPECT_EQ(std::filesystem::path(run->documents.GetDocument(i)->GetPathname()).parent_path(),
                  std::filesystem::path(run->folder->GetPath()));
      }
    }
    EXPECT_EQ(first.documents.CountMatches(0, 1), 2);
    // The two texts are identical, so their resemblance is 1; had one been replaced by the first
    // class's a.txt, they would share no trigram.
    EXPECT_FLOAT_EQ(second.documents.ComputeResemblance(0, 1), 1.0f);
  }
  // Both folders gone with their runs; the user's file untouched.
  std::vector<std::string> left;
  // Lists only the direct entries, which is enough: a run's folder left behind would appear beside
  // a.txt and fail the comparison.
  for (const auto& entry : std::filesystem::directory_iterator(_settings.destinationFolder)) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"a.txt"});
}

TEST_F(RunAnalysisRunTest, DocumentsWithoutTrigramsStayWithTheReasonWhy) {
  const std::string fixtures = vorbel_test::FixturesDir() + "/extract/";
  const std::string russian =
      "\xD0\xAD\xD1\x82\xD0\xBE \xD0\xBC\xD0\xBE\xD1\x91 \xD1\x8D\xD1\x81\xD1\x81\xD0\xB5 \xD0\xBE "
      "\xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0\xD1\x85.\n";
  std::filesystem::copy_file(fixtures + "essay-scan.pdf", _folder.Path("scan.pdf"));
  // The order matters, as later checks go by index: 0 and 6 are ordinary texts that share words,
  // and 1 to 5 each give no trigram, for four different reasons.
  const std::vector<std::string> paths = {
      _paths[0], _folder.Path("scan.pdf"), _folder.Write("empty.doc", ""), _folder.Write("ru1.txt", russian),
      _folder.Write("ru2.txt", russian), _folder.Write("short.txt", "Hello, world!"), _paths[1]};

  const RunResult run = RunAnalysis(paths, _settings, nullptr);

  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  ASSERT_EQ(run.documents.Size(), 7) << "every document stays in the table";
  std::vector<std::string> named;
  for (const DocumentWithoutTrigrams& d : run.notices.withoutTrigrams) {
    // The index is the document's place in the run; it matches the place in paths here only
    // because none of the seven was left out.
    EXPECT_EQ(d.path, run.documents.GetDocument(d.index)->GetOriginalPathname());
    named.push_back(d.path + ": " + TextQuality::Describe(d.reason));
    EXPECT_EQ(run.documents.CountTrigrams(d.index), 0);
  }
  // A text needs three words for its first trigram, so "Hello, world!" with two has none. The scan
  // and the empty file have no text at all, each with its own reason.
  EXPECT_EQ(named, (std::vector<std::string>{paths[1] + ": the PDF has no text layer (a scan?)",
                                             paths[2] + ": the converted text is empty",
                                             paths[3] + ": its letters are outside A\xE2\x80\x93Z",
                                             paths[4] + ": its letters are outside A\xE2\x80\x93Z",
                                             paths[5] + ": it has fewer than three words"}));
  // Matches are counted from shared trigrams, so two identical texts without any still match zero
  // times.
  EXPECT_EQ(run.documents.CountMatches(3, 4), 0) << "the same Russian essay twice: still nothing to compare";
  // The same two shared trigrams as in the plain run, although five documents without any now
  // stand between the pair.
  EXPECT_EQ(run.documents.CountMatches(0, 6), 2) << "the rest of the run is as before";
}

}  // namespace
}  // namespace vorbel
