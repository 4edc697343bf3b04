#include "gui/DocumentView.h"

#include <wx/wupdlock.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>

#include "engine/Assert.h"
#include "engine/DocumentList.h"
#include "gui/DecodedText.h"
#include "gui/PaneMargin.h"
#include "reports/Passages.h"

namespace {

wxString FileNameOf(const wxString& path) { return path.AfterLast('/'); }

// The student's name as the table shows it, and the file when that says
// more; a submission's joined text has only a working file name.
wxString HeadingOf(const vorbel::Document& doc) {
  const wxString name = wxString::FromUTF8(doc.GetDisplayName());
  if (!doc.GetParts().empty()) return name;
  const wxString file = FileNameOf(wxString::FromUTF8(doc.GetOriginalPathname()));
  if (name.empty() || name == file || name.AfterLast('/') == file) return name.empty() ? file : name;
  return name + " (" + file + ")";
}

// On X11 a GTK text buffer with a selection claims the PRIMARY selection, and
// loses its own selection when another buffer claims it. Both panes select
// their first occurrence at once, so the upper pane's selection would vanish
// the moment the lower pane selected. Taking the pane's buffer off PRIMARY
// keeps both selections; only middle-click pasting from the panes is lost.
//
// The toolkit offers no call for this and the program does not link GTK
// itself, so the GTK functions are looked up in the running process (the
// toolkit has loaded GTK). GTK takes the buffer off PRIMARY itself when the
// view is unrealized and complains on standard error if it is not there, so
// a handler that runs just before that puts it back.
#ifdef __WXGTK__
struct GtkCalls {
  void* (*getChild)(void*);
  int (*getRealized)(void*);
  void* (*getBuffer)(void*);
  void* (*getClipboard)(void*, void*);
  void (*addClipboard)(void*, void*);
  void (*removeClipboard)(void*, void*);
  unsigned long (*textViewType)();
  int (*isInstanceOf)(void*, unsigned long);
  unsigned long (*connect)(void*, const char*, void (*)(), void*, void*, int);

  bool Complete() const {
    return getChild && getRealized && getBuffer && getClipboard && addClipboard && removeClipboard && textViewType &&
           isInstanceOf && connect;
  }
};

template <typename F>
void LookUpSymbol(F* f, const char* name) {
  *f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

const GtkCalls& Gtk() {
  static const GtkCalls calls = [] {
    GtkCalls c{};
    LookUpSymbol(&c.getChild, "gtk_bin_get_child");
    LookUpSymbol(&c.getRealized, "gtk_widget_get_realized");
    LookUpSymbol(&c.getBuffer, "gtk_text_view_get_buffer");
    LookUpSymbol(&c.getClipboard, "gtk_widget_get_clipboard");
    LookUpSymbol(&c.addClipboard, "gtk_text_buffer_add_selection_clipboard");
    LookUpSymbol(&c.removeClipboard, "gtk_text_buffer_remove_selection_clipboard");
    LookUpSymbol(&c.textViewType, "gtk_text_view_get_type");
    LookUpSymbol(&c.isInstanceOf, "g_type_check_instance_is_a");
    LookUpSymbol(&c.connect, "g_signal_connect_data");
    return c;
  }();
  return calls;
}

void* PrimaryClipboard(void* view) {
  void* const primary = reinterpret_cast<void*>(static_cast<uintptr_t>(1));  // GDK_SELECTION_PRIMARY
  return Gtk().getClipboard(view, primary);
}

// "unrealize" runs its handlers before the view's own, which removes the
// buffer from PRIMARY.
void BackOnPrimaryBeforeUnrealize(void* view, void*) { Gtk().addClipboard(Gtk().getBuffer(view), PrimaryClipboard(view)); }
#endif

// Returns whether the control's buffer is off PRIMARY now.
bool TakeOffPrimarySelection(wxTextCtrl* control) {
#ifdef __WXGTK__
  const GtkCalls& gtk = Gtk();
  if (!gtk.Complete()) return false;
  // A multi-line control is a scrolled window around the text view.
  void* view = gtk.getChild(control->GetHandle());
  if (view == nullptr || !gtk.isInstanceOf(view, gtk.textViewType())) return false;
  // The view adds its buffer to PRIMARY when it is realized.
  if (!gtk.getRealized(view)) return false;
  gtk.removeClipboard(gtk.getBuffer(view), PrimaryClipboard(view));
  gtk.connect(view, "unrealize", reinterpret_cast<void (*)()>(&BackOnPrimaryBeforeUnrealize), nullptr, nullptr, 0);
  return true;
#else
  (void)control;
  return true;
#endif
}

}  // namespace

DocumentView::DocumentView(wxWindow* parent, const vorbel::DocumentList& list, int document)
    : wxPanel(parent, wxID_ANY),
      _document(document),
      _list(list),
      _textCtrl(nullptr),
      _findButton(nullptr),
      _margin(nullptr),
      _loaded(false),
      _offPrimarySelection(false),
      _searching(false),
      _nextFound(0),
      _shownPassage(-1),
      _pressedAt(-1) {
  const vorbel::Document* doc = list.GetDocument(_document);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  _pathname = wxString::FromUTF8(doc->GetPathname());

  auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, this, HeadingOf(*doc));
  sizer->Add(boxSizer, 1, wxEXPAND | wxALL, 2);
  wxStaticBox* box = boxSizer->GetStaticBox();

