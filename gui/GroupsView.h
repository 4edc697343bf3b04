// The groups of students at a threshold the teacher types, starting at one
// read off the histogram (ProposeThreshold): documents linked by pairs at
// least that similar, chained together, with each group's size and its
// highest and lowest similarity, and each member on a row of its own with
// its strongest links. Choosing a group lists the pairs that link it; a pair
// is selected in the table, or its analysis opened, through the window that
// owns the table. It opens beside that window, not over it.
#ifndef VORBEL_GUI_GROUPSVIEW_H_
#define VORBEL_GUI_GROUPSVIEW_H_

#include <wx/listctrl.h>
#include <wx/wx.h>

#include <functional>
#include <utility>
#include <vector>

#include "run/Distribution.h"
#include "run/Groups.h"
#include "gui/LazyListCtrl.h"
#include "run/PairTable.h"

class GroupsView : public wxDialog {
 public:
  // What the view raises to the window that owns the table.
  struct Requests {
    std::function<void(int, int)> selectPair;    // select pair (first, second) in the table
    std::function<void(int, int)> showAnalysis;  // open the analysis of pair (first, second)
  };

  // A hidden modeless view on parent listing the groups of table's documents
  // at the threshold proposed from distribution (the table's, by its
  // measure), the first group chosen. The caller shows it.
  // REQUIRES: table (and its list) outlive the view.
  GroupsView(wxWindow* parent, const vorbel::PairTable& table, const vorbel::Distribution& distribution,
             Requests requests);

  GroupsView(const GroupsView&) = delete;
  GroupsView& operator=(const GroupsView&) = delete;

  // Reads the threshold field and lists the groups at it. Text that is no
  // threshold is explained in a message box and the groups shown stay.
  // Returns whether the field held a threshold.
  bool Apply();
  // Finds the groups again by the table's measure as it is now: at the
  // threshold proposed from distribution (of that measure), unless the user
  // applied one of their own, which stays.
  void MeasureChanged(const vorbel::Distribution& distribution);
  // Lists the links of group g (an index into GetGroups()) under it.
  void ChooseGroup(long g);
  // Opens the analysis of the selected pair (the group's first one when
  // none is selected); does nothing without a group.
  void ShowSelectedPair();

  const std::vector<vorbel::Group>& GetGroups() const { return _groups; }
  // The group shown on row of the group list, and the member (an index
  // into its members) the row is of.
  std::pair<size_t, size_t> GetRowOf(long row) const {
    return {_rows[static_cast<size_t>(row)].group, _rows[static_cast<size_t>(row)].member};
  }
  // What the line under the threshold says of the threshold proposed.
  wxString GetProposalNote() const { return _proposalText; }
  // What the line over the list says: how many groups, or that there are none.
  wxString GetSummary() const { return _summary->GetLabel(); }
  LazyListCtrl* GetGroupList() const { return _groupList; }
  LazyListCtrl* GetPairList() const { return _pairList; }
  wxTextCtrl* GetThresholdField() const { return _thresholdField; }

  // The view's buttons, bound to their handlers when it is made. Tests drive the
  // view through them as the user would.
  struct Controls {
    wxButton* apply;         // "Apply": lists the groups at the threshold typed
    wxButton* showAnalysis;  // "Show Analysis"
    wxButton* close;         // "Close": hides the view
  };
  const Controls& GetControlsForTesting() const { return _controls; }

 private:
  // Shows text under the threshold, wrapped to the window's width.
  void ShowProposalNote(const wxString& text);
  void OnApply(wxCommandEvent& event);
  void OnGroupSelected(wxListEvent& event);
  void OnPairSelected(wxListEvent& event);
  void OnPairActivated(wxListEvent& event);
  void OnShowAnalysis(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);

  void ShowGroups();
  // Starts at the threshold proposed from distribution, saying why.
  void Propose(const vorbel::Distribution& distribution);
  // The text of column on row of the group list.
  wxString GroupListText(long row, long column) const;
  // The pair on row of the pair list.
  const vorbel::PairRow& PairOnRow(long row) const;

  const vorbel::PairTable& _table;          // names as the table shows them; owned by the table window
  Requests _requests;                       // what the view may ask of the table window
  vorbel::SimilarityThreshold _threshold;   // the threshold the groups are at
  std::vector<vorbel::Group> _groups;       // the groups at _threshold, most similar first
  // A row of the group list: a member of a group and its strongest links.
  struct MemberRow {
    size_t group;               // index into _groups
    size_t member;              // index into the group's members
    vorbel::MemberLinks links;  // the member's strongest links, at most kShownLinks
  };
  static constexpr size_t kShownLinks = 3;
  std::vector<MemberRow> _rows;             // the rows of the group list, group by group
  bool _ownThreshold = false;               // the user applied a threshold of their own
  wxString _proposalText;                   // that note, unwrapped
  wxStaticText* _proposalNote;              // why the threshold proposed; owned by the window tree
  long _chosen = -1;                        // the group whose pairs are listed, or -1
  wxTextCtrl* _thresholdField;              // owned by the window tree
  wxStaticText* _pairsCaption;              // which group the pairs are of; owned by the window tree
  wxStaticText* _summary;                   // how many groups; owned by the window tree
  LazyListCtrl* _groupList;                 // one row per group; owned by the window tree
  LazyListCtrl* _pairList;                  // the chosen group's links; owned by the window tree
  Controls _controls{};                     // owned by the window tree
};

#endif  // VORBEL_GUI_GROUPSVIEW_H_
