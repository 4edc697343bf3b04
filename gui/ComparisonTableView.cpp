/*
 * Runs the results window: a sortable table of document pairs under a histogram, with the user's
 * marks, report saving, and the analysis and groups windows opened from it. A pair is counted in
 * three ways that must not be mixed: its pair number, which sorting leaves alone, its table row in
 * the current order, and its shown row, which leaves out hidden rows. Commands turn a shown row
 * into a pair number and then into two document indexes, which marks, reports and windows work
 * with. Sorting and hiding recompute the hidden rows and show the list again around the same pair.
 * PDF reports are written by worker threads kept in _reports and collected by a timer; closing
 * waits for them before the window is destroyed.
 */
#include "gui/ComparisonTableView.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <utility>

#include "gui/DesktopOpener.h"
#include "gui/DocumentComparisonView.h"
#include "gui/DocumentListCtrl.h"
#include "engine/FileKinds.h"
#include "gui/FileDialogs.h"
#include "gui/GroupsView.h"
#include "gui/HistogramPanel.h"
#include "run/PairCells.h"
#include "run/ReportTarget.h"
#include "gui/ReportChoiceDialog.h"
#include "gui/ReportThread.h"
#include "gui/SaveComparisonThread.h"
#include "gui/SaveTableThread.h"
#include "gui/WindowPlacement.h"
#include "run/TableSnapshot.h"
#include "settings/SavedSettings.h"
#include "engine/Version.h"

namespace {

// How often a running worker is checked for its end. Polling keeps the
// workers free of any toolkit call: only plain C++ runs off the GUI thread.
constexpr int kReportPollMilliseconds = 100;

// What a save dialog asks for: a PDF report or a CSV table.
enum class SavedKind { kPdf, kCsv };

// Asks for the file of a report until the user picks one that a report may
// take, or cancels (an empty result). A name without ".pdf" (".csv") gets
// it, as the dialog's filter promises. A name refused because the report
// would replace one of files or, for a report, a file that is not a PDF is
// explained, and the dialog comes again in the same folder. The folder
// chosen is the next report's.
wxString AskReportFile(const wxString& message, const wxString& proposed, const std::vector<std::string>& files,
                       SavedKind kind = SavedKind::kPdf) {
  const bool csv = kind == SavedKind::kCsv;
  const wxString extension = csv ? wxString("csv") : wxString(vorbel::ExtensionsOf(vorbel::FileKind::kPdf)[0]);
  wxString folder = ReportFolder();
  for (;;) {
    wxFileDialog dialog(nullptr, message, folder, proposed, extension + "|*." + extension,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK) return wxString();
    wxString path = ChosenPath(dialog);
    if (wxFileName(path).GetFullName().empty()) return wxString();  // nothing to write to
    folder = wxFileName(path).GetPath();
    // The CSV test ignores case, so "marks.CSV" stays as it is, while "marks.v2" becomes
    // "marks.v2.csv": the extension is added at the end and never put in place of another.
    const bool named = csv ? path.Lower().EndsWith(".csv") : vorbel::HasPdfExtension(std::string(path.utf8_str()));
    if (!named) path += "." + extension;
    std::string reason;
    // The check sees the name with its extension added, which is the file that would really be
    // written. It comes before the question about replacing, so nobody is asked about a file that
    // would then be refused.
    const bool allowed = csv ? vorbel::CheckCsvTarget(std::string(path.utf8_str()), files, &reason)
                             : vorbel::CheckReportTarget(std::string(path.utf8_str()), files, &reason);
    if (!allowed) {
      wxMessageBox(wxString::Format("The %s cannot be saved as\n%s\n\nbecause %s.\n\nPlease choose another file.",
                                    csv ? "table" : "report", path, wxString::FromUTF8(reason)),
                   "Vorbel: Choose another file", wxOK | wxICON_WARNING);
      continue;
    }
    // The dialog asked about replacing the name as typed, not this one.
    if (!named && wxFileName::Exists(path) &&
        wxMessageBox(wxString::Format("%s already exists.\nDo you want to replace it?", path), "Vorbel: Replace file?",
                     wxYES_NO | wxICON_QUESTION) != wxYES) {
      // A No goes back to the dialog; only cancelling the dialog gives up the save.
      continue;
    }
    // Kept only once a name is accepted, so a cancelled save leaves the remembered folder as it
    // was.
    RememberReportFolder(folder);
    return path;
  }
}

// A table too large for one report: asks whether to write its first rows
// instead, in the order shown, and says which pairs those are. Returns
// whether to go on with them.
bool OfferFirstRows(const vorbel::PairTable& table, size_t limit) {
  const wxString text = wxString::Format(
      "%s.\n\nWrite a report of %s?\nIts first page will say that it lists only these.",
      wxString::FromUTF8(vorbel::TableReportTooLarge(table.NumberOfRows())),
      wxString::FromUTF8(table.DescribeFirstRows(limit)));
  // The message opens with text made elsewhere, so its first letter is raised here to begin a
  // sentence whatever case it came in.
  return wxMessageBox(text.Left(1).Upper() + text.Mid(1), "Vorbel: Table too large for one report",
                      wxYES_NO | wxICON_QUESTION) == wxYES;
}

}  // namespace

