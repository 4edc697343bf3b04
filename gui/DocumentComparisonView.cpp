#include "gui/DocumentComparisonView.h"

#include <wx/busyinfo.h>

#include <algorithm>

#include "gui/DecodedText.h"
#include "engine/DocumentList.h"
#include "gui/DocumentView.h"
#include "reports/PairReportData.h"
#include "reports/PairView.h"
#include "gui/PassageList.h"
#include "gui/TrigramList.h"
#include "gui/WindowPlacement.h"
#include "settings/SavedSettings.h"

namespace {

constexpr int kMinimumPaneSize = 50;

}  // namespace

DocumentComparisonView::DocumentComparisonView(wxWindow* parent, const vorbel::DocumentList& list,
                                               int firstDocument, int secondDocument, const wxString& title,
                                               int cascade, Requests requests)
    : wxFrame(parent, wxID_ANY, title),
      _list(list),
      _documentView1(nullptr),
      _documentView2(nullptr),
      _firstDocument(firstDocument),
      _secondDocument(secondDocument),
      _requests(std::move(requests)),
      _trigramList(nullptr),
      _passageList(nullptr),
      _splitter(nullptr),
      _documentSplitter(nullptr) {
  const int low = std::min(_firstDocument, _secondDocument);
  const int high = std::max(_firstDocument, _secondDocument);
  const vorbel::AnalysisWindowLayout layout = vorbel::LoadAnalysisWindowLayout();
  // Most of the screen it opens on, or the size the last window was left at
  // where that still fits.
  const wxRect area = WorkAreaOf(parent);
  const wxSize size = layout.width > 0 && layout.height > 0
                          ? FitTo(wxSize(layout.width, layout.height), area)
                          : wxSize(static_cast<int>(area.GetWidth() * kScreenShare),
                                   static_cast<int>(area.GetHeight() * kScreenShare));
  SetSize(wxRect(CascadeFrom(parent, size, cascade), size));

  auto* mainPanel = new wxPanel(this, wxID_ANY);
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);

  _splitter = new wxSplitterWindow(mainPanel, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE,
                                   "splitter");
  mainSizer->Add(_splitter, 1, wxEXPAND | wxALL, 2);

  _documentSplitter = new wxSplitterWindow(_splitter, wxID_ANY, wxPoint(0, 0), wxDefaultSize,
                                           wxSP_3D | wxSP_LIVE_UPDATE, "splitter");
  _documentView1 = new DocumentView(_documentSplitter, list, _firstDocument);
  _documentView2 = new DocumentView(_documentSplitter, list, _secondDocument);

  auto* trigramPanel = new wxPanel(_splitter, wxID_ANY);
  auto* trigramSizer = new wxBoxSizer(wxVERTICAL);
  // Passages first: they are what a reader looks at; the trigrams below
  // them are the detail. Tab order follows the layout.
  auto* passageBox = new wxStaticBoxSizer(wxVERTICAL, trigramPanel, "Passages");
  trigramSizer->Add(passageBox, 1, wxEXPAND | wxALL, 2);
  _passageList = new PassageList(passageBox->GetStaticBox(), [this](int k) { ShowPassage(k); });
  _passageList->SetToolTip("Passages found in both documents, longest first (F8: next, Shift+F8: previous)");
  passageBox->Add(_passageList, 1, wxEXPAND | wxALL, 2);
  auto* stepSizer = new wxBoxSizer(wxHORIZONTAL);
  _controls.previousPassage = new wxButton(passageBox->GetStaticBox(), wxID_ANY, "&Previous", wxDefaultPosition,
                                           wxDefaultSize, wxBU_EXACTFIT);
  _controls.previousPassage->SetToolTip("Show the previous passage in both documents (Shift+F8)");
  _controls.nextPassage = new wxButton(passageBox->GetStaticBox(), wxID_ANY, "&Next", wxDefaultPosition,
                                       wxDefaultSize, wxBU_EXACTFIT);
  _controls.nextPassage->SetToolTip("Show the next passage in both documents (F8)");
  stepSizer->Add(_controls.previousPassage, 1, wxALL, 1);
  stepSizer->Add(_controls.nextPassage, 1, wxALL, 1);
  passageBox->Add(stepSizer, 0, wxEXPAND);
  auto* trigramBox = new wxStaticBoxSizer(wxVERTICAL, trigramPanel, "Matching trigrams");
  trigramSizer->Add(trigramBox, 1, wxEXPAND | wxALL, 2);
  _trigramList = new TrigramList(trigramBox->GetStaticBox(), &_matchingTrigrams, [this](const std::string& trigram) {
    _documentView1->StartTupleSearch(trigram);
    _documentView2->StartTupleSearch(trigram);
  });
  trigramBox->Add(_trigramList, 1, wxEXPAND | wxALL, 2);
  trigramBox->Add(new wxStaticText(trigramBox->GetStaticBox(), wxID_ANY,
                                   wxString::Format("%d matches", list.CountMatches(low, high))),
                  0, wxALIGN_CENTER | wxALL, 2);
  trigramPanel->SetSizer(trigramSizer);

  auto* bottomBar = new wxPanel(mainPanel, wxID_ANY);
  auto* bottomSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* similarity = new wxStaticText(
      bottomBar, wxID_ANY,
      // As the table prints it: a pair without trigrams reads 0.000000, not "nan".
      "Similarity measure: " + wxString::FromUTF8(vorbel::FormatSimilarity(list.ComputeResemblance(low, high))) + ".");
  similarity->SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxEmptyString,
                             wxFONTENCODING_DEFAULT));
  bottomSizer->Add(similarity, 0, wxALIGN_CENTER | wxALL, 2);
  _controls.mark = new wxStaticText(bottomBar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxST_ELLIPSIZE_END);
  bottomSizer->Add(_controls.mark, 1, wxALIGN_CENTER | wxLEFT | wxRIGHT, 8);
  _controls.markPair = new wxButton(bottomBar, wxID_ANY, "&Mark ...");
  _controls.markPair->SetToolTip("Mark the pair as confirmed copying, not copying or reviewed, or add a note");
  bottomSizer->Add(_controls.markPair, 0, wxALL, 2);
  _controls.sideBySide = new wxCheckBox(bottomBar, wxID_ANY, "Side &by side");
  _controls.sideBySide->SetToolTip("Show the two documents side by side, or one above the other");
  bottomSizer->Add(_controls.sideBySide, 0, wxALIGN_CENTER | wxALL, 4);
  _controls.find = new wxSearchCtrl(bottomBar, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxSize(GetTextExtent("0").GetWidth() * 20, -1), wxTE_PROCESS_ENTER);
  _controls.find->SetDescriptiveText("Find in both texts");
  _controls.find->SetToolTip("Find text in both documents (Ctrl+F); Enter finds the next");
  bottomSizer->Add(_controls.find, 0, wxALIGN_CENTER | wxALL, 2);
  _controls.help = new wxButton(bottomBar, wxID_HELP, wxEmptyString);
  bottomSizer->Add(_controls.help, 0, wxALL, 2);
  _controls.saveAnalysis = new wxButton(bottomBar, wxID_ANY, "Save Analysis ...");
  _controls.saveAnalysis->SetToolTip("Save analysis of the selected documents");
  bottomSizer->Add(_controls.saveAnalysis, 0, wxALL, 2);
  _controls.close = new wxButton(bottomBar, wxID_CLOSE, wxEmptyString);
  bottomSizer->Add(_controls.close, 0, wxALL, 2);
  bottomBar->SetSizer(bottomSizer);

  // Own buttons are wired to their handlers directly; Help and Close by
  // their stock ids.
  _controls.previousPassage->Bind(wxEVT_BUTTON, &DocumentComparisonView::OnPreviousPassage, this);
  _controls.nextPassage->Bind(wxEVT_BUTTON, &DocumentComparisonView::OnNextPassage, this);
  _controls.saveAnalysis->Bind(wxEVT_BUTTON, &DocumentComparisonView::OnCreateReport, this);
  _controls.markPair->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (_requests.markMenu) _requests.markMenu(_controls.markPair, _firstDocument, _secondDocument);
  });
  _controls.sideBySide->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { SetSideBySide(event.IsChecked()); });
  const auto find = [this](wxCommandEvent&) {
    if (!FindInTexts(_controls.find->GetValue())) wxBell();
  };
  _controls.find->Bind(wxEVT_SEARCH, find);
  _controls.find->Bind(wxEVT_TEXT_ENTER, find);
  Bind(wxEVT_BUTTON, &DocumentComparisonView::OnHelp, this, wxID_HELP);
  Bind(wxEVT_BUTTON, &DocumentComparisonView::OnClose, this, wxID_CLOSE);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    SaveLayout();
    event.Skip();
  });

  // The window's keys work from wherever the focus is: the frame sees every
  // key before the focused control does.
  Bind(wxEVT_CHAR_HOOK, &DocumentComparisonView::OnKey, this);
  const auto showClicked = [this](int k) { ShowPassage(k); };
  _documentView1->SetOnPassageClicked(showClicked);
  _documentView2->SetOnPassageClicked(showClicked);
  mainSizer->Add(bottomBar, 0, wxEXPAND | wxALL, 5);
  mainPanel->SetSizer(mainSizer);

  list.CollectMatchingTrigrams(low, high, &_matchingTrigrams);

  _trigramList->InsertColumn(0, "Trigrams", wxLIST_FORMAT_LEFT);
  _trigramList->SetItemCount(static_cast<long>(_matchingTrigrams.size()));
  _trigramList->SortTrigrams(static_cast<int>(_matchingTrigrams.size()));

  // The side list asks to be as wide as the longest trigram and three
  // blanks, and at least as wide as the passages' columns and the list's
  // scroll bar; but never more than a quarter of the window: a longer
  // trigram is cut short in its row, and shown whole in the row's tooltip.
  size_t longest = 0;
  for (size_t i = 0; i < _matchingTrigrams.size(); ++i) {
    if (_matchingTrigrams[i].size() > _matchingTrigrams[longest].size()) longest = i;
  }
  const wxString widest = (_matchingTrigrams.empty() ? wxString() : GetTuple(static_cast<long>(longest))) + "   ";
  int passageColumns = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), 0) + GetTextExtent("   ").GetWidth();
  for (int c = 0; c < _passageList->GetColumnCount(); ++c) passageColumns += _passageList->GetColumnWidth(c);
  const int asked = layout.sideListWidth > 0 ? layout.sideListWidth
                                             : std::max(GetTextExtent(widest).GetWidth(), passageColumns);
  const int width = std::max(std::min(asked, GetClientSize().GetWidth() / 4), kMinimumPaneSize);
  _trigramList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    _trigramList->SetColumnWidth(0, std::max(_trigramList->GetClientSize().GetWidth(), 10));
  });

  // The texts and lists give way to the bar of buttons under them, which
  // stays whole however small the window is made, down to room for both
  // texts' own rows of controls one above the other.
  const int paneHeight = std::max(_documentView1->GetEffectiveMinSize().GetHeight(),
                                  _documentView2->GetEffectiveMinSize().GetHeight());
  _splitter->SetMinSize(wxSize(3 * kMinimumPaneSize, 2 * paneHeight + 2 * _documentSplitter->GetSashSize()));
  // No smaller than the bar of buttons and a little of the texts; a window
  // that would open smaller grows, still whole on the screen.
  const wxSize least = ClientToWindowSize(mainSizer->GetMinSize());
  SetMinSize(least);
  if (GetSize().GetWidth() < least.GetWidth() || GetSize().GetHeight() < least.GetHeight()) {
    wxSize grown = GetSize();
    grown.IncTo(least);
    SetSize(wxRect(CascadeFrom(parent, grown, cascade), grown));
  }

  // Split at the real sizes: a splitter still at its default size would put
  // the middle of the documents' split near the top.
  Layout();
  mainPanel->Layout();
  _splitter->SplitVertically(_documentSplitter, trigramPanel, -width);
  _splitter->SetMinimumPaneSize(kMinimumPaneSize);
  _splitter->SetSashGravity(1.0);
  _documentSplitter->SetMinimumPaneSize(kMinimumPaneSize);
  _documentSplitter->SetSashGravity(0.5);
  SetSideBySide(layout.sideBySide);
  if (layout.documentSplit != 0.5) {
    const wxSize room = _documentSplitter->GetClientSize();
    const int extent = IsSideBySide() ? room.GetWidth() : room.GetHeight();
    _documentSplitter->SetSashPosition(static_cast<int>(extent * layout.documentSplit));
  }
  Bind(wxEVT_SIZE, &DocumentComparisonView::OnSize, this);
  if (layout.maximised) Maximize();
  if (_requests.describeMark) ShowMark(_requests.describeMark(_firstDocument, _secondDocument));
}

