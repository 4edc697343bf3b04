// The document pane: which characters are bold blue after loading, in every
// encoding a classroom produces, and how a trigram search marks, selects and
// steps through occurrences.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/AnalysisTestSupport.h"

namespace vorbel_test {
namespace {

using vorbel::Document;

struct HighlightCase {
  const char* name;
  Document::DocumentType type;
  std::string shown;                // bytes of the document in the upper pane
  std::string other;                // bytes of the other document
  std::string expectedText;         // the upper pane's text, UTF-8
  std::vector<std::string> bold;    // the pieces of it that are bold blue, in order
};

// Test names (and what CTest lists) show the case's name, not its bytes.
void PrintTo(const HighlightCase& c, std::ostream* out) { *out << c.name; }

class HighlightTest : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightTest, BoldBlueCoversExactlyTheSharedTrigrams) {
  const HighlightCase& c = GetParam();
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"shown.txt", c.shown}, {"other.txt", c.other}}, c.type);
  DocumentComparisonView* view = table.Open(0, 1);
  wxTextCtrl* text = view->GetDocumentView1()->GetTextCtrl();

  ASSERT_EQ(std::string(text->GetValue().utf8_str()), c.expectedText);
  EXPECT_EQ(Marks(text), MarksOf(text->GetValue(), c.bold));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, HighlightTest,
    ::testing::Values(
        // Three overlapping shared trigrams make one run; the words around it
        // stay plain.
        HighlightCase{"OverlappingTrigramsFormOneRun", Document::TextDocument, "Before it: one two three four five; after.",
                      "one two three four five", "Before it: one two three four five; after.",
                      {"one two three four five"}},
        // Two separate passages, the second ending the text.
        HighlightCase{"TwoPassages", Document::TextDocument, "one two three x y z alpha beta gamma",
                      "alpha beta gamma and one two three", "one two three x y z alpha beta gamma",
                      {"one two three", "alpha beta gamma"}},
        HighlightCase{"Utf8", Document::TextDocument,
                      "Café au lait, “one two three” — four five 中文 end",
                      "one two three four five", "Café au lait, “one two three” — four five 中文 end",
                      {"one two three” — four five"}},
        // Not UTF-8: shown as Windows-1252, one character per byte.
        HighlightCase{"Windows1252", Document::TextDocument, "Caf\xe9 \x93one two three\x94 \x96 four five \x85 end",
                      "one two three four five", "Café “one two three” – four five … end",
                      {"one two three” – four five"}},
        // The five undefined bytes show as U+FFFD, still one character each,
        // so the marks after them land where they belong.
        HighlightCase{"Windows1252UndefinedBytes", Document::TextDocument,
                      "\x81one two three\x8d four \x8f\x90 five\x9d end", "one two three four five",
                      "\uFFFDone two three\uFFFD four \uFFFD\uFFFD five\uFFFD end",
                      {"one two three\uFFFD four \uFFFD\uFFFD five"}},
        // CR LF counts as two characters in the control, as in the file.
        HighlightCase{"CrLf", Document::TextDocument, "first line\r\nsecond\r\none two\r\nthree four\r\nlast\r\n",
                      "one two three four", "first line\r\nsecond\r\none two\r\nthree four\r\nlast\r\n",
                      {"one two\r\nthree four"}},
        // Program code: the reader splits a UTF-8 character into one-byte
        // tokens; a shared run ending in one still covers the character.
        HighlightCase{"CodeWithUtf8", Document::CodeDocument, "// é\nint x = a + b;\nx = ü;\n",
                      "int x = a + b; x = ü;", "// é\nint x = a + b;\nx = ü;\n", {"int x = a + b;\nx = ü;"}},
        HighlightCase{"NothingShared", Document::TextDocument, "nothing in common here at all",
                      "something else entirely different", "nothing in common here at all", {}}),
    [](const ::testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

TEST(DocumentViewTest, PaneShowsFileNameCountAndWrapsProseOnly) {
  AnalysisScratch scratch;
  AnalysisTable prose(scratch, {{"first.txt", "a b c d e"}, {"second.txt", "b c d"}}, Document::TextDocument);
  DocumentComparisonView* view = prose.Open(0, 1);
  DocumentView* pane = view->GetDocumentView1();
  ASSERT_NE(FindLabel(pane, "Number of distinct trigrams: "), nullptr);
  EXPECT_EQ(FindLabel(pane, "Number of distinct trigrams: ")->GetLabel(), "Number of distinct trigrams: 3");
  EXPECT_EQ(FindLabel(view->GetDocumentView2(), "Number of distinct trigrams: ")->GetLabel(),
            "Number of distinct trigrams: 1");
  EXPECT_TRUE(pane->GetTextCtrl()->HasFlag(wxTE_WORDWRAP));
  EXPECT_FALSE(pane->GetTextCtrl()->HasFlag(wxTE_DONTWRAP));
  wxStaticBox* box = dynamic_cast<wxStaticBox*>(pane->GetTextCtrl()->GetParent());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "first.txt");
  EXPECT_FALSE(pane->GetFindButton()->IsEnabled());
  EXPECT_EQ(pane->GetFindButton()->GetToolTipText(), "Find next highlighted trigram");

  AnalysisTable code(scratch, {{"a.java", "int x = 1;"}, {"b.java", "int x = 2;"}}, Document::CodeDocument);
  DocumentComparisonView* codeView = code.Open(0, 1);
  EXPECT_TRUE(codeView->GetDocumentView1()->GetTextCtrl()->HasFlag(wxTE_DONTWRAP));
  EXPECT_TRUE(codeView->GetDocumentView1()->GetTextCtrl()->HasFlag(wxHSCROLL));
}

