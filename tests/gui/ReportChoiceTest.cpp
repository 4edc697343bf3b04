// The table window's choices of pairs for a report or a CSV table, the
// notice that says where a saved file went (and opens it without a shell),
// and hiding the pairs the teacher marked not copying.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/checkbox.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/DesktopOpener.h"
#include "settings/SavedSettings.h"
#include "tests/gui/TableTestSupport.h"

namespace vorbel_test {
namespace {

namespace fs = std::filesystem;
using Pairs = vorbel::ReportChoice::Pairs;

// Four essays, six pairs, each pair with its own similarity.
const std::vector<std::pair<std::string, std::string>> kFour = {
    {"d.txt", "the river rose in spring and flooded the low fields near the old town"},
    {"a.txt", "the river rose in spring and flooded the low fields by the mill"},
    {"c.txt", "in spring and summer the fields by the town were green and the river rose"},
    {"b.txt", "a poem about the river and the sea and its grey waves in spring"},
};

// The number of the line of text with the row's three cells ("a|b|c") in
// order, or -1.
long LineOfRow(const std::string& text, const std::string& row) {
  const size_t bar1 = row.find('|'), bar2 = row.rfind('|');
  const std::string a = row.substr(0, bar1), b = row.substr(bar1 + 1, bar2 - bar1 - 1), c = row.substr(bar2 + 1);
  size_t from = 0;
  for (long number = 0; from < text.size(); ++number) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    const size_t x = line.find(" " + a), y = line.find(" " + b, x == std::string::npos ? 0 : x + a.size());
    if (x != std::string::npos && y != std::string::npos && line.find(c, y) != std::string::npos) return number;
    from = end + 1;
  }
  return -1;
}

bool HasRow(const std::string& text, const std::string& row) { return LineOfRow(text, row) >= 0; }

// The number of the first line of text that holds what, or -1.
long LineOf(const std::string& text, const std::string& what) {
  const size_t at = text.find(what);
  return at == std::string::npos ? -1 : std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
}

// The rows of rows that the report's text lists.
std::vector<std::string> RowsIn(const std::string& text, const std::vector<std::string>& rows) {
  std::vector<std::string> found;
  for (const std::string& row : rows) {
    if (HasRow(text, row)) found.push_back(row);
  }
  return found;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The programs the window asked to start, none of them started.
struct Started {
  std::vector<std::vector<std::string>> argvs;
  std::string failWith;  // when not empty, every start fails so
};

AppRequests RecordingRequests(Started* started) {
  AppRequests requests = Requests();
  requests.startProgram = [started](const std::vector<std::string>& argv, std::string* error) {
    started->argvs.push_back(argv);
    if (started->failWith.empty()) return true;
    *error = started->failWith;
    return false;
  };
  return requests;
}

// The marks file of the tests, empty at the start and removed at the end,
// and no pair hidden by a choice an earlier window kept.
class FreshMarks {
 public:
  FreshMarks() { Reset(); }
  ~FreshMarks() { Reset(); }

 private:
  static void Reset() {
    fs::remove(vorbel::ReviewMarks::DefaultPath());
    std::string error;
    EXPECT_TRUE(vorbel::SaveHideNotCopying(false, &error)) << error;
  }
};

// The documents of the pair shown on row of window's table.
std::pair<int, int> DocumentsOnRow(TableWindow& window, long row) {
  const int pair = window.List()->GetPairOnRow(row);
  return std::make_pair(window.List()->GetFirstDocument(pair), window.List()->GetSecondDocument(pair));
}

void Press(wxWindow* window, int id) {
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(window);
  window->ProcessWindowEvent(event);
}

void Tick(wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(event);
}

TEST(ReportChoiceTest, EachChoiceOfPairsGivesItsRowsInTheReport) {
  FreshMarks marks;
  TableScratch scratch;
  TableWindow window(scratch, kFour);
  fs::create_directories(scratch.Path("out"));
  const std::vector<std::string> rows = window.Rows();  // by similarity, all distinct
  ASSERT_EQ(rows.size(), 6u);
  // The third row's score exactly, as the table holds it (its printed
  // figure is rounded).
  const double third = window.Table()->GetPairTable().GetRow(2).similarity;
  const double aboveThird = std::nextafter(static_cast<float>(third), 1.0f);
  const auto atLeast = [](double minimum) {
    return "This report lists " + vorbel::DescribeChoice({Pairs::kAtLeast, 0, minimum}, vorbel::Measure::kSimilarity);
  };
  const struct {
    vorbel::ReportChoice choice;
    std::vector<std::string> listed;
    std::string note;  // "" for none
  } cases[] = {
      {{Pairs::kAll, 0, 0}, rows, ""},
      {{Pairs::kTop, 2, 0}, {rows[0], rows[1]}, "This report lists the 2 most similar of 6 pairs."},
      // At the third row's similarity the third row is in, as is everything
      // above it, and nothing below; a hair above it, it is out.
      {{Pairs::kAtLeast, 0, third}, {rows[0], rows[1], rows[2]}, atLeast(third) + ": 3 of 6 pairs."},
      {{Pairs::kAtLeast, 0, aboveThird}, {rows[0], rows[1]}, atLeast(aboveThird) + ": 2 of 6 pairs."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(vorbel::DescribeChoice(c.choice, vorbel::Measure::kSimilarity));
    DialogAnswers answers;
    wxString title;
    ExpectReportChoice(answers, c.choice, &title);
    answers.ExpectFile(scratch.Folder() + "/out", "table.pdf");
    Click(window.Table()->GetControlsForTesting().saveReport);
    ASSERT_TRUE(window.WaitForReports());
    EXPECT_EQ(title, "Vorbel: Pairs in the table report");
    const std::string text = PdfText(scratch.Path("out/table.pdf"));
    EXPECT_EQ(RowsIn(text, rows), c.listed) << text;
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    while (flat.find("  ") != std::string::npos) flat.replace(flat.find("  "), 2, " ");
    if (c.note.empty()) {
      EXPECT_EQ(flat.find("This report lists"), std::string::npos) << flat;
    } else {
      EXPECT_NE(flat.find(c.note), std::string::npos) << flat;
    }
  }
  // Cancelling the choice writes nothing.
  fs::remove(scratch.Path("out/table.pdf"));
  DialogAnswers answers;
  answers.Expect([](wxDialog*) { return static_cast<int>(wxID_CANCEL); });
  Click(window.Table()->GetControlsForTesting().saveReport);
  EXPECT_EQ(window.Status(0), "Cancelled save table as pdf");
  EXPECT_TRUE(fs::is_empty(scratch.Path("out")));
}

TEST(ReportChoiceTest, TheDialogNamesTheMeasureAndRefusesANumberOutOfRange) {
  ReportChoiceDialog dialog(nullptr, "Vorbel: Pairs", vorbel::Measure::kContainment, 6, 2, {Pairs::kAll, 7, 0.25});
  const ReportChoiceDialog::Controls& controls = dialog.GetControlsForTesting();
  vorbel_test::ExpectEveryButtonWhole(&dialog, "as it opens");
  EXPECT_EQ(controls.top->GetLabel(), "The pairs with the &largest shares:");
  EXPECT_EQ(controls.atLeast->GetLabel(), "The pairs whose larger share is at &least:");
  EXPECT_NE(controls.shown->GetLabel().Find("without the 2 hidden"), wxNOT_FOUND);
  EXPECT_EQ(dialog.GetChoice().pairs, Pairs::kAll) << "all pairs unless the user chooses";
  EXPECT_EQ(dialog.GetChoice().top, 7) << "the numbers of the last choice are offered";
  EXPECT_FALSE(controls.minimum->IsEnabled());
  const struct {
    const char* typed;
    bool valid;
  } cases[] = {{"0.4", true}, {" 1 ", true}, {"0", true}, {"1.5", false}, {"-0.1", false}, {"0,4", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog.SetChoice({Pairs::kAtLeast, 7, 0.25});
    EXPECT_TRUE(controls.minimum->IsEnabled());
    controls.minimum->ChangeValue(c.typed);
    wxString why;
    EXPECT_EQ(dialog.IsValid(&why), c.valid) << why;
    if (c.valid) {
      EXPECT_EQ(dialog.GetChoice().minimum, std::stod(c.typed));
    } else {
      EXPECT_NE(why.Find("is not a number from 0 to 1"), wxNOT_FOUND) << why;
    }
  }
}

TEST(ReportChoiceTest, TheNoticeOfASavedFileOpensItOrItsFolderWithoutAShell) {
  FreshMarks marks;
  Started started;
  TableScratch scratch;
  TableWindow window(scratch, kFour, RecordingRequests(&started));
  ComparisonTableView* table = window.Table();
  const ComparisonTableView::Controls& controls = table->GetControlsForTesting();
  EXPECT_FALSE(controls.savedNotice->IsShown()) << "nothing saved yet";
  // A name a shell would take for two commands and a substitution.
  const std::string folder = scratch.Path("out $(touch x)");
  fs::create_directories(folder);
  const std::string name = "a;b `c` 'd'.pdf";
  {
    DialogAnswers answers;
    ExpectReportChoice(answers);
    answers.ExpectFile(wxString::FromUTF8(folder), wxString::FromUTF8(name));
    Click(controls.saveReport);
    ASSERT_TRUE(window.WaitForReports());
  }
  EXPECT_EQ(window.Status(0), "Saved table as pdf");
  EXPECT_TRUE(controls.savedNotice->IsShown());
  EXPECT_EQ(table->GetSavedPath(), folder + "/" + name);
  Press(controls.savedNotice, controls.openSavedId);
  Press(controls.savedNotice, controls.showSavedFolderId);
  EXPECT_EQ(started.argvs,
            (std::vector<std::vector<std::string>>{{"xdg-open", folder + "/" + name}, {"xdg-open", folder}}));
  EXPECT_TRUE(controls.savedNotice->IsShown()) << "the buttons may be used again";

  // An opener that cannot start is said in plain words.
  started.failWith = "xdg-open was not found";
  DialogAnswers answers;
  wxString message;
  answers.ExpectMessage(wxID_OK, &message);
  Press(controls.savedNotice, controls.openSavedId);
  EXPECT_NE(message.Find("xdg-open was not found"), wxNOT_FOUND) << message;
  EXPECT_NE(message.Find(wxString::FromUTF8(name)), wxNOT_FOUND) << message;
}

TEST(ReportChoiceTest, TheRealOpenerSaysWhenTheDesktopHasNoXdgOpen) {
  TableScratch scratch;
  const char* old = getenv("PATH");
  const std::string saved = old != nullptr ? old : "";
  setenv("PATH", scratch.Path("").c_str(), 1);  // a folder without it
  std::string error;
  const bool started = StartDesktopOpener(OpenFileCommand("/tmp/report.pdf"), &error);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_FALSE(started);
  EXPECT_NE(error.find("xdg-open was not found"), std::string::npos) << error;
  EXPECT_EQ(ShowFolderCommand("/tmp/reports/r.pdf"), (std::vector<std::string>{"xdg-open", "/tmp/reports"}));
}

TEST(ReportChoiceTest, PairsMarkedNotCopyingHideAndTheSelectionMovesOn) {
  FreshMarks marks;
  TableScratch scratch;
  TableWindow window(scratch, kFour);
  ComparisonTableView* table = window.Table();
  const ComparisonTableView::Controls& controls = table->GetControlsForTesting();
  fs::create_directories(scratch.Path("out"));
  const std::vector<std::string> rows = window.Rows();
  ASSERT_EQ(rows.size(), 6u);
  const auto documentsOn = [&](long row) { return DocumentsOnRow(window, row); };
  const auto [first0, second0] = documentsOn(0);
  const auto [first3, second3] = documentsOn(3);
  table->MarkPair(first0, second0, vorbel::Verdict::kNotCopying);
  table->MarkPair(first3, second3, vorbel::Verdict::kConfirmed);
  EXPECT_EQ(window.Rows(), rows) << "nothing hides until asked";

  window.Select(0);
  Tick(controls.hideNotCopying, true);
  EXPECT_EQ(window.Rows(), std::vector<std::string>(rows.begin() + 1, rows.end()));
  EXPECT_EQ(window.Status(0), "Hid 1 pair marked not copying");
  // The selected pair went: the one shown after it has the selection, and
  // Show Analysis opens that one.
  EXPECT_EQ(window.List()->GetSelectedRow(), 0);
  const std::string selected = window.Selected(0) + "|" + window.Selected(1);
  EXPECT_EQ(rows[1].substr(0, rows[1].rfind('|')), selected);
  {
    // The next table starts as this one was left.
    TableWindow next(scratch, kFour);
    EXPECT_TRUE(next.Table()->GetControlsForTesting().hideNotCopying->GetValue());
    EXPECT_EQ(next.Rows(), std::vector<std::string>(rows.begin() + 1, rows.end()));
  }
  // The histogram's bar of the hidden pair finds no pair shown in it.
  ASSERT_EQ(rows[0].substr(rows[0].rfind('|') + 1, 3), "0.5");
  table->ShowFirstPairInBin(10);
  EXPECT_EQ(window.Status(0), "No pairs in [0.50, 0.55)");
  EXPECT_EQ(window.List()->GetSelectedRow(), 0);
  Click(controls.showAnalysis);
  const wxString analysis = wxString::Format("Vorbel: Analysis of copying between %s and %s", window.Selected(0),
                                             window.Selected(1));
  bool opened = false;
  for (wxWindow* child : table->GetChildren()) {
    opened = opened || (child->IsTopLevel() && child->GetLabel() == analysis);
  }
  EXPECT_TRUE(opened);

  // Sorted another way, still hidden; marked at once, hidden at once.
  Click(controls.rankDocument1);
  EXPECT_EQ(window.List()->GetItemCount(), 5);
  for (const std::string& row : window.Rows()) EXPECT_NE(row, rows[0]);
  long last = 4;  // the last row shown whose pair is not the confirmed one
  if (documentsOn(last) == std::make_pair(first3, second3)) --last;
  const auto [firstLast, secondLast] = documentsOn(last);
  window.Select(last);
  table->MarkPair(firstLast, secondLast, vorbel::Verdict::kNotCopying);
  EXPECT_EQ(window.List()->GetItemCount(), 4);
  EXPECT_EQ(window.List()->GetSelectedRow(), std::min(last, 3L)) << "the row after it, or the last one, is selected";

  // A report of the pairs shown leaves them out, says so, and prints the marks.
  Click(controls.rankSimilarity);
  {
    DialogAnswers answers;
    ExpectReportChoice(answers, {Pairs::kShown, 0, 0});
    answers.ExpectFile(scratch.Folder() + "/out", "shown.pdf");
    ExpectReportChoice(answers);
    answers.ExpectFile(scratch.Folder() + "/out", "all.pdf");
    Click(controls.saveReport);
    Click(controls.saveReport);
    ASSERT_TRUE(window.WaitForReports());
  }
  const std::string shown = PdfText(scratch.Path("out/shown.pdf"));
  EXPECT_EQ(RowsIn(shown, rows).size(), 4u);
  EXPECT_FALSE(HasRow(shown, rows[0]));
  EXPECT_NE(shown.find("less the 2 pairs marked not copying"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Mark: confirmed"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Mark: not copying"), std::string::npos) << shown;
  const std::string all = PdfText(scratch.Path("out/all.pdf"));
  EXPECT_EQ(RowsIn(all, rows), rows);
  EXPECT_EQ(all.find("This report lists"), std::string::npos);
  // Each mark on the line under its pair.
  EXPECT_EQ(LineOf(all, "Mark: not copying"), LineOfRow(all, rows[0]) + 1) << all;
  EXPECT_EQ(LineOf(all, "Mark: confirmed"), LineOfRow(all, rows[3]) + 1) << all;

  Tick(controls.hideNotCopying, false);
  EXPECT_EQ(window.Rows(), rows);
}

TEST(ReportChoiceTest, ExportCsvWritesThePairsShownWithTheirMarks) {
  FreshMarks marks;
  TableScratch scratch;
  TableWindow window(scratch, kFour);
  ComparisonTableView* table = window.Table();
  const ComparisonTableView::Controls& controls = table->GetControlsForTesting();
  fs::create_directories(scratch.Path("out"));
  const std::vector<std::string> rows = window.Rows();
  const auto documentsOn = [&](long row) { return DocumentsOnRow(window, row); };
  const auto [first1, second1] = documentsOn(1);
  const auto [first2, second2] = documentsOn(2);
  table->MarkPair(first1, second1, vorbel::Verdict::kNotCopying);
  table->SetPairNote(first2, second2, "same quotation, cited");
  table->HideNotCopying(true);
  {
    DialogAnswers answers;
    wxString title;
    ExpectReportChoice(answers, {Pairs::kShown, 0, 0}, &title);
    answers.ExpectFile(scratch.Folder() + "/out", "pairs");  // ".csv" is added
    Click(controls.exportCsv);
    EXPECT_EQ(title, "Vorbel: Pairs in the CSV table");
  }
  EXPECT_EQ(window.Status(0), "Exported table as CSV");
  const std::string path = scratch.Path("out/pairs.csv");
  EXPECT_EQ(table->GetSavedPath(), path);
  const std::string text = ReadFile(path);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 6u) << text;  // the header and the 5 pairs shown
  EXPECT_EQ(lines[0], "name1,path1,name2,path2,similarity,common,trigrams1,trigrams2,share1,share2,mark,note");
  // In the table's order, as the window shows it.
  for (size_t r = 1; r < lines.size(); ++r) {
    const std::string shownRow = window.Rows()[r - 1];
    const std::string name1 = shownRow.substr(0, shownRow.find('|'));
    EXPECT_EQ(lines[r].substr(0, name1.size() + 1), name1 + ",") << lines[r];
    EXPECT_NE(lines[r].find("," + shownRow.substr(shownRow.rfind('|') + 1) + ","), std::string::npos) << lines[r];
  }
  EXPECT_NE(lines[2].find(",reviewed,\"same quotation, cited\""), std::string::npos) << lines[2];
  EXPECT_EQ(lines[1].substr(lines[1].size() - 2), ",,") << "a pair without a mark";

  // A folder that is not there: said, and nothing written.
  DialogAnswers answers;
  wxString message;
  ExpectReportChoice(answers);
  answers.ExpectFile(scratch.Folder() + "/missing", "pairs.csv");
  answers.ExpectMessage(wxID_OK, &message);
  table->ExportCsv();
  EXPECT_EQ(window.Status(0), "Error in exporting table as CSV");
  EXPECT_NE(message.Find(scratch.Folder() + "/missing/pairs.csv"), wxNOT_FOUND) << message;
  EXPECT_FALSE(fs::exists(scratch.Path("missing")));
}

}  // namespace
}  // namespace vorbel_test
