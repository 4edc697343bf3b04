// The selection window's list of document file names. It only displays them:
// the user cannot select, activate, scroll with the wheel, or jump to an
// entry by typing, since none of that would do anything here.
#ifndef VORBEL_GUI_DOCUMENTNAMESLIST_H_
#define VORBEL_GUI_DOCUMENTNAMESLIST_H_

#include <wx/listctrl.h>
#include <wx/wx.h>

class DocumentNamesList : public wxListCtrl {
 public:
  // An empty list on parent, names flowing in columns, with a simple border.
  explicit DocumentNamesList(wxWindow* parent);

  DocumentNamesList(const DocumentNamesList&) = delete;
  DocumentNamesList& operator=(const DocumentNamesList&) = delete;

 private:
  // Both swallow the event: it is neither handled nor passed on.
  void OnMouseEvent(wxMouseEvent& event);
  void OnKeyEvent(wxKeyEvent& event);
};

#endif  // VORBEL_GUI_DOCUMENTNAMESLIST_H_