// _pairTable and _distribution are built from _run, so _run must be declared before both in the
// class: members are initialised in the order of their declaration, whatever the order written
// here. _listCtrl stays null until the widgets are complete, which OnResize relies on.
ComparisonTableView::ComparisonTableView(vorbel::RunResult run, AppRequests requests)
    : wxFrame(nullptr, wxID_ANY, "Vorbel: Table of comparisons", wxDefaultPosition, wxSize(760, 600)),
      _run(std::make_unique<vorbel::RunResult>(std::move(run))),
      _pairTable(std::make_unique<vorbel::PairTable>(_run->documents, vorbel::PairTableLimits(), _run->measure)),
      _requests(std::move(requests)),
      _distribution(_run->documents, _run->measure),
      _listCtrl(nullptr),
      _histogram(nullptr),
      _groupsView(nullptr),
      _reportTimer(this),
      _shuttingDown(false) {
  // Bound before anything is built, so that no close, size or timer event
  // finds the window unwired.
  Bind(wxEVT_CLOSE_WINDOW, &ComparisonTableView::OnClose, this);
  Bind(wxEVT_SIZE, &ComparisonTableView::OnResize, this);
  Bind(wxEVT_TIMER, &ComparisonTableView::OnReportTimer, this, _reportTimer.GetId());

  CreateStatusBar(3);
  // Negative widths are shares of the bar: 2, 1 and 1 out of 4, so messages get half of it and
  // each count a quarter.
  const int widths[] = {-2, -1, -1};
  SetStatusWidths(3, widths);
  SetStatusText("Welcome to Vorbel", 0);
  SetStatusText("Documents: ", 1);
  SetStatusText("Pairs: ", 2);

  auto* topSizer = new wxBoxSizer(wxHORIZONTAL);

  auto* panel = new wxPanel(this, wxID_ANY);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  // Where the last file saved went; hidden until something is saved.
  _controls.savedNotice = new wxInfoBar(panel);
  // Both buttons send the same kind of event to the bar, so each needs an id of its own for its
  // handler to be bound to.
  _controls.openSavedId = wxWindow::NewControlId();
  _controls.showSavedFolderId = wxWindow::NewControlId();
  _controls.savedNotice->AddButton(_controls.openSavedId, "Open");
  _controls.savedNotice->AddButton(_controls.showSavedFolderId, "Show in folder");
  _controls.savedNotice->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenSavedFile(); }, _controls.openSavedId);
  _controls.savedNotice->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowSavedFolder(); },
                              _controls.showSavedFolderId);
  panelSizer->Add(_controls.savedNotice, 0, wxEXPAND);
  // What was taken for the class and what of it is not compared, what the
  // archive is and what templates took out, over the table, a line each: a
  // reader must know the scores leave the prompt out.
  std::vector<std::string> notes = _run->notices.ClassLines();
  notes.push_back(vorbel::ArchiveNote(_run->documents));
  if (_run->documents.NumberOfTemplates() > 0) notes.push_back(vorbel::TemplatesNote(_run->documents));
  // The marks the teacher made on these documents before, in any run.
  {
    std::string error, warning;
    // Marks that cannot be read do not stop the window from opening. A failed load and a partial
    // one each become a line over the table instead.
    if (!_marks.Load(vorbel::ReviewMarks::DefaultPath(), &error, &warning)) {
      notes.push_back("The marks made before cannot be shown: " + error);
    } else if (!warning.empty()) {
      notes.push_back("Some marks made before cannot be shown: " + warning);
    }
    // ReadMarks looks marks up by document key, so the keys come first. Without marks they are not
    // worked out here; EnsureDocumentKeys does it when the first pair is marked.
    if (!_marks.All().empty()) {
      _documentKeys = vorbel::DocumentKeys(_run->documents);
      ReadMarks();
    }
  }
  for (const std::string& text : notes) {
    // A note that has nothing to say is an empty string and takes no line.
    if (text.empty()) continue;
    auto* note = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition, wxDefaultSize,
                                  wxST_ELLIPSIZE_END);
    // The line is cut with an ellipsis when the window is too narrow for it, so the tooltip
    // carries the whole text.
    note->SetToolTip(wxString::FromUTF8(text));
    panelSizer->Add(note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
  }
  // Made before the table so that Tab reaches it first, as it is seen.
  HistogramPanel::Requests histogramRequests;
  histogramRequests.chooseBin = [this](int bin) { ShowFirstPairInBin(bin); };
  histogramRequests.describe = [this](const wxString& text) { SetStatusText(text, 0); };
  _histogram = new HistogramPanel(panel, _distribution, std::move(histogramRequests), _run->measure);
  panelSizer->Add(_histogram, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2);
  auto* listCtrl = new DocumentListCtrl(panel, *_pairTable);
  listCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, &ComparisonTableView::OnListItemActivated, this);
  listCtrl->Bind(wxEVT_LIST_COL_CLICK, &ComparisonTableView::OnSortColumn, this);
  listCtrl->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &ComparisonTableView::OnRowMenu, this);
  listCtrl->Bind(wxEVT_CONTEXT_MENU, &ComparisonTableView::OnContextMenu, this);
  // The list asks for a mark's text through this function and holds no copy of its own, so after
  // ReadMarks a Refresh is enough to show a change. The key names the pair's documents in the
  // order the table holds them.
  listCtrl->SetMarkText([this](int first, int second) {
    const auto found = _markTexts.find({first, second});
    return found == _markTexts.end() ? std::string() : found->second;
  });
  panelSizer->Add(listCtrl, 1, wxEXPAND);
  panel->SetSizer(panelSizer);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  _controls.saveReport = new wxButton(this, wxID_ANY, "Save Report ...");
  _controls.saveReport->SetToolTip("Save the table of comparisons and other details");
  buttons->Add(_controls.saveReport, 0, wxALL | wxEXPAND, 5);
  _controls.exportCsv = new wxButton(this, wxID_ANY, "Export CSV ...");
  _controls.exportCsv->SetToolTip("Save the pairs, with their marks and notes, as a table for a spreadsheet");
  buttons->Add(_controls.exportCsv, 0, wxALL | wxEXPAND, 5);
  _controls.groups = new wxButton(this, wxID_ANY, "&Groups ...");
  _controls.groups->SetToolTip("Show groups of documents linked by pairs at least as similar as a threshold");
  buttons->Add(_controls.groups, 0, wxALL | wxEXPAND, 5);

  auto* rearrange = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Rearrange table by"), wxVERTICAL);
  _controls.rankDocument1 = new wxButton(this, wxID_ANY, "Document 1");
  _controls.rankDocument1->SetToolTip("Put table into alphabetical order of first document");
  rearrange->Add(_controls.rankDocument1, 0, wxALL | wxEXPAND, 5);
  _controls.rankDocument2 = new wxButton(this, wxID_ANY, "Document 2");
  _controls.rankDocument2->SetToolTip("Put table into alphabetical order of second document");
  rearrange->Add(_controls.rankDocument2, 0, wxALL | wxEXPAND, 5);
  _controls.rankSimilarity = new wxButton(this, wxID_ANY, "Similarity");
  _controls.rankSimilarity->SetToolTip("Put table into order with most similar at top");
  rearrange->Add(_controls.rankSimilarity, 0, wxALL | wxEXPAND, 5);
  _controls.rankLargerShare = new wxButton(this, wxID_ANY, "Larger share");
  _controls.rankLargerShare->SetToolTip(
      "Put table into order with the pairs whose shorter document is most found in the other at top, so that a "
      "short copy of part of a long text ranks high");
  rearrange->Add(_controls.rankLargerShare, 0, wxALL | wxEXPAND, 5);
  buttons->Add(rearrange, 0, wxALL | wxEXPAND, 5);

  auto* selected = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "For selected pair"), wxVERTICAL);
  _controls.showAnalysis = new wxButton(this, wxID_ANY, "Show Analysis");
  _controls.showAnalysis->SetToolTip("Show selected documents in a separate window");
  selected->Add(_controls.showAnalysis, 0, wxALL | wxEXPAND, 5);
  _controls.saveAnalysis = new wxButton(this, wxID_ANY, "Save Analysis ...");
  _controls.saveAnalysis->SetToolTip("Save analysis of the selected documents");
  selected->Add(_controls.saveAnalysis, 0, wxALL | wxEXPAND, 5);
  buttons->Add(selected, 0, wxALL | wxEXPAND, 5);
  _controls.hideNotCopying = new wxCheckBox(this, wxID_ANY, "Hide pairs marked\nnot copying");
  _controls.hideNotCopying->SetToolTip("Leave the pairs marked not copying out of the table until this is unticked");
  // SetValue sends no checkbox event, so nothing is hidden yet. The first hiding is done by
  // Rearrange at the end of the constructor, which reads this box through RowsToHide.
  _controls.hideNotCopying->SetValue(vorbel::LoadHideNotCopying());  // as the last table left it
  buttons->Add(_controls.hideNotCopying, 0, wxALL | wxEXPAND, 5);

  // An empty item that stretches: spare height gathers here and the buttons after it stay at the
  // bottom of the column.
  buttons->Add(0, 0, 1);
  _controls.newComparison = new wxButton(this, wxID_ANY, "&New Comparison ...");
  _controls.newComparison->SetToolTip(
      "Back to choosing documents, with this list and these settings, to change them and run again; this table "
      "closes");
  // Without this request there is no selection window to go back to, so the button is not shown.
  // NewComparison tests the request again for callers that do not come through the button.
  _controls.newComparison->Show(static_cast<bool>(_requests.newComparison));
  buttons->Add(_controls.newComparison, 0, wxALL | wxEXPAND, 5);
  // With an empty label and a stock id, the toolkit supplies the standard text of the button; the
  // same goes for Quit below.
  _controls.help = new wxButton(this, wxID_HELP, "");
  buttons->Add(_controls.help, 0, wxALL | wxEXPAND, 5);
  _controls.exit = new wxButton(this, wxID_EXIT, "");
  buttons->Add(_controls.exit, 0, wxALL | wxEXPAND, 5);

  // Own buttons are wired to their handlers directly; Help and Quit by
  // their stock ids.
  _controls.saveReport->Bind(wxEVT_BUTTON, &ComparisonTableView::OnSaveReport, this);
  _controls.exportCsv->Bind(wxEVT_BUTTON, &ComparisonTableView::OnExportCsv, this);
  _controls.hideNotCopying->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { HideNotCopying(event.IsChecked()); });
  _controls.groups->Bind(wxEVT_BUTTON, &ComparisonTableView::OnGroups, this);
  _controls.rankDocument1->Bind(wxEVT_BUTTON, &ComparisonTableView::OnRank1, this);
  _controls.rankDocument2->Bind(wxEVT_BUTTON, &ComparisonTableView::OnRank2, this);
  _controls.rankSimilarity->Bind(wxEVT_BUTTON, &ComparisonTableView::OnRank3, this);
  _controls.rankLargerShare->Bind(wxEVT_BUTTON, &ComparisonTableView::OnRankLargerShare, this);
  _controls.showAnalysis->Bind(wxEVT_BUTTON, &ComparisonTableView::OnDisplayTexts, this);
  _controls.saveAnalysis->Bind(wxEVT_BUTTON, &ComparisonTableView::OnCreateReport, this);
  Bind(wxEVT_BUTTON, &ComparisonTableView::OnHelp, this, wxID_HELP);
  Bind(wxEVT_BUTTON, &ComparisonTableView::OnQuit, this, wxID_EXIT);
  _controls.newComparison->Bind(wxEVT_BUTTON, &ComparisonTableView::OnNewComparison, this);

  topSizer->Add(buttons, 0, wxALL | wxEXPAND, 5);
  // Put in front of the buttons though it is added after them. Its proportion of 1 gives the panel
  // all spare width, while the button column keeps its own.
  topSizer->Insert(0, panel, 1, wxEXPAND);

  // The buttons and both boxes stay reachable however small the window gets
  // (the column's own least height, down to Quit, with the status bar under
  // it), and it opens no smaller. The histogram keeps its height and a few
  // rows of the table stay under it.
  SetSizer(topSizer, true);
  const int buttonHeight = _controls.saveReport->GetBestSize().GetHeight();
  // The largest of three heights is taken. With buttons 30 high, boxes of 190 and 110 and a
  // histogram of 150, the first is 100 + 210 + 300 = 610 and the second 150 + 180 = 330, so the
  // sizer's own minimum decides only when it is above 610.
  const int h = std::max({100 + 7 * buttonHeight + rearrange->GetMinSize().GetHeight() +
                              selected->GetMinSize().GetHeight(),
                          _histogram->GetBestSize().GetHeight() + 6 * buttonHeight,
                          ClientToWindowSize(topSizer->GetMinSize()).GetHeight()});
  SetSizeHints(h, h);
  wxSize opening = GetSize();
  // IncTo only enlarges, each side by itself: with h = 610, a window of 760 by 600 becomes 760 by
  // 610.
  opening.IncTo(wxSize(h, h));
  SetSize(opening);
  Centre(wxBOTH);
  listCtrl->SetFocus();
  SetBackgroundColour(wxNullColour);
  // Set only now, so that the size events of the construction above find it null and OnResize
  // leaves the columns alone. Everything below, Rearrange above all, uses _listCtrl and must come
  // after this line.
  _listCtrl = listCtrl;
  if (!_run->notices.hiddenWords.empty()) {
    // One text for each document, at the document's own index, and empty where no hidden words
    // were found. An index outside the run is passed over, since it would write beyond the list.
    std::vector<std::string> hidden(static_cast<size_t>(_run->documents.Size()));
    for (const vorbel::DocumentWithHiddenWords& d : _run->notices.hiddenWords) {
      if (d.index >= 0 && d.index < _run->documents.Size()) {
        hidden[static_cast<size_t>(d.index)] = vorbel::DescribeHiddenWords(d.counts);
      }
    }
    _listCtrl->MarkHiddenWords(std::move(hidden));
  }

  SetStatusText(wxString::Format("Documents: %d", _run->documents.Size()), 1);
  SetStatusText(wxString::Format("Pairs: %lld", _run->documents.NumberOfPairs()), 2);
  // This order ranks by whichever measure the table was made with, so one call serves both and
  // only the status text differs. It also applies the hiding for the first time, so it must come
  // before the first row is selected.
  Rearrange(vorbel::PairTable::kBySimilarity);
  SetStatusText(_run->measure == vorbel::Measure::kContainment ? "Rearranged table by larger share"
                                                               : "Rearranged table by similarity",
                0);
  _listCtrl->SelectFirstItem();
}

