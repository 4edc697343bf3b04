// The table window's histogram (choosing a bar selects the first pair of its
// bin in the table's present order) and its Groups view (groups at a typed
// threshold, their pairs, and opening a pair's analysis).
#include <gtest/gtest.h>

#include <wx/display.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "gui/DocumentComparisonView.h"
#include "gui/GroupsView.h"
#include "gui/WindowPlacement.h"
#include "gui/HistogramPanel.h"
#include "tests/gui/TableTestSupport.h"

namespace vorbel_test {
namespace {

// Pairs, their similarities and bins:
//   b-Zeta      4 of 6  0.667  bin 13
//   b-alpha     1 of 7  0.143  bin 2
//   Zeta-alpha  1 of 9  0.111  bin 2
//   any with x or y     0      bin 0
//   x-y         no trigrams at all
// Byte order of names: Zeta.txt < alpha.txt < b.txt < x.txt < y.txt, so the
// first pair of a bin differs between the similarity and first-name orders.
const std::vector<std::pair<std::string, std::string>> kFive = {
    {"b.txt", "one two three four five six"},
    {"Zeta.txt", "one two three four five six seven eight"},
    {"alpha.txt", "one two three nine ten eleven"},
    {"x.txt", "a b"},
    {"y.txt", "c"},
};

std::string SelectedPair(const TableWindow& window) { return window.Selected(0) + "|" + window.Selected(1); }

void SendKey(wxWindow* window, int key) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = key;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

void ClickSlot(HistogramPanel* histogram, int slot) {
  const wxRect rect = histogram->SlotRect(slot);
  wxMouseEvent event(wxEVT_LEFT_DOWN);
  event.m_x = rect.GetLeft() + rect.GetWidth() / 2;
  event.m_y = rect.GetBottom() - 1;
  event.SetEventObject(histogram);
  histogram->GetEventHandler()->ProcessEvent(event);
}

// Picks slot from the keyboard, from wherever the panel's keyboard stands.
void ChooseSlotWithKeys(HistogramPanel* histogram, int slot, int confirmKey) {
  SendKey(histogram, WXK_HOME);
  for (int i = 0; i < slot; ++i) SendKey(histogram, WXK_RIGHT);
  EXPECT_EQ(histogram->GetCurrentSlot(), slot);
  SendKey(histogram, confirmKey);
}

TEST(HistogramGroupsTest, ChoosingABarSelectsTheFirstPairOfItsBinInThePresentOrder) {
  TableScratch scratch;
  TableWindow window(scratch, kFive);
  HistogramPanel* histogram = window.Table()->GetHistogram();
  ASSERT_NE(histogram, nullptr);
  window.Table()->SetSize(900, 650);
  Pump();
  // The panel's slots are the run's bins, the pairs without trigrams last.
  EXPECT_EQ(histogram->DescribeSlot(13), "[0.65, 0.70): 1 pair");
  EXPECT_EQ(histogram->DescribeSlot(2), "[0.10, 0.15): 2 pairs");
  EXPECT_EQ(histogram->DescribeSlot(0), "[0.00, 0.05): 6 pairs");
  EXPECT_EQ(histogram->DescribeSlot(HistogramPanel::kSlots - 1), "no trigrams (shown as 0): 1 pair");
  EXPECT_EQ(histogram->GetCurrentSlot(), 13) << "the keyboard starts on the highest bar with pairs";

  enum How { kClick, kEnter, kSpace };
  using Controls = ComparisonTableView::Controls;
  struct Case {
    wxButton* Controls::*sortButton;
    int slot;
    How how;
    const char* expected;
  };
  const int noTrigrams = HistogramPanel::kSlots - 1;
  const Case cases[] = {
      {&Controls::rankSimilarity, 2, kClick, "b.txt|alpha.txt"},
      {&Controls::rankSimilarity, 0, kEnter, "b.txt|x.txt"},
      {&Controls::rankSimilarity, 13, kSpace, "b.txt|Zeta.txt"},
      {&Controls::rankSimilarity, noTrigrams, kClick, "x.txt|y.txt"},
      // Re-sorted by first name, the same bars lead to other rows.
      {&Controls::rankDocument1, 2, kClick, "Zeta.txt|alpha.txt"},
      {&Controls::rankDocument1, 0, kEnter, "Zeta.txt|x.txt"},
      {&Controls::rankDocument1, noTrigrams, kSpace, "x.txt|y.txt"},
      {&Controls::rankDocument2, 2, kClick, "b.txt|alpha.txt"},
  };
  for (const Case& c : cases) {
    wxButton* sortButton = window.Table()->GetControlsForTesting().*c.sortButton;
    SCOPED_TRACE(std::string(sortButton->GetLabel().utf8_str()) + " slot " + std::to_string(c.slot));
    Click(sortButton);
    window.Select(4);  // in each order a pair that no bar leads to
    if (c.how == kClick) {
      ClickSlot(histogram, c.slot);
    } else {
      ChooseSlotWithKeys(histogram, c.slot, c.how == kEnter ? WXK_RETURN : WXK_SPACE);
    }
    Pump();
    EXPECT_EQ(SelectedPair(window), c.expected);
    EXPECT_EQ(window.List()->GetSelectedItemCount(), 1);
    const long row = window.List()->GetSelectedRow();
    EXPECT_GE(row, window.List()->GetTopItem());
    EXPECT_LT(row, window.List()->GetTopItem() + std::max(1, window.List()->GetCountPerPage()));
  }

  // An empty bin leaves the selection where it was and says why.
  Click(window.Table()->GetControlsForTesting().rankSimilarity);
  window.Select(1);
  for (How how : {kClick, kEnter}) {
    if (how == kClick) {
      ClickSlot(histogram, 19);
    } else {
      ChooseSlotWithKeys(histogram, 7, WXK_RETURN);
    }
    EXPECT_EQ(SelectedPair(window), "b.txt|alpha.txt");
    EXPECT_EQ(window.List()->GetSelectedItemCount(), 1);
  }
  EXPECT_EQ(window.Status(0), "No pairs in [0.35, 0.40)");
}

// Relies on the display's keyboard focus, which the windows of tests running
// at once would take from each other: a RealInput test, run alone.
TEST(HistogramRealInputTest, TabLeavesTheHistogramForTheTable) {
  TableScratch scratch;
  TableWindow window(scratch, kFive);
  HistogramPanel* histogram = window.Table()->GetHistogram();
  EXPECT_TRUE(histogram->AcceptsFocusFromKeyboard());
  histogram->SetFocus();
  Pump();
  if (wxWindow::FindFocus() != histogram) GTEST_SKIP() << "the display gives no window the focus";
  SendKey(histogram, WXK_TAB);
  Pump();
  EXPECT_EQ(wxWindow::FindFocus(), window.List()) << "Tab must not be kept for the arrow keys";
}

// The rows of a list control, cells joined by '|'.
std::vector<std::string> ListRows(LazyListCtrl* list) {
  std::vector<std::string> rows;
  for (long r = 0; r < list->GetItemCount(); ++r) {
    wxString row;
    for (int c = 0; c < list->GetColumnCount(); ++c) row += (c > 0 ? "|" : "") + list->OnGetItemText(r, c);
    rows.emplace_back(row.utf8_str());
  }
  return rows;
}

// Types text in the threshold field and applies it with the button, or
// with Enter in the field.
void ApplyThreshold(GroupsView* view, const wxString& text, bool enter = false) {
  wxTextCtrl* field = view->GetThresholdField();
  field->ChangeValue(text);
  if (!enter) {
    Click(view->GetControlsForTesting().apply);
    return;
  }
  wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
  event.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(event);
}

TEST(HistogramGroupsTest, GroupsAtATypedThresholdAndTheirPairs) {
  TableScratch scratch;
  TableWindow window(scratch, kFive);
  Click(window.Table()->GetControlsForTesting().groups);
  GroupsView* view = window.Table()->GetGroupsView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsShown());
  vorbel_test::ExpectEveryButtonWholeDownToTheLeastSize(view);
  // Nine pairs with trigrams say too little for a gap: the default stays.
  EXPECT_EQ(view->GetThresholdField()->GetValue(), "0.5");
  EXPECT_TRUE(view->GetProposalNote().Contains("too few pairs")) << view->GetProposalNote();

