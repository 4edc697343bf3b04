// The table window's histogram: how many pairs fall in each twentieth of the
// similarity scale, and how many have no trigram, as bars on a log scale so
// that the few pairs near 1 stay visible beside thousands near 0. Choosing a
// bar (a click, or Enter or Space on the bar picked with the arrow keys) is
// raised to the window that owns the table, which knows the rows' order.
//
// It shows counts taken once per run and measure and reads nothing else, so
// re-sorting the table never makes it stale, however many pairs there are;
// the table window gives it new counts when the measure changes.
#ifndef VORBEL_GUI_HISTOGRAMPANEL_H_
#define VORBEL_GUI_HISTOGRAMPANEL_H_

#include <wx/wx.h>

#include <functional>

#include "run/Distribution.h"

class HistogramPanel : public wxWindow {
 public:
  // Slots left to right: the bins 0 to Distribution::kBins - 1, then the
  // pairs without trigrams.
  static constexpr int kSlots = vorbel::Distribution::kBins + 1;

  // What the panel raises to its owner.
  struct Requests {
    // The user chose bin (0 to kBins - 1, or Distribution::kWithoutTrigrams).
    std::function<void(int)> chooseBin;
    // The keyboard moved to a bar: what it says, for a status line, since a
    // tooltip follows only the mouse.
    std::function<void(const wxString&)> describe;
  };

  // A panel on parent showing distribution, counted by measure.
  HistogramPanel(wxWindow* parent, const vorbel::Distribution& distribution, Requests requests,
                 vorbel::Measure measure = vorbel::Measure::kSimilarity);

  HistogramPanel(const HistogramPanel&) = delete;
  HistogramPanel& operator=(const HistogramPanel&) = delete;

  // The bin shown in slot. REQUIRES: 0 <= slot < kSlots.
  static int BinOfSlot(int slot);
  // The slot under x (panel coordinates), or -1 for none.
  int SlotAt(int x) const;
  // Where slot's bar may reach, in panel coordinates: its full height.
  // REQUIRES: 0 <= slot < kSlots.
  wxRect SlotRect(int slot) const;
  // The slot the keyboard works on, drawn highlighted.
  int GetCurrentSlot() const { return _current; }
  // Shows distribution instead, counted by measure.
  void SetDistribution(const vorbel::Distribution& distribution, vorbel::Measure measure);
  // The line over the bars: what the pairs are counted by.
  wxString GetHeading() const;

  // What slot says in words: its range and its count ("[0.35, 0.40): 12 pairs").
  wxString DescribeSlot(int slot) const;

  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return true; }

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);

  long long CountOfSlot(int slot) const;
  // Moves the keyboard's slot, clamped to the ends.
  void MoveTo(int slot);
  void Choose(int slot);
  // Geometry, worked out from the present size and font.
  struct Layout {
    wxRect plot;        // where the bars stand: bottom edge is the axis
    int slotWidth;      // width of each bin's slot
    int gap;            // space between the last bin and the no-trigram slot
    int countHeight;    // room above the bars for the counts
    int labelHeight;    // room under the axis for the edge labels
  };
  Layout ComputeLayout() const;
  static wxRect SlotRect(const Layout& layout, int slot);
  wxFont SmallFont() const;

  vorbel::Distribution _distribution;        // the run's counts, copied once per measure
  vorbel::Measure _measure;                  // what the counts are of
  Requests _requests;                        // what a choice or a move raises
  int _current = 0;                          // the keyboard's slot
  int _tipSlot = -2;                         // slot the tooltip describes now
};

#endif  // VORBEL_GUI_HISTOGRAMPANEL_H_
