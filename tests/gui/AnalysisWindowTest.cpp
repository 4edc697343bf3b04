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
#include "gui/PassageList.h"
#include "gui/TrigramList.h"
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

TEST(AnalysisWindowTest, SecondWindowOpensAtItsOwnPlace) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, kThree, Document::TextDocument);
  DocumentComparisonView* first = table.Open(0, 1);
  DocumentComparisonView* second = table.Open(0, 2);
  EXPECT_EQ(first->GetSize(), wxSize(800, 550));
  EXPECT_NE(first->GetPosition(), second->GetPosition());
}

// The trigram pane's width and the two document panes' heights.
struct Panes {
  int trigramWidth;
  int upperHeight;
  int lowerHeight;
};

Panes Measure(DocumentComparisonView* view) {
  wxWindow* trigramPanel = view->GetTrigramList()->GetParent()->GetParent();
  return {trigramPanel->GetSize().GetWidth(), view->GetDocumentView1()->GetSize().GetHeight(),
          view->GetDocumentView2()->GetSize().GetHeight()};
}

TEST(AnalysisWindowTest, ResizingGivesWidthToTheTextsAndSharesHeight) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"a.txt", "alpha beta gamma delta epsilonandmore zeta"},
                                {"b.txt", "alpha beta gamma delta epsilonandmore"}},
                      Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  const Panes before = Measure(view);
  const int longest = view->GetTextExtent("gamma delta epsilonandmore   ").GetWidth();
  EXPECT_GE(before.trigramWidth, 50);
  EXPECT_NEAR(before.trigramWidth, longest, 10);
  EXPECT_NEAR(before.upperHeight, before.lowerHeight, 10);

  view->SetSize(1100, 800);
  Pump();
  const Panes after = Measure(view);
  EXPECT_EQ(after.trigramWidth, before.trigramWidth);
  EXPECT_NEAR(after.upperHeight - before.upperHeight, after.lowerHeight - before.lowerHeight, 2);
  EXPECT_GT(after.upperHeight, before.upperHeight + 100);
}

TEST(AnalysisWindowTest, PairWithNothingSharedKeepsMinimumTrigramPane) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"a.txt", "one two three"}, {"b.txt", "four five six"}}, Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  EXPECT_NE(FindLabel(view, "0 matches"), nullptr);
  EXPECT_GE(Measure(view).trigramWidth, 50);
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
  const auto selection = [](wxTextCtrl* text) {
    long from = 0, to = 0;
    text->GetSelection(&from, &to);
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
// last digit of k bold in passage k's colour (PassageColour repeats after 8
// colours, so k is known up to that), '?' anything else.
std::string Colours(wxTextCtrl* control) {
  std::string marks;
  for (long p = 0; p < control->GetLastPosition(); ++p) {
    wxTextAttr attr;
    control->GetStyle(p, attr);
    const bool bold = attr.HasFontWeight() && attr.GetFontWeight() == wxFONTWEIGHT_BOLD;
    const wxColour colour = attr.HasTextColour() ? attr.GetTextColour() : wxNullColour;
    char mark = bold || colour.IsOk() ? '?' : '.';
    if (!bold && colour == wxColour(128, 128, 128)) mark = 'g';
    for (int k = 0; k < 8 && bold; ++k) {
      if (colour == DocumentView::PassageColour(k)) mark = static_cast<char>('0' + k);
    }
    marks += mark;
  }
  return marks;
}

// What Colours should read for a document of the pair's view with no
// submission headings, one letter per character: each character as its
// first byte's segment is shown, the passage's number modulo 8.
std::string ColoursOf(const vorbel::PairViewDocument& document) {
  const bool utf8 = vorbel::TextEncoding::IsValidUtf8(document.bytes);
  std::string marks;
  for (const vorbel::ViewSegment& s : document.segments) {
    for (size_t at = s.begin; at < s.end; ++at) {
      // A UTF-8 character's later bytes add no character.
      if (utf8 && (static_cast<unsigned char>(document.bytes[at]) & 0xC0) == 0x80) continue;
      switch (s.kind) {
        case vorbel::SegmentKind::kShared: marks += static_cast<char>('0' + std::max(s.passage, 0) % 8); break;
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
