/*
 * Answers the toolkit's requests for cell text and colour from _rows, and reports picks through
 * one callback. Clicking or activating a row reaches _onPick through OnSelected, and so does Pick,
 * unless the row is already selected. The cell methods index _rows unchecked, so the item count
 * must match its size.
 */
#include "gui/PassageList.h"

#include <algorithm>
#include <utility>

PassageList::PassageList(wxWindow* parent, std::function<void(int)> onPick)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
      _onPick(std::move(onPick)) {
  // Narrow columns: the pane beside the texts is only as wide as the longest
  // trigram, and all four should fit in it.
  const wxString headings[] = {"#", "Words", "Upper", "Lower"};
  const int padding = GetTextExtent("0").GetWidth();
  for (int c = 0; c < 4; ++c) {
    InsertColumn(c, headings[c], wxLIST_FORMAT_RIGHT);
    // Room for the heading or three digits, whichever is wider, plus one digit of padding.
    SetColumnWidth(c, std::max(GetTextExtent(headings[c]).GetWidth(), GetTextExtent("000").GetWidth()) + padding);
  }
  Bind(wxEVT_LIST_ITEM_SELECTED, &PassageList::OnSelected, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &PassageList::OnSelected, this);
}

void PassageList::SetRows(std::vector<Row> rows) {
  _rows = std::move(rows);
  // Set after the rows are in place, so that each index below the new count has a row.
  SetItemCount(static_cast<long>(_rows.size()));
  Refresh();
}

void PassageList::Pick(long k) {
  const long previous = GetPicked();
  if (previous == k) {
    // Selecting it again sends no event, but the user asked to see it.
    _onPick(static_cast<int>(k));
  } else {
    SetItemState(k, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  EnsureVisible(k);
}

wxString PassageList::OnGetItemText(long item, long column) const {
  const Row& row = _rows[static_cast<size_t>(item)];
  switch (column) {
    case 0: return wxString::Format("%ld", item + 1);
    case 1: return wxString::Format("%d", row.words);
    case 2: return wxString::Format("%d", row.upperLine);
    default: return wxString::Format("%d", row.lowerLine);
  }
}

wxItemAttr* PassageList::OnGetItemAttr(long item) const {
  _attr.SetTextColour(_rows[static_cast<size_t>(item)].colour);
  // The same object serves all rows, so its colour holds only until the next call.
  return &_attr;
}

void PassageList::OnSelected(wxListEvent& event) {
  const long row = event.GetIndex();
  // An index of -1 or one beyond the current rows is dropped before it reaches the callback.
  if (row < 0 || static_cast<size_t>(row) >= _rows.size()) return;
  _onPick(static_cast<int>(row));
}
