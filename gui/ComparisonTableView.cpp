#include "ComparisonTableView.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/statbox.h>

#include <algorithm>
#include <utility>

#include "DocumentListCtrl.h"
#include "ReportThread.h"
#include "SaveTableThread.h"
#include "TableReportData.h"
#include "VorbelApp.h"

namespace {

// How often a running worker is checked for its end. Polling keeps the
// workers free of any toolkit call: only plain C++ runs off the GUI thread.
constexpr int kReportPollMilliseconds = 100;

}  // namespace

wxBEGIN_EVENT_TABLE(ComparisonTableView, wxFrame)
  EVT_BUTTON(ComparisonTableView::kIdRankDocument1, ComparisonTableView::OnRank1)
  EVT_BUTTON(ComparisonTableView::kIdRankDocument2, ComparisonTableView::OnRank2)
  EVT_BUTTON(ComparisonTableView::kIdRankSimilarity, ComparisonTableView::OnRank3)
  EVT_BUTTON(ComparisonTableView::kIdSaveReport, ComparisonTableView::OnSaveReport)
  EVT_BUTTON(ComparisonTableView::kIdShowAnalysis, ComparisonTableView::OnDisplayTexts)
  EVT_BUTTON(ComparisonTableView::kIdSaveAnalysis, ComparisonTableView::OnCreateReport)
  EVT_BUTTON(wxID_HELP, ComparisonTableView::OnHelp)
  EVT_BUTTON(wxID_EXIT, ComparisonTableView::OnQuit)
  EVT_CLOSE(ComparisonTableView::OnClose)
  EVT_SIZE(ComparisonTableView::OnResize)
  EVT_TIMER(wxID_ANY, ComparisonTableView::OnReportTimer)
wxEND_EVENT_TABLE()

ComparisonTableView::ComparisonTableView()
    : wxFrame(nullptr, wxID_ANY, "Vorbel: Table of comparisons", wxDefaultPosition, wxSize(600, 450)),
      _listCtrl(nullptr),
      _reportTimer(this),
      _shuttingDown(false) {
  Centre(wxBOTH);

  CreateStatusBar(3);
  const int widths[] = {-2, -1, -1};
  SetStatusWidths(3, widths);
  SetStatusText("Welcome to Vorbel", 0);
  SetStatusText("Documents: ", 1);
  SetStatusText("Pairs: ", 2);

  auto* topSizer = new wxBoxSizer(wxHORIZONTAL);

  auto* panel = new wxPanel(this, wxID_ANY);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  auto* listCtrl = new DocumentListCtrl(this, panel);
  panelSizer->Add(listCtrl, 1, wxEXPAND);
  panel->SetSizer(panelSizer);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* saveReport = new wxButton(this, kIdSaveReport, "Save Report ...");
  saveReport->SetToolTip("Save the table of comparisons and other details");
  buttons->Add(saveReport, 0, wxALL | wxEXPAND, 5);

  auto* rearrange = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Rearrange table by"), wxVERTICAL);
  auto* rank1 = new wxButton(this, kIdRankDocument1, "Document 1");
  rank1->SetToolTip("Put table into alphabetical order of first document");
  rearrange->Add(rank1, 0, wxALL | wxEXPAND, 5);
  auto* rank2 = new wxButton(this, kIdRankDocument2, "Document 2");
  rank2->SetToolTip("Put table into alphabetical order of second document");
  rearrange->Add(rank2, 0, wxALL | wxEXPAND, 5);
  auto* rank3 = new wxButton(this, kIdRankSimilarity, "Similarity");
  rank3->SetToolTip("Put table into order with most similar at top");
  rearrange->Add(rank3, 0, wxALL | wxEXPAND, 5);
  buttons->Add(rearrange, 0, wxALL | wxEXPAND, 5);

  auto* selected = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "For selected pair"), wxVERTICAL);
  auto* show = new wxButton(this, kIdShowAnalysis, "Show Analysis");
  show->SetToolTip("Show selected documents in a separate window");
  selected->Add(show, 0, wxALL | wxEXPAND, 5);
  auto* saveAnalysis = new wxButton(this, kIdSaveAnalysis, "Save Analysis ...");
  saveAnalysis->SetToolTip("Save analysis of the selected documents");
  selected->Add(saveAnalysis, 0, wxALL | wxEXPAND, 5);
  buttons->Add(selected, 0, wxALL | wxEXPAND, 5);

  buttons->Add(0, 0, 1);
  buttons->Add(new wxButton(this, wxID_HELP, ""), 0, wxALL | wxEXPAND, 5);
  buttons->Add(new wxButton(this, wxID_EXIT, ""), 0, wxALL | wxEXPAND, 5);

  topSizer->Add(buttons, 0, wxALL | wxEXPAND, 5);
  topSizer->Insert(0, panel, 1, wxEXPAND);

  // The buttons and both boxes stay reachable however small the window gets.
  const int h = 100 + 3 * saveReport->GetBestSize().GetHeight() + rearrange->GetMinSize().GetHeight() +
                selected->GetMinSize().GetHeight();
  SetSizeHints(h, h);
  SetSizer(topSizer, true);
  listCtrl->SetFocus();
  SetBackgroundColour(wxNullColour);
  _listCtrl = listCtrl;
}

ComparisonTableView::~ComparisonTableView() {
  _reportTimer.Stop();
  WaitForReports();
  // The analysis windows read the result while they live, so they go before
  // the members do (the toolkit would delete them only after).
  std::vector<wxWindow*> analysisWindows;
  for (wxWindow* child : GetChildren()) {
    if (child->IsTopLevel()) analysisWindows.push_back(child);
  }
  for (wxWindow* window : analysisWindows) {
    // One closed just before may still wait in the toolkit's list of windows
    // to delete; deleting it here must take it off that list.
    wxPendingDelete.DeleteObject(window);
    delete window;
  }
}

