// The trigram list: byte order of the trigram texts, and picking a row marks
// that trigram in both panes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/AnalysisTestSupport.h"
#include "gui/TrigramList.h"

namespace vorbel_test {
namespace {

using vorbel::Document;

std::vector<std::string> Rows(TrigramList* list) {
  std::vector<std::string> rows;
  for (long row = 0; row < list->GetItemCount(); ++row) rows.push_back(std::string(list->GetItemText(row).utf8_str()));
  return rows;
}

long RowOf(TrigramList* list, const wxString& text) {
  for (long row = 0; row < list->GetItemCount(); ++row) {
    if (list->GetItemText(row) == text) return row;
  }
  return -1;
}

TEST(TrigramListTest, RowsAreInByteOrderDigitsBeforeCapitalsBeforeSmallLetters) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"a.c", "b = 1 ; B = 2 ;"}, {"b.c", "b = 1 ; B = 2 ; extra"}}, Document::CodeDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  EXPECT_EQ(Rows(view->GetTrigramList()),
            (std::vector<std::string>{"1 ; B", "; B =", "= 1 ;", "= 2 ;", "B = 2", "b = 1"}));
}

TEST(TrigramListTest, SelectingOrActivatingARowMarksBothPanes) {
  AnalysisScratch scratch;
  // Not UTF-8: the one-byte token \xe9 is listed as "é" and must still be
  // found as the byte the engine read.
  AnalysisTable table(scratch, {{"a.c", "x = \xe9 ;\ny = 1 ;\nx = \xe9 ;"}, {"b.c", "y = 1 ; x = \xe9 ;"}},
                      Document::CodeDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  TrigramList* list = view->GetTrigramList();
  wxTextCtrl* upper = view->GetDocumentView1()->GetTextCtrl();
  wxTextCtrl* lower = view->GetDocumentView2()->GetTextCtrl();

  const long row = RowOf(list, wxString::FromUTF8("x = é"));
  ASSERT_GE(row, 0);
  list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  Pump();
  EXPECT_EQ(Marks(upper), "YYYYYbb.bbbbbbbbYYYYYbb");
  EXPECT_EQ(Marks(lower), "bbbbbbbbYYYYYbb");
  long from, to;
  upper->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 5);
  lower->GetSelection(&from, &to);
  EXPECT_EQ(from, 8);
  EXPECT_EQ(to, 13);
  EXPECT_TRUE(view->GetDocumentView1()->GetFindButton()->IsEnabled());
  EXPECT_FALSE(view->GetDocumentView2()->GetFindButton()->IsEnabled());

  // Find moves on in the upper pane; activating the row (double click,
  // Enter) starts both cycles again at the first occurrence.
  Click(view->GetDocumentView1(), wxID_FIND);
  upper->GetSelection(&from, &to);
  EXPECT_EQ(from, 16);
  wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
  activate.SetEventObject(list);
  activate.m_itemIndex = row;
  list->GetEventHandler()->ProcessEvent(activate);
  upper->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(Marks(upper), "YYYYYbb.bbbbbbbbYYYYYbb");
}

TEST(TrigramListTest, StructureReadingListsTheReadTrigramsAndMarksTheRealText) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"a.java", "total = count + 1; // a"}, {"b.java", "sum = n /* b */ + 1; // b"}},
                      Document::CodeDocument, nullptr, vorbel::CodeReading::kStructure);
  DocumentComparisonView* view = table.Open(0, 1);
  TrigramList* list = view->GetTrigramList();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"+ 1 ;", "= id +", "id + 1", "id = id"}));

  const long row = RowOf(list, "id + 1");
  ASSERT_GE(row, 0);
  list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  Pump();
  // Each pane marks its own names. Comments were not compared, so they stay
  // plain, also inside a passage and after the marking moves on.
  wxTextCtrl* lower = view->GetDocumentView2()->GetTextCtrl();
  EXPECT_EQ(Marks(view->GetDocumentView1()->GetTextCtrl()), "bbbbbbbbYYYYYYYYYb.....");
  EXPECT_EQ(Marks(lower), "bbbbbbYY.......YYYYb.....");
  const long next = RowOf(list, "= id +");
  list->SetItemState(next, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  Pump();
  EXPECT_EQ(Marks(lower), "bbbbYYYY.......YYwwb.....");
}

TEST(TrigramListTest, LettersOfEveryAlphabetListAndMarkTheirOwnScript) {
  AnalysisScratch scratch;
  // The same words, in UTF-8 and in Windows-1252.
  AnalysisTable table(scratch, {{"a.txt", "\xC3\x89l\xC3\xA8ves d'\xC3\xA9t\xC3\xA9 ici."}, {"b.txt", "Vu: \xC9l\xE8ves d'\xE9t\xE9 ici"}},
                      Document::TextDocument, nullptr, vorbel::CodeReading::kExact, vorbel::Letters::kAll);
  DocumentComparisonView* view = table.Open(0, 1);
  TrigramList* list = view->GetTrigramList();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"d \xC3\xA9t\xC3\xA9 ici", "\xC3\xA9l\xC3\xA8ves d \xC3\xA9t\xC3\xA9"}));
  const long row = RowOf(list, wxString::FromUTF8("\xC3\xA9l\xC3\xA8ves d \xC3\xA9t\xC3\xA9"));
  ASSERT_GE(row, 0);
  list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  Pump();
  // Characters, not bytes: "Élèves d'été" is 12 characters in either file.
  EXPECT_EQ(Marks(view->GetDocumentView1()->GetTextCtrl()), "YYYYYYYYYYYYbbbb.");
  EXPECT_EQ(Marks(view->GetDocumentView2()->GetTextCtrl()), "....YYYYYYYYYYYYbbbb");
}

TEST(TrigramListTest, PairWithNothingSharedHasEmptyList) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"a.txt", "one two three"}, {"b.txt", "four five six"}}, Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  EXPECT_EQ(view->GetTrigramList()->GetItemCount(), 0);
  EXPECT_EQ(Marks(view->GetDocumentView1()->GetTextCtrl()), std::string(13, '.'));
}

}  // namespace
}  // namespace vorbel_test
