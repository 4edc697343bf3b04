// vorbel-cli --submissions over a class download: one row per pair of
// students, named by the students, the paths the teacher gave in the CSV,
// and both reports naming the students; the pair report heads each file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/extract/ZipTestSupport.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using vorbel_test::CliTest;
using vorbel_test::CsvRows;
using vorbel_test::Result;
using vorbel_test::Slurp;
using vorbel_test::ZipWriter;

using SubmissionsCliTest = CliTest;

// Three students make three pairs. Bob's one file holds the same two lines as Alice's two files,
// so their submissions should match fully although the files are divided differently.
TEST_F(SubmissionsCliTest, OneRowPerPairOfStudents) {
  // The slash at the end makes these folder prefixes inside the archive; with class.zip/ in front
  // they also form the paths given on the command line.
  const std::string alice = "Alice Smith_1_assignsubmission_file_/", bob = "Bob Jones_2_assignsubmission_file_/";
  ZipWriter((_dir / "work" / "class.zip").string())
      .File(alice + "main.c", "int main(void) { return helper(4) + helper(5); }\n")
      .File(alice + "helper.c", "int helper(int n) { return n * n + 1; }\n")
      .File(bob + "main.c", "int helper(int n) { return n * n + 1; }\nint main(void) { return helper(4) + helper(5); }\n")
      .File("Carol Ng_3_assignsubmission_file_/main.c", "int main(void) { puts(\"mine\"); return 0; }\n");

  // Sorting by the first document fixes the row order, so the rows can be checked by index: Alice
  // with Bob first, Bob with Carol last.
  const Result table = Run({"--submissions", "--format", "csv", "--sort", "doc1", "class.zip"});
  ASSERT_EQ(table.status, 0) << table.err;
  const auto rows = CsvRows(table.out);
  // Three data rows, one per pair. Comparing file by file, the four files would give more.
  ASSERT_EQ(rows.size(), 3u) << table.out;
  // name1, path1, name2, path2, ...
  EXPECT_EQ(rows[0][0], "Alice Smith");
  // The path is the student's folder within the archive, without the closing slash, as the row
  // stands for the whole submission.
  EXPECT_EQ(rows[0][1], "class.zip/Alice Smith_1_assignsubmission_file_");
  EXPECT_EQ(rows[0][2], "Bob Jones");
  EXPECT_EQ(rows[0][3], "class.zip/Bob Jones_2_assignsubmission_file_");
  EXPECT_EQ(rows[0][4], "1.000000") << "the same two files, joined in another order";
  EXPECT_EQ(rows[2][0], "Bob Jones");
  EXPECT_EQ(rows[2][2], "Carol Ng");

  // A submission is named for --pair-report by any of its files.
  const Result reports = Run({"--quiet", "--submissions", "--report", "table.pdf", "--pair-report",
                              "class.zip/" + alice + "helper.c", "class.zip/" + bob + "main.c", "pair.pdf", "class.zip"});
  ASSERT_EQ(reports.status, 0) << reports.err;
  const fs::path work = _dir / "work";
  for (const char* name : {"table", "pair"}) {
    const std::string pdf = (work / (std::string(name) + ".pdf")).string();
    // Needs pdftotext on the machine. The quotes keep the path one argument for the shell, and a
    // status other than 0 stops the test before it reads a text that was not made.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
  }
  const std::string tableText = Slurp(work / "table.pdf.txt"), pairText = Slurp(work / "pair.pdf.txt");
  for (const char* student : {"Alice Smith", "Bob Jones", "Carol Ng"}) {
    EXPECT_NE(tableText.find(student), std::string::npos) << student << "\n" << tableText;
  }
  EXPECT_NE(pairText.find("Alice Smith"), std::string::npos) << pairText;
  // Only Alice handed in a helper.c, so this heading shows that her joined text still marks where
  // each file begins.
  EXPECT_NE(pairText.find("=== helper.c ==="), std::string::npos) << pairText;
  EXPECT_NE(pairText.find("=== main.c ==="), std::string::npos) << pairText;

  // Two files of the same student lead to one document, which leaves no pair to show.
  const Result same = Run({"--submissions", "--matches", "class.zip/" + alice + "helper.c",
                           "class.zip/" + alice + "main.c", "class.zip"});
  EXPECT_NE(same.status, 0);
  EXPECT_NE(same.err.find("are files of one submission"), std::string::npos) << same.err;

  // Or by the name the table shows, as a teacher reads it there.
  const Result byName = Run({"--submissions", "--matches", "Carol Ng", "Alice Smith", "class.zip"});
  ASSERT_EQ(byName.status, 0) << byName.err;
  const Result byFile = Run({"--submissions", "--matches", "class.zip/" + alice + "main.c",
                             "class.zip/Carol Ng_3_assignsubmission_file_/main.c", "class.zip"});
  // Both runs name Carol first and Alice second, so a name and a file path must lead to the same
  // output in the same order.
  EXPECT_EQ(byName.out, byFile.out);
  // An unknown student, and one student given twice: both are refused with status 2, as wrong
  // usage is.
  for (const auto& [names, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"Dora Nobody", "Alice Smith"}, "'Dora Nobody' is not one of the documents compared"},
           {{"Alice Smith", "Alice Smith"}, "--pair-report needs two different documents"}}) {
    const Result wrong = Run({"--submissions", "--pair-report", names[0], names[1], "p.pdf", "class.zip"});
    EXPECT_EQ(wrong.status, 2) << names[0];
    EXPECT_NE(wrong.err.find(message), std::string::npos) << wrong.err;
  }
}