  struct Case {
    const char* threshold;  // as typed
    bool enter;             // applied with Enter rather than the button
    const char* shown;      // as the field shows it after Apply
    std::vector<std::string> groups;
    std::vector<std::string> pairsOfFirst;
  };
  const Case cases[] = {
      // Each member on a row of its own with its links, most similar first;
      // the group's figures on its first row.
      {"0.5",
       false,
       "0.5",
       {"1|2|0.666667|0.666667|b.txt (0.666667 with Zeta.txt)", "||||Zeta.txt (0.666667 with b.txt)"},
       {"b.txt|Zeta.txt|0.666667"}},
      {" .1 ",
       true,
       "0.1",
       {"1|3|0.666667|0.111111|b.txt (0.666667 with Zeta.txt, 0.142857 with alpha.txt)",
        "||||Zeta.txt (0.666667 with b.txt, 0.111111 with alpha.txt)",
        "||||alpha.txt (0.142857 with b.txt, 0.111111 with Zeta.txt)"},
       {"b.txt|Zeta.txt|0.666667", "b.txt|alpha.txt|0.142857", "Zeta.txt|alpha.txt|0.111111"}},
      // A chain: Zeta and alpha are grouped through b, though their own pair
      // is below the threshold, and it is the lowest.
      {"0.12",
       true,
       "0.12",
       {"1|3|0.666667|0.111111|b.txt (0.666667 with Zeta.txt, 0.142857 with alpha.txt)",
        "||||Zeta.txt (0.666667 with b.txt)", "||||alpha.txt (0.142857 with b.txt)"},
       {"b.txt|Zeta.txt|0.666667", "b.txt|alpha.txt|0.142857"}},
      {"1", false, "1", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    ApplyThreshold(view, c.threshold, c.enter);
    EXPECT_EQ(view->GetThresholdField()->GetValue(), c.shown);
    EXPECT_EQ(ListRows(view->GetGroupList()), c.groups);
    EXPECT_EQ(ListRows(view->GetPairList()), c.pairsOfFirst);
    if (c.groups.empty()) {
      EXPECT_TRUE(view->GetSummary().StartsWith("No groups at this threshold")) << view->GetSummary();
    } else {
      // One group at each of these, however many rows its members take.
      EXPECT_TRUE(view->GetSummary().StartsWith("1 group of")) << view->GetSummary();
    }
  }

  // Text that is no threshold is explained, and the groups shown stay.
  ApplyThreshold(view, "0.5");
  for (const char* bad : {"abc", "0", "1.5", "-0.5", "5e-1", ""}) {
    SCOPED_TRACE(bad);
    DialogAnswers answers;
    wxString message, caption;
    answers.ExpectMessage(wxID_OK, &message, &caption);
    ApplyThreshold(view, bad, *bad == '\0');
    EXPECT_EQ(caption, "Vorbel: Not a threshold");
    EXPECT_TRUE(message.StartsWith(wxString::Format("\"%s\" is not a threshold.", bad))) << message;
    EXPECT_EQ(ListRows(view->GetGroupList()),
              (std::vector<std::string>{"1|2|0.666667|0.666667|b.txt (0.666667 with Zeta.txt)",
                                        "||||Zeta.txt (0.666667 with b.txt)"}));
  }
}

TEST(HistogramGroupsTest, APairOfAGroupIsSelectedInTheTableAndOpensItsAnalysis) {
  TableScratch scratch;
  TableWindow window(scratch, kFive);
  window.Table()->ShowGroups();
  GroupsView* view = window.Table()->GetGroupsView();
  ApplyThreshold(view, "0.1");
  ASSERT_EQ(view->GetPairList()->GetItemCount(), 3);

  // Choosing the group's pair selects it in the table, whatever the order.
  Click(window.Table()->GetControlsForTesting().rankDocument1);
  view->GetPairList()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  Pump();
  EXPECT_EQ(SelectedPair(window), "Zeta.txt|alpha.txt");

  DialogAnswers none;
  Click(view->GetControlsForTesting().showAnalysis);
  const auto views = ChildrenOfType<DocumentComparisonView>(window.Table());
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views.front()->GetTitle(), "Vorbel: Analysis of copying between Zeta.txt and alpha.txt");