  // Prose wraps at words; code keeps its lines, in a font whose columns
  // line up, and scrolls sideways.
  const bool code = !doc->IsTextType();
  const long wrap = code ? (wxTE_DONTWRAP | wxHSCROLL) : wxTE_WORDWRAP;
  _textCtrl = new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_READONLY | wxTE_MULTILINE | wxTE_RICH2 | wxTE_NOHIDESEL | wrap);
  if (code) _textCtrl->SetFont(wxFont(wxFontInfo(_textCtrl->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
  _margin = new PaneMargin(box, _textCtrl, code);
  auto* textRow = new wxBoxSizer(wxHORIZONTAL);
  textRow->Add(_margin, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
  textRow->Add(_textCtrl, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 2);
  boxSizer->Add(textRow, 1, wxEXPAND | wxLEFT, 2);
  _textCtrl->Bind(wxEVT_LEFT_DOWN, &DocumentView::OnTextMouseDown, this);
  _textCtrl->Bind(wxEVT_LEFT_UP, &DocumentView::OnTextMouseUp, this);

  auto* bar = new wxPanel(box, wxID_ANY);
  auto* barSizer = new wxBoxSizer(wxHORIZONTAL);
  barSizer->Add(new wxStaticText(bar, wxID_ANY,
                                 wxString::Format("Number of distinct trigrams: %d", _list.CountTrigrams(_document))),
                0, wxALIGN_CENTER | wxALL, 2);
  barSizer->Add(0, 0, 1);
  _findButton = new wxButton(bar, wxID_FIND, wxEmptyString);
  _findButton->SetToolTip("Find next highlighted trigram");
  _findButton->Disable();
  barSizer->Add(_findButton, 0, wxALL, 2);
  // By its stock id, which also gives the button its label.
  Bind(wxEVT_BUTTON, &DocumentView::OnFind, this, wxID_FIND);
  bar->SetSizer(barSizer);
  boxSizer->Add(bar, 0, wxEXPAND | wxALL, 2);

  SetSizer(sizer);
}


wxColour DocumentView::PassageColour(int k) {
  const vorbel::PassageRgb c = vorbel::PassageColour(k);
  return wxColour(static_cast<unsigned char>(c.red), static_cast<unsigned char>(c.green),
                  static_cast<unsigned char>(c.blue));
}

bool DocumentView::LoadDocument(const vorbel::PairViewDocument& document) {
  VORBEL_ASSERT(document.index == _document, "document is this pane's document");
  if (_loaded) return true;
  if (!document.read) {
    wxMessageBox(wxString::Format("Could not read the file %s.", _pathname), "Vorbel", wxOK | wxICON_ERROR, this);
    return false;
  }
  // The engine read these very bytes; showing the same bytes keeps every
  // highlight on the characters the run counted. A submission shows its
  // files' names between their texts; every byte offset of the view is
  // moved past them (Shown).
  const vorbel::PartHeadings& headings = document.headings;
  const DecodedText decoded(headings.Insert(document.bytes));
  _textCtrl->ChangeValue(decoded.GetText());

  wxWindowUpdateLocker frozen(_textCtrl);
  const wxFont bold = _textCtrl->GetFont().Bold();
  // Byte offsets of the compared text as positions in the shown one: a range
  // covers every character it has a byte of.
  const auto shownStart = [&](size_t offset) { return decoded.StartPosition(static_cast<int>(headings.Shown(offset))); };
  const auto shownEnd = [&](size_t offset) { return decoded.EndPosition(static_cast<int>(headings.Shown(offset))); };
  _unread.clear();
  for (const vorbel::ViewSegment& s : document.segments) {
    if (s.kind == vorbel::SegmentKind::kUnread) _unread.emplace_back(shownStart(s.begin), shownEnd(s.end));
  }
  // The headings were never compared: styled like comments, never, so a
  // passage across two files is split around its heading.
  for (const auto& [begin, end] : headings.Ranges()) {
    _unread.emplace_back(decoded.StartPosition(static_cast<int>(begin)), decoded.EndPosition(static_cast<int>(end)));
  }
  std::sort(_unread.begin(), _unread.end());

  // Text every student was given is grey: neither a finding nor counted. The
  // passages' colours go on after it, so a character split between the two
  // shows the passage.
  const wxTextAttr given(wxColour(128, 128, 128), wxNullColour);
  for (const vorbel::ViewSegment& s : document.segments) {
    if (s.kind == vorbel::SegmentKind::kTemplate) StyleCompared(shownStart(s.begin), shownEnd(s.end), given);
  }
  _stretches.clear();
  for (const vorbel::ViewSegment& s : document.segments) {
    const int start = shownStart(s.begin), end = shownEnd(s.end);
    if (s.kind == vorbel::SegmentKind::kShared) {
      StyleCompared(start, end, wxTextAttr(PassageColour(std::max(s.passage, 0)), wxNullColour, bold));
    }
    // A click on a comment inside a passage still shows the passage.
    if (s.passage >= 0) _stretches.push_back(Stretch{start, end, s.passage, s.kind == vorbel::SegmentKind::kShared});
  }

  for (const vorbel::SharedTrigram& trigram : document.shared) {
    AddTupleStart(_list.MakeTrigramString(trigram.t1, trigram.t2, trigram.t3),
                  shownStart(static_cast<size_t>(trigram.start)), shownEnd(static_cast<size_t>(trigram.end)));
  }
  _passagePlaces.clear();
  std::vector<PaneMargin::Place> marks;
  for (const vorbel::PassagePlace& place : document.places) {
    _passagePlaces.emplace_back(shownStart(place.begin), shownEnd(place.end));
    marks.push_back(PaneMargin::Place{_passagePlaces.back().first, _passagePlaces.back().second,
                                      PassageColour(static_cast<int>(marks.size()))});
  }
  _margin->SetPlaces(std::move(marks));
  Layout();
  _loaded = true;
  return true;
}

void DocumentView::ShowPassage(int k) {
  // The passage shown keeps its colour and is underlined, rather than
  // selected: the selection's colour would hide which passage it is.
  if (_shownPassage >= 0) StylePassage(_shownPassage, false);
  _shownPassage = k;
  StylePassage(k, true);
  _margin->SetShown(k);
  const std::pair<int, int>& place = _passagePlaces[static_cast<size_t>(k)];
  // The caret at its start takes away a selection left from a search. Code
  // is scrolled to the start of the passage's first line, so that it is
  // read from its left edge; prose, which wraps, to the passage's start.
  _textCtrl->SetInsertionPoint(place.first);
  long column = 0, line = 0;
  const bool code = (_textCtrl->GetWindowStyle() & wxTE_DONTWRAP) != 0;
  if (code && _textCtrl->PositionToXY(place.first, &column, &line)) {
    _textCtrl->ShowPosition(_textCtrl->XYToPosition(0, line));
  } else {
    _textCtrl->ShowPosition(place.first);
  }
}

void DocumentView::StylePassage(int k, bool shown) {
  wxFont font = _textCtrl->GetFont().Bold();
  font.SetUnderlined(shown);
  const wxTextAttr attr(PassageColour(k), wxNullColour, font);
  wxWindowUpdateLocker frozen(_textCtrl);
  for (const Stretch& s : _stretches) {
    if (s.passage == k && s.shared) StyleCompared(s.start, s.end, attr);
  }
}

int DocumentView::PassageAt(long position) const {
  // The last stretch starting at or before position is the one seen there,
  // if it reaches it: stretches start and end in text order.
  auto after = std::upper_bound(_stretches.begin(), _stretches.end(), position,
                                [](long p, const Stretch& s) { return p < s.start; });
  if (after == _stretches.begin()) return -1;
  --after;
  return position < after->end ? after->passage : -1;
}

void DocumentView::OnTextMouseDown(wxMouseEvent& event) {
  event.Skip();
  long position = -1;
  _pressedAt = _textCtrl->HitTest(event.GetPosition(), &position) == wxTE_HT_ON_TEXT ? position : -1;
}

void DocumentView::OnTextMouseUp(wxMouseEvent& event) {
  event.Skip();
  long position = -1;
  const bool onText = _textCtrl->HitTest(event.GetPosition(), &position) == wxTE_HT_ON_TEXT;
  // A drag selects text to copy; only a click in place asks for the passage.
  const bool click = onText && position == _pressedAt;
  _pressedAt = -1;
  if (!click || _passagePlaces.empty() || !_onPassageClicked) return;
  const int passage = PassageAt(position);
  // After the control has finished its own handling of the click, which
  // moves the caret and would undo the selection made.
  if (passage >= 0) CallAfter([this, passage] { _onPassageClicked(passage); });
}

void DocumentView::StyleCompared(int start, int end, const wxTextAttr& attr) {
  // A comment inside a passage was not compared: it stays plain.
  auto k = std::lower_bound(_unread.begin(), _unread.end(), std::make_pair(start, start),
                            [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.second <= b.first; });
  for (; k != _unread.end() && k->first < end; ++k) {
    if (k->first > start) _textCtrl->SetStyle(start, k->first, attr);
    start = std::max(start, k->second);
  }
  if (end > start) _textCtrl->SetStyle(start, end, attr);
}

void DocumentView::AddTupleStart(const std::string& key, int start, int end) {
  _tupleStarts[key].push_back(start);
  _tupleEnds[key].push_back(end);
}

void DocumentView::StartTupleSearch(const std::string& key) {
  // Before loading there are no positions to mark.
  if (!_loaded) return;
  {
    // Only the background: each occurrence keeps its passage's colour.
    if (_searching) {
      wxTextAttr undone;
      undone.SetBackgroundColour(*wxWHITE);
      for (size_t k = 0; k < _foundStarts.size(); ++k) StyleCompared(_foundStarts[k], _foundEnds[k], undone);
    }
    _searching = true;
    const auto starts = _tupleStarts.find(key);
    const auto ends = _tupleEnds.find(key);
    _foundStarts = starts != _tupleStarts.end() ? starts->second : std::vector<int>();
    _foundEnds = ends != _tupleEnds.end() ? ends->second : std::vector<int>();
    wxTextAttr searched;
    searched.SetBackgroundColour(wxTheColourDatabase->Find("YELLOW"));
    for (size_t k = 0; k < _foundStarts.size(); ++k) StyleCompared(_foundStarts[k], _foundEnds[k], searched);
  }
  StartFind();
}

void DocumentView::StartFind() {
  _findButton->Enable(_foundStarts.size() > 1);
  _nextFound = 0;
  if (!_foundStarts.empty()) {
    SelectOccurrence(0);
    _nextFound = 1;
  } else {
    // A selection left from the previous trigram would point at the wrong text.
    _textCtrl->SelectNone();
  }
}

void DocumentView::OnFind(wxCommandEvent&) {
  if (!_searching) return;
  if (_nextFound < _foundStarts.size()) {
    SelectOccurrence(_nextFound);
    ++_nextFound;
  } else {
    StartFind();
  }
}

bool DocumentView::FindText(const wxString& text) {
  if (!_loaded || text.empty()) return false;
  // Lower case keeps every character's place: positions found here are
  // positions in the control.
  if (_foldedText.empty()) _foldedText = _textCtrl->GetValue().Lower();
  const wxString wanted = text.Lower();
  long from = 0, to = 0;
  _textCtrl->GetSelection(&from, &to);
  size_t at = _foldedText.find(wanted, static_cast<size_t>(to > from ? from + 1 : to));
  if (at == wxString::npos) at = _foldedText.find(wanted);
  if (at == wxString::npos) return false;
  SelectRange(static_cast<int>(at), static_cast<int>(at + wanted.length()));
  return true;
}

void DocumentView::SelectOccurrence(size_t k) { SelectRange(_foundStarts[k], _foundEnds[k]); }

void DocumentView::SelectRange(int start, int end) {
  if (!_offPrimarySelection) _offPrimarySelection = TakeOffPrimarySelection(_textCtrl);
  _textCtrl->SetSelection(start, end);
  _textCtrl->ShowPosition(start);
}