void DocumentComparisonView::SetSideBySide(bool sideBySide) {
  _controls.sideBySide->SetValue(sideBySide);
  if (_documentSplitter->IsSplit()) {
    if (IsSideBySide() == sideBySide) return;
    _documentSplitter->Unsplit();
    _documentView1->Show();
    _documentView2->Show();
  }
  if (sideBySide) {
    _documentSplitter->SplitVertically(_documentView1, _documentView2, 0);
  } else {
    _documentSplitter->SplitHorizontally(_documentView1, _documentView2, 0);
  }
}

bool DocumentComparisonView::IsSideBySide() const {
  return _documentSplitter->GetSplitMode() == wxSPLIT_VERTICAL;
}

void DocumentComparisonView::OnSize(wxSizeEvent& event) {
  event.Skip();
  // After the splitter has been given its new size.
  CallAfter([this] {
    const int quarter = _splitter->GetClientSize().GetWidth() / 4;
    const int side = _splitter->GetClientSize().GetWidth() - _splitter->GetSashPosition();
    if (side > quarter && quarter >= kMinimumPaneSize) _splitter->SetSashPosition(-quarter);
  });
}

void DocumentComparisonView::SaveLayout() {
  vorbel::AnalysisWindowLayout layout;
  layout.sideBySide = IsSideBySide();
  layout.maximised = IsMaximized();
  if (!layout.maximised) {
    layout.width = GetSize().GetWidth();
    layout.height = GetSize().GetHeight();
  } else {
    const vorbel::AnalysisWindowLayout before = vorbel::LoadAnalysisWindowLayout();
    layout.width = before.width;
    layout.height = before.height;
  }
  layout.sideListWidth = _splitter->GetClientSize().GetWidth() - _splitter->GetSashPosition();
  const wxSize room = _documentSplitter->GetClientSize();
  const int extent = layout.sideBySide ? room.GetWidth() : room.GetHeight();
  if (extent > 0) layout.documentSplit = std::clamp(_documentSplitter->GetSashPosition() / double(extent), 0.1, 0.9);
  // Losing the layout loses nothing the user made: no message.
  std::string error;
  vorbel::SaveAnalysisWindowLayout(layout, &error);
}

