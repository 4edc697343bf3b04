// vorbel-cli and the most rows a table report holds: a table larger than that
// is refused before anything is printed or written; a report of fewer pairs
// than the run compared says which ones it lists. The limit is lowered with
// VORBEL_MAX_REPORT_ROWS so that a few documents reach it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/support/PdfReadBack.h"

namespace {

namespace fs = std::filesystem;
using vorbel_test::Result;

// Four essays, six pairs: a and b share most of their words, c a little.
class ReportLimitCliTest : public vorbel_test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    Write("class/a.txt", "the river rose in spring and flooded the low fields near the old town");
    Write("class/b.txt", "the river rose in spring and flooded the low fields by the mill");
    Write("class/c.txt", "in spring and summer the fields by the town were green");
    Write("class/d.txt", "a poem about the sea and its grey waves");
    setenv("VORBEL_MAX_REPORT_ROWS", "3", 1);
  }
  void TearDown() override {
    unsetenv("VORBEL_MAX_REPORT_ROWS");
    CliTest::TearDown();
  }

  std::vector<std::string> FilesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(ReportLimitCliTest, ATableLargerThanAReportHoldsIsRefusedBeforeAnythingIsPrinted) {
  const fs::path out = _dir / "out";
  fs::create_directories(out);
  for (const char* format : {"text", "json"}) {
    const Result r = Run({"--report", (out / "table.pdf").string(), "--pair-report", "a.txt", "b.txt",
                          (out / "pair.pdf").string(), "--format", format, (_dir / "class").string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "") << "the table must not be printed";
    EXPECT_NE(r.err.find("the table has 6 pairs, more than the 3 one table report can hold"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--top"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--min-similarity"), std::string::npos) << r.err;
    EXPECT_TRUE(FilesIn(out).empty()) << FilesIn(out).front();
  }
  // A filter that still leaves too many is refused alike, naming what is left.
  const Result r = Run({"--report", (out / "table.pdf").string(), "--top", "4", (_dir / "class").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("the table has 4 pairs"), std::string::npos) << r.err;
  EXPECT_TRUE(FilesIn(out).empty());
  // Without --report the same table is printed as ever.
  const Result plain = Run({(_dir / "class").string()});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("c.txt"), std::string::npos);
}

TEST_F(ReportLimitCliTest, AReportOfFewerPairsIsCompleteAndSaysWhichPairsItLists) {
  const struct {
    std::vector<std::string> options;
    std::string note;  // "N" stands for the number of rows printed
  } cases[] = {
      {{"--top", "3"}, "This report lists the N most similar of 6 pairs."},
      {{"--sort", "doc2", "--top", "2"}, "This report lists the first N by second document of 6 pairs."},
      {{"--sort", "doc1", "--min-similarity", "0.05"},
       "This report lists the N most similar of 6 pairs, in the table's order (by first document)."},
  };
  for (const auto& c : cases) {
    const fs::path pdf = _dir / "table.pdf";
    std::vector<std::string> args = {"--quiet", "--format", "tsv", "--report", pdf.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back((_dir / "class").string());
    const Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t printed = static_cast<size_t>(std::count(r.out.begin(), r.out.end(), '\n')) - 1;  // less the header
    ASSERT_GT(printed, 0u);
    ASSERT_LT(printed, 4u);
    std::string note = c.note;
    note.replace(note.find('N'), 1, std::to_string(printed));
    const std::string text = vorbel::inspect::Text(pdf.string(), false);
    EXPECT_NE(text.find("Number of pairs of documents: 6"), std::string::npos) << text;
    EXPECT_NE(text.find(note), std::string::npos) << note << "\n" << text;
    // Every row printed is in the report: it is whole, not cut.
    EXPECT_EQ(vorbel::inspect::Count(text, ".txt"), 2 * printed) << text;
    fs::remove(pdf);
  }
}

}  // namespace
