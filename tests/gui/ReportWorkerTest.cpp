// The report buttons of the table window: the file dialogs, the workers that
// write the table report and the pair report, how their outcome is told, and
// closing the window while they write.
#include <gtest/gtest.h>
#include <wx/filedlg.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/DocumentComparisonView.h"
#include "tests/gui/TableTestSupport.h"

namespace vorbel_test {
namespace {

// Zeta.txt < alpha.txt < b.txt byte-wise; by first document the least similar
// pair (Zeta-alpha, 0.111111) comes first, by similarity it comes last.
const std::vector<std::pair<std::string, std::string>> kThree = {
    {"b.txt", "one two three four five six"},
    {"Zeta.txt", "one two three four five six seven eight"},
    {"alpha.txt", "one two three nine ten eleven"},
};

// Two documents make a single pair, so the table has one row, row 0, and the proposed report name
// can only come from these two names: essay-notes.pdf.
const std::vector<std::pair<std::string, std::string>> kEssayAndNotes = {
    {"essay.txt", "The cat sat on the mat while the dog slept.\n"},
    {"notes.txt", "Notes: the cat sat on the mat, it said.\n"},
};

// Answers a save dialog with folder/name after recording what it proposed.
struct SaveDialogSeen {
  // Holds what the dialog proposed before the answer overwrote it, so a test can check the
  // proposal after the click has returned.
  wxString message, filename, wildcard;
  bool save = false, overwritePrompt = false;
};
// The returned answer runs later, when the dialog comes up. It copies folder, name and code but
// keeps only the pointer to seen, so the SaveDialogSeen must live until the dialog has been
// answered. With wxID_CANCEL as code the proposal is still recorded, and the dialog then ends as
// if the user had backed out.
DialogAnswers::Answer AnswerSave(const wxString& folder, const wxString& name, SaveDialogSeen* seen,
                                 int code = wxID_OK) {
  return [=](wxDialog* dialog) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    EXPECT_NE(files, nullptr) << "expected a file dialog";
    // EXPECT_NE does not leave the lambda, so a dialog of another kind has to be turned away here
    // before files is used. The cast keeps both returns of type int, which the deduced return type
    // requires.
    if (files == nullptr) return static_cast<int>(wxID_CANCEL);
    seen->message = files->GetMessage();
    seen->filename = files->GetFilename();
    seen->wildcard = files->GetWildcard();
    seen->save = files->HasFdFlag(wxFD_SAVE);
    seen->overwritePrompt = files->HasFdFlag(wxFD_OVERWRITE_PROMPT);
    // Only after the proposal has been read: SetFilename replaces the name that GetFilename gave
    // above.
    files->SetDirectory(folder);
    files->SetFilename(name);
    return code;
  };
}

// Returns where what first occurs, so that two results can be compared for order. A missing text
// fails the test here already; the npos returned then is the largest size_t, so an EXPECT_LT on it
// may still pass by itself.
size_t Position(const std::string& text, const std::string& what) {
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what << " not in:\n" << text;
  return at;
}

// True if the folder holds exactly these names, in whatever order the iterator gives them. An
// entry that is not listed ends the search at once, and the count then catches a listed file that
// is absent. The names must differ from each other for the count to work. An empty list asks for
// an empty folder; a folder that does not exist makes the iterator throw.
bool FolderHasOnly(const std::string& folder, const std::vector<std::string>& names) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++count;
    if (std::find(names.begin(), names.end(), entry.path().filename().string()) == names.end()) return false;
  }
  return count == names.size();
}

