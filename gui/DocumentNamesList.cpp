#include "gui/DocumentNamesList.h"

#include <initializer_list>

DocumentNamesList::DocumentNamesList(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_LIST | wxLC_SINGLE_SEL | wxBORDER_SIMPLE) {
  // The generic list control that GTK uses hands every mouse and character
  // event of its inner drawing window to the control first, so swallowing
  // them here stops them.
  for (const wxEventTypeTag<wxMouseEvent>& type :
       {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK,
        wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK,
        wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW,
        wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY}) {
    Bind(type, &DocumentNamesList::OnMouseEvent, this);
  }
  Bind(wxEVT_CHAR, &DocumentNamesList::OnKeyEvent, this);
}

void DocumentNamesList::OnMouseEvent(wxMouseEvent&) {}

void DocumentNamesList::OnKeyEvent(wxKeyEvent&) {}