  // Without a chosen pair, the group's most similar one opens.
  view->GetPairList()->SetItemState(2, 0, wxLIST_STATE_SELECTED);
  Click(view->GetControlsForTesting().showAnalysis);
  const auto after = ChildrenOfType<DocumentComparisonView>(window.Table());
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after.back()->GetTitle(), "Vorbel: Analysis of copying between b.txt and Zeta.txt");
  EXPECT_EQ(SelectedPair(window), "b.txt|Zeta.txt");
}

TEST(HistogramGroupsTest, TheGroupsStartAtTheGapTheHistogramShows) {
  TableScratch scratch;
  // Fifteen pairs: fourteen share nothing, one shares 7 of 9 trigrams
  // (0.78), far above a gap; by its larger share (7 of 8) it is 0.875.
  TableWindow window(scratch, {{"a1.txt", "a b c d e f g h i j"},
                               {"a2.txt", "a b c d e f g h i k"},
                               {"p.txt", "p1 p2 p3 p4"},
                               {"q.txt", "q1 q2 q3 q4"},
                               {"r.txt", "r1 r2 r3 r4"},
                               {"s.txt", "s1 s2 s3 s4"}});
  window.Table()->ShowGroups();
  GroupsView* view = window.Table()->GetGroupsView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetThresholdField()->GetValue(), "0.75");
  EXPECT_TRUE(view->GetProposalNote().Contains("the gap")) << view->GetProposalNote();
  ASSERT_EQ(view->GetGroups().size(), 1u);
  EXPECT_EQ(view->GetGroups()[0].members, (std::vector<int>{0, 1}));

  // Ranked by the larger share, the histogram changes and so does the start.
  Click(window.Table()->GetControlsForTesting().rankLargerShare);
  EXPECT_EQ(view->GetThresholdField()->GetValue(), "0.85");
  // A threshold of the user's own stays through a change of ranking.
  ApplyThreshold(view, "0.3");
  Click(window.Table()->GetControlsForTesting().rankSimilarity);
  EXPECT_EQ(view->GetThresholdField()->GetValue(), "0.3");
  EXPECT_EQ(view->GetGroups().size(), 1u);
}

