// The analysis window as a whole: its counts, its layout when resized, where
// it opens, what its buttons do, what closing it does, and that it shows the
// pair's view character for character on real student answers.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/splitter.h>
#include <wx/weakref.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/AnalysisTestSupport.h"
#include "engine/TextEncoding.h"
#include "gui/PaneMargin.h"
#include "gui/PassageList.h"
#include "gui/TrigramList.h"
#include "gui/WindowPlacement.h"
#include "settings/SavedSettings.h"
#include "reports/PairView.h"
#include "tests/support/TestPaths.h"

namespace vorbel_test {
namespace {

using vorbel::Document;

const std::vector<std::pair<std::string, std::string>> kThree = {
    {"first.txt", "the cat sat on the mat and then the cat sat down"},
    {"second.txt", "a dog sat on the mat"},
    {"third.txt", "the cat sat on the mat today and the cat sat down again"},
};

TEST(AnalysisWindowTest, ShowsTitleCountsAndSimilarity) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, kThree, Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 2);
  const vorbel::DocumentList& list = table.List();

  EXPECT_EQ(view->GetTitle(), "Vorbel: Analysis of copying between first.txt and third.txt");
  ASSERT_NE(FindLabel(view, "Similarity measure: "), nullptr);
  EXPECT_EQ(FindLabel(view, "Similarity measure: ")->GetLabel(),
            wxString::Format("Similarity measure: %f.", static_cast<double>(list.ComputeResemblance(0, 2))));
  // the cat sat, cat sat on, sat on the, on the mat, cat sat down
  ASSERT_EQ(list.CountMatches(0, 2), 5);
  EXPECT_NE(FindLabel(view, "5 matches"), nullptr);
  EXPECT_EQ(view->GetTrigramList()->GetItemCount(), 5);
  EXPECT_EQ(FindLabel(view->GetDocumentView1(), "Number of")->GetLabel(),
            wxString::Format("Number of distinct trigrams: %d", list.CountTrigrams(0)));
  EXPECT_EQ(FindLabel(view->GetDocumentView2(), "Number of")->GetLabel(),
            wxString::Format("Number of distinct trigrams: %d", list.CountTrigrams(2)));
  wxButton* save = view->GetControlsForTesting().saveAnalysis;
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetLabel(), "Save Analysis ...");
  EXPECT_EQ(save->GetToolTipText(), "Save analysis of the selected documents");
}

// The window opens on most of the screen, the documents side by side, and
// each further window a step down the cascade, whole on the screen.
TEST(AnalysisWindowTest, OpensOnMostOfTheScreenCascadedFromTheTable) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, kThree, Document::TextDocument);
  DocumentComparisonView* first = table.Open(0, 1);
  DocumentComparisonView* second = table.Open(0, 2);
  const wxRect area = WorkAreaOf(first);
  EXPECT_NEAR(first->GetSize().GetWidth(), area.GetWidth() * DocumentComparisonView::kScreenShare, 2);
  EXPECT_NEAR(first->GetSize().GetHeight(), area.GetHeight() * DocumentComparisonView::kScreenShare, 2);
  EXPECT_TRUE(first->IsSideBySide());
  EXPECT_NE(first->GetPosition(), second->GetPosition());
  for (DocumentComparisonView* view : {first, second}) EXPECT_TRUE(area.Contains(view->GetScreenRect()));
}

// Where the two documents and the side list are, in the window.
struct Panes {
  wxRect upper, lower;  // the first and the second document's panes
  int sideWidth;        // the passages' and trigrams' column
};

Panes Measure(DocumentComparisonView* view) {
  wxWindow* sidePanel = view->GetTrigramList()->GetParent()->GetParent();
  return {view->GetDocumentView1()->GetScreenRect(), view->GetDocumentView2()->GetScreenRect(),
          sidePanel->GetSize().GetWidth()};
}

