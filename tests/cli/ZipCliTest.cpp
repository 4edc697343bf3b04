// vorbel-cli given a class's .zip download: the same table as for the folder
// it was made from, documents named through the archive, and hostile entries
// named on standard error while the rest is analysed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/support/PdfReadBack.h"
#include "tests/extract/ZipTestSupport.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using vorbel_test::CliTest;
using vorbel_test::CsvRows;
using vorbel_test::Result;
using vorbel_test::ZipWriter;

// Every path under root except the captured output, relative, sorted.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string path = fs::relative(entry.path(), root).string();
    if (path != "stdout" && path != "stderr") paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

using ZipCliTest = CliTest;

TEST_F(ZipCliTest, AClassDownloadGivesTheTableOfItsFolder) {
  // As a learning platform packs it: a folder per student.
  std::vector<std::string> essays;
  for (const auto& entry : fs::directory_iterator(vorbel_test::ExamplesDir() + "/essays")) essays.push_back(entry.path().string());
  std::sort(essays.begin(), essays.end());
  {
    ZipWriter zip((_dir / "work" / "class.zip").string());
    int id = 1000;
    for (const std::string& essay : essays) {
      const std::string name = fs::path(essay).filename().string();
      zip.File(name.substr(0, name.find('-')) + " Student_" + std::to_string(++id) + "_assignsubmission_file_/" + name,
               vorbel_test::Slurp(essay));
    }
  }

  const Result folder = Run({"--format", "csv", vorbel_test::ExamplesDir() + "/essays"});
  const Result zip = Run({"--format", "csv", "class.zip"});

  ASSERT_EQ(zip.status, 0) << zip.err;
  EXPECT_EQ(zip.err, folder.err);
  const auto expected = CsvRows(folder.out), rows = CsvRows(zip.out);
  ASSERT_EQ(rows.size(), 10u);
  ASSERT_EQ(rows.size(), expected.size());
  // name1, path1, name2, path2, similarity, common, trigrams1, trigrams2, share1, share2
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 10u);
    for (size_t k : {4, 5, 6, 7, 8, 9}) EXPECT_EQ(rows[i][k], expected[i][k]) << "row " << i << ", field " << k;
    // Named by the student the platform's folder names.
    for (size_t k : {0, 2}) {
      EXPECT_EQ(rows[i][k], expected[i][k].substr(0, expected[i][k].find('-')) + " Student") << "row " << i;
    }
    for (size_t k : {1, 3}) {
      // Paths through the archive.
      EXPECT_EQ(rows[i][k].rfind("class.zip/", 0), 0u) << rows[i][k];
      EXPECT_EQ(fs::path(rows[i][k]).filename(), fs::path(expected[i][k]).filename());
    }
  }
  EXPECT_EQ(rows[0][1], "class.zip/amara Student_1001_assignsubmission_file_/amara-rivers.txt");

  // Documents in the archive are found by their names for --matches.
  const Result matches = Run({"--matches", "amara-rivers.txt", "class.zip/ben Student_1002_assignsubmission_file_/"
                                                               "ben-rivers.txt", "class.zip"});
  ASSERT_EQ(matches.status, 0) << matches.err;
  EXPECT_EQ(std::count(matches.out.begin(), matches.out.end(), '\n'), 62);
}

TEST_F(ZipCliTest, HostileEntriesAreNamedAndTheRestIsAnalysed) {
  const std::string essay = "Rivers carve valleys over many thousands of years and carry soil down to the sea";
  Write("work/class/alice.txt", essay);
  Write("work/class/bob.txt", "Mountains rise where the plates of the crust collide and fold");
  Write("work/class/broken.zip", "a text that calls itself an archive");
  ZipWriter((_dir / "level3.zip").string()).File("level4.zip", "PK");
  ZipWriter((_dir / "level2.zip").string()).File("level3.zip", vorbel_test::Slurp(_dir / "level3.zip"));
  ZipWriter((_dir / "work" / "class" / "download.zip").string())
      .File("carol/essay.txt", essay)
      .File("../../escape.txt", essay)
      .File((_dir / "absolute.txt").string(), essay)
      .Symlink("up", "../../..")
      .File("up/through.txt", "written into a plain folder of the archive's own")
      .File("dave/level2.zip", vorbel_test::Slurp(_dir / "level2.zip"));
  fs::remove(_dir / "level2.zip");
  fs::remove(_dir / "level3.zip");
  const std::vector<std::string> before = Tree(_dir);

  // A folder is walked, and an archive met there is opened too.
  const std::string report = (_dir / "refused.pdf").string();
  const Result r = Run({"--format", "csv", "--report", report, "class"});

  ASSERT_EQ(r.status, 3) << r.err;  // the refused entries are left out
  const std::string archive = "class/download.zip";
  EXPECT_NE(r.err.find("4 entries of archives were not unpacked:\n"
                       "refused: ../../escape.txt in " + archive + ": its name leads out of the archive (\"..\")\n"
                       "refused: " + (_dir / "absolute.txt").string() + " in " + archive +
                       ": its name is an absolute path\n"
                       "refused: up in " + archive + ": it is a symbolic link\n"
                       "refused: dave/level2.zip/level3.zip/level4.zip in " + archive +
                       ": it is an archive inside 3 archives, more than is opened\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("not converted: class/broken.zip (the file is not a ZIP archive)"), std::string::npos) << r.err;

  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 6u) << "four documents: " << r.out;
  EXPECT_EQ(rows[0][1], "class/alice.txt");
  EXPECT_EQ(rows[0][3], archive + "/carol/essay.txt");
  EXPECT_EQ(rows[0][4], "1.000000");
  EXPECT_NE(r.out.find(archive + "/up/through.txt"), std::string::npos);

  // The table report names them as well: it is what is kept of the run.
  const std::string text = vorbel::inspect::Text(report, false);
  EXPECT_NE(text.find("4 entries of archives were not unpacked:"), std::string::npos) << text;
  EXPECT_NE(text.find("../../escape.txt in " + archive + ": its name leads out of the archive"), std::string::npos)
      << text;
  fs::remove(report);
  // The run's folder is gone, and nothing was written anywhere else.
  EXPECT_EQ(Tree(_dir), before);
}

}  // namespace
