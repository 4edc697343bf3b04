// A class download as the learning platforms pack it: the table names the
// students, and with submissions on, each student's files are one document
// whose figures are those of the joined text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "run/DisplayNames.h"
#include "run/Distribution.h"
#include "run/Groups.h"
#include "reports/PairReportData.h"
#include "run/PairTable.h"
#include "run/RunAnalysis.h"
#include "tests/engine/TestFiles.h"
#include "tests/extract/ZipTestSupport.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;
using vorbel_test::ZipWriter;

// StudentName answers with the student's part of a name and with an empty string when no layout
// fits. The misses each break one condition: the first Alice Smith miss lacks the number before
// "_assignsubmission_", "Smith Alice" has a space where the layout with two numbers expects one
// word, the asmith miss has a date without a time, and "yesterday" is no date at all.
TEST(StudentNameTest, EachPlatformsLayoutAndNothingElse) {
  const struct {
    const char* name;
    const char* student;
  } cases[] = {
      {"Alice Smith_12345_assignsubmission_file_", "Alice Smith"},
      {"Alice Smith_12345_assignsubmission_onlinetext_", "Alice Smith"},
      {"Alice Smith_12345_assignsubmission_file_essay.docx", "Alice Smith"},
      {"Zoë O'Neil-Brown_7_assignsubmission_file_", "Zoë O'Neil-Brown"},
      {"smithalice_12345_67890_essay.pdf", "smithalice"},
      {"smithalice_LATE_12345_67890_essay-1.pdf", "smithalice"},
      {"Essay 1_asmith_attempt_2024-01-01-12-00-00_essay.docx", "asmith"},
      {"Essay_1_asmith_attempt_2024-01-01-12-00-00.txt", "asmith"},
      {"12345-67890 - Alice Smith - Jan 1, 2024 1234 PM", "Alice Smith"},
      {"12345-67890 - Alice Smith - Dec 31, 2024 959 AM - essay.docx", "Alice Smith"},
      // Ordinary names, and near misses.
      {"essay.docx", ""},
      {"Alice Smith_assignsubmission_file_", ""},
      {"Smith Alice_12345_67890_essay.pdf", ""},
      {"Essay_asmith_attempt_2024-01-01_essay.docx", ""},
      {"12345-67890 - Alice Smith - yesterday", ""},
  };
  // The cases share one source line, so the name is streamed to say which of them failed.
  for (const auto& c : cases) EXPECT_EQ(StudentName(c.name), c.student) << c.name;
}

// GoogleTest builds a new fixture for each test, so a setting changed in one test never reaches
// the next. Within a test the settings stay as the last change left them, which matters in the
// loops below.
class SubmissionsTest : public ::testing::Test {
 protected:
  void SetUp() override { _settings.destinationFolder = _folder.Path("dest"); }

  // The table's names of a run over paths, in document order.
  std::vector<std::string> Names(const std::vector<std::string>& paths) {
    // The run reads _settings as they stand at the call, so a caller picks joined or separate
    // files by setting submissions first.
    const RunResult run = RunAnalysis(paths, _settings, nullptr);
    // EXPECT and not ASSERT: GoogleTest's fatal checks return without a value and do not compile
    // in a function that returns one. The next line leaves by hand instead, so a failed run yields
    // an empty list.
    EXPECT_EQ(run.status, RunResult::kCompleted) << run.error;
    if (run.status != RunResult::kCompleted) return {};
    const PairTable table(run.documents);
    std::vector<std::string> names;
    // GetName takes the document's index, not a row of the table, so the names come out in
    // document order whatever the sorting.
    for (int d = 0; d < run.documents.Size(); ++d) names.push_back(table.GetName(d));
    return names;
  }

  ScratchFolder _folder;
  RunSettings _settings;
};

