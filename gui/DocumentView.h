// One pane of the analysis window: the full text of one document of the pair,
// every trigram it shares with the other document in bold, each passage in its
// own colour (bold blue where the pair has no passages), and a search that marks
// one shared trigram's occurrences in yellow and steps through them with the
// Find button. A click on a passage asks the window to show that passage.
#ifndef VORBEL_GUI_DOCUMENTVIEW_H_
#define VORBEL_GUI_DOCUMENTVIEW_H_

#include <wx/wx.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/DocumentList.h"
#include "reports/PairView.h"

class PaneMargin;

class DocumentView : public wxPanel {
 public:
  // Builds the pane with an empty text control; nothing is shown yet.
  // REQUIRES: document is an index of list, which is compared and outlives
  // the pane.
  DocumentView(wxWindow* parent, const vorbel::DocumentList& list, int document);

  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  // The colour of passage k (from 0) in both panes and in the passage list
  // (vorbel::PassageColour, as the report prints it).
  static wxColour PassageColour(int k);

  // Shows this pane's document of the pair's view: its text, with a
  // submission's headings, each shared stretch bold in its passage's colour
  // (bold blue where the view has no passages) and template text grey; keeps
  // where each shared trigram occurs for the search and where each passage
  // lies for ShowPassage. A file that could not be read is reported in a
  // message box and leaves the pane empty and unsearchable; returns whether
  // the document is shown. Does nothing once the pane is loaded.
  // REQUIRES: document is this pane's document.
  bool LoadDocument(const vorbel::PairViewDocument& document);
  // Shows passage k here: underlined in its colour (the one shown before
  // no longer), marked in the margin, the caret at its start, scrolled to.
  // REQUIRES: 0 <= k < number of passages of the view loaded.
  void ShowPassage(int k);
  // The passage shown, or -1.
  int GetShownPassage() const { return _shownPassage; }
  // The passage shown at character position, or -1.
  int PassageAt(long position) const;
  // Passage k's characters [first, second) here.
  const std::pair<int, int>& GetPassagePlace(int k) const { return _passagePlaces[static_cast<size_t>(k)]; }
  // Called with a passage's number when the user clicks on it.
  void SetOnPassageClicked(std::function<void(int)> onClicked) { _onPassageClicked = std::move(onClicked); }
  // Records one occurrence (character positions) of the trigram key.
  void AddTupleStart(const std::string& key, int start, int end);
  // Undoes the previous search's marking, marks every occurrence of key and
  // selects the first. Does nothing until the document is loaded.
  void StartTupleSearch(const std::string& key);
  // Selects the first occurrence of the searched trigram and restarts the
  // Find cycle; Find is enabled only when there is more than one occurrence.
  void StartFind();
  // Selects the next place of text (any case) after the caret or the
  // selection, round to the start, and scrolls to it; false when the text
  // is not here.
  bool FindText(const wxString& text);
  // Selects the next occurrence, after the last one the first again.
  void OnFind(wxCommandEvent& event);

  bool IsLoaded() const { return _loaded; }
  wxTextCtrl* GetTextCtrl() const { return _textCtrl; }
  wxButton* GetFindButton() const { return _findButton; }
  PaneMargin* GetMargin() const { return _margin; }
  // Occurrences of the trigram searched last, as character positions.
  const std::vector<int>& GetFoundStarts() const { return _foundStarts; }
  const std::vector<int>& GetFoundEnds() const { return _foundEnds; }

 private:
  void SelectOccurrence(size_t k);
  // Passage k's shared text in its colour, underlined when shown.
  void StylePassage(int k, bool shown);
  void SelectRange(int start, int end);
  void OnTextMouseDown(wxMouseEvent& event);
  void OnTextMouseUp(wxMouseEvent& event);
  // Styles the characters [start, end) with attr, except those of comments
  // the reading skipped, which were never compared.
  void StyleCompared(int start, int end, const wxTextAttr& attr);

  int _document;                     // index of the document shown
  const vorbel::DocumentList& _list; // the run's documents; read only, shared with report workers
  wxString _pathname;                // the file that is shown (the one the run read)
  wxTextCtrl* _textCtrl;             // the text; child window
  wxButton* _findButton;             // steps through the occurrences; child window
  PaneMargin* _margin;               // line and passage numbers beside the text; child window
  bool _loaded;                      // the text is shown and highlighted
  bool _offPrimarySelection;         // the text's buffer no longer claims the X PRIMARY selection
  // For each shared trigram, the start and end positions of its occurrences
  // in text order; entry k of both belongs to the same occurrence.
  std::unordered_map<std::string, std::vector<int>> _tupleStarts;
  std::unordered_map<std::string, std::vector<int>> _tupleEnds;
  // What was never compared, as character positions [begin, end) in text
  // order: what the reading skipped besides blanks (comments), and a
  // submission's headings.
  std::vector<std::pair<int, int>> _unread;
  bool _searching;                   // a trigram has been searched
  std::vector<int> _foundStarts;     // occurrences of the trigram searched last
  std::vector<int> _foundEnds;
  size_t _nextFound;                 // occurrence Find selects next
  // Passage k's place here, as characters [first, second).
  std::vector<std::pair<int, int>> _passagePlaces;
  // The stretches of the passages in text order, comments inside them
  // included: [start, end) belongs to passage; where two overlap (a
  // character split between them), the later one is the one seen.
  struct Stretch {
    int start, end, passage;
    bool shared;  // shared text, styled in the passage's colour (not a comment)
  };
  std::vector<Stretch> _stretches;
  int _shownPassage;                 // the passage shown, or -1
  wxString _foldedText;              // the text in small letters, made by the first FindText
  std::function<void(int)> _onPassageClicked;  // asks the window to show a passage
  long _pressedAt;                   // where the mouse button went down in the text, or -1
};

#endif  // VORBEL_GUI_DOCUMENTVIEW_H_
