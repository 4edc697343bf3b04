// The table window and its pair table: layout, counts, pair numbering, the
// three sort orders, selection across sorts, column sizing and opening pairs.
#include <gtest/gtest.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "gui/DocumentComparisonView.h"
#include "gui/GroupsView.h"
#include "gui/HistogramPanel.h"
#include "run/ReviewMarks.h"
#include "tests/gui/TableTestSupport.h"
#include "tests/support/TestPaths.h"

namespace vorbel_test {
namespace {

// Three documents whose pairs differ in similarity and whose names differ in
// byte order and in case order: Zeta.txt < alpha.txt < b.txt byte-wise.
//   (0,1) b-Zeta     4 shared of 6  0.666667
//   (0,2) b-alpha    1 shared of 7  0.142857
//   (1,2) Zeta-alpha 1 shared of 9  0.111111
const std::vector<std::pair<std::string, std::string>> kThree = {
    {"b.txt", "one two three four five six"},
    {"Zeta.txt", "one two three four five six seven eight"},
    {"alpha.txt", "one two three nine ten eleven"},
};

// Reads one column from top to bottom in the order now on screen. The cells come from
// OnGetItemText, which a virtual list calls for its text, so rows scrolled out of view are
// included; a table without rows gives an empty vector.
std::vector<std::string> Column(const TableWindow& window, long column) {
  std::vector<std::string> cells;
  for (long r = 0; r < window.List()->GetItemCount(); ++r) {
    cells.emplace_back(window.List()->OnGetItemText(r, column).utf8_str());
  }
  return cells;
}

// Stands in for a click on a column header. ProcessEvent runs the handlers before it returns, so a
// caller can check the new order straight away without pumping events.
void SendColumnClick(DocumentListCtrl* list, int column) {
  wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
  event.SetEventObject(list);
  event.SetColumn(column);
  list->GetEventHandler()->ProcessEvent(event);
}

// Stands in for a double click or Enter on a row. The row travels in the event's index and nothing
// is selected here, so the row activated need not be the selected one.
void SendActivation(DocumentListCtrl* list, long row) {
  wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
  event.SetEventObject(list);
  event.SetIndex(row);
  list->GetEventHandler()->ProcessEvent(event);
}

TEST(TableWindowTest, LayoutLabelsTooltipsAndMinimumSize) {
  // With every button the program's own table has.
  AppRequests requests = vorbel_test::Requests();
  // An empty handler is enough, since the test looks at the buttons without clicking them.
  requests.newComparison = [](vorbel::Measure) {};
  // Built directly rather than through TableWindow, which would show the window at once: the test
  // first checks that construction alone leaves it hidden. It therefore also has to destroy the
  // window itself at the end.
  auto* table = new ComparisonTableView(vorbel_test::ReadRun({}), std::move(requests));
  EXPECT_EQ(table->GetTitle(), "Vorbel: Table of comparisons");
  EXPECT_FALSE(table->IsShown());
  ASSERT_EQ(table->GetStatusBar()->GetFieldsCount(), 3);
  EXPECT_EQ(table->GetStatusBar()->GetStatusText(0), "Rearranged table by similarity");
  EXPECT_EQ(table->GetStatusBar()->GetStatusText(1), "Documents: 0");
  EXPECT_EQ(table->GetStatusBar()->GetStatusText(2), "Pairs: 0");

  using Controls = ComparisonTableView::Controls;
  // Each button is named by a pointer to a member of Controls, so the list can be written without
  // a window; the loop below applies it to the real controls with the .* operator.
  struct Case {
    wxButton* Controls::*button;
    const char* label;
    const char* tooltip;
  };
  const Case cases[] = {
      {&Controls::saveReport, "Save Report ...", "Save the table of comparisons and other details"},
      {&Controls::exportCsv, "Export CSV ...", "Save the pairs, with their marks and notes, as a table for a spreadsheet"},
      {&Controls::rankDocument1, "Document 1", "Put table into alphabetical order of first document"},
      {&Controls::rankDocument2, "Document 2", "Put table into alphabetical order of second document"},
      {&Controls::rankSimilarity, "Similarity", "Put table into order with most similar at top"},
      {&Controls::rankLargerShare, "Larger share",
       "Put table into order with the pairs whose shorter document is most found in the other at top, so that a "
       "short copy of part of a long text ranks high"},
      {&Controls::showAnalysis, "Show Analysis", "Show selected documents in a separate window"},
      {&Controls::saveAnalysis, "Save Analysis ...", "Save analysis of the selected documents"},
      {&Controls::help, "&Help", nullptr},
      {&Controls::exit, "&Quit", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    wxButton* button = table->GetControlsForTesting().*c.button;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetParent(), table) << "buttons belong to the frame, not the panel";
    EXPECT_EQ(button->GetLabel(), c.label);
    // A null tooltip in the list means that the tip is not checked, not that the button must have
    // none.
    if (c.tooltip != nullptr) {
      ASSERT_NE(button->GetToolTip(), nullptr);
      EXPECT_EQ(button->GetToolTip()->GetTip(), c.tooltip);
    }
  }

  DocumentListCtrl* list = table->GetListCtrl();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->GetParent(), table) << "the table sits on the window's panel";
  // Virtual is what makes the list ask OnGetItemText for its cells, and single selection is what
  // lets the other tests speak of one selected row.
  EXPECT_TRUE(list->HasFlag(wxLC_VIRTUAL) && list->HasFlag(wxLC_REPORT) && list->HasFlag(wxLC_SINGLE_SEL));
  ASSERT_EQ(list->GetColumnCount(), 6);
  const char* headers[] = {"Document 1", "Document 2", "Similarity", "Share 1", "Share 2", "Mark"};
  for (int c = 0; c < 6; ++c) {
    wxListItem item;
    // The mask names the fields GetColumn is asked to fill in; here only the header text is
    // wanted.
    item.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(c, item);
    EXPECT_EQ(item.GetText(), headers[c]);
  }

