/*
 * Groups the documents of a comparison at a similarity threshold and shows the groups above the
 * pairs that link the chosen one. The threshold comes from the histogram through Propose or from
 * the user through Apply, and both fill _groups with FindGroups before calling ShowGroups.
 * ShowGroups flattens _groups into _rows, one row for each member, and ChooseGroup then points the
 * pair list at one group through _chosen. The two lists hold no text of their own: their callbacks
 * read _rows, _groups and _chosen, so these must agree before a list is given its count and
 * redrawn.
 */
#include "gui/GroupsView.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "reports/PairReportData.h"

namespace {

// Written out rather than default-constructed: the field shows it as text.
constexpr const char* kDefaultThreshold = "0.5";

wxString Similarity(const vorbel::PairRow& row) { return wxString::FromUTF8(vorbel::FormatSimilarity(row.similarity)); }

}  // namespace

// The default threshold is dereferenced without a check, so kDefaultThreshold must stay a text
// that Parse accepts. It only holds until Propose replaces it at the end of the constructor.
GroupsView::GroupsView(wxWindow* parent, const vorbel::PairTable& table, const vorbel::Distribution& distribution,
                       Requests requests)
    : wxDialog(parent, wxID_ANY, "Vorbel: Groups of similar documents", wxDefaultPosition, wxSize(760, 560),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      _table(table),
      _requests(std::move(requests)),
      _threshold(*vorbel::SimilarityThreshold::Parse(kDefaultThreshold)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* thresholdRow = new wxBoxSizer(wxHORIZONTAL);
  thresholdRow->Add(new wxStaticText(this, wxID_ANY, "Threshold:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter would not apply
  // the threshold.
  _thresholdField = new wxTextCtrl(this, wxID_ANY, wxString(_threshold.ToString()), wxDefaultPosition,
                                   wxDefaultSize, wxTE_PROCESS_ENTER);
  _thresholdField->SetToolTip(
      "Documents are grouped when a chain of pairs links them, each pair at least this similar "
      "(a number above 0 and at most 1). Press Enter or Apply.");
  thresholdRow->Add(_thresholdField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  _controls.apply = new wxButton(this, wxID_ANY, "&Apply");
  _controls.apply->SetToolTip("List the groups at this threshold");
  thresholdRow->Add(_controls.apply, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(thresholdRow, 0, wxALL, 8);
  _proposalNote = new wxStaticText(this, wxID_ANY, "");
  sizer->Add(_proposalNote, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  // Placed beside the table, the window may be narrower than it was made.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skipping lets the dialog go on to lay out its sizer for the new size.
    event.Skip();
    // The note is wrapped again only after the size event is done, when the client width is
    // settled. The text is read at that later moment, so a note changed in between is not
    // overwritten by an older one.
    if (!_proposalText.empty()) CallAfter([this] { ShowProposalNote(_proposalText); });
  });

  _summary = new wxStaticText(this, wxID_ANY, "");
  sizer->Add(_summary, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

  // The callback gives each cell's text on demand, so a large class needs no stored strings for
  // its rows.
  _groupList = new LazyListCtrl(this, {"Group", "Documents", "Highest", "Lowest", "Member and strongest links"},
                                [this](long item, long column) { return GroupListText(item, column); });
  _groupList->SetToolTip("Groups, most similar first, each member on a row with the pairs that link it, most "
                         "similar first; the lowest is over every compared pair of two members, so a lowest below "
                         "the threshold means a chain");
  _groupList->SetColumnWidth(0, 55);
  _groupList->SetColumnWidth(1, 85);
  _groupList->SetColumnWidth(2, 80);
  _groupList->SetColumnWidth(3, 80);
  _groupList->SetColumnWidth(4, 420);
  sizer->Add(_groupList, 3, wxEXPAND | wxLEFT | wxRIGHT, 8);

  _pairsCaption = new wxStaticText(this, wxID_ANY, "");
  sizer->Add(_pairsCaption, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  _pairList = new LazyListCtrl(this, {"Document 1", "Document 2", "Similarity"},
                           [this](long item, long column) -> wxString {
                             // Without a chosen group there is no links vector to index, and a row
                             // beyond its end yields an empty cell rather than a read outside it.
                             if (_chosen < 0 || item < 0 ||
                                 static_cast<size_t>(item) >= _groups[static_cast<size_t>(_chosen)].links.size()) {
                               return wxString();
                             }
                             const vorbel::PairRow& row = PairOnRow(item);
                             if (column == 0) return wxString::FromUTF8(_table.GetLabel(row.document1));
                             if (column == 1) return wxString::FromUTF8(_table.GetLabel(row.document2));
                             return Similarity(row);
                           });
  _pairList->SetToolTip("Choose a pair to select it in the table; double-click or press Enter to show its analysis");
  _pairList->SetColumnWidth(0, 230);
  _pairList->SetColumnWidth(1, 230);
  _pairList->SetColumnWidth(2, 100);
  sizer->Add(_pairList, 2, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  _controls.showAnalysis = new wxButton(this, wxID_ANY, "Show A&nalysis");
  _controls.showAnalysis->SetToolTip("Show the chosen pair (or the group's most similar pair) in a separate window");
  buttons->Add(_controls.showAnalysis, 0, wxRIGHT, 5);
  buttons->AddStretchSpacer();
  // The empty label makes the toolkit use its stock text for wxID_CLOSE.
  _controls.close = new wxButton(this, wxID_CLOSE, "");
  buttons->Add(_controls.close, 0);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);
  SetMinSize(wxSize(420, 360));
  SetEscapeId(wxID_CLOSE);

  _controls.apply->Bind(wxEVT_BUTTON, &GroupsView::OnApply, this);
  _thresholdField->Bind(wxEVT_TEXT_ENTER, &GroupsView::OnApply, this);
  _groupList->Bind(wxEVT_LIST_ITEM_SELECTED, &GroupsView::OnGroupSelected, this);
  _pairList->Bind(wxEVT_LIST_ITEM_SELECTED, &GroupsView::OnPairSelected, this);
  _pairList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &GroupsView::OnPairActivated, this);
  _controls.showAnalysis->Bind(wxEVT_BUTTON, &GroupsView::OnShowAnalysis, this);
  // Close by its stock id, which Escape sends too.
  Bind(wxEVT_BUTTON, &GroupsView::OnClose, this, wxID_CLOSE);

  // Last, because it fills the lists, labels and field, which must all exist by then.
  Propose(distribution);
  _thresholdField->SetFocus();
}

// Takes the threshold read from the histogram and regroups at once. It leaves _ownThreshold alone,
// so a later change of measure may propose afresh.
void GroupsView::Propose(const vorbel::Distribution& distribution) {
  const vorbel::ThresholdProposal proposal = vorbel::ProposeThreshold(distribution.Counts());
  _threshold = proposal.threshold;
  const wxString at(_threshold.ToString());
  switch (proposal.reason) {
    case vorbel::ThresholdProposal::kTooFewPairs:
      ShowProposalNote(wxString::Format("Starting at %s: too few pairs to read a gap in the histogram.", at));
      break;
    case vorbel::ThresholdProposal::kGap:
      ShowProposalNote(
          wxString::Format("Starting at %s, from the histogram: the pairs above the gap over most of the class.", at));
      break;
    case vorbel::ThresholdProposal::kAboveBulk:
      ShowProposalNote(wxString::Format(
          "Starting at %s, from the histogram: no gap over most of the class; %s is above most of its pairs.", at,
          at));
      break;
  }
  {
    // The block ends the busy cursor as soon as the search for groups is done, before the lists
    // are filled.
    wxBusyCursor busy;
    _groups = vorbel::FindGroups(_table.GetDocumentList(), _threshold, _table.GetMeasure());
  }
  ShowGroups();
}

// Turns a list row into a group and a member through _rows. With groups of 3 and 2 members, row 3
// is member 0 of group index 1: it shows "2" in the first column and 2 documents, while row 4
// leaves the first four columns blank.
wxString GroupsView::GroupListText(long row, long column) const {
  if (row < 0 || static_cast<size_t>(row) >= _rows.size()) return wxString();
  const size_t g = _rows[static_cast<size_t>(row)].group, m = _rows[static_cast<size_t>(row)].member;
  const vorbel::Group& group = _groups[g];
  // The group's own figures on its first row only, so the members under it
  // read as one block.
  switch (column) {
    case 0:
      return m == 0 ? wxString::Format("%zu", g + 1) : wxString();
    case 1:
      return m == 0 ? wxString::Format("%zu", group.members.size()) : wxString();
    case 2:
      return m == 0 ? Similarity(group.highest) : wxString();
    case 3:
      return m == 0 ? Similarity(group.lowest) : wxString();
    default:
      break;
  }
  // "Alice (0.83 with Bob, 0.71 with Carol)": a member's strongest links,
  // and how many more there are.
  const int member = group.members[m];
  const vorbel::MemberLinks& links = _rows[static_cast<size_t>(row)].links;
  std::string text = _table.GetLabel(member) + " (";
  for (size_t k = 0; k < links.strongest.size(); ++k) {
    const vorbel::PairRow& link = links.strongest[k];
    if (k > 0) text += ", ";
    // The pair names its two documents in either order, so the one that is not this member is the
    // partner to print.
    text += vorbel::FormatSimilarity(link.similarity) + " with " +
            _table.GetLabel(link.document1 == member ? link.document2 : link.document1);
  }
  // The count covers all of the member's links, listed or not: with 5 links of which 2 are listed,
  // the text ends in ", and 3 more".
  if (links.count > links.strongest.size()) {
    text += ", and " + std::to_string(links.count - links.strongest.size()) + " more";
  }
  return wxString::FromUTF8(text + ")");
}

// Parses before it changes anything, so a text that is refused leaves the threshold, the groups
// and both lists as they were. Returns whether the threshold was taken.
bool GroupsView::Apply() {
  const wxString text = _thresholdField->GetValue().Strip(wxString::both);
  const std::optional<vorbel::SimilarityThreshold> threshold =
      vorbel::SimilarityThreshold::Parse(std::string(text.utf8_str()));
  if (!threshold) {
    wxMessageBox(wxString::Format("\"%s\" is not a threshold.\n\nPlease write a number above 0 and at most 1, such "
                                  "as 0.5 or .35. The groups shown are still those at %s.",
                                  text, wxString(_threshold.ToString())),
                 "Vorbel: Not a threshold", wxOK | wxICON_WARNING, this);
    // The refused text stays in the field, selected, so that typing replaces it.
    _thresholdField->SetFocus();
    _thresholdField->SelectAll();
    return false;
  }
  _threshold = *threshold;
  // From here on MeasureChanged keeps the user's threshold instead of proposing one.
  _ownThreshold = true;
  ShowProposalNote(wxString::Format("At %s, as applied.", wxString(_threshold.ToString())));
  {
    wxBusyCursor busy;
    _groups = vorbel::FindGroups(_table.GetDocumentList(), _threshold, _table.GetMeasure());
  }
  ShowGroups();
  return true;
}

// Groups anew by the measure the table reports now, so the table must have switched before this is
// called. A threshold the user applied is kept; otherwise the new distribution gives a new
// proposal.
void GroupsView::MeasureChanged(const vorbel::Distribution& distribution) {
  if (!_ownThreshold) {
    Propose(distribution);
    return;
  }
  {
    wxBusyCursor busy;
    _groups = vorbel::FindGroups(_table.GetDocumentList(), _threshold, _table.GetMeasure());
  }
  ShowGroups();
}

// Brings every control in line with _groups and _threshold, so both must be set first. It does not
// search for groups itself.
void GroupsView::ShowGroups() {
  const wxString at(_threshold.ToString());
  const bool containment = _table.GetMeasure() == vorbel::Measure::kContainment;
  const wxString score = containment ? "larger share" : "similarity";
  wxListItem header;
  // With only the text in the mask, the column gets a new title and keeps its width.
  header.SetMask(wxLIST_MASK_TEXT);
  header.SetText(containment ? "Larger share" : "Similarity");
  _pairList->SetColumn(2, header);
  // ChangeValue sends no text event, unlike SetValue. The field now shows the threshold as
  // ToString writes it, whatever form the user typed.
  _thresholdField->ChangeValue(at);
  if (_groups.empty()) {
    _summary->SetLabel(wxString::Format("No groups at this threshold: no pair has a %s of %s or more.", score, at));
  } else {
    _summary->SetLabel(wxString::Format("%zu %s of documents linked by pairs of %s %s or more.", _groups.size(),
                                        _groups.size() == 1 ? "group" : "groups", score, at));
  }
  _rows.clear();
  // Worked out once here, not as each row is drawn: a class linked into one
  // group at a low threshold has millions of links.
  for (size_t g = 0; g < _groups.size(); ++g) {
    // Entry m of the links belongs to members[m] of the same group; GroupListText relies on this
    // when it uses one index for both.
    std::vector<vorbel::MemberLinks> links = vorbel::StrongestLinks(_groups[g], kShownLinks);
    for (size_t m = 0; m < links.size(); ++m) _rows.push_back({g, m, std::move(links[m])});
  }
  // The count follows the rebuilt _rows, since the list asks for the text of any row below it.
  _groupList->SetItemCount(static_cast<long>(_rows.size()));
  _groupList->Refresh();
  _chosen = -1;
  // The first group is chosen to begin with; -1 empties the pair list when there is none.
  ChooseGroup(_groups.empty() ? -1 : 0);
}

// Makes g the chosen group and shows its pairs; a number out of range means no group. _chosen is
// set before any row is selected, so the selection event this causes finds its group already
// chosen in OnGroupSelected and does not come back here.
void GroupsView::ChooseGroup(long g) {
  _chosen = g >= 0 && static_cast<size_t>(g) < _groups.size() ? g : -1;
  const long selectedRow = _groupList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // A selection already on one of the group's members is left there, so clicking the third member
  // does not jump to the first. The row is checked against _rows because the list may have been
  // refilled since it was selected.
  const bool inGroup = selectedRow >= 0 && static_cast<size_t>(selectedRow) < _rows.size() &&
                       static_cast<long>(_rows[static_cast<size_t>(selectedRow)].group) == _chosen;
  if (_chosen >= 0 && !inGroup) {
    // The group's first row, and as many of its members as fit in view.
    long first = 0;
    while (static_cast<long>(_rows[static_cast<size_t>(first)].group) != _chosen) ++first;
    // The search above ends only because the chosen group has at least one row in _rows.
    _groupList->SetItemState(first, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The last member is scrolled to first and the first member after it, so the first wins when
    // the group is taller than the list. A group of 3 starting at row 4 asks for row 6, then row
    // 4.
    _groupList->EnsureVisible(first + static_cast<long>(_groups[static_cast<size_t>(_chosen)].members.size()) - 1);
    _groupList->EnsureVisible(first);
  }
  const size_t links = _chosen < 0 ? 0 : _groups[static_cast<size_t>(_chosen)].links.size();
  const long selected = _pairList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // The list keeps a selection by row number, so without this the same row of the next group's
  // pairs would appear chosen though nobody picked it.
  if (selected >= 0 && static_cast<size_t>(selected) < static_cast<size_t>(_pairList->GetItemCount())) {
    _pairList->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
  }
  // Groups are counted from 0 in _chosen and from 1 on screen, as in the group list.
  _pairsCaption->SetLabel(_chosen < 0 ? wxString("Pairs that link the chosen group:")
                                      : wxString::Format("Pairs that link group %ld (%zu documents):", _chosen + 1,
                                                         _groups[static_cast<size_t>(_chosen)].members.size()));
  _pairList->SetItemCount(static_cast<long>(links));
  _pairList->Refresh();
}

// Checks nothing: a group must be chosen and row must be within its links. The reference points
// into _groups and ends when the groups are searched for again.
const vorbel::PairRow& GroupsView::PairOnRow(long row) const {
  return _groups[static_cast<size_t>(_chosen)].links[static_cast<size_t>(row)];
}

void GroupsView::ShowSelectedPair() {
  if (_chosen < 0) {
    wxBell();
    return;
  }
  // With no pair selected, row 0 of the group's links is used, so the button works as soon as a
  // group is chosen.
  const long selected = _pairList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  const vorbel::PairRow& row = PairOnRow(selected < 0 ? 0 : selected);
  // Each request may be left empty by the owner, in which case the action does nothing.
  if (_requests.showAnalysis) _requests.showAnalysis(row.document1, row.document2);
}

void GroupsView::OnApply(wxCommandEvent&) { Apply(); }

void GroupsView::OnGroupSelected(wxListEvent& event) {
  const long row = event.GetIndex();
  if (row < 0 || static_cast<size_t>(row) >= _rows.size()) return;
  const long g = static_cast<long>(_rows[static_cast<size_t>(row)].group);
  // Moving between members of the same group keeps the pair list and its selection as they are.
  if (g != _chosen) ChooseGroup(g);
}

// Selecting a pair only passes its documents to selectPair; opening the analysis takes an
// activation or the button.
void GroupsView::OnPairSelected(wxListEvent& event) {
  if (_chosen < 0 || event.GetIndex() < 0) return;
  const vorbel::PairRow& row = PairOnRow(event.GetIndex());
  if (_requests.selectPair) _requests.selectPair(row.document1, row.document2);
}

void GroupsView::OnPairActivated(wxListEvent& event) {
  if (_chosen < 0 || event.GetIndex() < 0) return;
  const vorbel::PairRow& row = PairOnRow(event.GetIndex());
  if (_requests.showAnalysis) _requests.showAnalysis(row.document1, row.document2);
}

void GroupsView::OnShowAnalysis(wxCommandEvent&) { ShowSelectedPair(); }

// Hiding keeps the dialog with its groups and threshold, where destroying it would lose them.
void GroupsView::OnClose(wxCommandEvent&) { Hide(); }

void GroupsView::ShowProposalNote(const wxString& text) {
  // Wrap puts line breaks into the label, so the unbroken text is kept here for the next change of
  // width.
  _proposalText = text;
  _proposalNote->SetLabel(text);
  // The 16 pixels are the sizer's borders of 8 on the left and right: a client width of 600 wraps
  // at 584. Below 116 the wrap width stays at 100.
  _proposalNote->Wrap(std::max(GetClientSize().GetWidth() - 16, 100));
  // The wrapped note may have more or fewer lines than before, so the controls below it must move.
  Layout();
}
