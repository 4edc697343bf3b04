// A run given a class's .zip: its files are the documents, named through the
// archive; what is refused is said entry by entry, an unreadable archive is a
// problem file, and nothing lands outside the run's working folder.
#include "run/ZipInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run/RunAnalysis.h"
#include "tests/engine/TestFiles.h"
#include "tests/extract/ZipTestSupport.h"
#include "tests/support/TestPaths.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;
using vorbel_test::ZipWriter;

// Every path under root, relative to it, sorted.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> paths;
  // Directories are listed as well as files, so an empty folder left behind also changes the
  // result.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    paths.push_back(fs::relative(entry.path(), root).string());
  }
  // The iterator gives no fixed order, and two listings of one folder are compared as vectors.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Logs the callbacks of a run as strings in the order they come, so that a test can compare the
// whole sequence at once. Read adds no entry, so the expected lists leave it out.
class Recorder : public RunProgress {
 public:
  bool Update(int done, int total, const std::string& message) override {
    calls.push_back("update " + std::to_string(done) + "/" + std::to_string(total) +
                    (message == kUnpackingMessage ? " unpacking" : ""));
    // False asks the run to stop. It is returned only for the unpacking message, so a cancel set
    // here strikes in that phase and not while documents are read.
    return !cancelUnpacking || message != kUnpackingMessage;
  }
  void Unpacked(const std::vector<RefusedEntry>& refused) override {
    calls.push_back("unpacked, " + std::to_string(refused.size()) + " refused");
  }
  void Extracted(const ExtractionResult&) override { calls.push_back("extracted"); }
  bool Read(int, int) override { return true; }

  std::vector<std::string> calls;
  bool cancelUnpacking = false;
};

// Sets up one archive that mixes two essays with four entries that must not become documents. The
// hidden file and the __MACOSX entry are passed over silently; the path that climbs out and the
// symbolic link are reported as refused.
class ZipInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(_folder.Path("class"));
    // The upper-case extension and the space check that an archive is recognised by any spelling
    // of .zip.
    _class = _folder.Path("class/Class Download.ZIP");
    // Zoe is written before Alice, while the test expects Alice first: documents come in name
    // order, not archive order.
    ZipWriter(_class)
        .File("Zoe Brown_2_assignsubmission_file_/essay.txt", "the quick brown fox jumps over the lazy dog")
        .File("Alice Smith_1_assignsubmission_file_/essay.txt", "the quick brown fox jumps over a sleeping cat")
        .File("Alice Smith_1_assignsubmission_file_/.hidden.txt", "the quick brown fox")
        .File("__MACOSX/Alice Smith_1_assignsubmission_file_/._essay.txt", "resource fork")
        .File("../../escape.txt", "the quick brown fox")
        .Symlink("Zoe Brown_2_assignsubmission_file_/link", "../../..");
    _broken = _folder.Write("class/broken.zip", "not an archive at all");
    _loose = _folder.Write("class/loose.txt", "a lazy dog sleeps in the sun");
    // Only class is created above. The folder dest is missing when a run starts, which the test
    // without createDestinationFolder depends on.
    _settings.destinationFolder = _folder.Path("dest");
  }

  ScratchFolder _folder;
  std::string _class, _broken, _loose;
  RunSettings _settings;
};

