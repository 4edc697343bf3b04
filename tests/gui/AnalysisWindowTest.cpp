// The analysis window as a whole: its counts, its layout when resized, where
// it opens, what its buttons do, what closing it does, and exact highlighting
// on real student answers.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/splitter.h>
#include <wx/weakref.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/AnalysisTestSupport.h"
#include "gui/PassageList.h"
#include "gui/TrigramList.h"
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

// Word trigrams found independently of the engine: runs of ASCII letters,
// lower-cased, in the characters the pane shows.
struct Word {
  std::string text;
  size_t start, end;  // character positions
};

std::vector<Word> Words(const wxString& text) {
  std::vector<Word> words;
  for (size_t i = 0; i < text.length();) {
    const wxUniChar c = text[i];
    if (c.IsAscii() && std::isalpha(static_cast<int>(c.GetValue()))) {
      Word word{"", i, i};
      while (i < text.length() && text[i].IsAscii() && std::isalpha(static_cast<int>(text[i].GetValue()))) {
        word.text += static_cast<char>(std::tolower(static_cast<int>(text[i].GetValue())));
        ++i;
      }
      word.end = i;
      words.push_back(word);
    } else {
      ++i;
    }
  }
  return words;
}

std::set<std::string> Trigrams(const std::vector<Word>& words) {
  std::set<std::string> trigrams;
  for (size_t k = 2; k < words.size(); ++k) {
    trigrams.insert(words[k - 2].text + " " + words[k - 1].text + " " + words[k].text);
  }
  return trigrams;
}

// Every answer against the source text of its task: whatever the file's
// encoding, exactly the characters of the shared word trigrams are bold blue.
TEST(AnalysisWindowTest, CorpusAnswersHighlightExactlyTheSharedTrigrams) {
  const std::filesystem::path corpus = std::filesystem::path(vorbel_test::CorporaDir()) / "short-answers";
  if (!std::filesystem::exists(corpus / "labels.csv")) VORBEL_SKIP_WITHOUT_CORPUS("no corpus at " << corpus);
  std::vector<std::string> paths;
  std::map<std::string, int> sources;  // task letter -> document index of orig_task?.txt
  std::vector<std::string> tasks;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".txt") continue;
    const std::string task = name.substr(name.size() - 5, 1);  // ..._task?.txt
    if (name.rfind("orig_", 0) == 0) sources[task] = static_cast<int>(paths.size());
    paths.push_back(entry.path().string());
    tasks.push_back(task);
  }
  ASSERT_EQ(sources.size(), 5u);
  AnalysisTable table(paths, Document::TextDocument);

  int checked = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    const int source = sources[tasks[i]];
    if (static_cast<int>(i) == source) continue;
    DocumentComparisonView* view = table.Open(static_cast<int>(i), source);
    const wxString answer = view->GetDocumentView1()->GetTextCtrl()->GetValue();
    const std::set<std::string> shared = [&] {
      std::set<std::string> mine = Trigrams(Words(answer));
      std::set<std::string> theirs = Trigrams(Words(view->GetDocumentView2()->GetTextCtrl()->GetValue()));
      std::set<std::string> both;
      for (const std::string& t : mine) {
        if (theirs.count(t) != 0) both.insert(t);
      }
      return both;
    }();
    const std::vector<Word> words = Words(answer);
    std::string expected(answer.length(), '.');
    for (size_t k = 2; k < words.size(); ++k) {
      if (shared.count(words[k - 2].text + " " + words[k - 1].text + " " + words[k].text) == 0) continue;
      for (size_t p = words[k - 2].start; p < words[k].end; ++p) expected[p] = 'b';
    }
    ASSERT_FALSE(answer.empty()) << paths[i];
    EXPECT_EQ(Marks(view->GetDocumentView1()->GetTextCtrl()), expected) << paths[i];
    EXPECT_EQ(view->GetTrigramList()->GetItemCount(), static_cast<long>(shared.size())) << paths[i];
    view->Destroy();
    Pump();
    ++checked;
  }
  EXPECT_EQ(checked, 95);
}

}  // namespace
}  // namespace vorbel_test