// The order of the steps matters. A worker writing the report of a pair reads the run's documents,
// so the workers are waited for while those still exist; the windows and the list that look at the
// members go next, and the members last.
ComparisonTableView::~ComparisonTableView() {
  _reportTimer.Stop();
  WaitForReports();
  // The analysis windows read the result while they live, so they go before
  // the members do (the toolkit would delete them only after).
  std::vector<wxWindow*> analysisWindows;
  // The windows are gathered first and deleted afterwards, because deleting a child changes the
  // very list this loop walks.
  for (wxWindow* child : GetChildren()) {
    if (child->IsTopLevel()) analysisWindows.push_back(child);
  }
  for (wxWindow* window : analysisWindows) {
    // One closed just before may still wait in the toolkit's list of windows
    // to delete; deleting it here must take it off that list.
    wxPendingDelete.DeleteObject(window);
    delete window;
  }
  _groupsView = nullptr;
  // The pair list shows the pair table, a member: it goes while the table
  // is still there.
  if (_listCtrl != nullptr) _listCtrl->Destroy();
  _listCtrl = nullptr;
}

wxString ComparisonTableView::ExtractFileName(int i) const { return wxString::FromUTF8(_pairTable->GetName(i)); }

// The selection is kept by pair number, since the pair's row changes with the order. The hidden
// rows can be worked out only after the sort and must be in place before ShowRows brings the pair
// back into view.
void ComparisonTableView::Rearrange(vorbel::PairTable::SortOrder order) {
  const long pair = _listCtrl->GetSelectedPair();
  _pairTable->Sort(order);
  // The hidden pairs stand on other rows now.
  _listCtrl->SetHiddenRows(RowsToHide());
  _listCtrl->ShowRows(pair);
}

// row counts the rows as shown, without the hidden ones. Setting the state from code does not rely
// on the list to drop the old selection, so the old row is cleared first.
void ComparisonTableView::SelectRow(long row) {
  const long old = _listCtrl->GetSelectedRow();
  if (old >= 0 && old != row) _listCtrl->SetItemState(old, 0, wxLIST_STATE_SELECTED);
  _listCtrl->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  _listCtrl->EnsureVisible(row);
}

