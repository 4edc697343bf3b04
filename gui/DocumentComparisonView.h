// The analysis window: one pair side by side (or one above the other) with
// every shared trigram highlighted, each passage in its own colour in both
// panes and numbered in their margins, the lists of passages and of shared
// trigrams beside them, the number of shared trigrams, the pair's similarity
// and the teacher's mark on it.
#ifndef VORBEL_GUI_DOCUMENTCOMPARISONVIEW_H_
#define VORBEL_GUI_DOCUMENTCOMPARISONVIEW_H_

#include <wx/srchctrl.h>
#include <wx/splitter.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "reports/Passages.h"

class DocumentView;
class PassageList;
class TrigramList;

namespace vorbel {
class DocumentList;
}

class DocumentComparisonView : public wxFrame {
 public:
  // A new window's share of the screen's work area, each way, when no size
  // was kept from the last one.
  static constexpr double kScreenShare = 0.9;

  // What the window asks of the window that opened it.
  struct Requests {
    std::function<void(wxWindow* asking)> showHelp;            // the help on this window
    std::function<void(int first, int second)> saveReport;     // ask for a file and write the pair's report
    // Offer the marks a pair can be given, as a menu over window; the
    // opener calls ShowMark on its analysis windows when a mark changes.
    std::function<void(wxWindow* window, int first, int second)> markMenu;
    std::function<wxString(int first, int second)> describeMark;  // the pair's mark as the table shows it, or ""
  };

  // Builds the whole window, a child of parent, with both panes still empty;
  // the caller shows it and then calls LoadDocuments. The counts and the
  // trigram list are filled at once. Sized and laid out as the last window
  // was left (on the first start: most of the screen, side by side), placed
  // as window number cascade (from 0) of a cascade from parent.
  // REQUIRES: both indices are documents of list, and differ; list is
  // compared and outlives the window.
  DocumentComparisonView(wxWindow* parent, const vorbel::DocumentList& list, int firstDocument, int secondDocument,
                         const wxString& title, int cascade, Requests requests);
  // Brings the window that opened it to the front again.
  ~DocumentComparisonView() override;

  DocumentComparisonView(const DocumentComparisonView&) = delete;
  DocumentComparisonView& operator=(const DocumentComparisonView&) = delete;

  // Works out the pair's view (vorbel::MakePairView) and shows it: both
  // document panes with their passages coloured, and the passage list.
  void LoadDocuments();
  // Shows passage k in both panes (selected, scrolled to) and selects its row.
  // REQUIRES: 0 <= k < number of passages.
  void ShowPassage(int k);
  // Shows the passage after (step 1) or before (step -1) the one picked, in
  // list order and round; the first (last) when none is picked.
  void StepPassage(int step);
  // The passages found by LoadDocuments; the upper pane's document is their
  // first document. Empty when a file could not be read.
  const vorbel::Passages& GetPassages() const { return _passages; }
  PassageList* GetPassageList() const { return _passageList; }

  // The documents side by side (true) or one above the other.
  void SetSideBySide(bool sideBySide);
  bool IsSideBySide() const;
  // Looks for text (any case) after the caret in both panes, round to the
  // start, and selects where it is found; false when in neither.
  bool FindInTexts(const wxString& text);
  // Shows the pair's mark (as DescribeMark words it), or that it has none.
  void ShowMark(const wxString& mark);
  int GetFirstDocument() const { return _firstDocument; }
  int GetSecondDocument() const { return _secondDocument; }

  // Shared trigram number i as it is shown.
  wxString GetTuple(long i) const;
  // Shared trigram number i as the engine forms it (the search key).
  const std::string& GetTrigram(long i) const { return _matchingTrigrams[static_cast<size_t>(i)]; }
  int CountTuples() const { return static_cast<int>(_matchingTrigrams.size()); }

  DocumentView* GetDocumentView1() const { return _documentView1; }
  DocumentView* GetDocumentView2() const { return _documentView2; }
  TrigramList* GetTrigramList() const { return _trigramList; }

  // The window's buttons, bound to their handlers when it is made. Tests drive the
  // window through them as the user would.
  struct Controls {
    wxButton* previousPassage;  // "Previous" passage (also Shift+F8)
    wxButton* nextPassage;      // "Next" passage (also F8)
    wxCheckBox* sideBySide;     // "Side by side", or one above the other
    wxSearchCtrl* find;         // text to find in both panes (Ctrl+F)
    wxStaticText* mark;         // the pair's mark
    wxButton* markPair;         // "Mark ..."
    wxButton* help;             // "Help"
    wxButton* saveAnalysis;     // "Save Analysis ..." (also Ctrl+S)
    wxButton* close;            // "Close" (also Esc, Ctrl+W)
  };
  const Controls& GetControlsForTesting() const { return _controls; }

  void OnHelp(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnCreateReport(wxCommandEvent& event);
  void OnPreviousPassage(wxCommandEvent& event);
  void OnNextPassage(wxCommandEvent& event);

 private:
  void OnKey(wxKeyEvent& key);
  // Keeps the side list at most a quarter of the window's width.
  void OnSize(wxSizeEvent& event);
  // Keeps the window's layout for the next one.
  void SaveLayout();

  const vorbel::DocumentList& _list;  // the run's documents; read only, shared with report workers
  DocumentView* _documentView1;     // upper pane, the first document; child window
  DocumentView* _documentView2;     // lower pane, the second document; child window
  int _firstDocument;               // index of the first document in the table's list
  int _secondDocument;              // index of the second document
  Requests _requests;               // what it asks of the window that opened it
  TrigramList* _trigramList;        // the shared trigrams; child window
  // The pair's shared trigrams in the engine's order; filled once.
  std::vector<std::string> _matchingTrigrams;
  PassageList* _passageList;        // the passages, longest first; child window
  vorbel::Passages _passages;       // from the pair's view, made once by LoadDocuments
  Controls _controls{};             // owned by the window tree
  wxSplitterWindow* _splitter;      // the documents | the side list; child window
  wxSplitterWindow* _documentSplitter;  // the two documents; child window
};

#endif  // VORBEL_GUI_DOCUMENTCOMPARISONVIEW_H_
