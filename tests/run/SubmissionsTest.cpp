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
#include "reports/PairReportData.h"
#include "run/PairTable.h"
#include "run/RunAnalysis.h"
#include "tests/engine/TestFiles.h"
#include "tests/extract/ZipTestSupport.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;
using vorbel_test::ZipWriter;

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
  for (const auto& c : cases) EXPECT_EQ(StudentName(c.name), c.student) << c.name;
}

class SubmissionsTest : public ::testing::Test {
 protected:
  void SetUp() override { _settings.destinationFolder = _folder.Path("dest"); }

  // The table's names of a run over paths, in document order.
  std::vector<std::string> Names(const std::vector<std::string>& paths) {
    const RunResult run = RunAnalysis(paths, _settings, nullptr);
    EXPECT_EQ(run.status, RunResult::kCompleted) << run.error;
    if (run.status != RunResult::kCompleted) return {};
    const PairTable table(run.documents);
    std::vector<std::string> names;
    for (int d = 0; d < run.documents.Size(); ++d) names.push_back(table.GetName(d));
    return names;
  }

  ScratchFolder _folder;
  RunSettings _settings;
};

TEST_F(SubmissionsTest, TheTableNamesTheStudentsOfEachLayout) {
  const struct {
    std::vector<std::string> entries;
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
    const std::string zip = _folder.Path("download" + std::to_string(++k) + ".zip");
    ZipWriter writer(zip);
    for (const std::string& entry : c.entries) writer.File(entry, "the quick brown fox " + entry);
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
  EXPECT_EQ(Names({_folder.Path("class"), alone, _folder.Path("class/Bob Jones_2_assignsubmission_file_")}),
            (std::vector<std::string>{"Alice Smith", "Bob Jones", "Carol Ng_3_assignsubmission_file_essay.txt"}));
  // Two classes whose files have the same path in their folders.
  for (const char* other : {"other/Alice Smith_1_assignsubmission_file_", "other/Dan Ng_4_assignsubmission_file_"}) {
    fs::create_directories(_folder.Path(other));
    _folder.Write(std::string(other) + "/essay.txt", "a lazy dog sleeps");
  }
  EXPECT_EQ(Names({_folder.Path("class"), _folder.Path("other")}),
            (std::vector<std::string>{"Alice Smith", "Bob Jones", "Alice Smith (2)", "Dan Ng"}));
}

TEST_F(SubmissionsTest, EachStudentsFilesAreOneDocumentWithTheJoinedTextsFigures) {
  // Alice split her essay over two files; Bob handed in one file with the
  // same words; Carol's essay is her own. Both of Alice and Carol have a file
  // named notes.txt, whose name must count for nothing.
  const std::string first = "Rivers carried the silt that made the valley fertile.",
                    second = "Early towns grew where the floods were gentle and trade was easy.",
                    carol = "My essay is about mountains and the people who climb them for sport.";
  const std::string zip = _folder.Path("class.zip");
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
  ASSERT_EQ(names, (std::vector<std::string>{"Alice Smith", "Bob Jones", "Carol Ng", "readme.txt"}));
  const Document* alice = run.documents.GetDocument(0);
  EXPECT_EQ(alice->GetOriginalPathname(), zip + "/Alice Smith_1_assignsubmission_file_");
  // Byte order of the names in the submission, one line break between files.
  const std::string aliceText = "fertile valley notes\n" + first + "\n" + second;
  EXPECT_EQ(Slurp(alice->GetPathname()), aliceText);
  ASSERT_EQ(alice->GetParts().size(), 3u);
  EXPECT_EQ(alice->GetParts()[1].name, "part1.txt");
  EXPECT_EQ(alice->GetParts()[1].start, std::string("fertile valley notes\n").size());

  const auto jaccard = [](const std::string& a, const std::string& b) {
    const std::set<std::string> x = WordTrigrams(a), y = WordTrigrams(b);
    std::vector<std::string> shared;
    std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(shared));
    return static_cast<float>(shared.size()) / static_cast<float>(x.size() + y.size() - shared.size());
  };
  // The trigrams across the boundary of part1 and part2 are Bob's too.
  EXPECT_FLOAT_EQ(run.documents.ComputeResemblance(0, 1), jaccard(aliceText, first + " " + second));
  EXPECT_EQ(run.documents.CountMatches(0, 2), 0) << "the shared file name notes.txt is not compared";
  EXPECT_EQ(run.documents.CountMatches(1, 3), 2) << "a file at the root is a document of its own";

  // The pair report heads each file, highlights exactly the shared passage
  // and splits it around the heading it runs across.
  const PairReportData data = MakePairReportData(run.documents, 0, 1, "");
  const PairReportDocument& shown = data.document1;
  EXPECT_EQ(shown.name, "Alice Smith");
  EXPECT_EQ(shown.text, "=== notes.txt ===\nfertile valley notes\n\n=== part1.txt ===\n" + first +
                            "\n\n=== part2.txt ===\n" + second);
  std::vector<std::string> shared;
  size_t covered = 0;
  for (const TextSegment& s : shown.segments) {
    EXPECT_EQ(s.begin, covered);
    covered = s.end;
    if (s.shared) shared.push_back(shown.text.substr(s.begin, s.end - s.begin));
  }
  EXPECT_EQ(covered, shown.text.size());
  EXPECT_EQ(shared, (std::vector<std::string>{first + "\n", second.substr(0, second.size() - 1)}));
}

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
  ASSERT_EQ(data.passages.size(), 1u);
  EXPECT_EQ(data.passages[0].words, 7);
  EXPECT_EQ(data.passages[0].start1, "one two three four five six ...") << "not the heading between its files";
  EXPECT_EQ(data.passages[0].start2, "one two three four five six ...");
}

TEST_F(SubmissionsTest, ASubmissionIsReadInItsFilesLanguage) {
  // Python's comments start with "#": read for its structure, only the code
  // of the two submissions counts, and it is the same.
  const std::string code = "def area(width, height):\n    return width * height\n\nprint(area(3, 4))\n";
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
  EXPECT_FLOAT_EQ(run.documents.ComputeResemblance(0, 1), 1.0f);
}

}  // namespace
}  // namespace vorbel