// Gives a shown row: with only table row 2 hidden, the pair on table row 5 is on shown row 4. The
// result is negative both for a pair that is not in the table and for one that is hidden, so
// callers must test it.
long ComparisonTableView::FindRowOfDocuments(int first, int second) const {
  const long pair = FindPairOfDocuments(first, second);
  return pair < 0 ? -1 : _listCtrl->ShownRowOf(_pairTable->FindRowOfPair(static_cast<size_t>(pair)));
}

// first and second must come in the order the table holds them, the smaller index first; the other
// way round, the pair is not found.
long ComparisonTableView::FindPairOfDocuments(int first, int second) const {
  // Pair numbers run in the order of (first, second), so a binary search
  // finds one among millions at once.
  size_t low = 0, high = _pairTable->NumberOfRows();
  // Pairs before low come before the wanted one, and pairs from high on do not. Take pairs 0-1,
  // 0-2, 0-3, 1-2, 1-3, 2-3 and look for 1-3: middle 3 is 1-2, so low becomes 4; middle 5 is 2-3,
  // so high becomes 5; middle 4 is 1-3, so high becomes 4 and the search ends with low at 4.
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    const vorbel::PairRow& pair = _pairTable->GetPair(middle);
    if (pair.document1 < first || (pair.document1 == first && pair.document2 < second)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == _pairTable->NumberOfRows()) return -1;
  // low is now the first pair that does not come before the wanted one. That may be another pair,
  // so it is compared before its number is returned.
  const vorbel::PairRow& pair = _pairTable->GetPair(low);
  if (pair.document1 != first || pair.document2 != second) return -1;
  return static_cast<long>(low);
}

// Turns the pairs marked not copying into rows of the table in its present order. The result is
// out of date after each sort and each change of a mark, which is why Rearrange and ApplyHiding
// ask for it anew.
std::vector<size_t> ComparisonTableView::RowsToHide() const {
  std::vector<size_t> rows;
  if (_controls.hideNotCopying == nullptr || !_controls.hideNotCopying->GetValue()) return rows;
  for (const auto& [first, second] : _notCopying) {
    const long pair = FindPairOfDocuments(first, second);
    if (pair >= 0) rows.push_back(_pairTable->FindRowOfPair(static_cast<size_t>(pair)));
  }
  // The pairs come in the order of the marks, not of the rows they stand on, so the row numbers
  // are put in order here.
  std::sort(rows.begin(), rows.end());
  return rows;
}

const std::vector<size_t>& ComparisonTableView::GetHiddenRows() const { return _listCtrl->GetHiddenRows(); }

void ComparisonTableView::HideNotCopying(bool hide) {
  // Needed when the call does not come from the checkbox itself. SetValue sends no event, so this
  // does not call HideNotCopying again.
  _controls.hideNotCopying->SetValue(hide);
  ApplyHiding();
  const size_t hidden = _listCtrl->GetHiddenRows().size();
  wxString status = hide ? wxString::Format("Hid %zu %s marked not copying", hidden, hidden == 1 ? "pair" : "pairs")
                         : wxString("Showing the pairs marked not copying");
  // The next table starts the same way; a choice that cannot be kept only
  // lasts for this window, which the status line says.
  std::string error;
  if (!vorbel::SaveHideNotCopying(hide, &error)) status += " (for this window only: " + wxString::FromUTF8(error) + ")";
  SetStatusText(status, 0);
}

void ComparisonTableView::ApplyHiding() {
  // The selection is noted as shown row, pair number and table row before the hidden rows change.
  // Only the shown row is affected by hiding, so the other two can still be used afterwards.
  const long row = _listCtrl->GetSelectedRow();
  long pair = _listCtrl->GetSelectedPair();
  const size_t tableRow = row >= 0 ? _listCtrl->TableRowOf(row) : 0;
  _listCtrl->SetHiddenRows(RowsToHide());
  if (pair >= 0 && _listCtrl->ShownRowOf(tableRow) < 0) {
    // The selected pair is hidden now: the pair shown after it (or, at the
    // end, the last one shown) takes the selection, as if it were deleted.
    pair = -1;
    const long rows = _listCtrl->GetNumberItems();
    if (rows > 0) {
      // Say table rows 0 to 5 and row 3 selected. With 3 and 4 hidden, the search stops at table
      // row 5, which is shown row 3. With 5 hidden as well it runs off the end, and the last shown
      // row, 3 - 1 = 2, is taken. If no row is shown at all, pair stays -1 and nothing is
      // selected.
      size_t next = tableRow;
      while (next < _pairTable->NumberOfRows() && _listCtrl->ShownRowOf(next) < 0) ++next;
      const long shown = next < _pairTable->NumberOfRows() ? _listCtrl->ShownRowOf(next) : rows - 1;
      pair = _listCtrl->GetPairOnRow(shown);
    }
  }
  _listCtrl->ShowRows(pair);
}

void ComparisonTableView::ShowFirstPairInBin(int bin) {
  const wxString range = wxString::FromUTF8(
      bin == vorbel::Distribution::kWithoutTrigrams ? std::string(vorbel::kNoTrigramsLabel)
                                                    : vorbel::Distribution::RangeLabel(bin));
  // A table row, counted with the hidden ones. The number of rows stands for "none found", here
  // and in the loop below.
  size_t row = vorbel::Distribution::FirstRowInBin(*_pairTable, bin);
  // A hidden pair is passed over for the next of its bin that is shown.
  while (row < _pairTable->NumberOfRows() && _listCtrl->ShownRowOf(row) < 0) {
    ++row;
    if (row < _pairTable->NumberOfRows() &&
        vorbel::Distribution::BinOfTablePair(*_pairTable, _pairTable->GetPairOnRow(row)) != bin) {
      // Running into another bin ends the search as if the table had ended, so a bin whose pairs
      // are all hidden gives the same answer as an empty one.
      row = _pairTable->NumberOfRows();
    }
  }
  if (row >= _pairTable->NumberOfRows()) {
    wxBell();
    SetStatusText(wxString::Format("No pairs in %s", range), 0);
    return;
  }
  SelectRow(_listCtrl->ShownRowOf(row));
  SetStatusText(wxString::Format("Selected the first pair in %s", range), 0);
}

// The window is made on the first call and kept: later calls show and raise the same one, and
// ChangeMeasure passes a new measure on to it.
void ComparisonTableView::ShowGroups() {
  if (_groupsView == nullptr) {
    GroupsView::Requests requests;
    requests.selectPair = [this](int first, int second) {
      // A pair that is hidden has no shown row, so choosing it in the groups leaves the table's
      // selection alone.
      const long row = FindRowOfDocuments(first, second);
      if (row >= 0) SelectRow(row);
    };
    // The same way as Show Analysis: the pair's row is selected, then opened.
    requests.showAnalysis = [this](int first, int second) {
      const long row = FindRowOfDocuments(first, second);
      if (row < 0) return;
      SelectRow(row);
      ShowItem(row);
    };
    _groupsView = new GroupsView(this, *_pairTable, _distribution, std::move(requests));
    // Beside the table, so that a pair chosen in the groups shows selected
    // in the table.
    _groupsView->SetSize(PlaceBeside(GetScreenRect(), _groupsView->GetSize(), WorkAreaOf(this), _groupsView->GetMinSize()));
  }
  _groupsView->Show();
  _groupsView->Raise();
}

void ComparisonTableView::OnGroups(wxCommandEvent&) { ShowGroups(); }