TEST(GroupsPlacementTest, BesideTheOwnerWithinTheWorkArea) {
  const wxRect area(0, 30, 1280, 994);  // a panel takes the top 30 pixels
  const wxSize minimum(420, 360);
  struct Case {
    const char* what;
    wxRect owner;
    wxSize size;
    wxRect expected;
  };
  const Case cases[] = {
      {"room on the right", {100, 100, 600, 500}, {500, 400}, {700, 100, 500, 400}},
      {"only room on the left", {700, 100, 500, 500}, {500, 400}, {200, 100, 500, 400}},
      {"narrowed on the wider side", {300, 100, 500, 500}, {500, 400}, {800, 100, 480, 400}},
      {"never below its minimum width", {400, 100, 600, 500}, {500, 400}, {0, 100, 420, 400}},
      {"kept on the work area's height", {100, 800, 600, 200}, {500, 400}, {700, 624, 500, 400}},
      {"an owner above the work area", {100, 0, 600, 500}, {500, 400}, {700, 30, 500, 400}},
      {"no taller than the work area", {100, 100, 600, 500}, {500, 2000}, {700, 30, 500, 994}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceBeside(c.owner, c.size, area, minimum), c.expected);
  }
}

TEST(HistogramGroupsTest, TheGroupsOpenBesideTheTableAndAMemberRowChoosesItsGroup) {
  TableScratch scratch;
  // Two groups at 0.5: the a's and the p's.
  TableWindow window(scratch, {{"a1.txt", "a b c d e f"},
                               {"a2.txt", "a b c d e f g"},
                               {"p1.txt", "p q r s t u"},
                               {"p2.txt", "p q r s t u v w"}});
  ComparisonTableView* table = window.Table();
  const wxRect area = wxDisplay(table).GetClientArea();
  table->SetSize(area.GetLeft(), area.GetTop(), table->GetMinSize().GetWidth(), table->GetMinSize().GetHeight());
  Pump();
  table->ShowGroups();
  GroupsView* view = table->GetGroupsView();
  ASSERT_NE(view, nullptr);
  Pump();
  const wxRect groups = view->GetScreenRect();
  if (table->GetScreenRect().GetWidth() + view->GetMinSize().GetWidth() <= area.GetWidth()) {
    EXPECT_FALSE(groups.Intersects(table->GetScreenRect())) << "the table stays in view";
  }
  EXPECT_TRUE(area.Contains(groups));

  ASSERT_EQ(view->GetGroups().size(), 2u);
  ASSERT_EQ(view->GetGroupList()->GetItemCount(), 4) << "a row per member";
  EXPECT_EQ(view->GetRowOf(3), (std::pair<size_t, size_t>(1, 1)));
  // The second group's second member: its group is chosen.
  view->GetGroupList()->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  Pump();
  EXPECT_EQ(ListRows(view->GetPairList()).size(), 1u);
  const std::string pair = ListRows(view->GetPairList())[0];
  EXPECT_EQ(pair.substr(0, pair.rfind('|')), "p1.txt|p2.txt");
}

}  // namespace
}  // namespace vorbel_test
