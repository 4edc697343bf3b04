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