void DocumentComparisonView::OnKey(wxKeyEvent& key) {
  const int code = key.GetKeyCode();
  const int modifiers = key.GetModifiers();
  if (code == WXK_F8 && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT)) {
    StepPassage(key.ShiftDown() ? -1 : 1);
  } else if (modifiers == wxMOD_CONTROL && (code == 'F' || code == 'f')) {
    _controls.find->SetFocus();
    _controls.find->SelectAll();
  } else if (modifiers == wxMOD_CONTROL && (code == 'S' || code == 's')) {
    _requests.saveReport(_firstDocument, _secondDocument);
  } else if ((modifiers == wxMOD_CONTROL && (code == 'W' || code == 'w')) ||
             (modifiers == wxMOD_NONE && code == WXK_ESCAPE)) {
    Close();
  } else {
    key.Skip();
  }
}

bool DocumentComparisonView::FindInTexts(const wxString& text) {
  if (text.empty()) return false;
  const bool upper = _documentView1->FindText(text);
  const bool lower = _documentView2->FindText(text);
  return upper || lower;
}

void DocumentComparisonView::ShowMark(const wxString& mark) {
  _controls.mark->SetLabel(mark.empty() ? wxString("Not marked") : "Marked " + mark);
  _controls.mark->SetToolTip(mark.empty() ? wxString("Not marked") : "Marked " + mark);
}

