// A report list that asks for each cell when it is drawn, so that a list of
// hundreds of thousands of rows costs nothing until it is seen. Its last
// column takes the width the others leave.
#ifndef VORBEL_GUI_LAZYLISTCTRL_H_
#define VORBEL_GUI_LAZYLISTCTRL_H_

#include <wx/listctrl.h>
#include <wx/wx.h>

#include <functional>
#include <vector>

class LazyListCtrl : public wxListCtrl {
 public:
  using CellText = std::function<wxString(long, long)>;

  // A virtual single-selection report list with the given column headers,
  // whose cell (row, column) reads cellText(row, column). The owner sets the
  // number of rows (SetItemCount).
  LazyListCtrl(wxWindow* parent, const std::vector<const char*>& headers, CellText cellText);

  LazyListCtrl(const LazyListCtrl&) = delete;
  LazyListCtrl& operator=(const LazyListCtrl&) = delete;

  // The text of a cell, computed when the toolkit asks for it.
  wxString OnGetItemText(long item, long column) const override { return _cellText(item, column); }

 private:
  void OnSize(wxSizeEvent& event);

  CellText _cellText;  // the text of (row, column)
};

#endif  // VORBEL_GUI_LAZYLISTCTRL_H_
