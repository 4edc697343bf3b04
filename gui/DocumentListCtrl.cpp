#include "DocumentListCtrl.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "ComparisonTableView.h"
#include "DocumentComparisonView.h"
#include "DocumentList.h"
#include "PairReportData.h"
#include "SaveComparisonThread.h"
#include "VorbelApp.h"

wxBEGIN_EVENT_TABLE(DocumentListCtrl, wxListCtrl)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, DocumentListCtrl::OnListItemActivated)
  EVT_LIST_COL_CLICK(wxID_ANY, DocumentListCtrl::OnSortColumn)
wxEND_EVENT_TABLE()

bool DocumentListCtrl::resemblancecmp::operator()(int x, int y) const {
  const float a = (*similarities)[static_cast<size_t>(x)];
  const float b = (*similarities)[static_cast<size_t>(y)];
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a > b;
}

bool DocumentListCtrl::namecmp::operator()(int x, int y) const {
  const int a = (*documents)[static_cast<size_t>(x)];
  const int b = (*documents)[static_cast<size_t>(y)];
  return (*ranks)[static_cast<size_t>(a)] < (*ranks)[static_cast<size_t>(b)];
}

DocumentListCtrl::DocumentListCtrl(ComparisonTableView* tableView, wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxSIMPLE_BORDER),
      _tableView(tableView),
      _sortOrder(kUnsorted) {
  const char* headers[] = {"Document 1", "Document 2", "Similarity"};
  for (int column = 0; column < 3; ++column) {
    InsertColumn(column, headers[column], wxLIST_FORMAT_LEFT);
    SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
  }
}

const vorbel::DocumentList& DocumentListCtrl::List() const { return _tableView->GetDocumentList(); }

void DocumentListCtrl::UpdatedDocumentList() {
  const vorbel::DocumentList& list = List();
  const int n = list.Size();
  const size_t m = static_cast<size_t>(list.NumberOfPairs());

  // A selection from an earlier fill would point at a row of other pairs.
  const long selected = GetSelectedRow();
  if (selected >= 0) SetItemState(selected, 0, wxLIST_STATE_SELECTED);

  _document1.clear();
  _document2.clear();
  _similarity.clear();
  _document1.reserve(m);
  _document2.reserve(m);
  _similarity.reserve(m);
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      _document1.push_back(i);
      _document2.push_back(j);
      // Once per pair, so that a sort compares stored floats instead of
      // recomputing two resemblances per comparison.
      _similarity.push_back(list.ComputeResemblance(i, j));
    }
  }
  _rows.resize(m);
  std::iota(_rows.begin(), _rows.end(), 0);

  _names.clear();
  std::vector<std::string> bytes;
  for (int i = 0; i < n; ++i) {
    _names.push_back(ExtractFileName(i));
    bytes.emplace_back(_names.back().utf8_str());
  }
  // Name sorts then compare two ints; std::string compares bytes as unsigned
  // chars, which is the byte-wise, case-sensitive order (Zeta before alpha).
  std::vector<int> byName(static_cast<size_t>(n));
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](int a, int b) { return bytes[static_cast<size_t>(a)] < bytes[static_cast<size_t>(b)]; });
  _nameRanks.assign(static_cast<size_t>(n), 0);
  for (size_t k = 1; k < byName.size(); ++k) {
    const size_t doc = static_cast<size_t>(byName[k]);
    const size_t previous = static_cast<size_t>(byName[k - 1]);
    _nameRanks[doc] = _nameRanks[previous] + (bytes[previous] < bytes[doc] ? 1 : 0);
  }

  // The rows are in pair order now, which is none of the sort orders.
  _sortOrder = kUnsorted;
  SetItemCount(static_cast<long>(m));
  Refresh();
}

