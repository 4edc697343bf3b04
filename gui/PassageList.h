// The list of a pair's passages, longest first: each row its number, its
// length in words and the line where it starts in the upper and in the lower
// document ("Upper", "Lower"), in the passage's colour. Virtual: the passages stay in the
// analysis window. Picking a row shows that passage in both panes.
#ifndef VORBEL_GUI_PASSAGELIST_H_
#define VORBEL_GUI_PASSAGELIST_H_

#include <wx/listctrl.h>

#include <functional>
#include <vector>

class PassageList : public wxListCtrl {
 public:
  // What a row shows of one passage.
  struct Row {
    int words;       // length in words
    int upperLine;   // line (from 1) of its start in the upper pane
    int lowerLine;   // line (from 1) of its start in the lower pane
    wxColour colour; // its colour in both panes
  };

  // An empty report list with its four columns, child of parent; picking
  // row k calls onPick(k).
  PassageList(wxWindow* parent, std::function<void(int)> onPick);

  PassageList(const PassageList&) = delete;
  PassageList& operator=(const PassageList&) = delete;

  // Shows rows, one per passage in list order.
  void SetRows(std::vector<Row> rows);
  // Selects, focuses and scrolls to row k, which shows the passage.
  // REQUIRES: 0 <= k < GetItemCount().
  void Pick(long k);
  // The selected row, or -1.
  long GetPicked() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

 private:
  void OnSelected(wxListEvent& event);

  std::vector<Row> _rows;           // one per passage
  std::function<void(int)> _onPick; // shows a passage in both panes
  mutable wxItemAttr _attr;         // the colour of the row asked for last
};

#endif  // VORBEL_GUI_PASSAGELIST_H_
