// The margin beside a document pane's text: the line numbers of code, and for
// every passage a bar in its colour along the lines it covers with its number
// where it starts. The text itself is never touched: the pane holds exactly
// the document's text, and everything here is drawn beside it, following the
// text as it scrolls.
#ifndef VORBEL_GUI_PANEMARGIN_H_
#define VORBEL_GUI_PANEMARGIN_H_

#include <wx/wx.h>

#include <vector>

class PaneMargin : public wxWindow {
 public:
  // Where a passage lies in the text, as characters [start, end).
  struct Place {
    long start;
    long end;
    wxColour colour;
  };
  // One label the margin draws: a line's number, or the numbers (from 1) of
  // the passages starting on that line, at y in the margin's coordinates.
  struct Label {
    wxString text;
    int y;
    bool passage;  // a passage's number, in its colour
  };

  // An empty margin, child of parent, beside text (a sibling laid out to its
  // left at the same height); lineNumbers: the text is code, numbered by line.
  PaneMargin(wxWindow* parent, wxTextCtrl* text, bool lineNumbers);

  PaneMargin(const PaneMargin&) = delete;
  PaneMargin& operator=(const PaneMargin&) = delete;

  // The passages, in their list order (passage k is places[k]). Sets the
  // margin's smallest width for the text's lines and passages; the pane
  // lays it out anew.
  void SetPlaces(std::vector<Place> places);
  // The passage shown now (its bar is wider), or -1.
  void SetShown(int passage);
  int GetShown() const { return _shown; }

  // What the margin shows for the part of the text in view, top to bottom:
  // line numbers first, then passage numbers.
  std::vector<Label> LabelsInView() const;

 private:
  // The text's characters in view, [first, last].
  void InView(long* first, long* last) const;
  // The widths of the columns of line and of passage numbers.
  int LineNumbersWidth() const;
  int PassageNumbersWidth() const;
  // The height in the margin of character position's line.
  int YOf(long position) const;
  void OnPaint(wxPaintEvent& event);
  void OnIdle(wxIdleEvent& event);

  wxTextCtrl* _text;            // the pane's text; a sibling
  bool _lineNumbers;            // code: number the lines
  std::vector<Place> _places;   // passage k's place and colour
  int _shown;                   // the passage shown, or -1
  int _drawnTop;                // where the text's first character was when last drawn
};

#endif  // VORBEL_GUI_PANEMARGIN_H_