  // Square and large enough for the button column: as it opens and at its
  // smallest, every button of the column has its full height inside the
  // window, down to Quit.
  const wxSize minimum = table->GetMinSize();
  EXPECT_EQ(minimum.GetWidth(), minimum.GetHeight());
  table->Show();
  Pump();
  vorbel_test::ExpectEveryButtonWhole(table, "as it opens");
  // Far below the minimum on purpose: the window has to stay at least at its minimum size, and the
  // button column is then checked again at that size.
  table->SetSize(50, 50);
  Pump();
  EXPECT_GE(table->GetSize().GetWidth(), minimum.GetWidth());
  EXPECT_GE(table->GetSize().GetHeight(), minimum.GetHeight());
  vorbel_test::ExpectEveryButtonWhole(table, "at its smallest");
  DestroyNow(table);
}

TEST(TableWindowTest, ThreeDocumentsGivePairsInOrderAndStatusCounts) {
  TableScratch scratch;
  // The figures are shared trigrams over distinct trigrams of both texts. b.txt has 4 and Zeta.txt
  // 6, with 4 in common, so 4 / (4 + 6 - 4) = 0.666667; b.txt and alpha.txt have 4 each and 1 in
  // common, so 1 / 7 = 0.142857.
  TableWindow window(scratch, kThree);
  EXPECT_EQ(window.Status(0), "Rearranged table by similarity");
  EXPECT_EQ(window.Status(1), "Documents: 3");
  EXPECT_EQ(window.Status(2), "Pairs: 3");
  EXPECT_EQ(window.List()->GetNumberItems(), 3);
  EXPECT_EQ(window.List()->GetItemCount(), 3);
  EXPECT_EQ(window.List()->GetSelectedRow(), 0) << "the top row starts selected";
  EXPECT_EQ(window.List()->GetSelectedItemCount(), 1);

  // Pairs are numbered (0,1), (0,2), (1,2); here that is also the order of
  // similarity.
  EXPECT_EQ(window.Rows(), (std::vector<std::string>{"b.txt|Zeta.txt|0.666667", "b.txt|alpha.txt|0.142857",
                                                    "Zeta.txt|alpha.txt|0.111111"}));
  const int expected[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int r = 0; r < 3; ++r) {
    // A row and a pair number are different things: GetPairOnRow translates the first into the
    // second, and the document getters take the pair number. They are equal here only because the
    // order of similarity is also the order of numbering.
    const int pair = window.List()->GetPairOnRow(r);
    EXPECT_EQ(pair, r);
    EXPECT_EQ(window.List()->GetFirstDocument(pair), expected[r][0]);
    EXPECT_EQ(window.List()->GetSecondDocument(pair), expected[r][1]);
  }
}

TEST(TableWindowTest, SortOrdersStatusTextsAndRepeatedClicks) {
  TableScratch scratch;
  TableWindow window(scratch, kThree);
  ComparisonTableView* table = window.Table();
  EXPECT_EQ(window.Rows(), (std::vector<std::string>{"b.txt|Zeta.txt|0.666667", "b.txt|alpha.txt|0.142857",
                                                    "Zeta.txt|alpha.txt|0.111111"}));

  using Controls = ComparisonTableView::Controls;
  struct Case {
    wxButton* Controls::*button;
    long column;  // the column that must come out in ascending byte order
    const char* status;
    bool statusOnRepeat;  // a repeated click writes the status again
  };
  // The order of the cases matters. The window opens sorted by similarity, so starting with the
  // first document makes each case's first click a real change, and similarity is reached last
  // from another order.
  const Case cases[] = {
      {&Controls::rankDocument1, 0, "Rearranged table by first document", true},
      {&Controls::rankDocument2, 1, "Rearranged table by second document", true},
      {&Controls::rankSimilarity, 2, "Rearranged table by similarity", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Click(table->GetControlsForTesting().*c.button);
    EXPECT_EQ(window.Status(0), c.status);
    const std::vector<std::string> cells = Column(window, c.column);
    // Similarity runs from high to low, so the check for ascending order used on the names would
    // fail here; the exact cells are compared instead.
    if (c.column == 2) {
      EXPECT_EQ(cells, (std::vector<std::string>{"0.666667", "0.142857", "0.111111"}));
    } else {
      // Plain byte order: capitals first, so Zeta.txt before alpha.txt.
      EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end())) << cells[0] << " " << cells[1] << " " << cells[2];
      // Each name column holds Zeta.txt once, in first place after its sort: the first documents
      // are Zeta, b, b and the second ones Zeta, alpha, alpha. An order that ignored case would
      // put it last.
      EXPECT_EQ(cells.front(), "Zeta.txt");
    }

    // The order already in force is not sorted again.
    const std::vector<std::string> before = window.Rows();
    // The marker shows whether the second click writes to the status bar: the two name orders
    // replace it with their text again, while similarity leaves it standing.
    table->SetStatusText("marker", 0);
    Click(table->GetControlsForTesting().*c.button);
    EXPECT_EQ(window.Rows(), before);
    EXPECT_EQ(window.Status(0), c.statusOnRepeat ? c.status : "marker");
  }
}

