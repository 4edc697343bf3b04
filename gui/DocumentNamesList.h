// The selection window's list of document file names. Entries can be
// selected, several at once, so that the window can take them off the list;
// activating one does nothing.
#ifndef VORBEL_GUI_DOCUMENTNAMESLIST_H_
#define VORBEL_GUI_DOCUMENTNAMESLIST_H_

#include <wx/listctrl.h>
#include <wx/wx.h>

#include <vector>

class DocumentNamesList : public wxListCtrl {
 public:
  // An empty list on parent, names flowing in columns, with a simple border.
  explicit DocumentNamesList(wxWindow* parent);

  DocumentNamesList(const DocumentNamesList&) = delete;
  DocumentNamesList& operator=(const DocumentNamesList&) = delete;

  // The rows selected, ascending.
  std::vector<long> GetSelectedRows() const;
};

#endif  // VORBEL_GUI_DOCUMENTNAMESLIST_H_