void ComparisonTableView::SortOnResemblance() {
  // Both measures share the order kBySimilarity, so the order alone does not tell which ranking is
  // shown. Only when the measure matches too is there nothing to do.
  if (_pairTable->GetSortOrder() == vorbel::PairTable::kBySimilarity &&
      _pairTable->GetMeasure() == vorbel::Measure::kSimilarity) {
    return;
  }
  // The measure is changed before the sort, because the sort ranks by the measure the table holds
  // at that moment.
  ChangeMeasure(vorbel::Measure::kSimilarity);
  Rearrange(vorbel::PairTable::kBySimilarity);
  SetStatusText("Rearranged table by similarity", 0);
}

// The counterpart of SortOnResemblance: the same sort order with the other measure.
void ComparisonTableView::SortOnLargerShare() {
  if (_pairTable->GetSortOrder() == vorbel::PairTable::kBySimilarity &&
      _pairTable->GetMeasure() == vorbel::Measure::kContainment) {
    return;
  }
  ChangeMeasure(vorbel::Measure::kContainment);
  Rearrange(vorbel::PairTable::kBySimilarity);
  SetStatusText("Rearranged table by larger share", 0);
}

// Switches the scores that the table, the histogram and, once made, the groups window work with.
// It does not call Rearrange, so callers do that next. With the measure unchanged it returns at
// once, so coming back from an order by document computes no scores again.
void ComparisonTableView::ChangeMeasure(vorbel::Measure measure) {
  if (_pairTable->GetMeasure() == measure) return;
  wxBusyCursor busy;
  _pairTable->SetMeasure(measure);
  _distribution = vorbel::Distribution(_run->documents, measure);
  _histogram->SetDistribution(_distribution, measure);
  if (_groupsView != nullptr) _groupsView->MeasureChanged(_distribution);
  if (_requests.chooseMeasure) _requests.chooseMeasure(measure);
}

// Sorting by document leaves the measure as it is, so the histogram and the groups are not
// touched. The status is set even when the table already stands in this order.
void ComparisonTableView::SortOnDocument1() {
  if (_pairTable->GetSortOrder() != vorbel::PairTable::kByFirst) Rearrange(vorbel::PairTable::kByFirst);
  SetStatusText("Rearranged table by first document", 0);
}

void ComparisonTableView::SortOnDocument2() {
  if (_pairTable->GetSortOrder() != vorbel::PairTable::kBySecond) Rearrange(vorbel::PairTable::kBySecond);
  SetStatusText("Rearranged table by second document", 0);
}

void ComparisonTableView::OnRank1(wxCommandEvent&) { SortOnDocument1(); }
void ComparisonTableView::OnRank2(wxCommandEvent&) { SortOnDocument2(); }
void ComparisonTableView::OnRank3(wxCommandEvent&) { SortOnResemblance(); }
void ComparisonTableView::OnRankLargerShare(wxCommandEvent&) { SortOnLargerShare(); }
// showHelp and closeHelp are called without a test, and calling an empty std::function throws, so
// the application has to set both. chooseMeasure, newComparison and startProgram are tested first
// and may be left empty.
void ComparisonTableView::OnHelp(wxCommandEvent&) { _requests.showHelp(HelpTopic::kTable, this); }

void ComparisonTableView::OnSortColumn(wxListEvent& event) {
  switch (event.GetColumn()) {
    case DocumentListCtrl::kDocument1:
      SortOnDocument1();
      break;
    case DocumentListCtrl::kDocument2:
      SortOnDocument2();
      break;
    case DocumentListCtrl::kSimilarity:
      SortOnResemblance();
      break;
    // Both share columns lead to the same ranking, by the larger share; there is none by the share
    // of one document alone.
    case DocumentListCtrl::kShare1:
    case DocumentListCtrl::kShare2:
      SortOnLargerShare();
      break;
    default:
      break;
  }
}

void ComparisonTableView::OnListItemActivated(wxListEvent& event) { ShowItem(event.GetIndex()); }

// The row is selected before the menu opens, so that the pair being marked is the one seen
// selected. A negative index means the click hit no row.
void ComparisonTableView::OnRowMenu(wxListEvent& event) {
  if (event.GetIndex() < 0) return;
  SelectRow(event.GetIndex());
  ShowMarkMenu(event.GetIndex());
}

// A mouse click carries its position and is left to OnRowMenu, so that one right click does not
// bring up two menus.
void ComparisonTableView::OnContextMenu(wxContextMenuEvent& event) {
  // From the keyboard (the menu key, Shift+F10): the selected row's menu.
  if (event.GetPosition() != wxDefaultPosition) return;
  const long row = _listCtrl->GetSelectedRow();
  if (row >= 0) ShowMarkMenu(row);
}

void ComparisonTableView::ShowMarkMenu(long row) {
  const vorbel::PairRow pair = _pairTable->GetPair(static_cast<size_t>(_listCtrl->GetPairOnRow(row)));
  _listCtrl->HideRowTip();
  ShowMarkMenuFor(this, pair.document1, pair.document2);
}

// Serves both the table and the analysis windows: window is only where the menu and the note
// dialog appear, while the pair is given by its document indexes.
void ComparisonTableView::ShowMarkMenuFor(wxWindow* window, int first, int second) {
  enum { kConfirmed = 1, kNotCopying, kReviewed, kNote, kClear };
  wxMenu menu;
  menu.Append(kConfirmed, "Mark as &confirmed copying");
  menu.Append(kNotCopying, "Mark as &not copying");
  menu.Append(kReviewed, "Mark as &reviewed");
  menu.AppendSeparator();
  menu.Append(kNote, "&Note ...");
  menu.Append(kClear, "C&lear mark")->Enable(GetPairMark(first, second) != nullptr);
  // The menu returns the chosen id instead of sending an event. Dismissing it gives wxID_NONE,
  // which falls to the default case and changes nothing.
  const int chosen = window->GetPopupMenuSelectionFromUser(menu);
  switch (chosen) {
    case kConfirmed:
      MarkPair(first, second, vorbel::Verdict::kConfirmed);
      break;
    case kNotCopying:
      MarkPair(first, second, vorbel::Verdict::kNotCopying);
      break;
    case kReviewed:
      MarkPair(first, second, vorbel::Verdict::kReviewed);
      break;
    case kNote: {
      const vorbel::ReviewMark* mark = GetPairMark(first, second);
      wxTextEntryDialog dialog(wxGetTopLevelParent(window),
                               wxString::Format("A note on %s and %s, kept with the mark:", ExtractFileName(first),
                                                ExtractFileName(second)),
                               "Vorbel: Note on a pair", mark != nullptr ? wxString::FromUTF8(mark->note) : wxString());
      // Pressing OK on an empty text stores an empty note; the mark itself stays, and only Clear
      // mark removes it.
      if (dialog.ShowModal() == wxID_OK) SetPairNote(first, second, std::string(dialog.GetValue().utf8_str()));
      break;
    }
    case kClear:
      ClearPairMark(first, second);
      break;
    default:
      break;
  }
}

// An empty list means that the keys are not worked out yet. Once filled, it is read by document
// index, and a single empty key stands for a document whose text could not be read, which cannot
// be marked.
void ComparisonTableView::EnsureDocumentKeys() {
  if (!_documentKeys.empty()) return;
  wxBusyCursor busy;
  _documentKeys = vorbel::DocumentKeys(_run->documents);
}

