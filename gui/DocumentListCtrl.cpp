#include "gui/DocumentListCtrl.h"

#include "reports/PairReportData.h"

DocumentListCtrl::DocumentListCtrl(wxWindow* parent, const vorbel::PairTable& table)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxSIMPLE_BORDER),
      _table(table) {
  const char* headers[] = {"Document 1", "Document 2", "Similarity"};
  for (int column = 0; column < 3; ++column) {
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
  if (item < 0 || static_cast<size_t>(item) >= _table.NumberOfRows()) return wxString();
  const vorbel::PairRow& row = _table.GetRow(static_cast<size_t>(item));
  const vorbel::DocumentList& list = _table.GetDocumentList();
  return wxString::FromUTF8(list.GetDocument(row.document1)->GetOriginalPathname() + "\n" +
                            list.GetDocument(row.document2)->GetOriginalPathname());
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
  _selectedHint = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return _selectedHint;
}

long DocumentListCtrl::GetSelectedPair() const {
  const long row = GetSelectedRow();
  return row < 0 ? -1 : GetPairOnRow(row);
}

void DocumentListCtrl::ShowRows(long pair) {
  const long selected = GetSelectedRow();
  if (static_cast<size_t>(GetItemCount()) != _table.NumberOfRows()) {
    SetItemCount(static_cast<long>(_table.NumberOfRows()));
  }
  if (_table.NumberOfRows() > 0) RefreshItems(0, static_cast<long>(_table.NumberOfRows()) - 1);
  if (pair >= 0) {
    const long row = static_cast<long>(_table.FindRowOfPair(static_cast<size_t>(pair)));
    if (row != selected) {
      if (selected >= 0) SetItemState(selected, 0, wxLIST_STATE_SELECTED);
      SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    _selectedHint = row;
    EnsureVisible(row);
  } else if (selected >= 0) {
    SetItemState(selected, 0, wxLIST_STATE_SELECTED);
  }
  Refresh(true);
}

wxString DocumentListCtrl::OnGetItemText(long item, long column) const {
  if (_table.GetDocumentList().Size() == 0) return "No items in document list";
  // The toolkit may ask for a row it still believes exists while the list is
  // being refilled; such a cell is left empty.
  if (item < 0 || static_cast<size_t>(item) >= _table.NumberOfRows()) return wxString();
  const vorbel::PairRow& row = _table.GetRow(static_cast<size_t>(item));
  switch (column) {
    case 0:
      return wxString::FromUTF8(_table.GetLabel(row.document1));
    case 1:
      return wxString::FromUTF8(_table.GetLabel(row.document2));
    default:
      // The same text as the reports print (a pair without trigrams reads as
      // sharing nothing).
      return wxString::FromUTF8(vorbel::FormatSimilarity(row.similarity));
  }
}

void DocumentListCtrl::SelectFirstItem() {
  if (_table.NumberOfRows() == 0) return;
  const long top = GetTopItem();
  SetItemState(top, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EnsureVisible(top);
}
