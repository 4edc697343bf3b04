/*
 * Lays out the columns once, refits the last one whenever the list changes size, and leaves cell
 * text to the owner's callback.
 */
#include "gui/LazyListCtrl.h"

#include <wx/settings.h>

#include <algorithm>
#include <utility>

LazyListCtrl::LazyListCtrl(wxWindow* parent, const std::vector<const char*>& headers, CellText cellText)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
      _cellText(std::move(cellText)) {
  for (size_t c = 0; c < headers.size(); ++c) InsertColumn(static_cast<long>(c), headers[c]);
  Bind(wxEVT_SIZE, &LazyListCtrl::OnSize, this);
}

void LazyListCtrl::OnSize(wxSizeEvent& event) {
  // Long lists of names in the last column are cut as little as the window
  // allows.
  const int last = GetColumnCount() - 1;
  int others = 0;
  for (int c = 0; c < last; ++c) others += GetColumnWidth(c);
  const int scrollbar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // For example, 800 wide with 300 in other columns and a 16 wide scroll bar leaves 480.
  SetColumnWidth(last, std::max(80, event.GetSize().GetWidth() - others - scrollbar - 4));
  // Without this the list's own size handling would not run.
  event.Skip();
}
