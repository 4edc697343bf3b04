// vorbel-cli's --histogram and --groups: printed instead of the pairs, in
// every format, and refused when they cannot mean anything.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/support/PdfReadBack.h"

namespace {

using vorbel_test::CliTest;
using vorbel_test::CsvRows;
using vorbel_test::Result;

// ann and bob share 3 of 6 trigrams, as do bob and cat (a chain at 0.5
// exactly); dan and eve are copies; fay has no trigram.
class HistogramGroupsCliTest : public CliTest {
 protected:
  // A text of n words gives n - 2 trigrams: ann has 3, bob 6 and cat 3. All of ann's and all of
  // cat's are among bob's, hence 3 / 6 = 0.5 for both pairs, while ann and cat share none.
  void SetUp() override {
    CliTest::SetUp();
    Write("in/ann.txt", "p q r s t");
    Write("in/bob.txt", "p q r s t u v w");
    Write("in/cat.txt", "s t u v w");
    Write("in/dan.txt", "one two three four five six");
    Write("in/eve.txt", "one two three four five six");
    Write("in/fay.txt", "no words");
    _in = (_dir / "in").string();
  }
  // The folder of all six documents; a run given it compares 6 * 5 / 2 = 15 pairs.
  std::string _in;
};

// The --top 1 in the first run must not shrink the counts: the histogram still covers all 15
// pairs. The text output parsed here also serves as the reference for the PDF at the end.
TEST_F(HistogramGroupsCliTest, HistogramCountsEveryPairInEachFormat) {
  const Result text = Run({"--quiet", "--histogram", "--top", "1", _in});
  ASSERT_EQ(text.status, 0) << text.err;
  // 15 pairs: ann-bob and bob-cat at 0.5, dan-eve at 1, fay with nothing
  // in common. Each line: the range, the pairs, the bar.
  const auto line = [&](const std::string& range) {
    // The newline in front ties the range to the start of a line, and a range not found gives an
    // empty vector, which no expectation below accepts.
    const size_t at = text.out.find("\n" + range + " ");
    if (at == std::string::npos) return std::vector<std::string>{};
    std::istringstream fields(text.out.substr(at + 1 + range.size(), text.out.find('\n', at + 1) - at - 1 - range.size()));
    std::vector<std::string> found;
    for (std::string f; fields >> f;) found.push_back(f);
    return found;
  };
  // Log scale: 50 * ln(1 + 2) / ln(1 + 12) is 21, a linear bar would be 8.
  EXPECT_EQ(line("[0.50, 0.55)"), (std::vector<std::string>{"2", std::string(21, '#')})) << text.out;
  // 50 * ln(2) / ln(13) is 13.5, drawn as 14. The last bin is closed at 1.00, so identical
  // documents have a place in it.
  EXPECT_EQ(line("[0.95, 1.00]"), (std::vector<std::string>{"1", std::string(14, '#')})) << text.out;
  // ann-cat, the 6 pairs of ann, bob or cat with dan or eve, and fay's 5 pairs make 12. The
  // fullest bin sets the scale and gets all 50 marks.
  EXPECT_EQ(line("[0.00, 0.05)"), (std::vector<std::string>{"12", std::string(50, '#')})) << text.out;
  // A similarity on a boundary belongs to the bin it opens, so 0.5 is not counted here; an empty
  // bin has no bar.
  EXPECT_EQ(line("[0.45, 0.50)"), (std::vector<std::string>{"0"})) << text.out;
  // Apart from the bins, after a blank line.
  EXPECT_EQ(line("\nno trigrams (shown as 0)"), (std::vector<std::string>{"0"})) << text.out;
  EXPECT_EQ(text.out.find("ann.txt"), std::string::npos) << "the pairs are not printed";

  const Result csv = Run({"--quiet", "--histogram", "--format", "csv", _in});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = CsvRows(csv.out);
  // Twenty bins of 0.05 and the row without trigrams; the row at index 10 therefore starts at
  // 0.50.
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[10], (std::vector<std::string>{"0.50", "0.55", "2"}));
  EXPECT_EQ(rows[20], (std::vector<std::string>{"no trigrams", "", "0"}));