// Here the files stay documents of their own, as the two entries for Alice Smith show: a student
// of one file goes by the bare name, a student of several gets each file's path added in brackets.
TEST_F(SubmissionsTest, TheTableNamesTheStudentsOfEachLayout) {
  const struct {
    std::vector<std::string> entries;
    // Expected in document order, which follows the sorted paths and not the order of the entries:
    // notes_2023_01_draft.txt is written last in its case and comes first here.
    std::vector<std::string> names;
  } cases[] = {
      {{"Alice Smith_1_assignsubmission_file_/essay.txt", "Bob Jones_2_assignsubmission_onlinetext_/onlinetext.txt"},
       {"Alice Smith", "Bob Jones"}},
      {{"Alice Smith_1_assignsubmission_file_essay.txt", "Bob Jones_2_assignsubmission_file_essay.txt"},
       {"Alice Smith", "Bob Jones"}},
      {{"jonesbob_LATE_2_20_essay.txt", "smithalice_1_10_essay.txt"}, {"jonesbob", "smithalice"}},
      {{"Essay_asmith_attempt_2024-01-01-12-00-00_essay.txt", "Essay_bjones_attempt_2024-01-02-09-30-00_essay.txt"},
       {"asmith", "bjones"}},
      {{"1-1 - Alice Smith - Jan 1, 2024 1234 PM/essay.txt", "1-2 - Bob Jones - Jan 2, 2024 905 AM/essay.txt"},
       {"Alice Smith", "Bob Jones"}},
      {{"1-1 - Alice Smith - Jan 1, 2024 1234 PM - essay.txt", "1-2 - Bob Jones - Jan 2, 2024 905 AM - essay.txt"},
       {"Alice Smith", "Bob Jones"}},
      // A student with two files; and a folder that is no download: its
      // paths, even where one name happens to fit a layout.
      {{"Alice Smith_1_assignsubmission_file_/essay.txt", "Alice Smith_1_assignsubmission_file_/notes/a.txt",
        "Bob Jones_2_assignsubmission_file_/essay.txt"},
       {"Alice Smith (essay.txt)", "Alice Smith (notes/a.txt)", "Bob Jones"}},
      {{"week1/essay.txt", "week2/essay.txt", "notes_2023_01_draft.txt"},
       {"notes_2023_01_draft.txt", "week1/essay.txt", "week2/essay.txt"}},
  };
  int k = 0;
  for (const auto& c : cases) {
    // All the cases share the fixture's folder, so the counter gives each archive a path of its
    // own.
    const std::string zip = _folder.Path("download" + std::to_string(++k) + ".zip");
    ZipWriter writer(zip);
    // The four leading words give every document some trigrams, and the entry's path at the end
    // keeps the texts of one archive different.
    for (const std::string& entry : c.entries) writer.File(entry, "the quick brown fox " + entry);
    // A zip's directory stands at its end, so the archive has to be finished before the run opens
    // it.
    writer.Close();
    EXPECT_EQ(Names({zip}), c.names) << c.entries.front();
  }

  // The same as a folder; and a file given itself keeps its own name, which
  // then also tells two equal names apart.
  for (const char* folder : {"class/Alice Smith_1_assignsubmission_file_", "class/Bob Jones_2_assignsubmission_file_"}) {
    fs::create_directories(_folder.Path(folder));
    _folder.Write(std::string(folder) + "/essay.txt", "the quick brown fox jumps");
  }
  const std::string alone = _folder.Write("Carol Ng_3_assignsubmission_file_essay.txt", "the quick brown fox");
  // Bob's folder is given twice, once inside class and once by itself, yet his file is expected
  // only once. Carol's name fits a layout, but as a file given directly it stays whole.
  EXPECT_EQ(Names({_folder.Path("class"), alone, _folder.Path("class/Bob Jones_2_assignsubmission_file_")}),
            (std::vector<std::string>{"Alice Smith", "Bob Jones", "Carol Ng_3_assignsubmission_file_essay.txt"}));
  // Two classes whose files have the same path in their folders.
  for (const char* other : {"other/Alice Smith_1_assignsubmission_file_", "other/Dan Ng_4_assignsubmission_file_"}) {
    fs::create_directories(_folder.Path(other));
    _folder.Write(std::string(other) + "/essay.txt", "a lazy dog sleeps");
  }
  // Both Alices have one file, and its path within the given folder is the same, so neither can
  // tell them apart. The later one gets a number instead, while Bob and Dan, whose names are
  // unique, stay as they are.
  EXPECT_EQ(Names({_folder.Path("class"), _folder.Path("other")}),
            (std::vector<std::string>{"Alice Smith", "Bob Jones", "Alice Smith (2)", "Dan Ng"}));
}

