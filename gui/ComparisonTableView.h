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

#include <wx/infobar.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/AppRequests.h"
#include "run/Distribution.h"
#include "engine/DocumentList.h"
#include "run/PairTable.h"
#include "run/ReportSelection.h"
#include "run/ReviewMarks.h"
#include "run/RunAnalysis.h"

class DocumentComparisonView;
class DocumentListCtrl;
class GroupsView;
class HistogramPanel;
class ReportThread;

class ComparisonTableView : public wxFrame {
 public:
  // Builds the window hidden, holding run (a completed run) and showing its
  // pairs most similar first, with the top row selected. The caller shows it.
  ComparisonTableView(vorbel::RunResult run, AppRequests requests);
  // Waits for report workers still writing before the result goes away.
  ~ComparisonTableView() override;

  ComparisonTableView(const ComparisonTableView&) = delete;
  ComparisonTableView& operator=(const ComparisonTableView&) = delete;

  // Asks for a file and writes the report of the pair.
  // REQUIRES: document1 != document2, both documents of this window's list.
  void SaveReportFor(int document1, int document2);
  // File name (last path component) of document i.
  wxString ExtractFileName(int i) const;

  const vorbel::DocumentList& GetDocumentList() const { return _run->documents; }
  const vorbel::RunResult& GetRunResult() const { return *_run; }
  const vorbel::PairTable& GetPairTable() const { return *_pairTable; }
  DocumentListCtrl* GetListCtrl() const { return _listCtrl; }
  HistogramPanel* GetHistogram() const { return _histogram; }
  // The groups view, once "Groups ..." has opened it; null before.
  GroupsView* GetGroupsView() const { return _groupsView; }

  // Rows by similarity, most similar first; status "Rearranged table by
  // similarity". Does nothing (no status text either) when already in that
  // order. Ranked by the larger share before, the histogram and the groups
  // go by similarity again, and that is the measure kept for the next run.
  void SortOnResemblance();
  // Rows by the larger of each pair's two shares, highest first, the
  // histogram and the groups by it too; status "Rearranged table by larger
  // share". Kept for the next run. Nothing when already in that order.
  void SortOnLargerShare();
  // Rows by the file name of the first or second document, then the status
  // text, even when the order was already in force.
  void SortOnDocument1();
  void SortOnDocument2();
  // Selects the first row, in the present order, whose pair is in bin (as
  // Distribution numbers bins) and scrolls it into view; an empty bin only
  // rings the bell and says so in the status line.
  void ShowFirstPairInBin(int bin);
  // Shows the groups view, making it the first time.
  void ShowGroups();
  // Opens the analysis window of the pair on row, and loads both texts.
  void ShowItem(long row);
  // Makes the analysis window of (first, second), shown, its texts not yet
  // loaded (LoadDocuments). REQUIRES: both are documents of the list, and differ.
  DocumentComparisonView* OpenAnalysis(int first, int second);

  // The teacher's marks, kept at once in the marks file (ReviewMarks) under
  // the documents' texts; a file that cannot be written is said in a
  // message box, and the mark still shows until the window closes.
  // Marks the pair (first, second) with verdict, its note kept.
  void MarkPair(int first, int second, vorbel::Verdict verdict);
  // Sets the note of the pair's mark; a pair not marked yet is marked
  // "reviewed".
  void SetPairNote(int first, int second, const std::string& note);
  // Takes the pair's mark away.
  void ClearPairMark(int first, int second);
  // The pair's mark, or null.
  const vorbel::ReviewMark* GetPairMark(int first, int second) const;

  // Asks which pairs, then for a file, then writes the pairs in the table's
  // order as CSV (the command line's columns with the mark and note last),
  // and says where it went.
  void ExportCsv();
  // Hides the rows of pairs marked not copying from the table, or shows
  // them again: selection, Show Analysis, sorting and a report of the pairs
  // shown follow. A selected pair that is hidden gives its selection to the
  // next pair shown.
  void HideNotCopying(bool hide);
  // The rows of the pair table (present order, ascending) the list hides.
  const std::vector<size_t>& GetHiddenRows() const;

  // The file last saved (table report, pair report or CSV), whose path the
  // notice over the table shows with "Open" and "Show in folder"; "" before.
  const std::string& GetSavedPath() const { return _savedPath; }
  // What those buttons do: start xdg-open on the file, or on its folder.
  void OpenSavedFile();
  void ShowSavedFolder();

  // Starts worker on its own thread. The window reports its outcome when it
  // ends (status text for the table report, a message box for any failure)
  // and waits for it before closing.
  void StartReport(std::unique_ptr<ReportThread> worker);
  // Report workers started and not yet reported on.
  int CountRunningReports() const { return static_cast<int>(_reports.size()); }
  // Waits under the busy cursor until every report worker has ended, then
  // reports their outcomes.
  void WaitForReports();
  // Goes back to a selection window with this run's list and settings, and
  // closes this window (with its analysis and groups windows). Reports
  // still being written are waited for, after the user agrees; declined,
  // nothing changes. The help window stays.
  void NewComparison();