// Null has several meanings: no keys yet, a negative index, a document without a key, or simply no
// mark. The mark found still belongs to _marks, so SetPairNote copies it before it changes
// anything there.
const vorbel::ReviewMark* ComparisonTableView::GetPairMark(int first, int second) const {
  if (_documentKeys.empty() || first < 0 || second < 0) return nullptr;
  const std::string& a = _documentKeys[static_cast<size_t>(first)];
  const std::string& b = _documentKeys[static_cast<size_t>(second)];
  return a.empty() || b.empty() ? nullptr : _marks.Find(a, b);
}

void ComparisonTableView::MarkPair(int first, int second, vorbel::Verdict verdict) {
  EnsureDocumentKeys();
  const std::string& a = _documentKeys[static_cast<size_t>(first)];
  const std::string& b = _documentKeys[static_cast<size_t>(second)];
  if (a.empty() || b.empty()) {
    wxMessageBox("The pair cannot be marked: the text of one of its documents can no longer be read.",
                 "Vorbel: Mark not kept", wxOK | wxICON_WARNING, this);
    return;
  }
  vorbel::ReviewMark mark;
  // A new verdict replaces the whole mark, so the note is carried over from the old one; otherwise
  // changing the verdict would lose what was written.
  if (const vorbel::ReviewMark* old = _marks.Find(a, b)) mark.note = old->note;
  // Document indexes mean something only within this run, so the mark holds the documents' keys
  // and names instead.
  mark.document1 = a;
  mark.document2 = b;
  mark.verdict = verdict;
  mark.name1 = _pairTable->GetName(first);
  mark.name2 = _pairTable->GetName(second);
  _marks.Set(std::move(mark));
  MarksChanged(wxString::Format("Marked %s and %s as %s", ExtractFileName(first), ExtractFileName(second),
                                vorbel::VerdictName(verdict)));
}

// A note lives inside a mark, so a pair without one is first marked as reviewed. When even that
// fails, because a document has no key, MarkPair has already told the user and nothing more is
// done.
void ComparisonTableView::SetPairNote(int first, int second, const std::string& note) {
  const vorbel::ReviewMark* old = GetPairMark(first, second);
  if (old == nullptr) {
    MarkPair(first, second, vorbel::Verdict::kReviewed);
    old = GetPairMark(first, second);
    if (old == nullptr) return;
  }
  vorbel::ReviewMark mark = *old;
  mark.note = note;
  // The old mark's value is not carried over with the rest; MarkPair does not fill this field
  // either.
  mark.marked.clear();
  _marks.Set(std::move(mark));
  MarksChanged(wxString::Format("Noted on %s and %s", ExtractFileName(first), ExtractFileName(second)));
}

void ComparisonTableView::ClearPairMark(int first, int second) {
  // Finding a mark also proves that the keys are there and neither index is negative, which the
  // next line needs.
  if (GetPairMark(first, second) == nullptr) return;
  _marks.Clear(_documentKeys[static_cast<size_t>(first)], _documentKeys[static_cast<size_t>(second)]);
  MarksChanged(wxString::Format("Cleared the mark of %s and %s", ExtractFileName(first), ExtractFileName(second)));
}

// Rebuilds from _marks the two lists drawn from it: _markTexts, which the table and the snapshots
// read, and _notCopying, which RowsToHide reads. It must run after each change of _marks, or both
// go on showing the old state.
void ComparisonTableView::ReadMarks() {
  _markTexts.clear();
  _notCopying.clear();
  for (const auto& pair : _marks.MarksOf(_run->documents, _documentKeys)) {
    _markTexts[{pair.document1, pair.document2}] = vorbel::DescribeMark(*pair.mark);
    if (pair.mark->verdict == vorbel::Verdict::kNotCopying) _notCopying.emplace_back(pair.document1, pair.document2);
  }
}

// Called after each change to _marks. The lists are rebuilt first, since the hiding, the redrawing
// and the open analysis windows all read them; saving comes last, so the window is up to date even
// when the file cannot be written.
void ComparisonTableView::MarksChanged(const wxString& status) {
  ReadMarks();
  // A pair just marked not copying goes out of sight, one no longer so comes back.
  if (_controls.hideNotCopying->GetValue()) ApplyHiding();
  _listCtrl->Refresh();
  SetStatusText(status, 0);
  for (wxWindow* child : GetChildren()) {
    if (auto* view = dynamic_cast<DocumentComparisonView*>(child)) {
      // _markTexts is keyed with the smaller index first, while a window may show its two
      // documents either way round, so the two are put in order for the search.
      const auto text = _markTexts.find({std::min(view->GetFirstDocument(), view->GetSecondDocument()),
                                         std::max(view->GetFirstDocument(), view->GetSecondDocument())});
      view->ShowMark(text != _markTexts.end() ? wxString::FromUTF8(text->second) : wxString());
    }
  }
  std::string error;
  if (!_marks.Save(&error)) {
    wxMessageBox(wxString::Format("The marks could not be kept: %s.\n\nThey show until this window closes.",
                                  wxString::FromUTF8(error)),
                 "Vorbel: Marks not kept", wxOK | wxICON_ERROR, this);
  }
}

void ComparisonTableView::OnDisplayTexts(wxCommandEvent&) {
  const long row = _listCtrl->GetSelectedRow();
  if (row >= 0) ShowItem(row);
}

void ComparisonTableView::OnCreateReport(wxCommandEvent&) {
  const long pair = _listCtrl->GetSelectedPair();
  if (pair < 0) return;
  const vorbel::PairRow& row = _pairTable->GetPair(static_cast<size_t>(pair));
  SaveReportFor(row.document1, row.document2);
}

// row counts the shown rows. The analysis window is opened and shown first, and only then told to
// load its documents.
void ComparisonTableView::ShowItem(long row) {
  wxBusyCursor busy;
  // Let the table draw the new selection before the analysis window takes
  // the time to read both documents.
  wxTheApp->Yield(true);
  // Yield handles waiting events, so by now this window may have been closed or the rows hidden or
  // changed. Both are checked before the row is used.
  if (IsBeingDeleted()) return;
  if (row < 0 || row >= _listCtrl->GetNumberItems()) return;
  const vorbel::PairRow& pair = _pairTable->GetPair(static_cast<size_t>(_listCtrl->GetPairOnRow(row)));
  OpenAnalysis(pair.document1, pair.document2)->LoadDocuments();
}

DocumentComparisonView* ComparisonTableView::OpenAnalysis(int first, int second) {
  const wxString title = wxString::Format("Vorbel: Analysis of copying between %s and %s", ExtractFileName(first),
                                          ExtractFileName(second));
  DocumentComparisonView::Requests requests;
  // The requests hold a pointer to this window. That works because the analysis windows are its
  // children and the destructor deletes them before the members they reach.
  requests.showHelp = [this](wxWindow* asking) { _requests.showHelp(HelpTopic::kAnalysis, asking); };
  requests.saveReport = [this](int a, int b) { SaveReportFor(a, b); };
  requests.markMenu = [this](wxWindow* window, int a, int b) { ShowMarkMenuFor(window, a, b); };
  requests.describeMark = [this](int a, int b) {
    const vorbel::ReviewMark* mark = GetPairMark(a, b);
    return mark != nullptr ? wxString::FromUTF8(vorbel::DescribeMark(*mark)) : wxString();
  };
  // Each new window a step further down the cascade from the table.
  int open = 0;
  for (wxWindow* child : GetChildren()) {
    // A window already closed but not yet deleted is not counted. The first window gets step 0,
    // and one opened beside two others gets step 2.
    if (dynamic_cast<DocumentComparisonView*>(child) != nullptr && !child->IsBeingDeleted()) ++open;
  }
  auto* view = new DocumentComparisonView(this, _run->documents, first, second, title, open, std::move(requests));
  view->Show();
  return view;
}

