// The most rows a table report holds: where the limit comes from, and that a
// larger table is refused before any of it is laid out.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "run/TableSnapshot.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

// Sets VORBEL_MAX_REPORT_ROWS (or removes it) for one scope.
class MaxRowsVariable {
 public:
  // The old value is copied into a string before the variable changes, since the pointer from
  // getenv may not outlive a setenv. No value means the variable is removed, which is not the same
  // as setting it to "".
  explicit MaxRowsVariable(const std::optional<std::string>& value) {
    if (const char* old = getenv(kName)) _old = old;
    if (value) {
      setenv(kName, value->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  ~MaxRowsVariable() {
    // Without an old value the variable was not set at all, so it is removed again and not left
    // empty.
    if (_old) {
      setenv(kName, _old->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }

 private:
  static constexpr const char* kName = "VORBEL_MAX_REPORT_ROWS";
  std::optional<std::string> _old;
};

// Zero, an empty value, a sign, trailing letters, a leading space and a number too large for the
// type all fall back to the built-in limit.
TEST(TableReportLimitTest, OnlyAPositiveWholeNumberInTheEnvironmentReplacesTheLimit) {
  const struct {
    std::optional<std::string> value;
    size_t limit;
  } cases[] = {
      {std::nullopt, kMaxTableReportRows}, {"25", 25}, {"2000000", 2000000}, {"0", kMaxTableReportRows},
      {"", kMaxTableReportRows},           {"-3", kMaxTableReportRows},      {"12x", kMaxTableReportRows},
      {" 7", kMaxTableReportRows},         {"99999999999999999999999", kMaxTableReportRows},
  };
  for (const auto& c : cases) {
    // Lives for one pass, so each case starts from the original environment.
    MaxRowsVariable variable(c.value);
    EXPECT_EQ(MaxTableReportRows(), c.limit) << c.value.value_or("(unset)");
  }
}

TEST(TableReportLimitTest, MoreRowsThanTheLimitAreRefusedAndNothingIsWritten) {
  MaxRowsVariable variable("2");
  ScratchFolder folder;
  TableSnapshot snapshot;
  snapshot.names = {"a.txt", "b.txt", "c.txt"};
  // Each row names two documents by their place in names, with their similarity. The shares run
  // parallel to the rows, so both lists must change together.
  snapshot.rows = {{0, 1, 0.5f}, {0, 2, 0.25f}, {1, 2, 0.0f}};
  snapshot.shares = {{0.5f, 1.0f}, {0.5f, 0.25f}, {0.0f, 0.0f}};
  TableReportData summary;
  summary.numberOfDocuments = 3;
  summary.numberOfPairs = 3;
  std::string error;
  EXPECT_FALSE(SaveTableReport(summary, snapshot, folder.Path("table.pdf"), &error));
  EXPECT_NE(error.find("the table has 3 pairs, more than the 2 one table report can hold"), std::string::npos) << error;
  EXPECT_NE(error.find(folder.Path("table.pdf")), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));

  // Two rows are exactly the limit and are accepted. The summary still says three pairs, so the
  // snapshot's rows are what counts.
  snapshot.rows.pop_back();
  snapshot.shares.pop_back();
  EXPECT_TRUE(SaveTableReport(summary, snapshot, folder.Path("table.pdf"), &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(folder.Path("table.pdf")));
}

}  // namespace
}  // namespace vorbel