TEST_F(ZipInputTest, TheArchivesFilesAreTheDocumentsNamedThroughIt) {
  // Taken before the run, so that anything it leaves anywhere under the scratch folder shows up in
  // the second listing.
  const std::vector<std::string> before = Tree(_folder.Root());
  Recorder progress;
  {
    // The result lives in this inner block because its destruction removes the working folder; the
    // listings can only be compared after that.
    const RunResult run = RunAnalysis({_class, _loose, _broken}, _settings, &progress);

    ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
    std::vector<std::string> names;
    for (int i = 0; i < run.documents.Size(); ++i) {
      const Document* document = run.documents.GetDocument(i);
      names.push_back(document->GetOriginalPathname());
      if (names.back() == _loose) continue;  // read where it is
      // Calling rfind with position 0 tests for a prefix: the document is read from the run's
      // folder although its original pathname goes through the archive.
      EXPECT_EQ(document->GetPathname().rfind(run.folder->GetPath() + "/", 0), 0u) << document->GetPathname();
    }
    const std::string alice = _class + "/Alice Smith_1_assignsubmission_file_/essay.txt";
    const std::string zoe = _class + "/Zoe Brown_2_assignsubmission_file_/essay.txt";
    // The archive's files take the archive's place in the input order, so both come before the
    // loose file.
    EXPECT_EQ(names, (std::vector<std::string>{alice, zoe, _loose}));
    EXPECT_EQ(run.FindDocument(alice), 0);
    // The shared trigrams are "the quick brown", "quick brown fox", "brown fox jumps" and "fox
    // jumps over"; after that "over the" and "over a" part the two texts.
    EXPECT_EQ(run.documents.CountMatches(run.FindDocument(alice), run.FindDocument(zoe)), 4);

    ASSERT_EQ(run.notices.refusedEntries.size(), 2u);
    EXPECT_EQ(run.notices.refusedEntries[0].archive, _class);
    EXPECT_EQ(run.notices.refusedEntries[0].name, "../../escape.txt");
    EXPECT_EQ(DescribeRefusedEntry(run.notices.refusedEntries[1]),
              "Zoe Brown_2_assignsubmission_file_/link in " + _class + ": it is a symbolic link");
    // The unreadable archive does not stop the run; problemReasons holds its reason at the same
    // index as problemFiles holds its name.
    EXPECT_EQ(run.notices.extraction.problemFiles, std::vector<std::string>{_broken});
    ASSERT_EQ(run.notices.extraction.problemReasons.size(), 1u);
    EXPECT_EQ(Describe(run.notices.extraction.problemReasons[0]), "the file is not a ZIP archive");
    // Unpacking counts the two .zip inputs, the broken one included, and leaves out the loose
    // file. Reading then counts three documents. Each update comes before its item, so the last is
    // 2/3 and not 3/3.
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"update 0/2 unpacking", "update 1/2 unpacking",
                                                        "unpacked, 2 refused", "update 0/3", "update 1/3",
                                                        "update 2/3", "extracted"}));
  }
  // The run's folder went with its result, and nothing was written anywhere else.
  EXPECT_EQ(Tree(_folder.Root()), before);
}

// The loose file needs no unpacking and is still read, so the run completes with one document.
TEST_F(ZipInputTest, WithoutAFolderToUnpackIntoTheArchiveIsAProblemFile) {
  RunOptions options;
  options.createDestinationFolder = false;  // as the window program does with a folder gone
  const RunResult run = RunAnalysis({_class, _loose}, _settings, nullptr, options);

  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  EXPECT_EQ(run.documents.Size(), 1);
  // This must be an ASSERT, since the next line takes the first reason.
  ASSERT_EQ(run.notices.extraction.problemFiles, std::vector<std::string>{_class});
  const std::string reason = Describe(run.notices.extraction.problemReasons[0]);
  EXPECT_EQ(reason.rfind("the destination folder", 0), 0u) << reason;

  Recorder progress;
  progress.cancelUnpacking = true;
  EXPECT_EQ(RunAnalysis({_loose, _class}, _settings, &progress).status, RunResult::kCancelled);
  // The loose file is given first, yet unpacking comes before any reading. The refusal ends the
  // run after one call, with neither Unpacked nor Extracted reached.
  EXPECT_EQ(progress.calls, std::vector<std::string>{"update 0/1 unpacking"});
}

TEST_F(ZipInputTest, TheFilesInTheArchiveDecideTheReadingType) {
  const std::string code = _folder.Path("class/code.zip");
  ZipWriter(code).File("Bob/main.c", "int main() { return 0; }").File("Amy/main.c", "int main() { return 1; }");
  // Two .c files inside the archive make a code run, though the input itself is a .zip; adding the
  // archive of .txt essays turns the whole run to text.
  EXPECT_EQ(RunAnalysis({code}, _settings, nullptr).documentType, Document::CodeDocument);
  EXPECT_EQ(RunAnalysis({_class, code}, _settings, nullptr).documentType, Document::TextDocument);
}