// Runs without --submissions, so the students' names must appear even in a plain comparison of
// files. With --top 1 the only row is the best match, expected to be the copied pair.
TEST_F(SubmissionsCliTest, TheExampleDownloadsNameTheirStudents) {
  const struct {
    const char* folder;
    const char* first;
    const char* second;
  } cases[] = {
      {"moodle", "Alice Smith", "Bob Jones"},
      {"canvas", "jonesbob", "smithalice"},
      {"blackboard", "asmith", "bjones"},
      {"brightspace", "Alice Smith", "Bob Jones"},
  };
  for (const auto& c : cases) {
    // Tab-separated: Brightspace's names hold commas.
    const Result result =
        Run({"--top", "1", "--format", "tsv", vorbel_test::ExamplesDir() + "/downloads/" + c.folder});
    ASSERT_EQ(result.status, 0) << result.err;
    // Skips the header line. Without any newline, npos + 1 wraps to 0 and the whole output is
    // kept, so the field count below decides.
    const std::string row = result.out.substr(result.out.find('\n') + 1);
    std::vector<std::string> fields;
    std::istringstream cells(row.substr(0, row.find('\n')));
    for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
    // The cells are name, path, name, path and similarity, so index 4 must exist before it is
    // read.
    ASSERT_GE(fields.size(), 5u) << result.out;
    EXPECT_EQ(fields[0], c.first) << c.folder;
    EXPECT_EQ(fields[2], c.second) << c.folder;
    // Compared as text, which also fixes the six decimals. The same pair must score alike
    // whichever platform packed it.
    EXPECT_EQ(fields[4], "0.511628") << "the copied pair, " << c.folder;
  }
}

