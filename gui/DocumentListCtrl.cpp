#include "gui/DocumentListCtrl.h"

#include "reports/PairReportData.h"

#include <algorithm>
#include <utility>

DocumentListCtrl::DocumentListCtrl(wxWindow* parent, const vorbel::PairTable& table)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxSIMPLE_BORDER),
      _table(table) {
  const char* headers[kColumns] = {"Document 1", "Document 2", "Similarity", "Share 1", "Share 2", "Mark"};
  for (int column = 0; column < kColumns; ++column) {
    InsertColumn(column, headers[column], wxLIST_FORMAT_LEFT);
    SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
  }

  SetItemCount(static_cast<long>(_table.NumberOfRows()));
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    _selectedHint = event.GetIndex();
    event.Skip();
  });
  // The rows are drawn by a child window, which gets the mouse; the
  // column headers' window is left alone.
  wxClassInfo* rows = wxClassInfo::FindClass("wxListMainWindow");
  for (wxWindow* child : GetChildren()) {
    if (rows == nullptr || child->IsKindOf(rows)) child->Bind(wxEVT_MOTION, &DocumentListCtrl::OnMotion, this);
  }
}

wxString DocumentListCtrl::GetRowPaths(long item) const {
  if (item < 0 || item >= GetNumberItems()) return wxString();
  const vorbel::PairRow& row = _table.GetRow(TableRowOf(item));
  const vorbel::DocumentList& list = _table.GetDocumentList();
  std::string text = list.GetDocument(row.document1)->GetOriginalPathname() + "\n" +
                     list.GetDocument(row.document2)->GetOriginalPathname();
  for (int d : {row.document1, row.document2}) {
    if (static_cast<size_t>(d) < _hidden.size() && !_hidden[static_cast<size_t>(d)].empty()) {
      text += "\n" + _table.GetName(d) + " hides words: " + _hidden[static_cast<size_t>(d)];
    }
  }
  return wxString::FromUTF8(text);
}

void DocumentListCtrl::MarkHiddenWords(std::vector<std::string> hidden) {
  _hidden = std::move(hidden);
  if (GetItemCount() > 0) RefreshItems(GetTopItem(), std::min<long>(GetTopItem() + GetCountPerPage(), GetItemCount() - 1));
}

wxString DocumentListCtrl::DocumentText(int d) const {
  const bool hides = static_cast<size_t>(d) < _hidden.size() && !_hidden[static_cast<size_t>(d)].empty();
  return wxString::FromUTF8(_table.GetLabel(d) + (hides ? kHiddenWordsMark : ""));
}

void DocumentListCtrl::ShowRanking() {
  // The toolkit's arrow on the header of what the rows go by; ranked by the
  // larger of the two shares, no one column is it, and the status line says.
  switch (_table.GetSortOrder()) {
    case vorbel::PairTable::kByFirst:
      ShowSortIndicator(kDocument1, true);
      break;
    case vorbel::PairTable::kBySecond:
      ShowSortIndicator(kDocument2, true);
      break;
    case vorbel::PairTable::kBySimilarity:
      if (_table.GetMeasure() == vorbel::Measure::kSimilarity) {
        ShowSortIndicator(kSimilarity, false);
      } else {
        RemoveSortIndicator();
      }
      break;
    case vorbel::PairTable::kUnsorted:
      RemoveSortIndicator();
      break;
  }
}

void DocumentListCtrl::HideRowTip() {
  _tipRow = -1;
  for (wxWindow* child : GetChildren()) child->UnsetToolTip();
}

void DocumentListCtrl::OnMotion(wxMouseEvent& event) {
  event.Skip();
  int flags = 0;
  const long row = HitTest(event.GetPosition(), flags);
  if (row == _tipRow) return;
  _tipRow = row;
  auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
  if (window == nullptr) return;
  if (row < 0) {
    window->UnsetToolTip();
  } else {
    window->SetToolTip(GetRowPaths(row));
  }
}