TEST(ReportWorkerTest, TableReportHoldsTheOrderShownWhenSavedAndSaysSavedWhenWritten) {
  TableScratch scratch;
  TableWindow window(scratch, kThree);
  std::filesystem::create_directories(scratch.Path("out"));
  // This order is the opposite of the similarity order for the pair Zeta-alpha, so the positions
  // checked at the end show which of the two orders the report used.
  Click(window.Table()->GetControlsForTesting().rankDocument1);  // by first document: Zeta-alpha first

  DialogAnswers answers;
  SaveDialogSeen seen;
  // The table report asks a question of its own before the file dialog, so this answer is queued
  // first. The pair report has no such step.
  ExpectReportChoice(answers);
  answers.Expect(AnswerSave(scratch.Folder() + "/out", "table.pdf", &seen));
  Click(window.Table()->GetControlsForTesting().saveReport);
  EXPECT_EQ(seen.message, "Save table of comparisons and other details as a pdf report");
  EXPECT_EQ(seen.filename, "results-table.pdf");
  EXPECT_EQ(seen.wildcard, "pdf|*.pdf");
  EXPECT_TRUE(seen.save && seen.overwritePrompt);
  EXPECT_NE(window.Status(0), "Saved table as pdf") << "not before the file is written";

  // Re-sorting while the worker writes does not change the report.
  Click(window.Table()->GetControlsForTesting().rankSimilarity);
  ASSERT_TRUE(window.WaitForReports());
  EXPECT_EQ(window.Status(0), "Saved table as pdf");
  EXPECT_TRUE(FolderHasOnly(scratch.Path("out"), {"table.pdf"}));

  const std::string text = PdfText(scratch.Path("out/table.pdf"));
  Position(text, "Number of documents compared: 3");
  Position(text, "Number of pairs of documents: 3");
  // The figures equal shared runs of three words divided by distinct runs in both texts:
  // Zeta-alpha 1 of 6 + 4 - 1 = 9, b-Zeta 4 of 6, b-alpha 1 of 4 + 4 - 1 = 7. The lowest one has
  // to come before both others, which the similarity order would reverse.
  EXPECT_LT(Position(text, "0.111111"), Position(text, "0.666667"));
  EXPECT_LT(Position(text, "0.111111"), Position(text, "0.142857"));
}

TEST(ReportWorkerTest, TableReportCancelledOrUnwritable) {
  TableScratch scratch;
  TableWindow window(scratch, kThree);
  std::filesystem::create_directories(scratch.Path("out"));
  {
    DialogAnswers answers;
    SaveDialogSeen seen;
    ExpectReportChoice(answers);
    answers.Expect(AnswerSave(scratch.Folder() + "/out", "table.pdf", &seen, wxID_CANCEL));
    Click(window.Table()->GetControlsForTesting().saveReport);
    // No wait is needed: after a cancelled dialog no worker is started, and the status is set by
    // the time the click returns.
    EXPECT_EQ(window.Status(0), "Cancelled save table as pdf");
    EXPECT_EQ(window.Table()->CountRunningReports(), 0);
    EXPECT_TRUE(FolderHasOnly(scratch.Path("out"), {}));
  }
  {
    // A folder that does not exist: the failure is told, never "Saved".
    DialogAnswers answers;
    SaveDialogSeen seen;
    wxString message;
    ExpectReportChoice(answers);
    answers.Expect(AnswerSave(scratch.Folder() + "/missing", "table.pdf", &seen));
    answers.ExpectMessage(wxID_OK, &message);
    Click(window.Table()->GetControlsForTesting().saveReport);
    ASSERT_TRUE(window.WaitForReports());
    EXPECT_EQ(window.Status(0), "Error in saving table as pdf");
    EXPECT_NE(message.Find(scratch.Folder() + "/missing/table.pdf"), wxNOT_FOUND) << message;
    // The failed write must not create the folder either.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("missing")));
  }
}

TEST(ReportWorkerTest, PairReportProposesBothNamesAndIsWrittenSilently) {
  TableScratch scratch;
  TableWindow window(scratch, kEssayAndNotes);
  std::filesystem::create_directories(scratch.Path("out"));
  DialogAnswers answers;  // no message box may appear
  SaveDialogSeen seen;
  answers.Expect(AnswerSave(scratch.Folder() + "/out", "pair.pdf", &seen));
  // Kept from before the click, so the check below holds whatever text the window starts with.
  const wxString status = window.Status(0);
  Click(window.Table()->GetControlsForTesting().saveAnalysis);
  EXPECT_EQ(seen.message, "Create and save report");
  EXPECT_EQ(seen.filename, "essay-notes.pdf");
  EXPECT_EQ(seen.wildcard, "pdf|*.pdf");
  EXPECT_TRUE(seen.save && seen.overwritePrompt);
  ASSERT_TRUE(window.WaitForReports());
  EXPECT_EQ(window.Status(0), status) << "a pair report sets no status text";
  EXPECT_EQ(window.Table()->GetSavedPath(), scratch.Path("out/pair.pdf")) << "the notice over the table says where";

  const std::string text = PdfText(scratch.Path("out/pair.pdf"));
  Position(text, "Comparison of 'essay.txt' with 'notes.txt' using Vorbel");
  // The source lines hold the paths as selected (a long one wraps).
  Position(text, "Document 1 source: /");
  Position(text, "Document 2 source: /");
  // The expected figure is taken from the similarity column of the row itself, so report and table
  // must show the same digits.
  Position(text, "Similarity measure: " +
                     std::string(window.List()->OnGetItemText(0, 2).utf8_str()));
}