DocumentComparisonView::~DocumentComparisonView() {
  // Closing an analysis window returns the user to the table; when the
  // table itself is going, there is nothing to raise.
  wxWindow* opener = GetParent();
  if (opener != nullptr && !opener->IsBeingDeleted()) opener->Raise();
}

void DocumentComparisonView::LoadDocuments() {
  // Loading twice would record every occurrence twice.
  if (_documentView1->IsLoaded() || _documentView2->IsLoaded()) return;
  wxBusyCursor busy;
  // Only painting: a click during loading must not close the window under us.
  wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI);
  vorbel::PairView view;
  {
    wxBusyInfo info("Loading and comparing documents, please wait ...", this);
    // Reading only: the list is shared with report threads.
    view = vorbel::MakePairView(_list, _firstDocument, _secondDocument);
  }
  // Without both texts there are no passages; what was read is still shown
  // with its shared trigrams.
  const bool read1 = _documentView1->LoadDocument(view.first);
  const bool read2 = _documentView2->LoadDocument(view.second);
  if (!read1 || !read2) return;
  _passages = std::move(view.passages);
  std::vector<PassageList::Row> rows;
  rows.reserve(_passages.passages.size());
  for (size_t k = 0; k < _passages.passages.size(); ++k) {
    rows.push_back(PassageList::Row{_passages.passages[k].Words(), view.first.places[k].line,
                                    view.second.places[k].line, DocumentView::PassageColour(static_cast<int>(k))});
  }
  _passageList->SetRows(std::move(rows));
}

void DocumentComparisonView::ShowPassage(int k) {
  _documentView1->ShowPassage(k);
  _documentView2->ShowPassage(k);
  if (_passageList->GetPicked() != k) _passageList->Pick(k);
}

void DocumentComparisonView::StepPassage(int step) {
  const long count = _passageList->GetItemCount();
  if (count == 0) return;
  const long picked = _passageList->GetPicked();
  const long k = picked < 0 ? (step > 0 ? 0 : count - 1) : (picked + step + count) % count;
  ShowPassage(static_cast<int>(k));
}

void DocumentComparisonView::OnPreviousPassage(wxCommandEvent&) { StepPassage(-1); }

void DocumentComparisonView::OnNextPassage(wxCommandEvent&) { StepPassage(1); }

wxString DocumentComparisonView::GetTuple(long i) const { return DecodedText::ToDisplayString(GetTrigram(i)); }

void DocumentComparisonView::OnHelp(wxCommandEvent&) { _requests.showHelp(this); }

void DocumentComparisonView::OnClose(wxCommandEvent&) { Close(); }

void DocumentComparisonView::OnCreateReport(wxCommandEvent&) { _requests.saveReport(_firstDocument, _secondDocument); }