// A short copy of part of a long text, and a pair that shares half of each.
//   (0,1) long-short  similarity 3/18, shares 3/18 and 3/3
//   (2,3) mid1-mid2   similarity 2/6,  shares 2/4 and 2/4
const std::vector<std::pair<std::string, std::string>> kShortCopy = {
    {"long.txt", "alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike november oscar papa "
                 "quebec romeo sierra tango"},
    {"short.txt", "echo foxtrot golf hotel india"},
    {"mid1.txt", "a b c d e f"},
    {"mid2.txt", "a b c d x y"},
};

// Both shares of every pair, and the larger share one click away: the
// table, the histogram and the groups all follow, and the choice is kept.
TEST(TableWindowTest, OneClickRanksByTheLargerShareAndBack) {
  // Here the two measures disagree. The long text has 18 trigrams and the short one 3, all shared:
  // similarity 3/18 but larger share 3/3. The mid texts have 4 each and share 2: similarity 2/6,
  // larger share 2/4. So mid1-mid2 leads by similarity and long-short by larger share.
  TableScratch scratch;
  std::vector<std::string> paths;
  for (const auto& [name, text] : kShortCopy) paths.push_back(scratch.Write(name, text));
  AppRequests requests = Requests();
  std::vector<vorbel::Measure> kept;
  // Records each choice of measure the window reports. The handler holds a reference to kept and
  // is passed to both tables below, so kept has to outlive them both.
  requests.chooseMeasure = [&](vorbel::Measure measure) { kept.push_back(measure); };
  auto* table = new ComparisonTableView(ReadRun(paths), requests);
  table->Show();
  Pump();
  DocumentListCtrl* list = table->GetListCtrl();
  // Captures list by reference, so once list is pointed at the second table's list further down,
  // the same lambda reads that one. The cells run from the first document to Share 2 and leave out
  // the mark.
  const auto row = [&](long r) {
    std::string cells;
    for (int c = 0; c <= DocumentListCtrl::kShare2; ++c) {
      cells += (c > 0 ? "|" : "") + std::string(list->OnGetItemText(r, c).utf8_str());
    }
    return cells;
  };
  EXPECT_EQ(row(0), "mid1.txt|mid2.txt|0.333333|0.500000|0.500000");
  EXPECT_EQ(row(1), "long.txt|short.txt|0.166667|0.166667|1.000000");
  // The groups window is opened before any click, so the steps below test that a window already
  // open follows the change of measure.
  table->ShowGroups();
  GroupsView* groups = table->GetGroupsView();
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->GetGroups().empty()) << "no pair is half similar";

  // Each step switches to the measure not in force, the last one through the header instead of the
  // button. By larger share both pairs reach the threshold, 0.5 and 1.0, and form two separate
  // groups; by similarity the best is 0.333333, which gives none.
  const struct {
    wxButton* button;  // null: a click on the Share 2 header
    const char* status;
    const char* top;
    const char* histogram;
    size_t groups;  // at the default threshold, 0.5
  } steps[] = {
      {table->GetControlsForTesting().rankLargerShare, "Rearranged table by larger share",
       "long.txt|short.txt|0.166667|0.166667|1.000000", "Pairs by larger share (bar heights on a log scale)", 2},
      {table->GetControlsForTesting().rankSimilarity, "Rearranged table by similarity",
       "mid1.txt|mid2.txt|0.333333|0.500000|0.500000", "Pairs by similarity (bar heights on a log scale)", 0},
      {nullptr, "Rearranged table by larger share", "long.txt|short.txt|0.166667|0.166667|1.000000",
       "Pairs by larger share (bar heights on a log scale)", 2},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.status);
    if (step.button != nullptr) {
      Click(step.button);
    } else {
      SendColumnClick(list, DocumentListCtrl::kShare2);
    }
    EXPECT_EQ(table->GetStatusBar()->GetStatusText(0), step.status);
    EXPECT_EQ(row(0), step.top);
    EXPECT_EQ(table->GetHistogram()->GetHeading(), step.histogram);
    EXPECT_EQ(groups->GetGroups().size(), step.groups);
  }
  // One entry for each of the three steps, the header click included, and none from opening the
  // first table.
  EXPECT_EQ(kept, (std::vector<vorbel::Measure>{vorbel::Measure::kContainment, vorbel::Measure::kSimilarity,
                                                vorbel::Measure::kContainment}));
  // The last step left the groups on the larger share, so that is the measure the summary has to
  // name.
  EXPECT_NE(groups->GetSummary().Find("larger share 0.5 or more"), wxNOT_FOUND) << groups->GetSummary();
  DestroyNow(table);

  // A run made under the saved choice opens ranked by it.
  vorbel::RunResult run = ReadRun(paths);
  // Set on the run before the window takes it over, which is how the starting order is chosen
  // without a click. The status text and the top row then have to match those after a click on the
  // larger share button.
  run.measure = vorbel::Measure::kContainment;
  table = new ComparisonTableView(std::move(run), requests);
  list = table->GetListCtrl();
  EXPECT_EQ(table->GetStatusBar()->GetStatusText(0), "Rearranged table by larger share");
  EXPECT_EQ(row(0), "long.txt|short.txt|0.166667|0.166667|1.000000");
  EXPECT_EQ(kept.size(), 3u) << "opening is no new choice";
  DestroyNow(table);
}