TEST(ReportWorkerTest, PairReportIgnoredWithoutSelectionCancelledSilentlyFailureTold) {
  TableScratch scratch;
  TableWindow window(scratch, kEssayAndNotes);
  std::filesystem::create_directories(scratch.Path("out"));
  {
    DialogAnswers none;
    // State 0 under the mask wxLIST_STATE_SELECTED clears the selection of row 0. It has to be
    // cleared because the window opens with a row selected, as the test above relies on when it
    // clicks without selecting. No answer is queued, since no dialog may come up.
    window.List()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    Click(window.Table()->GetControlsForTesting().saveAnalysis);
  }
  // Selects the row again, otherwise the next click would be ignored as well and the cancel would
  // never be reached.
  window.Select(0);
  {
    DialogAnswers answers;
    SaveDialogSeen seen;
    answers.Expect(AnswerSave(scratch.Folder() + "/out", "pair.pdf", &seen, wxID_CANCEL));
    Click(window.Table()->GetControlsForTesting().saveAnalysis);
    EXPECT_EQ(window.Table()->CountRunningReports(), 0);
    EXPECT_TRUE(FolderHasOnly(scratch.Path("out"), {}));
  }
  {
    // The analysis window's route, into a folder that does not exist.
    DialogAnswers answers;
    SaveDialogSeen seen;
    wxString message;
    answers.Expect(AnswerSave(scratch.Folder() + "/missing", "pair.pdf", &seen));
    // A pair report is silent only when it succeeds; a failure brings up a message box that names
    // the path.
    answers.ExpectMessage(wxID_OK, &message);
    window.Table()->SaveReportFor(0, 1);
    ASSERT_TRUE(window.WaitForReports());
    EXPECT_NE(message.Find(scratch.Folder() + "/missing/pair.pdf"), wxNOT_FOUND) << message;
  }
}

// A class large enough that its table report takes a while to write.
std::vector<std::pair<std::string, std::string>> ManyDocuments(int n) {
  // Each text has the same opening and then 20 numbered words, so all pairs have something in
  // common. Document 0 goes w0 w13 w26 w39 w52 w5, document 1 goes w7 w20 w33. As 13 and 60 share
  // no factor, no word repeats within the 20. The start repeats after 60 documents, so documents 0
  // and 60 have equal text. The number of pairs is n * (n - 1) / 2.
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < n; ++i) {
    std::string text = "shared words begin here and ";
    for (int k = 0; k < 20; ++k) text += "w" + std::to_string((i * 7 + k * 13) % 60) + " ";
    files.push_back({"student" + std::to_string(1000 + i) + ".txt", text});
  }
  return files;
}

