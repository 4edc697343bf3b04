// The table report of a table too large for one report: the window offers to
// write its first rows instead. VORBEL_MAX_REPORT_ROWS lowers the limit so
// that a few documents reach it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/gui/TableTestSupport.h"

namespace vorbel_test {
namespace {

// Four essays, six pairs, each pair with its own similarity.
const std::vector<std::pair<std::string, std::string>> kFour = {
    {"d.txt", "the river rose in spring and flooded the low fields near the old town"},
    {"a.txt", "the river rose in spring and flooded the low fields by the mill"},
    {"c.txt", "in spring and summer the fields by the town were green and the river rose"},
    {"b.txt", "a poem about the river and the sea and its grey waves in spring"},
};

// Sets the report limit for one scope. Declared before the window, so that
// the window (which waits for its workers) goes first.
class ReportLimit {
 public:
  explicit ReportLimit(const char* rows) {
    if (const char* old = getenv("VORBEL_MAX_REPORT_ROWS")) _old = old;
    setenv("VORBEL_MAX_REPORT_ROWS", rows, 1);
  }
  ~ReportLimit() {
    if (_old) {
      setenv("VORBEL_MAX_REPORT_ROWS", _old->c_str(), 1);
    } else {
      unsetenv("VORBEL_MAX_REPORT_ROWS");
    }
  }

 private:
  std::optional<std::string> _old;
};

// Whether text has a line with the row's three cells ("a|b|c") in order.
bool HasRow(const std::string& text, const std::string& row) {
  const size_t bar1 = row.find('|'), bar2 = row.rfind('|');
  const std::string a = row.substr(0, bar1), b = row.substr(bar1 + 1, bar2 - bar1 - 1), c = row.substr(bar2 + 1);
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    const size_t x = line.find(" " + a), y = line.find(" " + b, x == std::string::npos ? 0 : x + a.size());
    if (x != std::string::npos && y != std::string::npos && line.find(c, y) != std::string::npos) return true;
    from = end + 1;
  }
  return false;
}

TEST(ReportLimitTest, AcceptingTheOfferWritesTheFirstRowsShownAndSaysWhichOnPageOne) {
  using Controls = ComparisonTableView::Controls;
  const struct {
    wxButton* Controls::*orderButton;
    std::string pairs;  // which pairs, as the question and the report say it
  } cases[] = {
      {&Controls::rankSimilarity, "the 2 most similar of 6 pairs"},
      {&Controls::rankDocument1, "the first 2 of 6 pairs in the table's order (by first document)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pairs);
    ReportLimit limit("2");
    TableScratch scratch;
    TableWindow window(scratch, kFour);
    std::filesystem::create_directories(scratch.Path("out"));
    Click(window.Table()->GetControlsForTesting().*c.orderButton);
    const std::vector<std::string> rows = window.Rows();
    ASSERT_EQ(rows.size(), 6u);

    DialogAnswers answers;
    wxString message, caption;
    ExpectReportChoice(answers);
    answers.ExpectFile(scratch.Folder() + "/out", "table.pdf");
    answers.ExpectMessage(wxID_YES, &message, &caption);
    Click(window.Table()->GetControlsForTesting().saveReport);
    EXPECT_EQ(caption, "Vorbel: Table too large for one report");
    EXPECT_NE(message.Find("The table has 6 pairs, more than the 2 one table report can hold."), wxNOT_FOUND)
        << message;
    EXPECT_NE(message.Find("Write a report of " + c.pairs + "?"), wxNOT_FOUND) << message;
    ASSERT_TRUE(window.WaitForReports());
    EXPECT_EQ(window.Status(0), "Saved table as pdf");

    const std::string text = PdfText(scratch.Path("out/table.pdf"));
    const std::string first = text.substr(0, text.find('\f'));
    EXPECT_NE(first.find("This report lists " + c.pairs + "."), std::string::npos) << text;
    EXPECT_NE(first.find("Number of pairs of documents: 6"), std::string::npos) << text;
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(HasRow(text, rows[r]), r < 2) << rows[r] << "\n" << text;
  }
}

TEST(ReportLimitTest, DecliningTheOfferWritesNothing) {
  ReportLimit limit("5");
  TableScratch scratch;
  TableWindow window(scratch, kFour);
  std::filesystem::create_directories(scratch.Path("out"));
  DialogAnswers answers;
  wxString message;
  ExpectReportChoice(answers);
  answers.ExpectFile(scratch.Folder() + "/out", "table.pdf");
  answers.ExpectMessage(wxID_NO, &message);
  Click(window.Table()->GetControlsForTesting().saveReport);
  EXPECT_NE(message.Find("Write a report of the 5 most similar of 6 pairs?"), wxNOT_FOUND) << message;
  EXPECT_EQ(window.Status(0), "Cancelled save table as pdf");
  EXPECT_EQ(window.Table()->CountRunningReports(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path("out")));
}

}  // namespace
}  // namespace vorbel_test