// A document whose text hides words is marked wherever the table names it,
// and the row's tooltip says what was found.
TEST(TableWindowTest, DocumentsThatHideWordsAreMarked) {
  TableScratch scratch;
  std::vector<std::string> paths;
  for (const auto& [name, text] : kThree) paths.push_back(scratch.Write(name, text));
  vorbel::RunResult run = ReadRun(paths);
  // The notice is put into the run by hand, so the test covers how the table shows it and not how
  // hidden words are found. Index 1 is the position of Zeta.txt in paths, and the count of 3 is
  // the one the tooltip has to repeat.
  vorbel::DocumentWithHiddenWords hides;
  hides.index = 1;
  hides.path = paths[1];
  hides.counts.invisible = 3;
  run.notices.hiddenWords.push_back(hides);
  auto* table = new ComparisonTableView(std::move(run), Requests());
  DocumentListCtrl* list = table->GetListCtrl();
  // Zeta.txt stands second in row 0 and first in row 2, so the label is checked in both name
  // columns; row 1, b.txt with alpha.txt, has to stay free of it.
  EXPECT_EQ(list->OnGetItemText(0, 1), "Zeta.txt (hides words)");
  EXPECT_EQ(list->OnGetItemText(1, 1), "alpha.txt");
  EXPECT_EQ(list->OnGetItemText(2, 0), "Zeta.txt (hides words)");
  EXPECT_NE(list->GetRowPaths(0).Find("Zeta.txt hides words: 3 words with invisible characters inside"), wxNOT_FOUND)
      << list->GetRowPaths(0);
  EXPECT_EQ(list->GetRowPaths(1).Find("hides words"), wxNOT_FOUND);
  DestroyNow(table);
}