// The selection after the search and after each of four Find clicks.
std::vector<std::string> FindCycle(DocumentView* pane) {
  std::vector<std::string> selections;
  for (int click = 0; click <= 4; ++click) {
    if (click > 0) Click(pane, wxID_FIND);
    long from, to;
    pane->GetTextCtrl()->GetSelection(&from, &to);
    selections.push_back(std::to_string(from) + "-" + std::to_string(to));
  }
  return selections;
}

struct FindCase {
  int occurrences;
  bool findEnabled;
  std::vector<std::string> selections;  // after the search, then after each Find click
};

void PrintTo(const FindCase& c, std::ostream* out) { *out << c.occurrences << " occurrences"; }

class FindTest : public ::testing::TestWithParam<FindCase> {};

// "xx a b c" repeated: the trigram "a b c" sits at 3-8, 12-17, 21-26.
TEST_P(FindTest, FindCyclesThroughOccurrencesBackToTheFirst) {
  const FindCase& c = GetParam();
  std::string shown;
  for (int i = 0; i < c.occurrences; ++i) shown += "xx a b c ";
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"shown.txt", shown}, {"other.txt", "a b c"}}, Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  DocumentView* pane = view->GetDocumentView1();

  pane->StartTupleSearch("a b c");
  EXPECT_EQ(pane->GetFindButton()->IsEnabled(), c.findEnabled);
  EXPECT_EQ(FindCycle(pane), c.selections);
}

INSTANTIATE_TEST_SUITE_P(Occurrences, FindTest,
                         ::testing::Values(FindCase{1, false, {"3-8", "3-8", "3-8", "3-8", "3-8"}},
                                           FindCase{2, true, {"3-8", "12-17", "3-8", "12-17", "3-8"}},
                                           FindCase{3, true, {"3-8", "12-17", "21-26", "3-8", "12-17"}}),
                         [](const ::testing::TestParamInfo<FindCase>& info) {
                           return std::to_string(info.param.occurrences);
                         });

TEST(DocumentViewTest, SecondSearchLeavesFirstTrigramBlueOnWhite) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"shown.txt", "a b c z d e f z a b c"}, {"other.txt", "a b c d e f"}},
                      Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  DocumentView* pane = view->GetDocumentView1();
  wxTextCtrl* text = pane->GetTextCtrl();
  ASSERT_EQ(Marks(text), "bbbbb...bbbbb...bbbbb");

  pane->StartTupleSearch("a b c");
  EXPECT_EQ(Marks(text), "YYYYY...bbbbb...YYYYY");
  pane->StartTupleSearch("d e f");
  EXPECT_EQ(Marks(text), "wwwww...YYYYY...wwwww");
  // A trigram this pane lacks: the old marking is undone, nothing is
  // selected, Find is off.
  pane->StartTupleSearch("no such trigram");
  EXPECT_EQ(Marks(text), "wwwww...wwwww...wwwww");
  EXPECT_FALSE(pane->GetFindButton()->IsEnabled());
  EXPECT_FALSE(text->HasSelection());
}

TEST(DocumentViewTest, SingleLineDocumentIsSearchable) {
  AnalysisScratch scratch;
  // One long paragraph with no line break at all, as many essays are.
  AnalysisTable table(scratch, {{"essay.txt", "It was one two three, and more."}, {"other.txt", "one two three"}},
                      Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1);
  DocumentView* pane = view->GetDocumentView1();
  ASSERT_EQ(pane->GetTextCtrl()->GetNumberOfLines(), 1);

  pane->StartTupleSearch("one two three");
  EXPECT_EQ(Marks(pane->GetTextCtrl()), MarksOf(pane->GetTextCtrl()->GetValue(), {"one two three"}, 'Y'));
  EXPECT_EQ(pane->GetTextCtrl()->GetStringSelection(), "one two three");
}

TEST(DocumentViewTest, SearchBeforeLoadingAndFindBeforeSearchDoNothing) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"shown.txt", "a b c\nd e f"}, {"other.txt", "a b c"}}, Document::TextDocument);
  DocumentComparisonView* view = table.Open(0, 1, /*load=*/false);
  DocumentView* pane = view->GetDocumentView1();

  Click(pane, wxID_FIND);
  pane->StartTupleSearch("a b c");
  EXPECT_FALSE(pane->IsLoaded());
  EXPECT_TRUE(pane->GetTextCtrl()->IsEmpty());
  EXPECT_FALSE(pane->GetFindButton()->IsEnabled());

  view->LoadDocuments();
  pane->StartTupleSearch("a b c");
  EXPECT_EQ(Marks(pane->GetTextCtrl()), "YYYYY......");
}

TEST(DocumentViewTest, UnreadableFileIsReportedAndLeavesPaneEmpty) {
  AnalysisScratch scratch;
  AnalysisTable table(scratch, {{"gone.txt", "a b c d"}, {"other.txt", "a b c d"}}, Document::TextDocument);
  const std::string gone = table.List().GetDocument(0)->GetPathname();
  ASSERT_EQ(std::remove(gone.c_str()), 0);

  DialogAnswers answers;
  wxString message;
  answers.ExpectMessage(wxID_OK, &message);
  DocumentComparisonView* view = table.Open(0, 1);
  EXPECT_EQ(message, "Could not read the file " + wxString::FromUTF8(gone) + ".");

  DocumentView* pane = view->GetDocumentView1();
  EXPECT_FALSE(pane->IsLoaded());
  EXPECT_TRUE(pane->GetTextCtrl()->IsEmpty());
  pane->StartTupleSearch("a b c");
  EXPECT_FALSE(pane->GetFindButton()->IsEnabled());
  // The other pane is unaffected.
  EXPECT_EQ(Marks(view->GetDocumentView2()->GetTextCtrl()), "bbbbbbb");
}

}  // namespace
}  // namespace vorbel_test