// A class download as each platform writes it, zipped: one document per
// student under submissions, named by the student. Files are given as
// (entry, text); "" gives each its own text.
TEST_F(SubmissionsTest, EveryLayoutGivesOneDocumentPerStudent) {
  // All Blackboard entries share this stamp, so a student's files belong to one attempt and the
  // choice between attempts plays no part in this test.
  const std::string bb = "_attempt_2024-03-04-09-15-00";
  const struct {
    // Heads the failure messages, and also selects the extra check at the end of the loop: whoever
    // renames the case of the two students of one name must change the comparison there too.
    const char* layout;
    std::vector<std::pair<std::string, std::string>> entries;
    // A receipt's "Name:" line wins over the login in the file name: a_lee becomes Ann Lee, while
    // cng, who has no receipt, keeps the login. Ben's receipt opens with a byte order mark and
    // ends its lines with CRLF, and still has to be read. Two students both called John Smith are
    // told apart by the number in their folders.
    std::vector<std::string> names;  // in document order, with submissions
    // Relative to the archive and with a closing slash, since the check below puts the archive's
    // path and a slash before it.
    std::string classFolder;         // "" for the archive itself
    // The receipts and index pages the run recognises and sets aside. In the case wrapped twice
    // this is 1: index.html counts, but readme.txt is an ordinary file and becomes a document.
    size_t platformFiles;
  } cases[] = {
      {"moodle folders",
       {{"Alice Smith_1_assignsubmission_file_/essay.txt", ""},
        {"Alice Smith_1_assignsubmission_file_/refs.txt", ""},
        {"Bob Jones_2_assignsubmission_file_/essay.txt", ""},
        {"Bob Jones_2_assignsubmission_onlinetext_/onlinetext.txt", ""}},
       {"Alice Smith", "Bob Jones"}, "", 0},
      {"moodle flat",
       {{"Alice Smith_1_assignsubmission_file_essay.txt", ""},
        {"Alice Smith_1_assignsubmission_file_refs.txt", ""},
        {"Bob Jones_2_assignsubmission_file_essay.txt", ""}},
       {"Alice Smith", "Bob Jones"}, "", 0},
      {"moodle, two students of one name",
       {{"John Smith_101_assignsubmission_file_/essay.txt", ""},
        {"John Smith_102_assignsubmission_file_/essay.txt", ""},
        {"Zoë Ng_103_assignsubmission_file_/essay.txt", ""}},
       {"John Smith (101)", "John Smith (102)", "Zoë Ng"}, "", 0},
      {"canvas",
       {{"ngcarol_2006_4_essay.txt", ""},
        {"ngcarol_2006_5_refs.txt", ""},
        {"o'neilsean_LATE_2005_3_essay.txt", ""},
        {"smith-jonesdana_2004_1_essay.txt", ""}},
       {"ngcarol", "o'neilsean", "smith-jonesdana"}, "", 0},
      {"blackboard with receipts",
       {{"Essay_1_a_lee" + bb + ".txt", "Name: Ann Lee (a_lee)\nAssignment: Essay 1\nFiles:\n"},
        {"Essay_1_a_lee" + bb + "_essay.txt", ""},
        {"Essay_1_a_lee" + bb + "_refs.txt", ""},
        {"Essay_1_b_lee" + bb + ".txt", "\xEF\xBB\xBFName: Ben Lee (b_lee)\r\nOriginal filename: essay.txt\r\n"},
        {"Essay_1_b_lee" + bb + "_essay.txt", ""},
        {"Essay_1_cng" + bb + "_essay.txt", ""}},
       {"Ann Lee", "Ben Lee", "cng"}, "", 2},
      {"blackboard without receipts",
       {{"Essay_a_lee" + bb + "_essay.txt", ""}, {"Essay_b_lee" + bb + "_essay.txt", ""}},
       {"a_lee", "b_lee"}, "", 0},
      {"brightspace, an index beside",
       {{"1-11 - Alice Smith - Jan 1, 2024 1234 PM/essay.txt", ""},
        {"1-12 - Bob Jones - Jan 2, 2024 905 AM/essay.txt", ""},
        {"index.html", "<html><body>Alice Smith Bob Jones</body></html>"}},
       {"Alice Smith", "Bob Jones"}, "", 1},
      {"teams in an assignment folder",
       {{"Essay 1/Alice Smith/Submitted files/essay.txt", ""},
        {"Essay 1/Alice Smith/Working files/draft.txt", ""},
        {"Essay 1/Zoë O'Neil/Submitted files/essay.txt", ""}},
       {"Alice Smith", "Zoë O'Neil"}, "Essay 1/", 0},
      {"wrapped twice, an index and a readme beside",
       {{"Course/Essay 1/Alice Smith_1_assignsubmission_file_/essay.txt", ""},
        {"Course/Essay 1/Bob Jones_2_assignsubmission_file_/essay.txt", ""},
        {"Course/index.html", "<html></html>"},
        {"readme.txt", ""}},
       {"Alice Smith", "Bob Jones", "readme.txt"}, "Course/Essay 1/", 1},
      {"a folder per student",
       {{"alice/a.txt", ""}, {"alice/b.txt", ""}, {"bob/a.txt", ""}}, {"alice", "bob"}, "", 0},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string zip = _folder.Path("download" + std::to_string(++k) + ".zip");
    ZipWriter writer(zip);
    // An empty text stands for a generated one that contains the entry's path, so only receipts
    // and indexes need their contents spelled out in the table.
    for (const auto& [entry, text] : c.entries) writer.File(entry, text.empty() ? "the quick brown fox " + entry : text);
    writer.Close();
    // Set on every pass, because the end of the loop body switches it off again for the separate
    // files.
    _settings.submissions = true;
    const RunResult run = RunAnalysis({zip}, _settings, nullptr);
    // Fatal, since everything after it reads the documents of the run.
    ASSERT_EQ(run.status, RunResult::kCompleted) << c.layout << ": " << run.error;
    const PairTable table(run.documents);
    std::vector<std::string> names;
    for (int d = 0; d < run.documents.Size(); ++d) names.push_back(table.GetName(d));
    EXPECT_EQ(names, c.names) << c.layout;
    // A class that lies at the top of the archive is not reported. One found deeper is named by
    // its full path, as in download8.zip/Essay 1/ for the Teams case.
    EXPECT_EQ(run.notices.classFolders,
              c.classFolder.empty() ? std::vector<std::string>{} : std::vector<std::string>{zip + "/" + c.classFolder})
        << c.layout;
    // Files set aside are counted here, and the next check makes sure that they do not turn up a
    // second time among those left out.
    EXPECT_EQ(run.notices.platformFiles, c.platformFiles) << c.layout;
    EXPECT_EQ(run.notices.NumberLeftOut(), 0u) << c.layout << ": receipts and indexes are not left out";
    EXPECT_TRUE(run.notices.wholeClasses.empty()) << c.layout;
    for (int d = 0; d < run.documents.Size(); ++d) {
      // GetPathname leads to the text that is actually compared, which for a student of several
      // files is the joined one. The generated texts contain neither "Name:" nor "<html>", so
      // finding either means that a receipt or an index got in.
      const std::string text = Slurp(run.documents.GetDocument(d)->GetPathname());
      EXPECT_EQ(text.find("Name:"), std::string::npos) << c.layout << ": a receipt is never compared";
      EXPECT_EQ(text.find("<html>"), std::string::npos) << c.layout << ": an index is never compared";
    }
    // A student of one file has the same name whether or not files are joined.
    _settings.submissions = false;
    // In this case every student has exactly one file and there is no index or receipt beside
    // them, so both ways give three documents. The names must match down to the number in "John
    // Smith (101)".
    if (std::string(c.layout) == "moodle, two students of one name") {
      EXPECT_EQ(Names({zip}), c.names);
    }
  }
}