// On a laptop's screen and on a large one: the side list never takes more
// than a quarter of the width, however long a trigram (one is cut short in
// its row and whole in its tooltip); the documents share the rest side by
// side, or one above the other at the user's choice; every pane's Find
// button is shown whole.
TEST(AnalysisWindowTest, LayoutAtCommonScreenSizes) {
  AnalysisScratch scratch;
  const std::string longWord(120, 'x');
  AnalysisTable table(scratch, {{"a.java", "int " + longWord + " = compute(alpha, beta, gamma);\nreturn x;\n"},
                                {"b.java", "int " + longWord + " = compute(alpha, beta, gamma);\nreturn y;\n"}},
                      Document::CodeDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  for (const wxSize screen : {wxSize(1366, 768), wxSize(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << screen.GetWidth() << "x" << screen.GetHeight());
    const wxSize size(screen.GetWidth() * 9 / 10, (screen.GetHeight() - 60) * 9 / 10);
    view->SetSideBySide(true);
    view->SetSize(size);
    Pump();
    ASSERT_TRUE(PumpUntil([&] { return Measure(view).sideWidth <= size.GetWidth() / 4 + 4; }));
    Panes panes = Measure(view);
    EXPECT_GE(panes.sideWidth, 50);
    EXPECT_LT(panes.upper.GetRight(), panes.lower.GetLeft());
    EXPECT_EQ(panes.upper.GetTop(), panes.lower.GetTop());
    EXPECT_NEAR(panes.upper.GetWidth(), panes.lower.GetWidth(), 12);
    EXPECT_GE(panes.upper.GetWidth() + panes.lower.GetWidth(), size.GetWidth() * 3 / 4 - 40);
    for (DocumentView* pane : {view->GetDocumentView1(), view->GetDocumentView2()}) {
      EXPECT_GE(pane->GetFindButton()->GetSize().GetWidth(), pane->GetFindButton()->GetBestSize().GetWidth());
    }
    vorbel_test::ExpectEveryButtonWhole(view, "side by side");

    view->SetSideBySide(false);
    Pump();
    panes = Measure(view);
    EXPECT_FALSE(view->IsSideBySide());
    EXPECT_LT(panes.upper.GetBottom(), panes.lower.GetTop());
    EXPECT_EQ(panes.upper.GetLeft(), panes.lower.GetLeft());
    EXPECT_NEAR(panes.upper.GetHeight(), panes.lower.GetHeight(), 12);
    vorbel_test::ExpectEveryButtonWhole(view, "one above the other");
  }
  vorbel_test::ExpectEveryButtonWholeDownToTheLeastSize(view);
  // The long trigram: cut to its column, whole in the row's tooltip.
  TrigramList* trigrams = view->GetTrigramList();
  EXPECT_LE(trigrams->GetColumnWidth(0), trigrams->GetClientSize().GetWidth());
  long row = 0;
  while (row < trigrams->GetItemCount() && !trigrams->OnGetItemText(row, 0).Contains(wxString(longWord))) ++row;
  ASSERT_LT(row, trigrams->GetItemCount());
  wxRect rowRect;
  ASSERT_TRUE(trigrams->GetItemRect(row, rowRect));
  wxWindow* rows = trigrams->GetChildren().GetLast()->GetData();
  for (wxWindow* child : trigrams->GetChildren()) {
    if (child->GetRect().Contains(rowRect.GetTopLeft() + wxPoint(2, 2))) rows = child;
  }
  wxMouseEvent motion(wxEVT_MOTION);
  motion.SetPosition(rowRect.GetTopLeft() + wxPoint(4, 2));
  motion.SetEventObject(rows);
  rows->GetEventHandler()->ProcessEvent(motion);
  EXPECT_EQ(rows->GetToolTipText(), trigrams->OnGetItemText(row, 0));
}

TEST(AnalysisWindowTest, PairWithNothingSharedKeepsMinimumTrigramPane) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"a.txt", "one two three"}, {"b.txt", "four five six"}}, Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  EXPECT_NE(FindLabel(view, "0 matches"), nullptr);
  EXPECT_GE(Measure(view).sideWidth, 50);
}