// The teacher's marks show in the Mark column, are kept at once, and come
// back for the same texts in a later window whatever the files are called.
TEST(TableWindowTest, MarksAreShownKeptAndFoundAgainByTheTexts) {
  const std::string store = vorbel::ReviewMarks::DefaultPath();
  // The store is a file at a fixed path that outlives a window. It is removed first so that marks
  // left from before cannot show up here, and again at the end so that these do not reach later
  // tests.
  std::filesystem::remove(store);
  TableScratch scratch;
  const auto mark = [](const TableWindow& window, long row) {
    return std::string(window.List()->OnGetItemText(row, DocumentListCtrl::kMark).utf8_str());
  };
  {
    // The inner scope destroys this window before the store is looked at, so the marks seen in the
    // second window must have come from the file.
    TableWindow window(scratch, kThree);
    ComparisonTableView* table = window.Table();
    EXPECT_EQ(mark(window, 0), "");
    // MarkPair, SetPairNote and ClearPairMark take the two document numbers, not a row. With these
    // files the pairs (0,1), (0,2) and (1,2) are on rows 0, 1 and 2.
    table->MarkPair(0, 1, vorbel::Verdict::kConfirmed);
    EXPECT_EQ(window.Status(0), "Marked b.txt and Zeta.txt as confirmed");
    table->SetPairNote(0, 1, "same errors, same order");
    // A note on a pair that has no verdict: its cell reads "reviewed:" before the note, while the
    // note on the confirmed pair above leaves that verdict in place.
    table->SetPairNote(1, 2, "ask about the sources");
    table->MarkPair(0, 2, vorbel::Verdict::kNotCopying);
    // Clearing takes the verdict just given away again, so the cell is empty and the later window
    // shows nothing for this pair either.
    table->ClearPairMark(0, 2);
    EXPECT_EQ(mark(window, 0), "confirmed: same errors, same order");
    EXPECT_EQ(mark(window, 1), "");
    EXPECT_EQ(mark(window, 2), "reviewed: ask about the sources");
  }
  ASSERT_TRUE(std::filesystem::exists(store));

  // The same texts under other names, in another order: the same marks.
  std::filesystem::create_directories(scratch.Path("later"));
  TableWindow again(scratch, {{"later/alpha.txt", kThree[2].second}, {"later/b.txt", kThree[0].second},
                              {"later/Zeta.txt", kThree[1].second}});
  std::vector<std::string> marks;
  for (long r = 0; r < again.List()->GetItemCount(); ++r) {
    marks.push_back(std::string(again.List()->OnGetItemText(r, 0).utf8_str()) + "-" +
                    std::string(again.List()->OnGetItemText(r, 1).utf8_str()) + " " + mark(again, r));
  }
  // The documents are now numbered alpha 0, b 1, Zeta 2, so the pair marked earlier as Zeta-alpha
  // is listed as alpha-Zeta. Its note is still found, so a mark must not depend on which of the
  // two texts comes first.
  EXPECT_EQ(marks, (std::vector<std::string>{"b.txt-Zeta.txt confirmed: same errors, same order", "alpha.txt-b.txt ",
                                             "alpha.txt-Zeta.txt reviewed: ask about the sources"}));
  std::filesystem::remove(store);
}