void ComparisonTableView::SaveReportFor(int document1, int document2) {
  VORBEL_ASSERT(document1 != document2, "document1 != document2");
  // The report always names the smaller index first, as the table does.
  if (document1 > document2) std::swap(document1, document2);
  // Named after what the table shows ("Alice Smith", "essay.docx" without
  // its extension), with no folder in it.
  const auto shown = [&](int d) {
    wxString name = wxString::FromUTF8(_run->documents.GetDocument(d)->GetDisplayName());
    // A slash would make wxFileName take the part before it for a folder and drop it from the
    // name.
    name.Replace("/", "_");
    // A file's extension goes; the initials of a student's name stay.
    const wxFileName file(name);
    // In "essay.docx" the extension has 4 characters and goes, which leaves "essay". In
    // "notes.version2" it has 8, and in "Alice B. Smith" what follows the last dot begins with a
    // space, so both names stay whole.
    const bool extension = !file.GetExt().empty() && file.GetExt().length() <= 5 && !file.GetExt().Contains(" ");
    return extension ? file.GetName() : name;
  };
  const wxString proposed = wxString::Format("%s-%s.pdf", shown(document1), shown(document2));
  const wxString filename = AskReportFile("Create and save report", proposed, vorbel::FilesOfRun(*_run));
  if (filename.empty()) return;
  // The worker gets a pointer to the run's documents, not a copy as the table report does, so _run
  // must live until it has finished. This is why every way of closing the window waits for the
  // workers.
  StartReport(std::make_unique<SaveComparisonThread>(std::string(filename.utf8_str()), &_run->documents, document1,
                                                     document2, vorbel::GeneratedByString()));
}

namespace {

// Why the rows a table hides are hidden, for a report's note.
constexpr const char* kHiddenWhy = "marked not copying";

}  // namespace

// *choice is written only when the result is true. The answer is also kept in _reportChoice, so
// the next dialog, for the report or the CSV table alike, opens with it.
bool ComparisonTableView::AskReportChoice(const wxString& title, vorbel::ReportChoice* choice) {
  ReportChoiceDialog dialog(this, title, _pairTable->GetMeasure(), _run->documents.NumberOfPairs(),
                            _listCtrl->GetHiddenRows().size(), _reportChoice);
  if (dialog.ShowModal() != wxID_OK) return false;
  wxString why;
  if (!dialog.IsValid(&why)) {
    // Only a dialog answered without its OK button gets here.
    wxMessageBox(why, "Vorbel: Not a number", wxOK | wxICON_WARNING, this);
    return false;
  }
  *choice = dialog.GetChoice();
  _reportChoice = *choice;
  return true;
}

void ComparisonTableView::AddMarks(vorbel::TableSnapshot* snapshot) const {
  if (_markTexts.empty()) return;
  // marks either stays empty, when no pair has a mark, or has one text for each row, so that
  // marks[r] belongs to rows[r] and is empty for an unmarked pair.
  snapshot->marks.resize(snapshot->rows.size());
  for (size_t r = 0; r < snapshot->rows.size(); ++r) {
    const auto found = _markTexts.find({snapshot->rows[r].document1, snapshot->rows[r].document2});
    if (found != _markTexts.end()) snapshot->marks[r] = found->second;
  }
}

void ComparisonTableView::OnSaveReport(wxCommandEvent&) {
  vorbel::ReportChoice choice;
  if (!AskReportChoice("Vorbel: Pairs in the table report", &choice)) {
    SetStatusText("Cancelled save table as pdf", 0);
    return;
  }
  const wxString filename = AskReportFile("Save table of comparisons and other details as a pdf report",
                                          "results-table.pdf", vorbel::FilesOfRun(*_run));
  if (filename.empty()) {
    SetStatusText("Cancelled save table as pdf", 0);
    return;
  }
  wxBusyCursor busy;  // choosing the top pairs of a large class takes a moment
  const vorbel::ReportSelection selection(*_pairTable, choice, _listCtrl->GetHiddenRows(), kHiddenWhy);
  const size_t limit = vorbel::MaxTableReportRows();
  if (selection.NumberOfRows() > limit && !OfferFirstRows(selection.GetTable(), limit)) {
    SetStatusText("Cancelled save table as pdf", 0);
    return;
  }

  // Everything the report prints is copied now: the worker never reads the
  // window, so the table may be re-sorted or closed while it writes.
  SetStatusText("Saving table as pdf ...", 0);
  // A selection within the limit is copied whole. A longer one gets here only after the user
  // agreed to its first rows, and is cut to them.
  vorbel::TableSnapshot snapshot = selection.TakeSnapshot(limit);
  AddMarks(&snapshot);
  StartReport(std::make_unique<SaveTableThread>(std::string(filename.utf8_str()),
                                                vorbel::MakeTableReportSummary(*_run, _pairTable->GetMeasure()),
                                                std::move(snapshot)));
}

void ComparisonTableView::OnExportCsv(wxCommandEvent&) { ExportCsv(); }

// Unlike the PDF reports, the table is written here on the GUI thread. It can therefore read the
// pair table and the marks directly, with no snapshot, and this method sets no limit on its rows.
void ComparisonTableView::ExportCsv() {
  vorbel::ReportChoice choice;
  if (!AskReportChoice("Vorbel: Pairs in the CSV table", &choice)) {
    SetStatusText("Cancelled export as CSV", 0);
    return;
  }
  const wxString filename = AskReportFile("Export the table of pairs as CSV", "results-table.csv",
                                          vorbel::FilesOfRun(*_run), SavedKind::kCsv);
  if (filename.empty()) {
    SetStatusText("Cancelled export as CSV", 0);
    return;
  }
  wxBusyCursor busy;
  const vorbel::ReportSelection selection(*_pairTable, choice, _listCtrl->GetHiddenRows(), kHiddenWhy);
  const auto markOf = [this](int first, int second) { return GetPairMark(first, second); };
  std::string error;
  const std::string path(filename.utf8_str());
  if (!vorbel::SavePairsCsv(selection.GetTable(), selection.GetLeftOutRows(), markOf, path, &error)) {
    SetStatusText("Error in exporting table as CSV", 0);
    wxMessageBox(wxString::FromUTF8(error) + "\n\nNothing was changed at that name.", "Vorbel: Table not saved",
                 wxOK | wxICON_ERROR, this);
    return;
  }
  SetStatusText("Exported table as CSV", 0);
  ShowSaved(path, "the table as CSV");
}

void ComparisonTableView::ShowSaved(const std::string& path, const wxString& what) {
  wxFileName file(wxString::FromUTF8(path));
  // Made absolute now, so that the buttons still find the file when the current folder changes
  // later, as it can with wxFD_CHANGE_DIR in the save dialog.
  file.MakeAbsolute();
  // Only one path is kept, so both buttons act on the file saved last, which is also the one the
  // bar names.
  _savedPath = std::string(file.GetFullPath().utf8_str());
  _controls.savedNotice->ShowMessage(wxString::Format("Saved %s as %s", what, file.GetFullPath()), wxICON_INFORMATION);
  Layout();
}