// The window's keys work from the text: Ctrl+F goes to the search, which
// finds in both texts (any case, round to the start); Ctrl+S asks for the
// pair's report; Esc and Ctrl+W close.
TEST(AnalysisWindowTest, KeysFindSaveAndClose) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, kThree, Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 2);
  wxTextCtrl* upper = view->GetDocumentView1()->GetTextCtrl();
  const auto press = [&](wxWindow* window, int code, int modifiers) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    key.SetEventObject(upper);
    window->GetEventHandler()->ProcessEvent(key);
    Pump();
  };
  press(upper, 'F', wxMOD_CONTROL);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != nullptr &&
                                     (wxWindow::FindFocus() == view->GetControlsForTesting().find ||
                                      wxWindow::FindFocus()->GetParent() == view->GetControlsForTesting().find); }));
  const auto selected = [](wxTextCtrl* text) {
    long from = 0, to = 0;
    text->GetSelection(&from, &to);
    return text->GetRange(from, to);
  };
  // "the cat sat on the mat and then the cat sat down" / "the cat sat on the
  // mat today and the cat sat down again": the second "Cat" of each, then
  // round to the first.
  wxTextCtrl* lower = view->GetDocumentView2()->GetTextCtrl();
  ASSERT_TRUE(view->FindInTexts("CAT"));
  EXPECT_EQ(selected(upper), "cat");
  EXPECT_EQ(selected(lower), "cat");
  long from = 0, to = 0;
  upper->GetSelection(&from, &to);
  EXPECT_EQ(from, 4);
  ASSERT_TRUE(view->FindInTexts("cat"));
  upper->GetSelection(&from, &to);
  EXPECT_EQ(from, 36);
  ASSERT_TRUE(view->FindInTexts("cat"));
  upper->GetSelection(&from, &to);
  EXPECT_EQ(from, 4);
  EXPECT_FALSE(view->FindInTexts("dog"));
  EXPECT_EQ(upper->GetValue(), "the cat sat on the mat and then the cat sat down");

  DialogAnswers answers;
  bool asked = false;
  answers.Expect([&](wxDialog* dialog) {
    asked = dynamic_cast<wxFileDialog*>(dialog) != nullptr;
    return static_cast<int>(wxID_CANCEL);
  });
  press(upper, 'S', wxMOD_CONTROL);
  EXPECT_TRUE(asked);

  for (const auto& [code, modifiers] : {std::pair{int(WXK_ESCAPE), int(wxMOD_NONE)}, std::pair{int('W'), int(wxMOD_CONTROL)}}) {
    wxWeakRef<DocumentComparisonView> closing(table.Open(0, 1));
    press(closing.get(), code, modifiers);
    EXPECT_TRUE(PumpUntil([&] { return closing.get() == nullptr; })) << "key " << code;
  }
}

// The pair's mark shows in its window, and follows the table's marks.
TEST(AnalysisWindowTest, ShowsThePairsMark) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, kThree, Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 2);
  EXPECT_EQ(view->GetControlsForTesting().mark->GetLabel(), "Not marked");
  table.Table()->MarkPair(0, 2, vorbel::Verdict::kConfirmed);
  EXPECT_EQ(view->GetControlsForTesting().mark->GetLabel(), "Marked confirmed");
  table.Table()->SetPairNote(0, 2, "same wording as last year");
  EXPECT_EQ(view->GetControlsForTesting().mark->GetLabel(), "Marked confirmed: same wording as last year");
  // A window opened later shows it too; another pair's window does not.
  EXPECT_EQ(table.Open(2, 0)->GetControlsForTesting().mark->GetLabel(), "Marked confirmed: same wording as last year");
  EXPECT_EQ(table.Open(0, 1)->GetControlsForTesting().mark->GetLabel(), "Not marked");
  table.Table()->ClearPairMark(0, 2);
  EXPECT_EQ(view->GetControlsForTesting().mark->GetLabel(), "Not marked");
}