long DocumentListCtrl::GetSelectedRow() const {
  if (_selectedHint >= 0 && _selectedHint < GetItemCount() &&
      GetItemState(_selectedHint, wxLIST_STATE_SELECTED) != 0) {
    return _selectedHint;
  }
  // Without a selection there is no row to look for: walking every row of a
  // large table to find none took most of a second.
  if (GetSelectedItemCount() == 0) {
    _selectedHint = -1;
    return -1;
  }
  _selectedHint = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return _selectedHint;
}

long DocumentListCtrl::GetSelectedPair() const {
  const long row = GetSelectedRow();
  return row < 0 ? -1 : GetPairOnRow(row);
}

void DocumentListCtrl::SetHiddenRows(std::vector<size_t> rows) { _hiddenRows = std::move(rows); }

size_t DocumentListCtrl::TableRowOf(long row) const {
  // Each hidden row at or before the row found so far pushes it one on.
  size_t tableRow = static_cast<size_t>(row);
  for (size_t hidden : _hiddenRows) {
    if (hidden > tableRow) break;
    ++tableRow;
  }
  return tableRow;
}

long DocumentListCtrl::ShownRowOf(size_t tableRow) const {
  const auto at = std::lower_bound(_hiddenRows.begin(), _hiddenRows.end(), tableRow);
  if (at != _hiddenRows.end() && *at == tableRow) return -1;
  return static_cast<long>(tableRow - static_cast<size_t>(at - _hiddenRows.begin()));
}

void DocumentListCtrl::ShowRows(long pair) {
  const long selected = GetSelectedRow();
  const long rows = GetNumberItems();
  if (GetItemCount() != rows) SetItemCount(rows);
  if (rows > 0) RefreshItems(0, rows - 1);
  const long row = pair >= 0 ? ShownRowOf(_table.FindRowOfPair(static_cast<size_t>(pair))) : -1;
  if (row >= 0) {
    if (row != selected) {
      if (selected >= 0 && selected < rows) SetItemState(selected, 0, wxLIST_STATE_SELECTED);
      SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    _selectedHint = row;
    EnsureVisible(row);
  } else if (selected >= 0 && selected < rows) {
    SetItemState(selected, 0, wxLIST_STATE_SELECTED);
  }
  ShowRanking();
  Refresh(true);
}

wxString DocumentListCtrl::OnGetItemText(long item, long column) const {
  if (_table.GetDocumentList().Size() == 0) return "No items in document list";
  // The toolkit may ask for a row it still believes exists while the list is
  // being refilled; such a cell is left empty.
  if (item < 0 || item >= GetNumberItems()) return wxString();
  const vorbel::PairRow& row = _table.GetRow(TableRowOf(item));
  const vorbel::DocumentList& list = _table.GetDocumentList();
  // Figures in the same text as the reports print (a pair without trigrams
  // reads as sharing nothing). The row holds the score it ranks by; the
  // others are found from the pair's counts.
  switch (column) {
    case kDocument1:
      return DocumentText(row.document1);
    case kDocument2:
      return DocumentText(row.document2);
    case kSimilarity:
      return wxString::FromUTF8(vorbel::FormatSimilarity(_table.GetMeasure() == vorbel::Measure::kSimilarity
                                                             ? row.similarity
                                                             : list.ComputeResemblance(row.document1, row.document2)));
    case kShare1:
      return wxString::FromUTF8(vorbel::FormatSimilarity(list.ComputeShares(row.document1, row.document2).share1));
    case kShare2:
      return wxString::FromUTF8(vorbel::FormatSimilarity(list.ComputeShares(row.document1, row.document2).share2));
    case kMark:
      return _markText ? wxString::FromUTF8(_markText(row.document1, row.document2)) : wxString();
    default:
      return wxString();
  }
}

void DocumentListCtrl::SelectFirstItem() {
  if (GetNumberItems() == 0) return;
  const long top = GetTopItem();
  SetItemState(top, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EnsureVisible(top);
}
