// Where new windows go: on the work area of the display their opener is on
// (the screen without its panels), down and to the right of the opener, in
// cascade, and never off the screen.
#ifndef VORBEL_GUI_WINDOWPLACEMENT_H_
#define VORBEL_GUI_WINDOWPLACEMENT_H_

#include <wx/gdicmn.h>

class wxWindow;

// The work area of the display window is on; the first display's when window
// is null or off every display.
wxRect WorkAreaOf(const wxWindow* window);

// size made to fit area: at most its size.
wxSize FitTo(const wxSize& size, const wxRect& area);

// The place of the n-th (from 0) window of size opened from opener: each a
// step further down and to the right of opener's top-left corner; a window
// that would leave the work area starts again near its top-left corner, so
// every window stays whole on the screen (as far as its size allows).
wxPoint CascadeFrom(const wxWindow* opener, const wxSize& size, int n);

// Where a view of size goes beside owner (both in screen pixels) within
// area, a display's work area: to owner's right, else to its left, else
// on the side with more room, narrowed to it but not below minimum
// (overlapping owner only when even that does not fit); never taller
// than area, and as high as owner where it can be.
wxRect PlaceBeside(const wxRect& owner, const wxSize& size, const wxRect& area, const wxSize& minimum);

#endif  // VORBEL_GUI_WINDOWPLACEMENT_H_