// How the last window was left is how the next one opens.
TEST(AnalysisWindowTest, NextWindowOpensAsTheLastWasLeft) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, kThree, Document::TextDocument);
  wxWeakRef<DocumentComparisonView> first(table.Open(0, 1));
  first->SetSideBySide(false);
  first->SetSize(1000, 500);
  Pump();
  first->Close();
  ASSERT_TRUE(PumpUntil([&] { return first.get() == nullptr; }));
  DocumentComparisonView* second = table.Open(0, 2);
  EXPECT_FALSE(second->IsSideBySide());
  EXPECT_EQ(second->GetSize(), wxSize(1000, 500));
  // Back to the first start's layout for the tests after this one.
  std::string error;
  EXPECT_TRUE(vorbel::SaveAnalysisWindowLayout(vorbel::AnalysisWindowLayout(), &error)) << error;
}

// Code is shown in a font whose columns line up, numbered by line in the
// margin, and the text control holds exactly the document's text.
TEST(AnalysisWindowTest, CodeIsNumberedByLineBesideTheText) {
  AnalysisScratch scratch;
  const std::string code = "int a = 1;\nint b = 2;\nreturn a + b;\n";
  AnalysisTable table(scratch, {{"a.c", code}, {"b.c", "int a = 1;\nint b = 2;\nreturn a - b;\n"}},
                      Document::CodeDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  wxTextCtrl* text = view->GetDocumentView1()->GetTextCtrl();
  EXPECT_EQ(text->GetValue(), wxString(code));
  EXPECT_TRUE(text->GetFont().IsFixedWidth());
  std::vector<wxString> lines;
  for (const PaneMargin::Label& label : view->GetDocumentView1()->GetMargin()->LabelsInView()) {
    if (!label.passage) lines.push_back(label.text);
  }
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[2], "3");
}

// Counts the table window's raises, as the closing analysis window should
// bring it to the front.
class RaiseCountingTable : public ComparisonTableView {
 public:
  explicit RaiseCountingTable(vorbel::RunResult run) : ComparisonTableView(std::move(run), Requests()) {}
  void Raise() override {
    ++raises;
    ComparisonTableView::Raise();
  }
  int raises = 0;
};

TEST(AnalysisWindowTest, CloseButtonClosesAndRaisesTheTable) {
  AnalysisScratch scratch;
  RaiseCountingTable* counting = nullptr;
  AnalysisTable table(scratch, kThree, Document::TextDocument, [&](vorbel::RunResult run) {
    counting = new RaiseCountingTable(std::move(run));
    return counting;
  });
  wxWeakRef<wxFrame> view(table.Open(0, 1));

  Click(view.get(), wxID_CLOSE);
  ASSERT_TRUE(PumpUntil([&] { return view.get() == nullptr; }));
  EXPECT_EQ(counting->raises, 1);
}

TEST(AnalysisWindowTest, SaveAnalysisAsksForThisWindowsPair) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, kThree, Document::TextDocument);
  DocumentComparisonView* view = table.Open(1, 2);

  DialogAnswers answers;
  wxString proposed;
  answers.Expect([&](wxDialog* dialog) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    EXPECT_NE(files, nullptr);
    if (files != nullptr) proposed = files->GetFilename();
    return static_cast<int>(wxID_CANCEL);
  });
  Click(view->GetControlsForTesting().saveAnalysis);
  Pump();
  EXPECT_EQ(proposed, "second-third.pdf");
}

