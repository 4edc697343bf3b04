#include "MyListCtrl.h"

wxBEGIN_EVENT_TABLE(MyListCtrl, wxListCtrl)
  EVT_MOUSE_EVENTS(MyListCtrl::OnMouseEvent)
  EVT_CHAR(MyListCtrl::OnKeyEvent)
wxEND_EVENT_TABLE()

MyListCtrl::MyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style) {
  // On GTK the list is drawn, and clicked and typed into, by an inner window
  // of the generic control, which never passes these events to the control
  // itself: they are stopped there as well. (In list mode that inner window
  // is the control's only child.)
  for (wxWindow* inner : GetChildren()) {
    inner->Bind(wxEVT_LEFT_DOWN, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_LEFT_UP, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_LEFT_DCLICK, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_MIDDLE_DOWN, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_MIDDLE_UP, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_MIDDLE_DCLICK, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_RIGHT_DOWN, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_RIGHT_UP, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_RIGHT_DCLICK, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_MOTION, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_ENTER_WINDOW, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_LEAVE_WINDOW, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_MOUSEWHEEL, &MyListCtrl::OnMouseEvent, this);
    inner->Bind(wxEVT_CHAR, &MyListCtrl::OnKeyEvent, this);
  }
}

void MyListCtrl::OnMouseEvent(wxMouseEvent&) {}

void MyListCtrl::OnKeyEvent(wxKeyEvent&) {}