TEST(ReportWorkerTest, QuittingWaitsForRunningWritersAndLeavesCompleteFiles) {
  TableScratch scratch;
  TableWindow window(scratch, ManyDocuments(200));  // 19,900 rows
  std::filesystem::create_directories(scratch.Path("out"));
  DialogAnswers answers;
  SaveDialogSeen seen1, seen2;
  ExpectReportChoice(answers);
  answers.Expect(AnswerSave(scratch.Folder() + "/out", "table.pdf", &seen1));
  answers.Expect(AnswerSave(scratch.Folder() + "/out", "pair.pdf", &seen2));
  Click(window.Table()->GetControlsForTesting().saveReport);
  Click(window.Table()->GetControlsForTesting().saveAnalysis);
  // Both reports must still be counted as running here, or quitting would have nothing to wait for
  // and the test would show nothing.
  ASSERT_EQ(window.Table()->CountRunningReports(), 2);

  Click(window.Table(), wxID_EXIT);
  // Quit returned only after both workers ended: both files are whole.
  EXPECT_EQ(window.Table()->CountRunningReports(), 0);
  EXPECT_TRUE(FolderHasOnly(scratch.Path("out"), {"table.pdf", "pair.pdf"}));
  const std::string table = PdfText(scratch.Path("out/table.pdf"));
  Position(table, "Number of pairs of documents: 19900");
  // The extracted text has one form feed per page, so their count is the number of pages. With 3
  // of them the text must contain "Page 3/3", which a file cut off before its last page would
  // lack.
  const size_t pages = static_cast<size_t>(std::count(table.begin(), table.end(), '\f'));
  Position(table, "Page " + std::to_string(pages) + "/" + std::to_string(pages));
  Position(PdfText(scratch.Path("out/pair.pdf")), "(end of document)");
  // The table object outlives the quit, as the checks above still use it. It ends here, so nothing
  // after this line may call window.Table().
  DestroyNow(window.Table());
  window.Forget();
}

// Run under ThreadSanitizer: both kinds of report are written while the
// table is re-sorted and analysis windows are opened on the same result.
TEST(ReportWorkerTest, ResortingAndOpeningPairsWhileReportsAreWritten) {
  TableScratch scratch;
  TableWindow window(scratch, ManyDocuments(60));
  std::filesystem::create_directories(scratch.Path("out"));
  DialogAnswers answers;
  // One record per file dialog, since each queued answer writes through its own pointer.
  SaveDialogSeen seen[4];
  ExpectReportChoice(answers);
  answers.Expect(AnswerSave(scratch.Folder() + "/out", "table1.pdf", &seen[0]));
  answers.Expect(AnswerSave(scratch.Folder() + "/out", "pair1.pdf", &seen[1]));
  answers.Expect(AnswerSave(scratch.Folder() + "/out", "pair2.pdf", &seen[2]));
  // Answers are queued in the order of the clicks below: the first table report, two pair reports,
  // then the second table report with its own question.
  ExpectReportChoice(answers);
  answers.Expect(AnswerSave(scratch.Folder() + "/out", "table2.pdf", &seen[3]));
  Click(window.Table()->GetControlsForTesting().saveReport);
  Click(window.Table()->GetControlsForTesting().saveAnalysis);
  window.Table()->SaveReportFor(3, 40);
  // Changes the order between the two table reports, while the first may still be in work.
  Click(window.Table()->GetControlsForTesting().rankDocument2);
  Click(window.Table()->GetControlsForTesting().saveReport);

  const ComparisonTableView::Controls& controls = window.Table()->GetControlsForTesting();
  wxButton* const buttons[] = {controls.rankDocument1, controls.rankDocument2, controls.rankSimilarity};
  for (int round = 0; round < 12; ++round) {
    Click(buttons[round % 3]);
    // Steps through rows 0, 37, 74 up to 407 of the 1770, so each round picks another row; the
    // remainder would keep the row valid in a smaller table.
    window.Select(round * 37 % window.List()->GetItemCount());
    Click(window.Table()->GetControlsForTesting().showAnalysis);
    Pump();
  }
  ASSERT_TRUE(window.WaitForReports());
  EXPECT_TRUE(FolderHasOnly(scratch.Path("out"), {"table1.pdf", "table2.pdf", "pair1.pdf", "pair2.pdf"}));
  // 60 documents give 60 * 59 / 2 = 1770 pairs, and both table reports must state the full number
  // despite the sorting in between.
  for (const char* name : {"table1.pdf", "table2.pdf"}) Position(PdfText(scratch.Path(std::string("out/") + name)), "Number of pairs of documents: 1770");
  for (const char* name : {"pair1.pdf", "pair2.pdf"}) Position(PdfText(scratch.Path(std::string("out/") + name)), "(end of document)");
  EXPECT_EQ(ChildrenOfType<DocumentComparisonView>(window.Table()).size(), 12u);
}

}  // namespace
}  // namespace vorbel_test