void ComparisonTableView::SetDocumentList(vorbel::DocumentList& list) {
  // Workers of an earlier result must not see it replaced under them.
  WaitForReports();
  _documentList = std::move(list);
  SetStatusText(wxString::Format("Documents: %d", _documentList.Size()), 1);
  SetStatusText(wxString::Format("Pairs: %d", _documentList.NumberOfPairs()), 2);
  _documentList.ComputeSimilarities();
  _listCtrl->UpdatedDocumentList();
  _listCtrl->SortOnResemblance();
  _listCtrl->SelectFirstItem();
}

void ComparisonTableView::SaveReportFor(int document1, int document2) {
  _listCtrl->SaveReportFor(document1, document2);
}

wxString ComparisonTableView::ExtractFileName(int i) const { return _listCtrl->ExtractFileName(i); }

void ComparisonTableView::OnRank1(wxCommandEvent&) { _listCtrl->SortOnDocument1(); }
void ComparisonTableView::OnRank2(wxCommandEvent&) { _listCtrl->SortOnDocument2(); }
void ComparisonTableView::OnRank3(wxCommandEvent&) { _listCtrl->SortOnResemblance(); }
void ComparisonTableView::OnDisplayTexts(wxCommandEvent&) { _listCtrl->ShowSelectedItem(); }
void ComparisonTableView::OnCreateReport(wxCommandEvent&) { _listCtrl->SaveSelectedItem(); }
void ComparisonTableView::OnHelp(wxCommandEvent&) { wxGetApp().ShowTableHelp(); }

void ComparisonTableView::OnSaveReport(wxCommandEvent&) {
  wxFileDialog dialog(nullptr, "Save table of comparisons and other details as a pdf report", wxEmptyString,
                      "results-table.pdf", "pdf|*.pdf", wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  if (dialog.ShowModal() != wxID_OK) {
    SetStatusText("Cancelled save table as pdf", 0);
    return;
  }
  // GetPath() is not filled on every platform when the dialog is answered
  // programmatically; folder and name always are.
  const wxString filename = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();

  // Everything the report prints is copied now: the worker never reads the
  // window, so the table may be re-sorted or closed while it writes.
  const VorbelApp& app = wxGetApp();
  vorbel::TableReportData summary;
  summary.numberOfDocuments = _documentList.Size();
  summary.numberOfPairs = _documentList.NumberOfPairs();
  for (int i = 0; i < app.NumProblemFiles(); ++i) summary.problemFiles.emplace_back(app.GetProblemFile(i).utf8_str());
  for (int i = 0; i < app.NumIgnoredFiles(); ++i) summary.ignoredFiles.emplace_back(app.GetIgnoredFile(i).utf8_str());
  summary.generatedBy = std::string(app.GetGeneratedByString().utf8_str());
  SetStatusText("Saving table as pdf ...", 0);
  StartReport(std::make_unique<SaveTableThread>(std::string(filename.utf8_str()), std::move(summary),
                                                _listCtrl->TakeTableRows()));
}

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
  if (_reports.empty()) _reportTimer.Stop();
  FinishReports(std::move(finished));
}

void ComparisonTableView::WaitForReports() {
  if (_reports.empty()) return;
  std::vector<std::unique_ptr<ReportThread>> running;
  running.swap(_reports);
  _reportTimer.Stop();
  wxBusyCursor busy;
  FinishReports(std::move(running));
}

void ComparisonTableView::FinishReports(std::vector<std::unique_ptr<ReportThread>> finished) {
  // Joining a worker that has finished returns at once and frees its thread.
  for (auto& worker : finished) worker->Wait();
  for (const auto& worker : finished) ReportOutcome(*worker);
}

void ComparisonTableView::ReportOutcome(const ReportThread& worker) {
  const bool table = worker.IsTableReport();
  if (worker.Succeeded()) {
    // A pair report that was written says nothing, as before.
    if (table && !IsBeingDeleted()) SetStatusText("Saved table as pdf", 0);
    return;
  }
  if (table && !IsBeingDeleted()) SetStatusText("Error in saving table as pdf", 0);
  wxMessageBox(wxString::Format("The %s could not be written to\n%s\n\n%s",
                                table ? "table report" : "report of the pair",
                                wxString::FromUTF8(worker.GetFilename()), wxString::FromUTF8(worker.GetError())),
               "Vorbel: Report not saved", wxOK | wxICON_ERROR);
}

void ComparisonTableView::OnQuit(wxCommandEvent&) { ShutDown(); }

void ComparisonTableView::OnClose(wxCloseEvent&) { ShutDown(); }

void ComparisonTableView::ShutDown() {
  if (_shuttingDown) return;
  _shuttingDown = true;
  wxGetApp().CloseHelp();
  if (!_reports.empty()) SetStatusText("Waiting for the reports being written ...", 0);
  WaitForReports();
  Destroy();
}

void ComparisonTableView::OnResize(wxSizeEvent& event) {
  if (_listCtrl == nullptr) return;
  const wxWindow* saveReport = FindWindow(kIdSaveReport);
  const int w = GetClientSize().GetWidth() - (saveReport != nullptr ? saveReport->GetSize().GetWidth() : 0) - 35;
  int t = 0;
  for (int column = 0; column < 3; ++column) t += _listCtrl->GetColumnWidth(column);
  if (w > 0 && t > 0) {
    const double f = static_cast<double>(w) / t;
    for (int column = 0; column < 3; ++column) {
      _listCtrl->SetColumnWidth(column, static_cast<int>(_listCtrl->GetColumnWidth(column) * f));
    }
  }
  event.Skip();
}