TEST(TableWindowTest, ColumnHeaderClicksSort) {
  TableScratch scratch;
  TableWindow window(scratch, kThree);
  struct Case {
    int column;
    int order;
    const char* status;
  };
  // The window opens in order of similarity, so that header comes last; clicked first, it would
  // ask for the order already in force and prove nothing.
  const Case cases[] = {
      {1, vorbel::PairTable::kBySecond, "Rearranged table by second document"},
      {0, vorbel::PairTable::kByFirst, "Rearranged table by first document"},
      {2, vorbel::PairTable::kBySimilarity, "Rearranged table by similarity"},
  };
  for (const Case& c : cases) {
    SendColumnClick(window.List(), c.column);
    EXPECT_EQ(window.List()->GetSortOrder(), c.order);
    EXPECT_EQ(window.Status(0), c.status);
  }
}

TEST(TableWindowTest, SelectedPairStaysSelectedAndVisibleAcrossSorts) {
  TableScratch scratch;
  std::vector<std::pair<std::string, std::string>> files = kThree;
  // Enough rows that a sort can move the selected pair out of view.
  for (int i = 0; i < 12; ++i) {
    // Twelve more files make 15 documents and so 15 * 14 / 2 = 105 pairs. Numbering from 10 keeps
    // two digits in each name, so byte order is also number order.
    files.push_back({"m" + std::to_string(10 + i) + ".txt", "alpha beta gamma " + std::to_string(i) + " delta"});
  }
  TableWindow window(scratch, files);
  // Looks the row up by its names, since the added files make its place hard to foresee. Zeta.txt
  // was read before alpha.txt and so stands in the first column. The -1L has the same type as r,
  // which the lambda needs to have a single return type.
  const long zetaAlpha = [&] {
    for (long r = 0; r < window.List()->GetItemCount(); ++r) {
      if (window.List()->OnGetItemText(r, 0) == "Zeta.txt" && window.List()->OnGetItemText(r, 1) == "alpha.txt") return r;
    }
    return -1L;
  }();
  ASSERT_GE(zetaAlpha, 0);
  window.Select(zetaAlpha);

  const ComparisonTableView::Controls& controls = window.Table()->GetControlsForTesting();
  // No button follows itself and the first differs from the opening order, so each click really
  // rearranges the rows.
  for (wxButton* button : {controls.rankDocument1, controls.rankDocument2, controls.rankSimilarity,
                           controls.rankDocument2, controls.rankDocument1}) {
    Click(button);
    Pump();
    EXPECT_EQ(window.List()->GetSelectedItemCount(), 1);
    EXPECT_EQ(window.Selected(0), "Zeta.txt");
    EXPECT_EQ(window.Selected(1), "alpha.txt");
    const long row = window.List()->GetSelectedRow();
    const long top = window.List()->GetTopItem();
    EXPECT_GE(row, top);
    // The row has to lie between the top row and the last one of the page. The lower bound of 1
    // keeps the range from being empty if the list reports no full row per page, when no row at
    // all could pass.
    EXPECT_LT(row, top + std::max(1, window.List()->GetCountPerPage()));
  }
}

TEST(TableWindowTest, PairsWithoutTrigramsComeLastAndReadAsZero) {
  TableScratch scratch;
  // "a b" and "c" have no trigram: their pair's similarity is 0/0.
  TableWindow window(scratch, {{"short1.txt", "a b"},
                               {"short2.txt", "c"},
                               {"same1.txt", "x y z w"},
                               {"same2.txt", "x y z w"}});
  // Four documents give six pairs. The two equal texts reach 1.000000, and the four pairs of a
  // short text with a longer one share 0 of 2 trigrams, a true zero. The 0/0 pair also reads as
  // 0.000000, so only its names in row 5 show that it is sorted behind those zeros.
  const std::vector<std::string> cells = Column(window, 2);
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells.front(), "1.000000");
  for (const std::string& cell : cells) {
    EXPECT_EQ(cell.find("nan"), std::string::npos);
  }
  EXPECT_EQ(window.List()->OnGetItemText(5, 0), "short1.txt");
  EXPECT_EQ(window.List()->OnGetItemText(5, 1), "short2.txt");
  EXPECT_EQ(cells.back(), "0.000000");
}

