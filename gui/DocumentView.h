// One pane of the analysis window: the full text of one document of the pair,
// every trigram it shares with the other document in bold, each passage in its
// own colour (bold blue where no passages are given), and a search that marks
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

#include "gui/DecodedText.h"
#include "engine/DocumentList.h"
#include "reports/PartHeadings.h"

namespace vorbel {
struct Passages;
}

class DocumentView : public wxPanel {
 public:
  // Builds the pane with an empty text control; nothing is read yet.
  // REQUIRES: document and otherDocument are indices of list, which is
  // compared and outlives the pane.
  DocumentView(wxWindow* parent, const vorbel::DocumentList& list, int document, int otherDocument);

  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  // The colour of passage k (from 0) in both panes and in the passage list
  // (vorbel::PassageColour, as the report prints it).
  static wxColour PassageColour(int k);

  // Shows the document's file and highlights the shared trigrams in bold
  // blue: ReadDocument, then HighlightCommonTuples. A file that cannot be read
  // is reported in a message box and leaves the pane empty and unsearchable.
  void LoadDocument();
  // Shows the document's file and re-reads it as the run read it, finding
  // the shared trigrams; nothing is styled yet. Returns false, after the
  // message box, when the file cannot be read.
  bool ReadDocument();
  // The shared trigrams ReadDocument found, in reading order.
  const std::vector<vorbel::SharedTrigram>& GetSharedTrigrams() const { return _shared; }
  // Styles every shared trigram found by ReadDocument, recording where each
  // one occurs, and makes the pane loaded. Without passages all of them are
  // bold blue; with passages (found from this pane's shared trigrams as the
  // first document when upper, else as the second) each in its passage's
  // colour, and the passages' places here are kept for ShowPassage.
  // REQUIRES: ReadDocument returned true.
  void HighlightCommonTuples(const vorbel::Passages* passages = nullptr, bool upper = true);
  // Selects passage k's place in this pane and scrolls to it.
  // REQUIRES: 0 <= k < number of passages given.
  void ShowPassage(int k);
  // The passage shown at character position, or -1.
  int PassageAt(long position) const;
  // The line (from 1) where passage k starts here.
  int GetPassageLine(int k) const { return _passageLines[static_cast<size_t>(k)]; }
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
  // Selects the next occurrence, after the last one the first again.
  void OnFind(wxCommandEvent& event);

  bool IsLoaded() const { return _loaded; }
  wxTextCtrl* GetTextCtrl() const { return _textCtrl; }
  wxButton* GetFindButton() const { return _findButton; }
  // Occurrences of the trigram searched last, as character positions.
  const std::vector<int>& GetFoundStarts() const { return _foundStarts; }
  const std::vector<int>& GetFoundEnds() const { return _foundEnds; }

 private:
  void SelectOccurrence(size_t k);
  void SelectRange(int start, int end);
  void OnTextMouseDown(wxMouseEvent& event);
  void OnTextMouseUp(wxMouseEvent& event);
  // Styles the characters [start, end) with attr, except those of comments
  // the reading skipped, which were never compared.
  void StyleCompared(int start, int end, const wxTextAttr& attr);

  int _document;                     // index of the document shown
  int _otherDocument;                // index of the other document of the pair
  const vorbel::DocumentList& _list; // the run's documents; read only, shared with report workers
  wxString _pathname;                // the file that is shown (the one the run read)
  wxTextCtrl* _textCtrl;             // the text; child window
  wxButton* _findButton;             // steps through the occurrences; child window
  bool _loaded;                      // the text is shown and highlighted
  std::string _bytes;                // the file's bytes, kept only while loading
  bool _offPrimarySelection;         // the text's buffer no longer claims the X PRIMARY selection
  DecodedText _decoded;              // the shown text and its position map, kept only while loading
  // For each shared trigram, the start and end positions of its occurrences
  // in text order; entry k of both belongs to the same occurrence.
  std::unordered_map<std::string, std::vector<int>> _tupleStarts;
  std::unordered_map<std::string, std::vector<int>> _tupleEnds;
  // What the reading skipped besides blanks (comments), as character
  // positions [begin, end) in text order.
  std::vector<std::pair<int, int>> _unread;
  bool _searching;                   // a trigram has been searched
  std::vector<int> _foundStarts;     // occurrences of the trigram searched last
  std::vector<int> _foundEnds;
  size_t _nextFound;                 // occurrence Find selects next
  std::vector<vorbel::SharedTrigram> _shared;  // found by ReadDocument, in reading order
  // Passage k's place here, as characters [first, second).
  std::vector<std::pair<int, int>> _passagePlaces;
  std::vector<int> _passageLines;    // the line (from 1) where each passage starts here
  // The coloured stretches in text order: [start, end) shown in passage's
  // colour; where two overlap, the later one is the one seen.
  struct Stretch {
    int start, end, passage;
  };
  std::vector<Stretch> _stretches;
  std::function<void(int)> _onPassageClicked;  // asks the window to show a passage
  long _pressedAt;                   // where the mouse button went down in the text, or -1
  vorbel::PartHeadings _headings;    // a submission's file names, shown between its files' texts
};

#endif  // VORBEL_GUI_DOCUMENTVIEW_H_
