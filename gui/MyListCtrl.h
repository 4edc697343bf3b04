// The selection window's list of document file names. It only displays them:
// the user cannot select, activate, scroll with the wheel, or jump to an
// entry by typing, since none of that would do anything here.
#ifndef VORBEL_GUI_MYLISTCTRL_H_
#define VORBEL_GUI_MYLISTCTRL_H_

#include <wx/listctrl.h>
#include <wx/wx.h>

class MyListCtrl : public wxListCtrl {
 public:
  MyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

  MyListCtrl(const MyListCtrl&) = delete;
  MyListCtrl& operator=(const MyListCtrl&) = delete;

 private:
  // Both swallow the event: it is neither handled nor passed on.
  void OnMouseEvent(wxMouseEvent& event);
  void OnKeyEvent(wxKeyEvent& event);

  wxDECLARE_EVENT_TABLE();
};

#endif  // VORBEL_GUI_MYLISTCTRL_H_
