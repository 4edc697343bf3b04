#include "gui/TrigramList.h"

#include <algorithm>
#include <numeric>

#include <utility>

#include "gui/DecodedText.h"

TrigramList::TrigramList(wxWindow* parent, const std::vector<std::string>* trigrams,
                         std::function<void(const std::string&)> onPick)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL),
      _trigrams(trigrams),
      _onPick(std::move(onPick)) {
  Bind(wxEVT_LIST_ITEM_SELECTED, &TrigramList::OnListItemActivated, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &TrigramList::OnListItemActivated, this);
  // A trigram longer than the column is cut short in its row; the row's
  // tooltip shows it whole. The rows are drawn by a child window, which
  // gets the mouse.
  for (wxWindow* child : GetChildren()) {
    child->Bind(wxEVT_MOTION, [this, child](wxMouseEvent& event) {
      event.Skip();
      int flags = 0;
      const long row = HitTest(event.GetPosition(), flags);
      if (row == _tipRow) return;
      _tipRow = row;
      if (row < 0) {
        child->UnsetToolTip();
      } else {
        child->SetToolTip(OnGetItemText(row, 0));
      }
    });
  }
}

void TrigramList::SortTrigrams(int count) {
  _rows.resize(static_cast<size_t>(count));
  std::iota(_rows.begin(), _rows.end(), 0);
  // The engine's own byte strings, not display strings: their order is the
  // byte order whatever the encoding.
  std::vector<std::string> names;
  names.reserve(_rows.size());
  for (int i = 0; i < count; ++i) names.push_back((*_trigrams)[static_cast<size_t>(i)]);
  std::sort(_rows.begin(), _rows.end(), trigramcmp{&names});
}

wxString TrigramList::OnGetItemText(long item, long) const {
  return DecodedText::ToDisplayString((*_trigrams)[static_cast<size_t>(_rows[static_cast<size_t>(item)])]);
}

void TrigramList::OnListItemActivated(wxListEvent& event) {
  const long row = event.GetIndex();
  if (row < 0 || static_cast<size_t>(row) >= _rows.size()) return;
  // The key is the engine's text itself; a round trip through the display
  // string would lose bytes that are not UTF-8.
  _onPick((*_trigrams)[static_cast<size_t>(_rows[static_cast<size_t>(row)])]);
}