long DocumentListCtrl::GetSelectedRow() const {
  return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

template <typename Compare>
void DocumentListCtrl::Rearrange(Compare cmp) {
  const long selected = GetSelectedRow();
  const int pair = selected >= 0 ? _rows[static_cast<size_t>(selected)] : -1;

  std::sort(_rows.begin(), _rows.end(), cmp);
  if (!_rows.empty()) RefreshItems(0, static_cast<long>(_rows.size()) - 1);

  if (pair >= 0) {
    const long row = std::find(_rows.begin(), _rows.end(), pair) - _rows.begin();
    if (row != selected) {
      SetItemState(selected, 0, wxLIST_STATE_SELECTED);
      SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    EnsureVisible(row);
  }
  Refresh(true);
}

void DocumentListCtrl::SortOnResemblance() {
  if (_sortOrder == kBySimilarity) return;
  _sortOrder = kBySimilarity;
  Rearrange(resemblancecmp{&_similarity});
  _tableView->SetStatusText("Rearranged table by similarity", 0);
}

void DocumentListCtrl::SortOnDocument(int which) {
  if (which == _sortOrder) return;
  _sortOrder = which == 0 ? kByFirst : kBySecond;
  Rearrange(namecmp{&_nameRanks, which == 0 ? &_document1 : &_document2});
}

void DocumentListCtrl::SortOnDocument1() {
  SortOnDocument(0);
  _tableView->SetStatusText("Rearranged table by first document", 0);
}

void DocumentListCtrl::SortOnDocument2() {
  SortOnDocument(1);
  _tableView->SetStatusText("Rearranged table by second document", 0);
}

wxString DocumentListCtrl::OnGetItemText(long item, long column) const {
  if (List().Size() == 0) return "No items in document list";
  // The toolkit may ask for a row it still believes exists while the list is
  // being refilled; such a cell is left empty.
  if (item < 0 || static_cast<size_t>(item) >= _rows.size()) return wxString();
  const size_t pair = static_cast<size_t>(_rows[static_cast<size_t>(item)]);
  switch (column) {
    case 0:
      return _names[static_cast<size_t>(_document1[pair])];
    case 1:
      return _names[static_cast<size_t>(_document2[pair])];
    default:
      // The same text as the reports print (a pair without trigrams reads as
      // sharing nothing).
      return wxString::FromUTF8(vorbel::FormatSimilarity(_similarity[pair]));
  }
}

void DocumentListCtrl::SelectFirstItem() {
  if (_rows.empty()) return;
  const long top = GetTopItem();
  SetItemState(top, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EnsureVisible(top);
}

void DocumentListCtrl::ShowItem(long row) {
  wxBusyCursor busy;
  // Let the table draw the new selection before the analysis window takes
  // the time to read both documents.
  wxTheApp->Yield(true);
  if (_tableView->IsBeingDeleted()) return;
  if (row < 0 || static_cast<size_t>(row) >= _rows.size()) return;
  const size_t pair = static_cast<size_t>(_rows[static_cast<size_t>(row)]);
  const int a = _document1[pair];
  const int b = _document2[pair];
  const wxString title = wxString::Format("Vorbel: Analysis of copying between %s and %s",
                                          _tableView->ExtractFileName(a), _tableView->ExtractFileName(b));
  auto* view = new DocumentComparisonView(_tableView, title, a, b);
  view->Show();
  view->LoadDocuments();
}

void DocumentListCtrl::ShowSelectedItem() {
  const long row = GetSelectedRow();
  if (row >= 0) ShowItem(row);
}

wxString DocumentListCtrl::GetPathname(int i) const {
  return wxString::FromUTF8(List().GetDocument(i)->GetPathname());
}

wxString DocumentListCtrl::GetOriginalPathname(int i) const {
  return wxString::FromUTF8(List().GetDocument(i)->GetOriginalPathname());
}

wxString DocumentListCtrl::ExtractFileName(int i) const {
  return wxFileName(GetPathname(i), wxPATH_NATIVE).GetFullName();
}

void DocumentListCtrl::SaveSelectedItem() {
  const long row = GetSelectedRow();
  if (row < 0) return;
  const size_t pair = static_cast<size_t>(_rows[static_cast<size_t>(row)]);
  SaveReportFor(_document1[pair], _document2[pair]);
}

void DocumentListCtrl::SaveReportFor(int document1, int document2) {
  VORBEL_ASSERT(document1 != document2, "document1 != document2");
  // The report always names the smaller index first, as the table does.
  if (document1 > document2) std::swap(document1, document2);
  const wxFileName path1(GetPathname(document1), wxPATH_NATIVE);
  const wxFileName path2(GetPathname(document2), wxPATH_NATIVE);
  const wxString proposed = wxString::Format("%s-%s.pdf", path1.GetName(), path2.GetName());
  wxFileDialog dialog(nullptr, "Create and save report", wxEmptyString, proposed, "pdf|*.pdf",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  if (dialog.ShowModal() != wxID_OK) return;
  // GetPath() is not filled on every platform when the dialog is answered
  // programmatically; folder and name always are.
  const wxString filename = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();

  _tableView->StartReport(std::make_unique<SaveComparisonThread>(
      std::string(filename.utf8_str()), &List(), document1, document2,
      std::string(wxGetApp().GetGeneratedByString().utf8_str())));
}

TableRows DocumentListCtrl::TakeTableRows() const {
  TableRows rows;
  rows.names.reserve(_names.size());
  for (const wxString& name : _names) rows.names.emplace_back(name.utf8_str());
  rows.first.reserve(_rows.size());
  rows.second.reserve(_rows.size());
  rows.similarity.reserve(_rows.size());
  for (const int pair : _rows) {
    rows.first.push_back(_document1[static_cast<size_t>(pair)]);
    rows.second.push_back(_document2[static_cast<size_t>(pair)]);
    rows.similarity.push_back(_similarity[static_cast<size_t>(pair)]);
  }
  return rows;
}

void DocumentListCtrl::OnListItemActivated(wxListEvent& event) { ShowItem(event.GetIndex()); }

void DocumentListCtrl::OnSortColumn(wxListEvent& event) {
  switch (event.GetColumn()) {
    case 0:
      SortOnDocument1();
      break;
    case 1:
      SortOnDocument2();
      break;
    case 2:
      SortOnResemblance();
      break;
    default:
      break;
  }
}