void ComparisonTableView::OpenSavedFile() {
  if (!_savedPath.empty()) StartProgram(OpenFileCommand(_savedPath));
}

void ComparisonTableView::ShowSavedFolder() {
  if (!_savedPath.empty()) StartProgram(ShowFolderCommand(_savedPath));
}

// argv must not be empty: its last entry is named in the message as what could not be opened.
void ComparisonTableView::StartProgram(const std::vector<std::string>& argv) {
  std::string error;
  const bool started = _requests.startProgram ? _requests.startProgram(argv, &error) : StartDesktopOpener(argv, &error);
  if (!started) {
    wxMessageBox(wxString::Format("%s could not be opened:\n%s", wxString::FromUTF8(argv.back()),
                                  wxString::FromUTF8(error)),
                 "Vorbel: Could not open", wxOK | wxICON_WARNING, this);
  }
}

// Takes over the worker. It joins _reports only once its thread runs, so the timer and
// WaitForReports never deal with one that was not started.
void ComparisonTableView::StartReport(std::unique_ptr<ReportThread> worker) {
  // Run() creates the thread with the default stack size, then starts it.
  if (worker->Run() != wxTHREAD_NO_ERROR) {
    // Never started, so the object is ours to delete; its outcome says why.
    const bool table = worker->IsTableReport();
    if (table) SetStatusText("Error in saving table as pdf", 0);
    wxMessageBox(wxString::Format("The report could not be written to\n%s\n\nbecause no worker thread could be "
                                  "started. Please try again.",
                                  wxString::FromUTF8(worker->GetFilename())),
                 "Vorbel: Report not saved", wxOK | wxICON_ERROR);
    return;
  }
  _reports.push_back(std::move(worker));
  // One timer serves all workers, so it is started only when it is not running already.
  if (!_reportTimer.IsRunning()) _reportTimer.Start(kReportPollMilliseconds);
}

void ComparisonTableView::OnReportTimer(wxTimerEvent&) {
  // Taken out of _reports before anything is shown: a message box runs its
  // own event loop, in which this handler or WaitForReports may run again.
  std::vector<std::unique_ptr<ReportThread>> finished;
  for (auto it = _reports.begin(); it != _reports.end();) {
    if ((*it)->IsFinished()) {
      finished.push_back(std::move(*it));
      it = _reports.erase(it);
    } else {
      ++it;
    }
  }
  // Stopped before any outcome is shown. A report started while a message box is open then finds
  // the timer stopped and starts it again.
  if (_reports.empty()) _reportTimer.Stop();
  FinishReports(std::move(finished));
}

// Blocks the GUI thread until all reports have ended: unlike those the timer hands over, these
// workers may still be writing when FinishReports joins them.
void ComparisonTableView::WaitForReports() {
  if (_reports.empty()) return;
  std::vector<std::unique_ptr<ReportThread>> running;
  // Emptied in one step, so that a timer event or a second call from within a message box finds
  // nothing left to join.
  running.swap(_reports);
  _reportTimer.Stop();
  wxBusyCursor busy;
  FinishReports(std::move(running));
}

void ComparisonTableView::FinishReports(std::vector<std::unique_ptr<ReportThread>> finished) {
  // Joining a worker that has finished returns at once and frees its thread.
  for (auto& worker : finished) worker->Wait();
  // Shown only after each worker handed over has been joined, so none of them still runs while a
  // message box handles events.
  for (const auto& worker : finished) ReportOutcome(*worker);
}

void ComparisonTableView::ReportOutcome(const ReportThread& worker) {
  const bool table = worker.IsTableReport();
  if (worker.Succeeded()) {
    // Once the window is closing, a success goes unmentioned, as the notice bar is about to vanish
    // with it. A failure below is still told, or the user would count on a file that was not
    // written.
    if (IsBeingDeleted() || _shuttingDown) return;
    if (table) SetStatusText("Saved table as pdf", 0);
    ShowSaved(worker.GetFilename(), table ? "the table report" : "the report of the pair");
    return;
  }
  if (table && !IsBeingDeleted()) SetStatusText("Error in saving table as pdf", 0);
  wxMessageBox(wxString::Format("The %s could not be written to\n%s\n\n%s",
                                table ? "table report" : "report of the pair",
                                wxString::FromUTF8(worker.GetFilename()), wxString::FromUTF8(worker.GetError())),
               "Vorbel: Report not saved", wxOK | wxICON_ERROR);
}

void ComparisonTableView::OnQuit(wxCommandEvent&) { ShutDown(); }

void ComparisonTableView::OnNewComparison(wxCommandEvent&) { NewComparison(); }

void ComparisonTableView::NewComparison() {
  if (_shuttingDown || !_requests.newComparison) return;
  if (!_reports.empty()) {
    const int running = CountRunningReports();
    const wxString text = wxString::Format(
        "%s still being written. This table closes once %s finished.\n\nWait for %s and start a new comparison?",
        running == 1 ? wxString("A report is") : wxString::Format("%d reports are", running),
        running == 1 ? "it has" : "they have", running == 1 ? "it" : "them");
    if (wxMessageBox(text, "Vorbel: Reports being written", wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  }
  // Set before the wait, because a message about a failed report handles events. Another close or
  // New Comparison arriving then returns at once and does not destroy the window a second time.
  _shuttingDown = true;
  // Tested again, as the timer goes on while the question is open and may have collected the last
  // report by now.
  if (!_reports.empty()) SetStatusText("Waiting for the reports being written ...", 0);
  WaitForReports();
  // The selection window first, so that a top-level window is left all along
  // and the help window stays for it.
  _requests.newComparison(_pairTable->GetMeasure());
  Destroy();
}

// The event is neither skipped nor vetoed: ShutDown destroys the window itself once the reports
// are done.
void ComparisonTableView::OnClose(wxCloseEvent&) { ShutDown(); }

// Both Quit and the window's close button end here. The flag lets only the first call through, and
// Destroy comes after the wait, while the workers' outcomes can still be shown. New Comparison
// does not come this way, since the help window is to stay open for it.
void ComparisonTableView::ShutDown() {
  if (_shuttingDown) return;
  _shuttingDown = true;
  _requests.closeHelp();
  if (!_reports.empty()) SetStatusText("Waiting for the reports being written ...", 0);
  WaitForReports();
  Destroy();
}

void ComparisonTableView::OnResize(wxSizeEvent& event) {
  if (_listCtrl == nullptr) return;
  const int w = GetClientSize().GetWidth() - _controls.saveReport->GetSize().GetWidth() - 35;
  int t = 0;
  for (int column = 0; column < DocumentListCtrl::kColumns; ++column) t += _listCtrl->GetColumnWidth(column);
  // A total of 0 would divide by zero, and a window narrower than its buttons leaves no room to
  // share out; the columns then keep their widths.
  if (w > 0 && t > 0) {
    // Each column is scaled by the same factor, which keeps the proportions the user has set. With
    // 600 to fill and columns of 500 in all, f is 1.2 and a column of 101 becomes 121, rounded
    // down from 121.2.
    const double f = static_cast<double>(w) / t;
    for (int column = 0; column < DocumentListCtrl::kColumns; ++column) {
      _listCtrl->SetColumnWidth(column, static_cast<int>(_listCtrl->GetColumnWidth(column) * f));
    }
  }
  // Lets the toolkit's own handling of the event follow, which lays out the panel and the buttons.
  event.Skip();
}
