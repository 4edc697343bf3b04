#include "gui/MyListCtrl.h"

// The generic list control that GTK uses hands every mouse and character
// event of its inner drawing window to the control first, so swallowing them
// here stops them.
wxBEGIN_EVENT_TABLE(MyListCtrl, wxListCtrl)
  EVT_MOUSE_EVENTS(MyListCtrl::OnMouseEvent)
  EVT_CHAR(MyListCtrl::OnKeyEvent)
wxEND_EVENT_TABLE()

MyListCtrl::MyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style) {}

void MyListCtrl::OnMouseEvent(wxMouseEvent&) {}

void MyListCtrl::OnKeyEvent(wxKeyEvent&) {}