// Every example download under --submissions: one row per pair of its
// three students, named as the platform wrote them, and a line on stderr
// for what was made of the download.
TEST_F(SubmissionsCliTest, EveryExampleDownloadIsOneDocumentPerStudent) {
  const struct {
    const char* folder;
    // A set, because a student may stand in either column and appears in more than one row.
    std::set<std::string> students;
    std::string notice;  // on stderr, or ""
  } cases[] = {
      {"moodle", {"Alice Smith", "Bob Jones", "Carol Ng"}, ""},
      {"moodle-flat", {"Alice Smith", "Bob Jones", "Carol Ng"}, ""},
      {"moodle-programs", {"Dev Patel", "Erin Walsh", "Finn Byrne"}, ""},
      {"canvas", {"jonesbob", "ngcarol", "smithalice"}, ""},
      {"canvas-names", {"ngcarol", "o'neilsean", "smith-jonesdana"}, "1 earlier attempt left out"},
      {"blackboard", {"asmith", "bjones", "cng"}, ""},
      {"blackboard-receipts", {"Ann Lee", "Ben Lee", "Carol Ng"}, "3 platform files (receipts, indexes) read for names"},
      {"brightspace", {"Alice Smith", "Bob Jones", "Carol Ng"}, ""},
      {"teams", {"Alice Smith", "Bob Jones", "Zoë O'Neil"}, "downloads/teams/Pollinators/"},
      {"wrapped", {"Alice Smith", "Bob Jones", "Carol Ng"}, "class folder: "},
  };
  for (const auto& c : cases) {
    const std::string folder = vorbel_test::ExamplesDir() + "/downloads/" + c.folder;
    const Result result = Run({"--submissions", "--format", "tsv", folder});
    ASSERT_EQ(result.status, 0) << c.folder << ": " << result.err;
    std::set<std::string> students;
    std::istringstream lines(result.out.substr(result.out.find('\n') + 1));
    int rows = 0;
    for (std::string line; std::getline(lines, line); ++rows) {
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
      ASSERT_GE(fields.size(), 3u) << line;
      students.insert(fields[0]);
      students.insert(fields[2]);
    }
    // Together with the three names below, three rows mean that each student is one document,
    // however many files were handed in.
    EXPECT_EQ(rows, 3) << c.folder << "\n" << result.out;
    EXPECT_EQ(students, c.students) << c.folder;
    // An empty notice means that standard error is not checked for this folder, not that it must
    // be empty.
    if (!c.notice.empty()) {
      EXPECT_NE(result.err.find(c.notice), std::string::npos) << c.folder << "\n" << result.err;
    }
  }
  const Result wrapped = Run({"--submissions", vorbel_test::ExamplesDir() + "/downloads/wrapped"});
  // The newline is part of the search, so the path must end right after Pollinators/.
  EXPECT_NE(wrapped.err.find("class folder: " + vorbel_test::ExamplesDir() + "/downloads/wrapped/Biology 101/Pollinators/\n"),
            std::string::npos)
      << wrapped.err;
  // The same folder again: --quiet has to silence the class folder line just seen.
  const Result quiet = Run({"--quiet", "--submissions", vorbel_test::ExamplesDir() + "/downloads/wrapped"});
  EXPECT_EQ(quiet.err, "");
  // A student's submission without a folder is named by any of its files.
  const std::string flat = vorbel_test::ExamplesDir() + "/downloads/moodle-flat/";
  // Alice is named by her sources and Bob by his essay, to show that no particular file has to be
  // chosen.
  const Result byFile = Run({"--submissions", "--matches", flat + "Alice Smith_101_assignsubmission_file_sources.txt",
                             flat + "Bob Jones_102_assignsubmission_file_essay.txt", flat});
  const Result byName = Run({"--submissions", "--matches", "Alice Smith", "Bob Jones", flat});
  ASSERT_EQ(byFile.status, 0) << byFile.err;
  EXPECT_EQ(byFile.out, byName.out);
}

TEST_F(SubmissionsCliTest, EveryAttemptIsADocumentNeverPairedWithItsOwn) {
  const std::string folder = vorbel_test::ExamplesDir() + "/downloads/canvas-names";
  const Result all = Run({"--submissions", "--attempts", "all", "--format", "tsv", folder});
  ASSERT_EQ(all.status, 0) << all.err;
  std::istringstream lines(all.out.substr(all.out.find('\n') + 1));
  int rows = 0;
  for (std::string line; std::getline(lines, line); ++rows) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
    ASSERT_GE(fields.size(), 3u) << line;
    // Both names starting with "ngcarol (attempt" would be one student compared with herself.
    EXPECT_FALSE(fields[0].rfind("ngcarol (attempt", 0) == 0 && fields[2].rfind("ngcarol (attempt", 0) == 0) << line;
  }
  // Three students, one with two attempts, make four documents and six pairs; leaving out the pair
  // of her own attempts gives 5.
  EXPECT_EQ(rows, 5) << all.out;
  EXPECT_NE(all.out.find("ngcarol (attempt 2)"), std::string::npos) << all.out;
  // With every attempt kept, the notice about one left out must not appear.
  EXPECT_EQ(all.err.find("earlier attempt"), std::string::npos) << all.err;

  // A value that --attempts does not know is refused as wrong usage.
  const Result wrong = Run({"--attempts", "first", folder});
  EXPECT_EQ(wrong.status, 2);
}

}  // namespace