  const Result json = Run({"--quiet", "--histogram", "--format", "json", _in});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  // Adding this count to the bins must give 15, so no pair is dropped or counted twice.
  long long total = parsed["noTrigrams"].get<long long>();
  for (const auto& bin : parsed["bins"]) total += bin["pairs"].get<long long>();
  EXPECT_EQ(total, 15);
  EXPECT_EQ(parsed["bins"][19]["to"], 1.0);

  // The table report's first page draws the same counts, of every pair
  // though it lists one.
  const std::string report = (_dir / "table.pdf").string();
  ASSERT_EQ(Run({"--quiet", "--top", "1", "--report", report, _in}).status, 0);
  const std::string first = vorbel::inspect::Pages(report).at(0);
  EXPECT_NE(first.find("Similarities of all 15 pairs"), std::string::npos) << first;
  for (const char* bin : {"[0.00, 0.05)", "[0.50, 0.55)", "[0.95, 1.00]"}) {
    const size_t at = first.find(bin);
    ASSERT_NE(at, std::string::npos) << bin;
    std::istringstream fields(first.substr(at + std::string(bin).size(), 20));
    // The fallbacks -1 and -2 differ, so a count missing from both the page and the text output
    // cannot pass as equal.
    long long pairs = -1;
    fields >> pairs;
    EXPECT_EQ(pairs, line(bin).empty() ? -2 : std::stoll(line(bin)[0])) << bin;
  }
}

TEST_F(HistogramGroupsCliTest, GroupsInEachFormat) {
  const Result text = Run({"--quiet", "--groups", "0.5", _in});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Group 1: 2 documents, highest 1.000000, lowest 1.000000\n  dan.txt"), std::string::npos)
      << text.out;
  // The threshold is inclusive, and links chain: ann and cat meet only through bob, so the lowest
  // similarity inside the group is 0, below the threshold.
  EXPECT_NE(text.out.find("Group 2: 3 documents, highest 0.500000, lowest 0.000000\n  ann.txt"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("    0.500000  bob.txt  cat.txt\n"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("fay.txt"), std::string::npos);

  const Result csv = Run({"--quiet", "--groups", "0.5", "--format", "csv", _in});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = CsvRows(csv.out);
  // One row for each member, 2 + 3; fay is in no group and has none. Index 2 is the first row
  // after dan and eve.
  ASSERT_EQ(rows.size(), 5u) << csv.out;
  EXPECT_EQ(rows[2], (std::vector<std::string>{"2", "3", "0.500000", "0.000000", "2", "ann.txt",
                                               (_dir / "in/ann.txt").string(), "no"}));

  const Result json = Run({"--quiet", "--groups", "0.51", "--format", "json", _in});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  ASSERT_EQ(parsed.size(), 1u) << "a pair at 0.5 no longer links";
  EXPECT_EQ(parsed[0]["members"][1]["name"], "eve.txt");
  // Six equal words on both sides give four common trigrams.
  EXPECT_EQ(parsed[0]["links"][0]["common"], 4);

  // 1 is still a valid threshold, but ann-bob reaches only 0.5.
  const Result none = Run({"--quiet", "--groups", "1", (_dir / "in/ann.txt").string(), (_dir / "in/bob.txt").string()});
  EXPECT_EQ(none.out, "No group: no pair has a similarity of 1 or more.\n");
}

TEST_F(HistogramGroupsCliTest, MeaninglessRequestsAreUsageErrors) {
  // 5e-1 would equal 0.5, yet the exponent form is refused. The last two cases use values that are
  // fine alone, so it is the combination that fails.
  const std::vector<std::vector<std::string>> cases = {
      {"--groups", "0"}, {"--groups", "1.5"}, {"--groups", "half"}, {"--groups", "5e-1"},
      {"--histogram", "--groups", "0.5"}, {"--histogram", "--matches", "ann.txt", "bob.txt"}};
  for (std::vector<std::string> args : cases) {
    args.push_back(_in);
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
    EXPECT_NE(r.err.find("--"), std::string::npos) << r.err;
  }
  EXPECT_NE(Run({"--groups", "1.5", _in}).err.find("'1.5' is not a similarity above 0 and at most 1"),
            std::string::npos);
}

}  // namespace
