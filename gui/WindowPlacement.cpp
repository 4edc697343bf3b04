/*
 * Computes where windows go on the screen, without moving any itself. WorkAreaOf supplies the
 * usable rectangle, in which CascadeFrom staggers successive windows and PlaceBeside puts one next
 * to its owner. wxRect's right and bottom edges are inclusive, hence the + 1 wherever an edge
 * becomes a position.
 */
#include "gui/WindowPlacement.h"

#include <wx/display.h>
#include <wx/window.h>

#include <algorithm>

namespace {

constexpr int kStep = 32;  // how far each window of a cascade is from the one before

}  // namespace

wxRect WorkAreaOf(const wxWindow* window) {
  int display = window != nullptr ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
  if (display == wxNOT_FOUND) display = 0;
  const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
  // A display that reports no client area would leave no room for anything, so the whole screen
  // stands in.
  return area.IsEmpty() ? wxRect(wxPoint(0, 0), wxGetDisplaySize()) : area;
}

wxSize FitTo(const wxSize& size, const wxRect& area) {
  return wxSize(std::min(size.GetWidth(), area.GetWidth()), std::min(size.GetHeight(), area.GetHeight()));
}

wxPoint CascadeFrom(const wxWindow* opener, const wxSize& size, int n) {
  const wxRect area = WorkAreaOf(opener);
  const wxPoint origin = opener != nullptr ? opener->GetScreenPosition() : area.GetTopLeft();
  // Room for how many steps before the window would leave the area.
  const int roomX = (area.GetRight() + 1 - size.GetWidth() - origin.x) / kStep;
  // In a 1920x1040 area at (0, 0), an 800x600 window opened from (100, 100) has room for 31 steps
  // across and 10 down, so 10 count: n = 0 lands at (132, 132), n = 9 at (420, 420), and n = 10
  // starts over.
  const int roomY = (area.GetBottom() + 1 - size.GetHeight() - origin.y) / kStep;
  const int room = std::min(roomX, roomY);
  wxPoint place;
  if (room >= 2) {
    const int step = n % room + 1;
    place = origin + wxPoint(step * kStep, step * kStep);
  } else {
    // The opener is too near the bottom-right corner for a cascade, or the
    // windows too large: cascade from the area's top-left corner instead.
    const int fromCorner = std::max(std::min((area.GetWidth() - size.GetWidth()) / kStep,
                                             (area.GetHeight() - size.GetHeight()) / kStep),
                                    0);
    // Step 0 is allowed here, giving fromCorner + 1 places.
    const int step = fromCorner == 0 ? 0 : n % (fromCorner + 1);
    place = area.GetTopLeft() + wxPoint(step * kStep, step * kStep);
  }
  // The outer max wins when the window is larger than the area, keeping its top-left corner in
  // view.
  place.x = std::max(area.GetLeft(), std::min(place.x, area.GetRight() + 1 - size.GetWidth()));
  place.y = std::max(area.GetTop(), std::min(place.y, area.GetBottom() + 1 - size.GetHeight()));
  return place;
}

wxRect PlaceBeside(const wxRect& owner, const wxSize& size, const wxRect& area, const wxSize& minimum) {
  const int roomRight = area.GetRight() - owner.GetRight();
  const int roomLeft = owner.GetLeft() - area.GetLeft();
  wxRect place(wxPoint(0, 0), size);
  place.height = std::min(size.GetHeight(), area.GetHeight());
  if (size.GetWidth() <= roomRight) {
    place.x = owner.GetRight() + 1;
  } else if (size.GetWidth() <= roomLeft) {
    place.x = owner.GetLeft() - size.GetWidth();
  } else {
    const bool right = roomRight >= roomLeft;
    // The minimum width may exceed the room and cover part of the owner: with 600 free and a
    // minimum of 650, 50 pixels overlap.
    place.width = std::min(std::max(right ? roomRight : roomLeft, minimum.GetWidth()), area.GetWidth());
    place.x = right ? area.GetRight() + 1 - place.width : area.GetLeft();
  }
  // The height was capped to the area's above, so clamp's lower bound can't exceed its upper one.
  place.y = std::clamp(owner.GetTop(), area.GetTop(), area.GetBottom() + 1 - place.height);
  return place;
}