// A click on a coloured passage in one pane selects it there and its
// counterpart in the other pane, in the same colour, and picks its row; Next
// and Previous walk the list, round.
TEST(AnalysisWindowTest, PassagesShowTogetherInBothPanes) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"a.txt", "one two three four five six.\nxa xb.\nred green blue yellow."},
                                {"b.txt", "red green blue yellow yc\nyd one two three four five six"}},
                      Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  ASSERT_EQ(view->GetPassageList()->GetItemCount(), 2);
  // Short trigrams leave the pane wide enough for every passage column.
  int columns = 0;
  for (int c = 0; c < view->GetPassageList()->GetColumnCount(); ++c) columns += view->GetPassageList()->GetColumnWidth(c);
  EXPECT_LE(columns, view->GetPassageList()->GetClientSize().GetWidth());
  wxTextCtrl* upper = view->GetDocumentView1()->GetTextCtrl();
  wxTextCtrl* lower = view->GetDocumentView2()->GetTextCtrl();
  const auto place = [](wxTextCtrl* text, const char* words) {
    const long at = static_cast<long>(text->GetValue().find(words));
    return std::make_pair(at, at + static_cast<long>(wxStrlen(words)));
  };
  // The passage shown: the stretch of underlined characters, which keep
  // their passage's colour; nothing is selected.
  const auto selection = [](wxTextCtrl* text) {
    long from = -1, to = -1;
    for (long p = 0; p < text->GetLastPosition(); ++p) {
      wxTextAttr attr;
      text->GetStyle(p, attr);
      if (!attr.HasFontUnderlined() || !attr.GetFontUnderlined()) continue;
      if (from < 0) from = p;
      to = p + 1;
    }
    long selectedFrom = 0, selectedTo = 0;
    text->GetSelection(&selectedFrom, &selectedTo);
    EXPECT_EQ(selectedFrom, selectedTo);
    return std::make_pair(from, to);
  };
  const auto colourAt = [](wxTextCtrl* text, long at) {
    wxTextAttr attr;
    text->GetStyle(at, attr);
    return attr.GetTextColour();
  };
  const auto longest = std::pair{place(upper, "one two three four five six"), place(lower, "one two three four five six")};
  const auto moved = std::pair{place(upper, "red green blue yellow"), place(lower, "red green blue yellow")};
  EXPECT_EQ(colourAt(upper, longest.first.first), DocumentView::PassageColour(0));
  EXPECT_EQ(colourAt(lower, longest.second.first), DocumentView::PassageColour(0));
  EXPECT_EQ(colourAt(upper, moved.first.first), DocumentView::PassageColour(1));
  EXPECT_EQ(colourAt(lower, moved.second.first), DocumentView::PassageColour(1));
  ASSERT_NE(DocumentView::PassageColour(0), DocumentView::PassageColour(1));
  // Each passage's number beside the line where it starts: the longest
  // first in the upper text, the other first in the lower one.
  const auto numbersDown = [](DocumentView* pane) {
    std::vector<wxString> numbers;
    for (const PaneMargin::Label& label : pane->GetMargin()->LabelsInView()) {
      if (label.passage) numbers.push_back(label.text);
    }
    return numbers;
  };
  EXPECT_EQ(numbersDown(view->GetDocumentView1()), (std::vector<wxString>{"1", "2"}));
  EXPECT_EQ(numbersDown(view->GetDocumentView2()), (std::vector<wxString>{"2", "1"}));

  // Click on "green" in the lower pane, where it is the first passage.
  const wxPoint green = lower->PositionToCoords(place(lower, "green").first + 2);
  ASSERT_NE(green, wxDefaultPosition);
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent click(type);
    click.SetPosition(green + wxPoint(1, 4));
    click.SetEventObject(lower);
    lower->GetEventHandler()->ProcessEvent(click);
  }
  ASSERT_TRUE(PumpUntil([&] { return view->GetPassageList()->GetPicked() == 1; }));
  EXPECT_EQ(selection(upper), moved.first);
  EXPECT_EQ(selection(lower), moved.second);
  EXPECT_EQ(colourAt(upper, moved.first.first), DocumentView::PassageColour(1));
  EXPECT_EQ(view->GetDocumentView1()->GetMargin()->GetShown(), 1);

  Click(view->GetControlsForTesting().nextPassage);
  Pump();
  EXPECT_EQ(view->GetPassageList()->GetPicked(), 0);
  EXPECT_EQ(selection(upper), longest.first);
  EXPECT_EQ(selection(lower), longest.second);
  Click(view->GetControlsForTesting().previousPassage);
  Pump();
  EXPECT_EQ(selection(upper), moved.first);

  // F8 from the text, as the help says: the next passage, round to the
  // first. Sent as the toolkit delivers a key to the window, before the
  // focused pane: a real keystroke would need the display's focus, which
  // windows of tests running at once take from each other.
  const auto press = [&](int modifiers) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F8;
    key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    key.SetEventObject(upper);
    upper->GetEventHandler()->ProcessEvent(key);
    Pump();
  };
  press(wxMOD_NONE);
  EXPECT_EQ(view->GetPassageList()->GetPicked(), 0);
  press(wxMOD_SHIFT);
  EXPECT_EQ(view->GetPassageList()->GetPicked(), 1);
}

