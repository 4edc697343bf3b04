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

namespace {

constexpr int kMinimumPaneSize = 50;

}  // namespace

DocumentComparisonView::DocumentComparisonView(wxWindow* parent, const vorbel::DocumentList& list,
                                               int firstDocument, int secondDocument, const wxString& title,
                                               const wxPoint& position, Requests requests)
    : wxFrame(parent, wxID_ANY, title, position, kDefaultSize),
      _list(list),
      _documentView1(nullptr),
      _documentView2(nullptr),
      _firstDocument(firstDocument),
      _secondDocument(secondDocument),
      _requests(std::move(requests)),
      _trigramList(nullptr),
      _passageList(nullptr) {
  const int low = std::min(_firstDocument, _secondDocument);
  const int high = std::max(_firstDocument, _secondDocument);

  auto* mainPanel = new wxPanel(this, wxID_ANY);
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);

  auto* splitter = new wxSplitterWindow(mainPanel, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxSP_3D, "splitter");
  mainSizer->Add(splitter, 1, wxEXPAND | wxALL, 2);

  auto* documentSplitter =
      new wxSplitterWindow(splitter, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxSP_3D, "splitter");
  _documentView1 = new DocumentView(documentSplitter, list, _firstDocument);
  _documentView2 = new DocumentView(documentSplitter, list, _secondDocument);

  auto* trigramPanel = new wxPanel(splitter, wxID_ANY);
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
  bottomSizer->Add(0, 0, 1);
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
  Bind(wxEVT_BUTTON, &DocumentComparisonView::OnHelp, this, wxID_HELP);
  Bind(wxEVT_BUTTON, &DocumentComparisonView::OnClose, this, wxID_CLOSE);

  // F8 and Shift+F8 walk the passages from wherever the focus is: the
  // frame sees every key before the focused control does.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) {
    if (key.GetKeyCode() == WXK_F8 && (key.GetModifiers() == wxMOD_NONE || key.GetModifiers() == wxMOD_SHIFT)) {
      StepPassage(key.ShiftDown() ? -1 : 1);
      return;
    }
    key.Skip();
  });
  const auto showClicked = [this](int k) { ShowPassage(k); };
  _documentView1->SetOnPassageClicked(showClicked);
  _documentView2->SetOnPassageClicked(showClicked);
  mainSizer->Add(bottomBar, 0, wxEXPAND | wxALL, 5);
  mainPanel->SetSizer(mainSizer);

  list.CollectMatchingTrigrams(low, high, &_matchingTrigrams);

  _trigramList->InsertColumn(0, "Trigrams", wxLIST_FORMAT_LEFT);
  _trigramList->SetItemCount(static_cast<long>(_matchingTrigrams.size()));
  _trigramList->SortTrigrams(static_cast<int>(_matchingTrigrams.size()));

  // The trigram pane is as wide as the longest trigram and three blanks, so
  // every row reads in full; the first of several longest is measured.
  size_t longest = 0;
  for (size_t i = 0; i < _matchingTrigrams.size(); ++i) {
    if (_matchingTrigrams[i].size() > _matchingTrigrams[longest].size()) longest = i;
  }
  const wxString widest = (_matchingTrigrams.empty() ? wxString() : GetTuple(static_cast<long>(longest))) + "   ";
  _trigramList->SetColumnWidth(0, GetTextExtent(widest).GetWidth());
  // Short trigrams (code) would cut the passages' columns: the pane is at
  // least as wide as those and the list's scroll bar.
  int passageColumns = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), 0) + GetTextExtent("   ").GetWidth();
  for (int c = 0; c < _passageList->GetColumnCount(); ++c) passageColumns += _passageList->GetColumnWidth(c);
  const int width = std::max(GetTextExtent(widest).GetWidth(), passageColumns);

  // Split at the real sizes: a splitter still at its default size would put
  // the middle of the documents' split near the top.
  Layout();
  mainPanel->Layout();
  splitter->SplitVertically(documentSplitter, trigramPanel, -width);
  splitter->SetMinimumPaneSize(kMinimumPaneSize);
  splitter->SetSashGravity(1.0);

  documentSplitter->SplitHorizontally(_documentView1, _documentView2, 0);
  documentSplitter->SetMinimumPaneSize(kMinimumPaneSize);
  documentSplitter->SetSashGravity(0.5);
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

void DocumentComparisonView::OnHelp(wxCommandEvent&) { _requests.showHelp(); }

void DocumentComparisonView::OnClose(wxCommandEvent&) { Close(); }

void DocumentComparisonView::OnCreateReport(wxCommandEvent&) { _requests.saveReport(_firstDocument, _secondDocument); }
