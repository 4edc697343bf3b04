// One pane of the analysis window: the full text of one document of the pair,
// every trigram it shares with the other document in bold blue, and a search
// that marks one shared trigram's occurrences in yellow and steps through
// them with the Find button.
#ifndef VORBEL_GUI_DOCUMENTVIEW_H_
#define VORBEL_GUI_DOCUMENTVIEW_H_

#include <wx/wx.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "DecodedText.h"
#include "PartHeadings.h"

namespace vorbel {
class DocumentList;
}

class DocumentView : public wxPanel {
 public:
  // Builds the pane with an empty text control; nothing is read yet.
  // REQUIRES: document and otherDocument are indices of list, which is
  // compared and outlives the pane.
  DocumentView(wxWindow* parent, const vorbel::DocumentList& list, int document, int otherDocument);

  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  // Shows the document's file and highlights the shared trigrams. A file
  // that cannot be read is reported in a message box and leaves the pane
  // empty and unsearchable.
  void LoadDocument();
  // Re-reads the loaded bytes as the run read them and styles every shared
  // trigram, recording where each one occurs. Called by LoadDocument.
  void HighlightCommonTuples();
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
  vorbel::PartHeadings _headings;    // a submission's file names, shown between its files' texts

  wxDECLARE_EVENT_TABLE();
};

#endif  // VORBEL_GUI_DOCUMENTVIEW_H_