// One letter per character of control's text: '.' plain, 'g' grey, the
// capital letter 'A' + k bold in passage k's colour (PassageColour repeats after
// CountPassageColours colours, so k is known up to that), '?' anything else.
std::string Colours(wxTextCtrl* control) {
  std::string marks;
  for (long p = 0; p < control->GetLastPosition(); ++p) {
    wxTextAttr attr;
    control->GetStyle(p, attr);
    const bool bold = attr.HasFontWeight() && attr.GetFontWeight() == wxFONTWEIGHT_BOLD;
    const wxColour colour = attr.HasTextColour() ? attr.GetTextColour() : wxNullColour;
    char mark = bold || colour.IsOk() ? '?' : '.';
    if (!bold && colour == wxColour(128, 128, 128)) mark = 'g';
    for (int k = 0; k < vorbel::CountPassageColours() && bold; ++k) {
      if (colour == DocumentView::PassageColour(k)) mark = static_cast<char>('A' + k);
    }
    marks += mark;
  }
  return marks;
}

// What Colours should read for a document of the pair's view with no
// submission headings, one letter per character: each character as its
// first byte's segment is shown, the passage's number modulo the colours.
std::string ColoursOf(const vorbel::PairViewDocument& document) {
  const bool utf8 = vorbel::TextEncoding::IsValidUtf8(document.bytes);
  std::string marks;
  for (const vorbel::ViewSegment& s : document.segments) {
    for (size_t at = s.begin; at < s.end; ++at) {
      // A UTF-8 character's later bytes add no character.
      if (utf8 && (static_cast<unsigned char>(document.bytes[at]) & 0xC0) == 0x80) continue;
      switch (s.kind) {
        case vorbel::SegmentKind::kShared: marks += static_cast<char>('A' + std::max(s.passage, 0) % vorbel::CountPassageColours()); break;
        case vorbel::SegmentKind::kTemplate: marks += 'g'; break;
        default: marks += '.';
      }
    }
  }
  return marks;
}

// The window shows the pair's view character for character: every shared
// stretch in its passage's colour, whatever the file's encoding. (Which bytes
// the view marks is checked on every answer of the corpus in the reports'
// tests.)
TEST(AnalysisWindowTest, CorpusAnswersShowThePairViewCharacterForCharacter) {
  const std::filesystem::path corpus = std::filesystem::path(vorbel_test::CorporaDir()) / "short-answers";
  if (!std::filesystem::exists(corpus / "labels.csv")) VORBEL_SKIP_WITHOUT_CORPUS("no corpus at " << corpus);
  // A UTF-8 answer and a Windows-1252 one, both copied from the UTF-8 source.
  const std::vector<std::string> names = {"orig_taskb.txt", "g0pA_taskb.txt", "g2pA_taskb.txt"};
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back((corpus / name).string());
  AnalysisTable table(paths, Document::TextDocument);
  const vorbel::DocumentList& list = table.List();

  for (int answer : {1, 2}) {
    SCOPED_TRACE(names[static_cast<size_t>(answer)]);
    DocumentComparisonView* view = table.Open(answer, 0);
    const vorbel::PairView pair = vorbel::MakePairView(list, answer, 0);
    ASSERT_GT(pair.passages.passages.size(), 1u);
    EXPECT_EQ(Colours(view->GetDocumentView1()->GetTextCtrl()), ColoursOf(pair.first));
    EXPECT_EQ(Colours(view->GetDocumentView2()->GetTextCtrl()), ColoursOf(pair.second));
    EXPECT_EQ(view->GetTrigramList()->GetItemCount(), static_cast<long>(list.CountMatches(0, answer)));
    view->Destroy();
    Pump();
  }
}

}  // namespace
}  // namespace vorbel_test