TEST(TableWindowTest, TablesWithoutPairsIgnoreShowAndSave) {
  TableScratch scratch;
  TableWindow window(scratch, {{"only.txt", "one two three four"}});
  EXPECT_EQ(window.Status(1), "Documents: 1");
  EXPECT_EQ(window.Status(2), "Pairs: 0");
  EXPECT_EQ(window.List()->GetItemCount(), 0);
  // With one document there are no pairs and so no selected row; the two clicks below test that
  // the buttons cope with -1 as the selection.
  EXPECT_EQ(window.List()->GetSelectedRow(), -1);
  DialogAnswers none;  // any dialog would fail the test
  Click(window.Table()->GetControlsForTesting().showAnalysis);
  Click(window.Table()->GetControlsForTesting().saveAnalysis);
  EXPECT_TRUE(ChildrenOfType<DocumentComparisonView>(window.Table()).empty());

  auto* empty = new ComparisonTableView(vorbel_test::ReadRun({}), vorbel_test::Requests());
  EXPECT_EQ(empty->GetStatusBar()->GetStatusText(1), "Documents: 0");
  EXPECT_EQ(empty->GetListCtrl()->GetItemCount(), 0);
  // Asks for a cell of a row that does not exist: with no documents at all the list has to answer
  // with this text instead of looking up a pair.
  EXPECT_EQ(empty->GetListCtrl()->OnGetItemText(0, 2), "No items in document list");
  DestroyNow(empty);
}

TEST(TableWindowTest, ResizingKeepsColumnProportionsAndFillsTheWidth) {
  TableScratch scratch;
  TableWindow window(scratch, kThree);
  DocumentListCtrl* list = window.List();
  // Sets known proportions, 200 to 100 for each other column, for the resizes to keep.
  list->SetColumnWidth(0, 200);
  for (int c = 1; c < DocumentListCtrl::kColumns; ++c) list->SetColumnWidth(c, 100);
  // Goes down to 700 and then up to 1100, so the proportions have to survive both shrinking and
  // growing.
  for (const wxSize& size : {wxSize(900, 500), wxSize(700, 600), wxSize(1100, 500)}) {
    SCOPED_TRACE(size.GetWidth());
    window.Table()->SetSize(size);
    Pump();
    // The width left for the columns: the client area less the button column, measured by one of
    // its buttons, and 35 pixels of spacing.
    const int w = window.Table()->GetClientSize().GetWidth() -
                  window.Table()->GetControlsForTesting().saveReport->GetSize().GetWidth() - 35;
    int sum = 0;
    for (int c = 0; c < DocumentListCtrl::kColumns; ++c) sum += list->GetColumnWidth(c);
    EXPECT_LE(sum, w);
    // For example, with w = 600 the widths 200 and five times 100 scale to 171.4 and 85.7, cut to
    // 171 and 85. They add up to 596, within the 6 pixels allowed for six columns.
    EXPECT_GE(sum, w - DocumentListCtrl::kColumns) << "truncation loses less than a pixel per column";
    EXPECT_NEAR(list->GetColumnWidth(0), 2 * list->GetColumnWidth(1), 2);
    for (int c = 2; c < DocumentListCtrl::kColumns; ++c) EXPECT_NEAR(list->GetColumnWidth(c), list->GetColumnWidth(1), 1);
  }
}

TEST(TableWindowTest, ActivatingARowOpensAnAnalysisWindowEachTime) {
  TableScratch scratch;
  TableWindow window(scratch, kThree);
  DialogAnswers none;
  SendActivation(window.List(), 0);
  // The same row a second time: a further window is expected, not the first one brought back to
  // the front.
  SendActivation(window.List(), 0);
  const auto views = ChildrenOfType<DocumentComparisonView>(window.Table());
  ASSERT_EQ(views.size(), 2u);
  for (DocumentComparisonView* view : views) {
    EXPECT_EQ(view->GetTitle(), "Vorbel: Analysis of copying between b.txt and Zeta.txt");
    EXPECT_TRUE(view->IsShown());
  }

  // Show Analysis opens the selected row's pair.
  window.Select(2);
  Click(window.Table()->GetControlsForTesting().showAnalysis);
  const auto after = ChildrenOfType<DocumentComparisonView>(window.Table());
  ASSERT_EQ(after.size(), 3u);
  // Children are kept in the order they were created, so the last one is the window just opened.
  // Row 2 holds Zeta-alpha, which tells it apart from the two opened by activating row 0.
  EXPECT_EQ(after.back()->GetTitle(), "Vorbel: Analysis of copying between Zeta.txt and alpha.txt");
}

