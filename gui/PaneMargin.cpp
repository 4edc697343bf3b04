#include "gui/PaneMargin.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <map>

namespace {

constexpr int kBarWidth = 3;        // a passage's bar
constexpr int kShownBarWidth = 6;   // the bar of the passage shown
constexpr int kGap = 6;             // between line and passage numbers, and before the text

}  // namespace

PaneMargin::PaneMargin(wxWindow* parent, wxTextCtrl* text, bool lineNumbers)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
      _text(text),
      _lineNumbers(lineNumbers),
      _shown(-1),
      _drawnTop(0) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(text->GetFont());
  SetMinSize(wxSize(kShownBarWidth + kGap, -1));
  Bind(wxEVT_PAINT, &PaneMargin::OnPaint, this);
  // The text scrolls by itself (a wheel, its scroll bar, the keys, a
  // passage or trigram shown): whenever the window has handled its events,
  // the margin catches up if the text has moved.
  Bind(wxEVT_IDLE, &PaneMargin::OnIdle, this);
}

void PaneMargin::SetPlaces(std::vector<Place> places) {
  _places = std::move(places);
  SetMinSize(wxSize(LineNumbersWidth() + PassageNumbersWidth() + kShownBarWidth + 2 * kGap, -1));
  Refresh();
}

int PaneMargin::LineNumbersWidth() const {
  if (!_lineNumbers) return 0;
  return GetTextExtent(wxString('0', wxString::Format("%d", _text->GetNumberOfLines()).length() + 1)).GetWidth();
}

int PaneMargin::PassageNumbersWidth() const { return GetTextExtent("00,00").GetWidth(); }

void PaneMargin::SetShown(int passage) {
  _shown = passage;
  Refresh();
}

void PaneMargin::InView(long* first, long* last) const {
  const wxSize size = _text->GetClientSize();
  *first = 0;
  *last = _text->GetLastPosition();
  long position = 0;
  if (_text->HitTest(wxPoint(1, 1), &position) != wxTE_HT_UNKNOWN) *first = position;
  if (_text->HitTest(wxPoint(1, std::max(size.GetHeight() - 1, 1)), &position) != wxTE_HT_UNKNOWN) {
    *last = position;
  }
  // The last line in view may start before x = 1 is reached: go to its end.
  long column = 0, line = 0;
  if (_text->PositionToXY(*last, &column, &line)) *last += _text->GetLineLength(line) - column;
}

int PaneMargin::YOf(long position) const {
  const wxPoint at = _text->PositionToCoords(position);
  if (at == wxDefaultPosition) return -1;
  // From the text's coordinates to the margin's: both sit in one row.
  return at.y + _text->GetScreenPosition().y - GetScreenPosition().y;
}

std::vector<PaneMargin::Label> PaneMargin::LabelsInView() const {
  std::vector<Label> labels;
  if (_text->GetLastPosition() == 0) return labels;
  long first = 0, last = 0;
  InView(&first, &last);
  long column = 0, firstLine = 0, lastLine = 0;
  _text->PositionToXY(first, &column, &firstLine);
  _text->PositionToXY(last, &column, &lastLine);
  if (_lineNumbers) {
    for (long line = firstLine; line <= lastLine; ++line) {
      const long start = _text->XYToPosition(0, line);
      if (start < 0) break;
      labels.push_back(Label{wxString::Format("%ld", line + 1), YOf(start), false});
    }
  }
  // Several passages may start on one line: their numbers go together.
  std::map<long, wxString> starts;  // line -> numbers
  std::map<long, long> lineStart;   // line -> a passage's start on it
  for (size_t k = 0; k < _places.size(); ++k) {
    const long start = _places[k].start;
    if (start < first || start > last) continue;
    long line = 0;
    if (!_text->PositionToXY(start, &column, &line)) continue;
    wxString& text = starts[line];
    if (!text.empty()) text += ",";
    text += wxString::Format("%zu", k + 1);
    lineStart.emplace(line, start);
  }
  for (const auto& [line, text] : starts) labels.push_back(Label{text, YOf(lineStart[line]), true});
  return labels;
}

void PaneMargin::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxColour(244, 244, 244)));
  dc.Clear();
  if (_text->GetLastPosition() == 0) return;
  dc.SetFont(GetFont());
  const int lineHeight = dc.GetCharHeight();
  long first = 0, last = 0;
  InView(&first, &last);

  // Bars: passage k along the lines from its start to its end; the one
  // shown wider. Drawn from the last passage to the first, so the first of
  // passages that share lines is seen whole.
  for (size_t k = _places.size(); k-- > 0;) {
    const Place& place = _places[k];
    if (place.end <= first || place.start > last) continue;
    const int top = place.start < first ? 0 : YOf(place.start);
    const int bottom = place.end > last ? size.GetHeight() : YOf(std::max(place.end - 1, place.start)) + lineHeight;
    const int width = static_cast<int>(k) == _shown ? kShownBarWidth : kBarWidth;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(place.colour));
    dc.DrawRectangle(size.GetWidth() - width, top, width, std::max(bottom - top, 2));
  }

  const int numbersRight = size.GetWidth() - kShownBarWidth - kGap / 2;
  const int passagesWidth = PassageNumbersWidth();
  const std::vector<Label> labels = LabelsInView();
  dc.SetTextForeground(wxColour(110, 110, 110));
  for (const Label& label : labels) {
    if (label.passage) continue;
    const wxSize extent = dc.GetTextExtent(label.text);
    dc.DrawText(label.text, numbersRight - passagesWidth - kGap - extent.GetWidth(), label.y);
  }
  // A passage's number goes where it starts, in its colour and bold; when
  // several start on one line and their numbers do not fit, the first and
  // an ellipsis (the list beside the texts has them all).
  dc.SetFont(GetFont().Bold());
  for (const Label& label : labels) {
    if (!label.passage) continue;
    const long number = wxAtol(label.text.BeforeFirst(','));
    dc.SetTextForeground(_places[static_cast<size_t>(number - 1)].colour);
    wxString text = label.text;
    if (dc.GetTextExtent(text).GetWidth() > passagesWidth) text = label.text.BeforeFirst(',') + wxString::FromUTF8("\u2026");
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, numbersRight - extent.GetWidth(), label.y);
  }
  _drawnTop = YOf(0);
}

void PaneMargin::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!IsShownOnScreen() || _text->GetLastPosition() == 0) return;
  if (YOf(0) != _drawnTop) Refresh();
}