// Folders no platform named (a class kept by week) are no students unless
// each folder is a submission: every pair of their files is compared, under
// the names it always had.
TEST_F(SubmissionsTest, PlainFoldersAreStudentsOnlyWhenEachFolderIsASubmission) {
  // Two folders with the same three file names make six files. Only the folder in front tells
  // week1/a.txt from week2/a.txt.
  for (const char* week : {"week1", "week2"}) {
    fs::create_directories(_folder.Path(std::string("class/") + week));
    for (const char* file : {"a.txt", "b.txt", "c.txt"}) {
      _folder.Write(std::string("class/") + week + "/" + file, std::string("the rivers of the early towns ") + file);
    }
  }
  _settings.submissions = false;
  RunResult run = RunAnalysis({_folder.Path("class")}, _settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  // Six files make 6 * 5 / 2 = 15 pairs: nine across the weeks and three within each. Had the
  // folders been taken for students, the six inner pairs would be missing.
  EXPECT_EQ(run.documents.NumberOfPairs(), 15);
  // The table has to show all of them as well, so that no pair is counted by the engine and then
  // hidden from the reader.
  EXPECT_EQ(PairTable(run.documents).NumberOfRows(), 15u);
  EXPECT_EQ(run.documents.GetDocument(0)->GetDisplayName(), "week1/a.txt");
  _settings.submissions = true;
  run = RunAnalysis({_folder.Path("class")}, _settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  // Fatal because the next line reads document 0. The same folder now gives one document for each
  // week, named by its folder alone.
  ASSERT_EQ(run.documents.Size(), 2);
  EXPECT_EQ(run.documents.GetDocument(0)->GetDisplayName(), "week1");
}

// Both files belong to Alice, so joining leaves one document and nothing to compare it with. The
// run still completes, and the notice is what tells the user why there are no pairs.
TEST_F(SubmissionsTest, AWholeClassJoinedIntoOneIsSaidPlainly) {
  const std::string zip = _folder.Path("class.zip");
  ZipWriter(zip)
      .File("Alice Smith_1_assignsubmission_file_/essay.txt", "one two three four")
      .File("Alice Smith_1_assignsubmission_file_/refs.txt", "five six seven eight")
      .Close();
  _settings.submissions = true;
  const RunResult run = RunAnalysis({zip}, _settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  EXPECT_EQ(run.documents.Size(), 1);
  EXPECT_EQ(run.notices.wholeClasses, std::vector<std::string>{zip});
  const std::vector<std::string> lines = run.notices.ClassLines();
  // Fatal, so that lines[0] is not read from an empty list. Only a part of the sentence is
  // checked, which leaves the rest of its wording free to change.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("compared as a single document"), std::string::npos) << lines[0];
}

// Two attempts of one student: the latest is the submission, or with every
// attempt kept, each is a document that is never paired with the other.
TEST_F(SubmissionsTest, AttemptsLatestOrEveryOneNeverPairedWithItsOwn) {
  // Twelve words give ten trigrams, and the word added to each attempt gives one more. Two
  // attempts thus share 10 of 12 trigrams, a resemblance of about 0.83, which would stand out
  // wherever the pair was let through.
  const std::string essay = "the rivers carried silt to the valley and the towns grew there";
  const struct {
    const char* layout;
    std::vector<std::string> entries;  // the first two are one student's attempts, the earlier first
    // Every kept attempt carries what tells it from the others: its date where the layout has one,
    // a running number for Canvas. In the Brightspace case 1159 AM comes before 115 PM, so the
    // times must be compared as times of day; as plain numbers they would sort the other way
    // round.
    std::vector<std::string> allNames;
  } cases[] = {
      {"blackboard",
       {"Essay_asmith_attempt_2024-03-04-09-15-00_essay.txt", "Essay_asmith_attempt_2024-03-05-10-00-00_essay.txt",
        "Essay_bjones_attempt_2024-03-04-09-20-00_essay.txt"},
       {"asmith (2024-03-04-09-15-00)", "asmith (2024-03-05-10-00-00)", "bjones"}},
      {"brightspace",
       {"1-11 - Alice Smith - Mar 4, 2024 1159 AM/essay.txt", "2-11 - Alice Smith - Mar 4, 2024 115 PM/essay.txt",
        "3-12 - Bob Jones - Mar 4, 2024 905 AM/essay.txt"},
       {"Alice Smith (Mar 4, 2024 1159 AM)", "Alice Smith (Mar 4, 2024 115 PM)", "Bob Jones"}},
      {"canvas",
       {"smithalice_11_1_essay.txt", "smithalice_11_2_essay-1.txt", "jonesbob_12_3_essay.txt"},
       {"jonesbob", "smithalice (attempt 1)", "smithalice (attempt 2)"}},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string zip = _folder.Path("attempts" + std::to_string(++k) + ".zip");
    ZipWriter writer(zip);
    // Both attempts hold the same essay: paired, they would top the table.
    writer.File(c.entries[0], essay + " first").File(c.entries[1], essay + " second");
    // The third student writes about something else, so the only similar pair in the archive is
    // the one that must not appear.
    writer.File(c.entries[2], "an essay about mountains and the people who climb them");
    writer.Close();
    _settings.submissions = true;

    _settings.attempts = Attempts::kLatest;
    const RunResult latest = RunAnalysis({zip}, _settings, nullptr);
    ASSERT_EQ(latest.status, RunResult::kCompleted) << latest.error;
    // Three files, one of them an earlier attempt, leave one document for each student. Fatal
    // because the loop below reads two documents.
    ASSERT_EQ(latest.documents.Size(), 2) << c.layout;
    EXPECT_EQ(latest.notices.earlierAttempts, 1u) << c.layout;
    bool second = false;
    for (int d = 0; d < 2; ++d) {
      // Both documents are searched because the student's place depends on the layout: in the
      // Canvas case jonesbob sorts before smithalice. The word "second" occurs only in the later
      // attempt.
      second = second || Slurp(latest.documents.GetDocument(d)->GetPathname()).find("second") != std::string::npos;
    }
    EXPECT_TRUE(second) << c.layout << ": the latest attempt is kept";

    // The same archive again with every attempt kept, so any difference from the run before comes
    // from this setting.
    _settings.attempts = Attempts::kAll;
    const RunResult all = RunAnalysis({zip}, _settings, nullptr);
    ASSERT_EQ(all.status, RunResult::kCompleted) << all.error;
    ASSERT_EQ(all.documents.Size(), 3) << c.layout;
    EXPECT_EQ(all.notices.earlierAttempts, 0u);
    // An empty filter, so no row can be missing because it was filtered out.
    const PairTable table(all.documents, PairTable::kBySimilarity, PairTable::Filter{});
    std::vector<std::string> names;
    for (int d = 0; d < 3; ++d) names.push_back(table.GetName(d));
    EXPECT_EQ(names, c.allNames) << c.layout;
    // Three documents would normally make three pairs. The student's two attempts are not one,
    // which leaves each attempt with the third document.
    EXPECT_EQ(all.documents.NumberOfPairs(), 2);
    ASSERT_EQ(table.NumberOfRows(), 2u) << c.layout;
    for (size_t row = 0; row < table.NumberOfRows(); ++row) {
      const PairRow pair = table.GetRow(row);
      // Compared by submitter, because the names differ even between attempts of one student.
      EXPECT_NE(all.documents.GetDocument(pair.document1)->GetSubmitter(),
                all.documents.GetDocument(pair.document2)->GetSubmitter())
          << c.layout;
    }
    // The distribution and the groups are worked out from the documents and not from the table, so
    // they have to leave out the same pair by themselves.
    EXPECT_EQ(Distribution(all.documents).Total(), 2) << c.layout;
    // At about 0.83 the two attempts would be a group at this threshold, if they were linked at
    // all.
    EXPECT_TRUE(FindGroups(all.documents, *SimilarityThreshold::Parse("0.5")).empty()) << c.layout;
    // The large tables' way, which finds rows from the engine's counts.
    const PairTable large(all.documents, PairTable::kBySimilarity, PairTable::Filter{}, PairTableLimits{1, 1});
    // With limits of 1 even a table this small is built in that way, and it must arrive at the
    // same two rows.
    EXPECT_EQ(large.NumberOfRows(), 2u) << c.layout;
  }
}

TEST_F(SubmissionsTest, EachStudentsFilesAreOneDocumentWithTheJoinedTextsFigures) {
  // Alice split her essay over two files; Bob handed in one file with the
  // same words; Carol's essay is her own. Both of Alice and Carol have a file
  // named notes.txt, whose name must count for nothing.
  const std::string first = "Rivers carried the silt that made the valley fertile.",
                    second = "Early towns grew where the floods were gentle and trade was easy.",
                    carol = "My essay is about mountains and the people who climb them for sport.";
  const std::string zip = _folder.Path("class.zip");
  // part2.txt is written before part1.txt on purpose: the joined text must follow the names and
  // not the order in the archive.
  ZipWriter(zip)
      .File("Alice Smith_1_assignsubmission_file_/part2.txt", second)
      .File("Alice Smith_1_assignsubmission_file_/part1.txt", first)
      .File("Alice Smith_1_assignsubmission_file_/notes.txt", "fertile valley notes")
      .File("Bob Jones_2_assignsubmission_file_/essay.txt", first + " " + second)
      .File("Carol Ng_3_assignsubmission_file_/notes.txt", carol)
      .File("readme.txt", "Rivers carried the silt and nothing else")
      .Close();
  _settings.submissions = true;

  const RunResult run = RunAnalysis({zip}, _settings, nullptr);

  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  const PairTable table(run.documents);
  std::vector<std::string> names;
  for (int d = 0; d < run.documents.Size(); ++d) names.push_back(table.GetName(d));
  // Fatal, since the rest of the test addresses the documents by number: 0 is Alice, 1 Bob, 2
  // Carol and 3 the readme.
  ASSERT_EQ(names, (std::vector<std::string>{"Alice Smith", "Bob Jones", "Carol Ng", "readme.txt"}));
  const Document* alice = run.documents.GetDocument(0);
  // A joined document has no single original file, so its original path is the student's folder
  // inside the archive, without a closing slash.
  EXPECT_EQ(alice->GetOriginalPathname(), zip + "/Alice Smith_1_assignsubmission_file_");
  // Byte order of the names in the submission, one line break between files.
  const std::string aliceText = "fertile valley notes\n" + first + "\n" + second;
  EXPECT_EQ(Slurp(alice->GetPathname()), aliceText);
  ASSERT_EQ(alice->GetParts().size(), 3u);
  EXPECT_EQ(alice->GetParts()[1].name, "part1.txt");
  // A part's start is a byte offset into the joined text. The first file has 20 characters and the
  // line break one, so part1.txt starts at 21.
  EXPECT_EQ(alice->GetParts()[1].start, std::string("fertile valley notes\n").size());

  // Works out the expected figure apart from the engine: shared trigrams divided by those in
  // either text. The sets drop repeats and are sorted, which set_intersection requires. For Alice
  // and Bob, his 19 trigrams are all among her 22, as the notes in front add three, so the result
  // is 19 / 22 or about 0.86.
  const auto jaccard = [](const std::string& a, const std::string& b) {
    const std::set<std::string> x = WordTrigrams(a), y = WordTrigrams(b);
    std::vector<std::string> shared;
    std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(shared));
    return static_cast<float>(shared.size()) / static_cast<float>(x.size() + y.size() - shared.size());
  };
  // The trigrams across the boundary of part1 and part2 are Bob's too.
  EXPECT_FLOAT_EQ(run.documents.ComputeResemblance(0, 1), jaccard(aliceText, first + " " + second));
  EXPECT_EQ(run.documents.CountMatches(0, 2), 0) << "the shared file name notes.txt is not compared";
  // Bob and the readme share "rivers carried the" and "carried the silt"; after "silt" the texts
  // part.
  EXPECT_EQ(run.documents.CountMatches(1, 3), 2) << "a file at the root is a document of its own";

  // The pair report heads each file, highlights exactly the shared passage
  // and splits it around the heading it runs across.
  const PairReportData data = MakePairReportData(run.documents, 0, 1, "");
  const PairReportDocument& shown = data.document1;
  EXPECT_EQ(shown.name, "Alice Smith");
  // The headings and blank lines exist only in the report. The compared text has a single line
  // break between files, so positions in the two texts differ and the segments below refer to the
  // one shown.
  EXPECT_EQ(shown.text, "=== notes.txt ===\nfertile valley notes\n\n=== part1.txt ===\n" + first +
                            "\n\n=== part2.txt ===\n" + second);
  std::vector<std::string> shared;
  size_t covered = 0;
  for (const TextSegment& s : shown.segments) {
    // Each segment must begin where the last one ended, and the last must end with the text, so
    // that nothing is lost or shown twice.
    EXPECT_EQ(s.begin, covered);
    covered = s.end;
    if (s.shared) shared.push_back(shown.text.substr(s.begin, s.end - s.begin));
  }
  EXPECT_EQ(covered, shown.text.size());
  // One passage comes out in two pieces because the heading of part2.txt lies inside it. The first
  // piece keeps the full stop and the line break, as the passage runs on past them. The second
  // stops at its last word, "easy", and leaves the final full stop out.
  EXPECT_EQ(shared, (std::vector<std::string>{first + "\n", second.substr(0, second.size() - 1)}));
}

// The first file has three words and the second four, so Bob's seven words match only as a passage
// that crosses from one file into the other.
TEST_F(SubmissionsTest, APassageAcrossTwoFilesOpensWithItsOwnWords) {
  const std::string zip = _folder.Path("class.zip");
  ZipWriter(zip)
      .File("Alice Smith_1_assignsubmission_file_/a.txt", "one two three")
      .File("Alice Smith_1_assignsubmission_file_/b.txt", "four five six seven")
      .File("Bob Jones_2_assignsubmission_file_/essay.txt", "one two three four five six seven")
      .Close();
  _settings.submissions = true;
  const RunResult run = RunAnalysis({zip}, _settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;

  const PairReportData data = MakePairReportData(run.documents, 0, 1, "");
  // One passage, not one for each file. Fatal because the checks below read its first element.
  ASSERT_EQ(data.passages.size(), 1u);
  EXPECT_EQ(data.passages[0].words, 7);
  // The opening is the first six words with dots for the rest. The heading of b.txt falls between
  // the third and fourth word in the report, and must not be counted among the six.
  EXPECT_EQ(data.passages[0].start1, "one two three four five six ...") << "not the heading between its files";
  EXPECT_EQ(data.passages[0].start2, "one two three four five six ...");
}

TEST_F(SubmissionsTest, ASubmissionIsReadInItsFilesLanguage) {
  // Python's comments start with "#": read for its structure, only the code
  // of the two submissions counts, and it is the same.
  const std::string code = "def area(width, height):\n    return width * height\n\nprint(area(3, 4))\n";
  // In byte order README comes before main.py and shapes.py, so both submissions open with a file
  // that is not Python and has no extension. The language has to come from the file after it.
  ZipWriter(_folder.Path("class.zip"))
      .File("Alice Smith_1_assignsubmission_file_/README", "my program")
      .File("Alice Smith_1_assignsubmission_file_/shapes.py", "# computes the area of a rectangle\n" + code)
      .File("Bob Jones_2_assignsubmission_file_/README", "my program")
      .File("Bob Jones_2_assignsubmission_file_/main.py", "# written all by myself, honestly\n" + code)
      .Close();
  _settings.submissions = true;
  _settings.documentType = Document::CodeDocument;
  _settings.codeReading = CodeReading::kStructure;

  const RunResult run = RunAnalysis({_folder.Path("class.zip")}, _settings, nullptr);

  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  ASSERT_EQ(run.documents.Size(), 2);
  // Full resemblance is possible only if the differing comments and the differing file names,
  // shapes.py and main.py, add nothing to either side.
  EXPECT_FLOAT_EQ(run.documents.ComputeResemblance(0, 1), 1.0f);
}

}  // namespace
}  // namespace vorbel
