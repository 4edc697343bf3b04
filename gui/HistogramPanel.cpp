#include "gui/HistogramPanel.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <utility>

namespace {

using vorbel::Distribution;

constexpr int kMargin = 6;    // around the drawing
constexpr int kMinPlot = 40;  // the least height the bars get
const char* const kNoTrigramsShort = "no trigrams";
const char* const kHint =
    "Click a bar, or choose it with the arrow keys and Enter, to select its first pair in the table";

wxString CountText(long long count) { return wxString::Format("%lld", count); }

}  // namespace

HistogramPanel::HistogramPanel(wxWindow* parent, const vorbel::Distribution& distribution, Requests requests,
                               vorbel::Measure measure)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      _distribution(distribution),
      _measure(measure),
      _requests(std::move(requests)) {
  SetName("Histogram of similarities");
  SetLabel("Histogram of similarities");
  SetToolTip(kHint);
  // Painted whole each time into a buffer, so the background is ours too.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &HistogramPanel::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &HistogramPanel::OnLeftDown, this);
  Bind(wxEVT_MOTION, &HistogramPanel::OnMotion, this);
  Bind(wxEVT_KEY_DOWN, &HistogramPanel::OnKeyDown, this);
  Bind(wxEVT_SET_FOCUS, &HistogramPanel::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &HistogramPanel::OnFocus, this);
  // The keyboard starts on the most similar bar that holds pairs: the one a
  // teacher looks at first.
  for (int slot = Distribution::kBins - 1; slot >= 0; --slot) {
    if (_distribution.Count(slot) > 0) {
      _current = slot;
      break;
    }
  }
  SetInitialSize(GetBestSize());
}

void HistogramPanel::SetDistribution(const vorbel::Distribution& distribution, vorbel::Measure measure) {
  _distribution = distribution;
  _measure = measure;
  _tipSlot = -2;
  Refresh();
}

wxString HistogramPanel::GetHeading() const {
  return _measure == vorbel::Measure::kContainment ? "Pairs by larger share (bar heights on a log scale)"
                                                   : "Pairs by similarity (bar heights on a log scale)";
}

int HistogramPanel::BinOfSlot(int slot) {
  return slot == Distribution::kBins ? Distribution::kWithoutTrigrams : slot;
}

long long HistogramPanel::CountOfSlot(int slot) const {
  return slot == Distribution::kBins ? _distribution.WithoutTrigrams() : _distribution.Count(slot);
}

wxString HistogramPanel::DescribeSlot(int slot) const {
  const long long count = CountOfSlot(slot);
  const std::string range = slot == Distribution::kBins ? vorbel::kNoTrigramsLabel : Distribution::RangeLabel(slot);
  return wxString::Format("%s: %lld %s", wxString::FromUTF8(range), count, count == 1 ? "pair" : "pairs");
}

wxFont HistogramPanel::SmallFont() const { return GetFont().Smaller(); }

HistogramPanel::Layout HistogramPanel::ComputeLayout() const {
  wxClientDC dc(const_cast<HistogramPanel*>(this));
  dc.SetFont(SmallFont());
  const int charHeight = dc.GetCharHeight();
  const wxSize size = GetClientSize();

  Layout layout{};
  const int noTrigramsWidth = dc.GetTextExtent(kNoTrigramsShort).GetWidth() + 4;
  // Edge labels are centred on their ticks, the first and last included, so
  // half a label's width is kept free at both ends of the axis.
  const int halfLabel = dc.GetTextExtent("0.00").GetWidth() / 2 + 1;
  const int left = std::max(kMargin, halfLabel);
  layout.gap = halfLabel + 2 * kMargin;
  const int binsWidth = size.GetWidth() - left - kMargin - layout.gap - noTrigramsWidth;
  layout.slotWidth = std::max(8, binsWidth / Distribution::kBins);

  // Counts stand upright over their bars when they fit, and are turned on
  // their side when a large class makes them wider than a bar.
  int widest = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    widest = std::max(widest, dc.GetTextExtent(CountText(CountOfSlot(slot))).GetWidth());
  }
  layout.countHeight = widest + 2 <= layout.slotWidth ? charHeight + 2 : widest + 4;
  layout.labelHeight = charHeight + 6;

  const int top = kMargin + charHeight + 4 + layout.countHeight;  // title, then counts
  const int plotHeight = std::max(kMinPlot, size.GetHeight() - top - layout.labelHeight - kMargin);
  const int plotWidth = layout.slotWidth * Distribution::kBins + layout.gap + noTrigramsWidth;
  layout.plot = wxRect(left, top, plotWidth, plotHeight);
  return layout;
}

