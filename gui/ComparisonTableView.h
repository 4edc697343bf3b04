// The table window: one row per pair of documents with its similarity, most
// similar first. After a run it is the main window and owns the result, which
// its pair table, the analysis windows and the report workers read.
//
// Report workers run while the window stays usable. The window keeps every
// worker it started, tells the user how each one ended, and before it goes
// away (and with it the result a pair report reads) waits for those still
// writing, so no report is lost or left half-written.
#ifndef VORBEL_GUI_COMPARISONTABLEVIEW_H_
#define VORBEL_GUI_COMPARISONTABLEVIEW_H_

#include <wx/timer.h>
#include <wx/wx.h>

#include <memory>
#include <vector>

#include "DocumentList.h"

class DocumentListCtrl;
class ReportThread;

class ComparisonTableView : public wxFrame {
 public:
  // Button ids.
  static constexpr int kIdRankDocument1 = 6012;  // "Document 1"
  static constexpr int kIdRankDocument2 = 6013;  // "Document 2"
  static constexpr int kIdRankSimilarity = 6014;  // "Similarity"
  static constexpr int kIdSaveReport = 6015;      // "Save Report ..."
  static constexpr int kIdSaveAnalysis = 6016;    // "Save Analysis ..."
  static constexpr int kIdShowAnalysis = 6017;    // "Show Analysis"

  // Builds the window hidden, with an empty list and an empty table. The
  // caller fills it with SetDocumentList and shows it.
  ComparisonTableView();
  // Waits for report workers still writing before the result goes away.
  ~ComparisonTableView() override;

  ComparisonTableView(const ComparisonTableView&) = delete;
  ComparisonTableView& operator=(const ComparisonTableView&) = delete;

  // Takes over the result of a run (list is left empty), computes the
  // similarity of every pair and fills the table most similar first, with the
  // top row selected.
  void SetDocumentList(vorbel::DocumentList& list);
  // Asks for a file and writes the report of the pair.
  // REQUIRES: document1 < document2, both documents of this window's list.
  void SaveReportFor(int document1, int document2);
  // File name (last path component) of document i.
  wxString ExtractFileName(int i) const;

  const vorbel::DocumentList& GetDocumentList() const { return _documentList; }
  DocumentListCtrl* GetListCtrl() const { return _listCtrl; }

  // Starts worker on its own thread. The window reports its outcome when it
  // ends (status text for the table report, a message box for any failure)
  // and waits for it before closing.
  void StartReport(std::unique_ptr<ReportThread> worker);
  // Report workers started and not yet reported on.
  int CountRunningReports() const { return static_cast<int>(_reports.size()); }
  // Waits under the busy cursor until every report worker has ended, then
  // reports their outcomes.
  void WaitForReports();

 private:
  void OnRank1(wxCommandEvent& event);
  void OnRank2(wxCommandEvent& event);
  void OnRank3(wxCommandEvent& event);
  void OnSaveReport(wxCommandEvent& event);
  void OnDisplayTexts(wxCommandEvent& event);
  void OnCreateReport(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnQuit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnResize(wxSizeEvent& event);
  void OnReportTimer(wxTimerEvent& event);

  // Joins and deletes the workers, then tells the user how they ended.
  void FinishReports(std::vector<std::unique_ptr<ReportThread>> finished);
  void ReportOutcome(const ReportThread& worker);
  // Closes the help window, waits for the workers and destroys the window.
  void ShutDown();

  // Member order matters: the workers are joined (in the destructor's body)
  // before the list they may read is destroyed.
  vorbel::DocumentList _documentList;  // the run's result, owned
  DocumentListCtrl* _listCtrl;         // the pair table; owned by the window tree; null while constructing
  std::vector<std::unique_ptr<ReportThread>> _reports;  // workers started and not yet reported on
  wxTimer _reportTimer;                // polls the workers while any is running
  bool _shuttingDown;                  // ShutDown has begun

  wxDECLARE_EVENT_TABLE();
};

#endif  // VORBEL_GUI_COMPARISONTABLEVIEW_H_
