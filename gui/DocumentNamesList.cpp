/*
 * Collects the selected rows by asking the control for the next one after the last found, starting
 * from -1, until none is left.
 */
#include "gui/DocumentNamesList.h"

DocumentNamesList::DocumentNamesList(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_LIST | wxBORDER_SIMPLE) {}

std::vector<long> DocumentNamesList::GetSelectedRows() const {
  std::vector<long> rows;
  for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    rows.push_back(row);
  }
  return rows;
}