wxRect HistogramPanel::SlotRect(int slot) const { return SlotRect(ComputeLayout(), slot); }

wxRect HistogramPanel::SlotRect(const Layout& layout, int slot) {
  if (slot < Distribution::kBins) {
    return wxRect(layout.plot.GetLeft() + slot * layout.slotWidth, layout.plot.GetTop(), layout.slotWidth,
                  layout.plot.GetHeight());
  }
  const int left = layout.plot.GetLeft() + Distribution::kBins * layout.slotWidth + layout.gap;
  return wxRect(left, layout.plot.GetTop(), layout.plot.GetRight() + 1 - left, layout.plot.GetHeight());
}

int HistogramPanel::SlotAt(int x) const {
  const Layout layout = ComputeLayout();
  for (int slot = 0; slot < kSlots; ++slot) {
    const wxRect rect = SlotRect(layout, slot);
    if (x >= rect.GetLeft() && x <= rect.GetRight()) return slot;
  }
  return -1;
}

wxSize HistogramPanel::DoGetBestClientSize() const {
  wxClientDC dc(const_cast<HistogramPanel*>(this));
  dc.SetFont(SmallFont());
  const int charHeight = dc.GetCharHeight();
  // Room for counts on their side as long as a large class needs: a class
  // whose largest count fits a bar upright leaves the space to the bars.
  const int widest = dc.GetTextExtent(CountText(_distribution.Largest())).GetWidth();
  const int countHeight = std::max(charHeight + 2, widest + 4);
  const int width = dc.GetTextExtent(GetHeading()).GetWidth() + 2 * kMargin;
  return wxSize(width, kMargin + charHeight + 4 + countHeight + 2 * kMinPlot + charHeight + 6 + kMargin);
}

void HistogramPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxColour background = GetParent()->GetBackgroundColour();
  dc.SetBackground(wxBrush(background));
  dc.Clear();

  const Layout layout = ComputeLayout();
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  const wxColour faint = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  const wxColour bar(58, 104, 176);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  dc.SetFont(SmallFont());
  dc.SetTextForeground(text);
  dc.DrawText(GetHeading(), kMargin, kMargin);

  // The keyboard's bar stands out only while the keyboard is here. The
  // toolkit's own record of the focus, since GTK reports none for a window
  // without a window manager.
  const bool focused = wxWindow::FindFocus() == this;
  const wxRect& plot = layout.plot;
  const long long largest = _distribution.Largest();
  for (int slot = 0; slot < kSlots; ++slot) {
    const wxRect rect = SlotRect(layout, slot);
    const long long count = CountOfSlot(slot);
    const int barWidth = std::max(2, layout.slotWidth - 4);
    const int left = rect.GetLeft() + (rect.GetWidth() - barWidth) / 2;
    int height = 0;
    if (count > 0) {
      height = std::max(2, static_cast<int>(Distribution::BarShare(count, largest) * plot.GetHeight() + 0.5));
    }
    const bool current = focused && slot == _current;
    if (height > 0) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(current ? highlight : bar));
      dc.DrawRectangle(left, plot.GetBottom() + 1 - height, barWidth, height);
    }

    // The count just over its bar: upright when it fits, else on its side.
    const wxString label = CountText(count);
    const wxSize extent = dc.GetTextExtent(label);
    dc.SetTextForeground(count == 0 ? faint : text);
    const int base = plot.GetBottom() + 1 - height - 2;
    if (extent.GetWidth() + 2 <= layout.slotWidth) {
      dc.DrawText(label, rect.GetLeft() + (rect.GetWidth() - extent.GetWidth()) / 2, base - extent.GetHeight());
    } else {
      dc.DrawRotatedText(label, rect.GetLeft() + (rect.GetWidth() - extent.GetHeight()) / 2, base, 90);
    }

    if (current) {
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(text, 1, wxPENSTYLE_DOT));
      const int top = plot.GetTop() - layout.countHeight;
      dc.DrawRectangle(rect.GetLeft(), top, rect.GetWidth(), plot.GetBottom() + 2 - top);
    }
  }

  // The axis, with a tick at every edge and as many edge labels as fit.
  dc.SetTextForeground(text);
  dc.SetPen(wxPen(text));
  const int axis = plot.GetBottom() + 1;
  const int binsRight = plot.GetLeft() + Distribution::kBins * layout.slotWidth;
  dc.DrawLine(plot.GetLeft(), axis, binsRight, axis);
  // Every edge labelled when the labels fit, else every tenth, fifth or half.
  int step = 1;
  if (dc.GetTextExtent("0.00").GetWidth() + 4 > layout.slotWidth) {
    const int width = dc.GetTextExtent("0.0").GetWidth() + 6;
    step = width <= 2 * layout.slotWidth ? 2 : width <= 4 * layout.slotWidth ? 4 : 10;
  }
  for (int edge = 0; edge <= Distribution::kBins; ++edge) {
    const int x = plot.GetLeft() + edge * layout.slotWidth;
    dc.DrawLine(x, axis, x, axis + (edge % step == 0 ? 4 : 2));
    if (edge % step != 0) continue;
    const wxString label = wxString::Format(step == 1 ? "%.2f" : "%.1f", Distribution::Edge(edge));
    dc.DrawText(label, x - dc.GetTextExtent(label).GetWidth() / 2, axis + 4);
  }
  const wxRect none = SlotRect(layout, Distribution::kBins);
  dc.DrawLine(none.GetLeft(), axis, none.GetRight() + 1, axis);
  const int noneWidth = dc.GetTextExtent(kNoTrigramsShort).GetWidth();
  dc.DrawText(kNoTrigramsShort, none.GetLeft() + (none.GetWidth() - noneWidth) / 2, axis + 4);
}

void HistogramPanel::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  const int slot = SlotAt(event.GetX());
  if (slot < 0) return;
  _current = slot;
  Refresh();
  Choose(slot);
}

void HistogramPanel::OnMotion(wxMouseEvent& event) {
  const int slot = SlotAt(event.GetX());
  if (slot == _tipSlot) return;
  _tipSlot = slot;
  SetToolTip(slot < 0 ? wxString(kHint) : DescribeSlot(slot) + "\nClick to select its first pair in the table");
}

void HistogramPanel::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_UP:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_UP:
      MoveTo(_current - 1);
      break;
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_DOWN:
      MoveTo(_current + 1);
      break;
    case WXK_HOME:
      MoveTo(0);
      break;
    case WXK_END:
      MoveTo(kSlots - 1);
      break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
      Choose(_current);
      break;
    case WXK_TAB:
      // Taking every key for the arrows must not trap the keyboard here.
      Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
      break;
    default:
      event.Skip();
  }
}

void HistogramPanel::OnFocus(wxFocusEvent& event) {
  Refresh();
  event.Skip();
}

void HistogramPanel::MoveTo(int slot) {
  _current = std::clamp(slot, 0, kSlots - 1);
  Refresh();
  if (_requests.describe) _requests.describe(DescribeSlot(_current));
}

void HistogramPanel::Choose(int slot) {
  if (_requests.chooseBin) _requests.chooseBin(BinOfSlot(slot));
}