// A .docx or .odt is a ZIP archive; renamed .zip, alone or in the class's
// download, it is still the student's essay, not a heap of XML parts.
TEST_F(ZipInputTest, ADocumentNamedZipIsReadAsTheDocumentItIs) {
  const fs::path fixtures = fs::path(vorbel_test::FixturesDir()) / "extract";
  const std::string docx = Slurp(fixtures / "essay.docx"), odt = Slurp(fixtures / "essay.odt");
  const std::string alone = _folder.Write("class/essay.zip", docx);
  const std::string download = _folder.Path("class/download.zip");
  // Here the renamed documents are themselves entries of an archive, so the check has to be made
  // again on what was unpacked.
  ZipWriter(download).File("Amy/essay.zip", odt).File("Bob/essay.zip", docx).File("Bob/notes.txt", "a few notes");

  // The name is the file's own path, with no entry such as an XML part after it.
  EXPECT_EQ(DocumentNames({alone}), std::vector<std::string>{alone});
  const RunResult run = RunAnalysis({alone, download}, _settings, nullptr);

  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  // The streamed element is evaluated only when the check fails, and then the list has a first
  // element.
  EXPECT_TRUE(run.notices.extraction.problemFiles.empty()) << run.notices.extraction.problemFiles[0];
  std::vector<std::string> names;
  for (int i = 0; i < run.documents.Size(); ++i) names.push_back(run.documents.GetDocument(i)->GetOriginalPathname());
  EXPECT_EQ(names, (std::vector<std::string>{alone, download + "/Amy/essay.zip", download + "/Bob/essay.zip",
                                             download + "/Bob/notes.txt"}));
  // The three are one essay, read as text: every trigram is shared.
  const int all = run.documents.GetDocument(0)->GetTrigramCount();
  // Without this floor, three documents read as empty would pass the equalities below with 0
  // matches out of 0 trigrams.
  EXPECT_GT(all, 40);
  EXPECT_EQ(run.documents.CountMatches(0, 1), all);
  EXPECT_EQ(run.documents.CountMatches(0, 2), all);
}

// Both files hold "one two three", their only common trigram, and so does the prompt in the
// archive. As a template it takes that match away, leaving 0 instead of 1.
TEST_F(ZipInputTest, AZipTemplateStandsForTheFilesInIt) {
  const std::vector<std::string> files = {_folder.Write("a.txt", "one two three four"),
                                          _folder.Write("b.txt", "one two three five")};
  _settings.templates = {_folder.Path("prompts.zip")};
  ZipWriter(_settings.templates[0]).File("week1/prompt.txt", "one two three").File("__MACOSX/week1/._prompt.txt", "x");

  const RunResult run = RunAnalysis(files, _settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  EXPECT_EQ(run.documents.Size(), 2);
  // The __MACOSX entry is skipped in template archives too; otherwise there would be two.
  EXPECT_EQ(run.documents.NumberOfTemplates(), 1);
  EXPECT_EQ(run.documents.CountMatches(0, 1), 0) << "the one shared trigram is the template's";

  // One whose files cannot be had stops the run, naming it.
  _settings.templates = {_broken};
  // A broken archive among the documents is only a notice, but as a template it fails the run.
  const RunResult broken = RunAnalysis(files, _settings, nullptr);
  EXPECT_EQ(broken.status, RunResult::kFailed);
  EXPECT_EQ(broken.error, "The template " + _broken + " cannot be used: the file is not a ZIP archive.");
  _settings.templates = {_folder.Path("unknown.zip")};
  ZipWriter(_settings.templates[0]).File("prompt.xyz", "one two three");
  // The message names the entry through its archive, as documents are named.
  EXPECT_EQ(RunAnalysis(files, _settings, nullptr).error,
            "The template " + _settings.templates[0] + "/prompt.xyz cannot be used: its file type is unknown.");
}

}  // namespace
}  // namespace vorbel