  // The window's buttons, bound to their handlers when it is made. Tests drive the
  // window through them as the user would.
  struct Controls {
    wxButton* saveReport;      // "Save Report ..."
    wxButton* exportCsv;       // "Export CSV ..."
    wxCheckBox* hideNotCopying;  // "Hide pairs marked not copying"
    wxInfoBar* savedNotice;    // where the last file saved went, over the table
    int openSavedId;           // the notice's "Open" button
    int showSavedFolderId;     // the notice's "Show in folder" button
    wxButton* groups;          // "Groups ..."
    wxButton* rankDocument1;   // rearrange by "Document 1"
    wxButton* rankDocument2;   // rearrange by "Document 2"
    wxButton* rankSimilarity;  // rearrange by "Similarity"
    wxButton* rankLargerShare; // rearrange by "Larger share"
    wxButton* showAnalysis;    // "Show Analysis" of the selected pair
    wxButton* saveAnalysis;    // "Save Analysis ..." of the selected pair
    wxButton* newComparison;   // "New Comparison ...": back to the selection window
    wxButton* help;            // "Help"
    wxButton* exit;            // "Quit"
  };
  const Controls& GetControlsForTesting() const { return _controls; }

 private:
  void OnRank1(wxCommandEvent& event);
  void OnRank2(wxCommandEvent& event);
  void OnRank3(wxCommandEvent& event);
  void OnRankLargerShare(wxCommandEvent& event);
  void OnSaveReport(wxCommandEvent& event);
  void OnExportCsv(wxCommandEvent& event);
  void OnDisplayTexts(wxCommandEvent& event);
  void OnCreateReport(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnQuit(wxCommandEvent& event);
  void OnNewComparison(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnResize(wxSizeEvent& event);
  void OnReportTimer(wxTimerEvent& event);
  void OnListItemActivated(wxListEvent& event);
  void OnSortColumn(wxListEvent& event);
  void OnGroups(wxCommandEvent& event);
  // The menu of marks for the row clicked, or for the selected row.
  void OnRowMenu(wxListEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void ShowMarkMenu(long row);
  // The menu of marks for the pair (first, second), over window.
  void ShowMarkMenuFor(wxWindow* window, int first, int second);

  // Puts the pair table in order, keeping the selected pair selected.
  void Rearrange(vorbel::PairTable::SortOrder order);
  // Ranks by measure: the table's scores, the histogram and the groups.
  void ChangeMeasure(vorbel::Measure measure);
  // Selects row alone and scrolls it into view. REQUIRES: row is a row.
  void SelectRow(long row);
  // The row showing the pair of documents first < second, or -1 (also when
  // it is hidden).
  long FindRowOfDocuments(int first, int second) const;
  // The pair number of the documents first < second in the pair table, or -1.
  long FindPairOfDocuments(int first, int second) const;
  // The rows of pairs marked not copying, when they are hidden; else none.
  std::vector<size_t> RowsToHide() const;
  // Hides RowsToHide() in the list, keeping the selection as HideNotCopying says.
  void ApplyHiding();
  // Asks which pairs a report or export lists. False when cancelled.
  bool AskReportChoice(const wxString& title, vorbel::ReportChoice* choice);
  // Puts each row's mark into snapshot, when any pair is marked.
  void AddMarks(vorbel::TableSnapshot* snapshot) const;
  // Says where a file went: the status line keeps what it said, the notice
  // over the table gets the full path and its buttons.
  void ShowSaved(const std::string& path, const wxString& what);
  // Starts argv through _requests.startProgram; a failure is said in a
  // message box.
  void StartProgram(const std::vector<std::string>& argv);
  // The documents' keys for the marks, computed the first time they are
  // needed.
  void EnsureDocumentKeys();
  // Shows the marks of the pairs again, and keeps them in the file.
  void MarksChanged(const wxString& status);
  // Makes _markTexts and _notCopying again from the marks.
  void ReadMarks();
  // Joins and deletes the workers, then tells the user how they ended.
  void FinishReports(std::vector<std::unique_ptr<ReportThread>> finished);
  void ReportOutcome(const ReportThread& worker);
  // Closes the help window, waits for the workers and destroys the window.
  void ShutDown();

  // Member order matters: the workers are joined (in the destructor's body)
  // before the list they may read is destroyed.
  std::unique_ptr<vorbel::RunResult> _run;           // the run's result, owned; never moves while workers read it
  std::unique_ptr<vorbel::PairTable> _pairTable;     // the rows of the table, over _run's documents
  AppRequests _requests;                             // what the windows here may ask of the application
  vorbel::Distribution _distribution;                // how the run's similarities spread, counted once
  DocumentListCtrl* _listCtrl;         // the pair table; owned by the window tree; null while constructing
  HistogramPanel* _histogram;          // over the pair table; owned by the window tree
  GroupsView* _groupsView;             // made on first use; owned by the window tree, deleted with the analysis windows
  std::vector<std::unique_ptr<ReportThread>> _reports;  // workers started and not yet reported on
  wxTimer _reportTimer;                // polls the workers while any is running
  bool _shuttingDown;                  // ShutDown has begun
  Controls _controls{};                // owned by the window tree
  vorbel::ReviewMarks _marks;          // every mark in the marks file
  std::vector<std::string> _documentKeys;  // per document: DocumentKey; empty until needed
  std::map<std::pair<int, int>, std::string> _markTexts;  // per marked pair (first < second): the Mark column's text
  std::vector<std::pair<int, int>> _notCopying;  // the pairs (first < second) marked not copying
  vorbel::ReportChoice _reportChoice;  // the last choice of pairs, whose numbers the next dialog offers
  std::string _savedPath;              // the file last saved, or ""
};

#endif  // VORBEL_GUI_COMPARISONTABLEVIEW_H_