TEST(TableWindowTest, QuitClosesTheWindowWithItsAnalysisWindows) {
  TableScratch scratch;
  TableWindow window(scratch, kThree);
  SendActivation(window.List(), 0);
  SendActivation(window.List(), 1);
  ASSERT_EQ(ChildrenOfType<DocumentComparisonView>(window.Table()).size(), 2u);
  // One analysis window closed just before, still waiting to be deleted.
  ChildrenOfType<DocumentComparisonView>(window.Table()).back()->Close();
  // ChildrenOfType leaves out windows that are closed or waiting for deletion, so the count drops
  // at once and front() is the window still open.
  ASSERT_EQ(ChildrenOfType<DocumentComparisonView>(window.Table()).size(), 1u);
  wxWindow* view = ChildrenOfType<DocumentComparisonView>(window.Table()).front();
  bool viewGone = false;
  // Destroy events travel up from child windows to their parents, so the handler also hears of the
  // view's own controls and has to compare the event's object. Skip lets the other handlers of the
  // event run as well.
  view->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == view) viewGone = true;
    event.Skip();
  });
  Click(window.Table(), wxID_EXIT);
  // Quitting only schedules the window for deletion, so the pointer can still be used here;
  // DestroyNow then pumps events until it is really gone.
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(window.Table()));
  DestroyNow(window.Table());
  // Has to come after DestroyNow, which still needs the pointer, and before the end of the test,
  // where the destructor of window would otherwise destroy the table a second time.
  window.Forget();
  EXPECT_TRUE(viewGone);
}

TEST(TableWindowTest, ShortAnswersCorpusIsListedAndSorted) {
  const std::filesystem::path folder = std::filesystem::path(vorbel_test::CorporaDir()) / "short-answers";
  if (!std::filesystem::is_directory(folder)) VORBEL_SKIP_WITHOUT_CORPUS("no corpus at " << folder);
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".txt") paths.push_back(entry.path().string());
  }
  // A directory is read in no particular order. Sorting the paths fixes the document numbers, and
  // with them the pair numbers, from run to run.
  std::sort(paths.begin(), paths.end());
  const int n = static_cast<int>(paths.size());
  TableWindow window(paths);
  EXPECT_EQ(window.Status(1), wxString::Format("Documents: %d", n));
  // Each document is paired once with each other one: 4 documents would give 4 * 3 / 2 = 6 pairs.
  EXPECT_EQ(window.Status(2), wxString::Format("Pairs: %d", n * (n - 1) / 2));
  ASSERT_EQ(window.List()->GetItemCount(), n * (n - 1) / 2);

  // Most similar first, each row's figure the engine's own.
  const vorbel::DocumentList& list = window.Table()->GetDocumentList();
  // Starts above 1, the highest similarity there is, so the first row passes. After that each row
  // may equal the one before but not exceed it.
  float previous = 2.0f;
  for (long r = 0; r < window.List()->GetItemCount(); ++r) {
    const int pair = window.List()->GetPairOnRow(r);
    const int a = window.List()->GetFirstDocument(pair), b = window.List()->GetSecondDocument(pair);
    const float similarity = list.ComputeResemblance(a, b);
    ASSERT_LE(similarity, previous) << "row " << r;
    previous = similarity;
    // The cell is compared as text, formatted like the table's own figures with the six decimals
    // of %f.
    ASSERT_EQ(window.List()->OnGetItemText(r, 2), wxString::Format("%f", similarity));
  }
  Click(window.Table()->GetControlsForTesting().rankDocument2);
  const std::vector<std::string> second = Column(window, 1);
  EXPECT_TRUE(std::is_sorted(second.begin(), second.end()));
}

}  // namespace
}  // namespace vorbel_test
