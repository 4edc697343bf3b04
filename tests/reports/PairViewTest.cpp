// The pair view both front ends draw from: which bytes of each text are
// shared, template or unread, which passage each shared stretch shows, where
// the passages lie and on which line they start as shown.
#include "reports/PairView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/ListBuilder.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;

// One mark per byte: '.' plain, 't' template, '0' to '9' shared in that
// passage (its last digit; 's' in none), 'A' to 'J' unread inside that
// passage ('u' in none).
// The segments must follow each other from 0 and differ from their
// neighbours.
std::string MarksOf(const std::vector<ViewSegment>& segments) {
  std::string marks;
  for (size_t k = 0; k < segments.size(); ++k) {
    const ViewSegment& s = segments[k];
    EXPECT_EQ(s.begin, marks.size()) << "segments follow each other";
    EXPECT_LT(s.begin, s.end);
    if (k > 0) {
      EXPECT_FALSE(s.kind == segments[k - 1].kind && s.passage == segments[k - 1].passage) << k;
    }
    char mark = '.';
    switch (s.kind) {
      case SegmentKind::kPlain: mark = '.'; break;
      case SegmentKind::kTemplate: mark = 't'; break;
      case SegmentKind::kShared: mark = s.passage < 0 ? 's' : static_cast<char>('0' + s.passage % 10); break;
      case SegmentKind::kUnread: mark = s.passage < 0 ? 'u' : static_cast<char>('A' + s.passage % 10); break;
    }
    marks.append(s.end - s.begin, mark);
  }
  return marks;
}

SharedTrigram At(int start, int secondStart, int end) { return SharedTrigram{start, secondStart, end, 0, 0, 0}; }

TEST(MakeViewSegmentsTest, EachByteShowsItsKindAndPassage) {
  struct Case {
    const char* what;
    std::vector<SharedTrigram> shared;  // start, secondStart, end
    std::vector<int> owners;
    size_t textEnd;
    std::vector<TextRange> unread;
    std::vector<SharedTrigram> templated;
    std::string marks;
  };
  const std::vector<Case> cases = {
      {"an empty text", {}, {}, 0, {}, {}, ""},
      {"overlapping trigrams of one passage", {At(2, 4, 8), At(4, 6, 10)}, {0, 0}, 12, {}, {}, "..00000000.."},
      {"where two passages overlap the later one shows", {At(0, 2, 6), At(2, 4, 8)}, {1, 0}, 8, {}, {}, "11000000"},
      {"and the earlier one again after it", {At(0, 2, 6), At(2, 4, 8), At(4, 6, 10)}, {0, 1, 0}, 10, {}, {},
       "0011000000"},
      {"without passages shared text is in none", {At(0, 2, 5), At(7, 9, 10)}, {}, 10, {}, {}, "sssss..sss"},
      {"a comment inside a passage is unread but still the passage's", {At(0, 2, 10)}, {0}, 12, {{3, 6}}, {},
       "000AAA0000.."},
      {"a comment outside shared text is in no passage", {At(0, 2, 4)}, {0}, 8, {{5, 7}}, {}, "0000.uu."},
      {"touching comments make one stretch", {}, {}, 6, {{1, 3}, {3, 5}}, {}, ".uuuu."},
      {"template text is grey where it is not shared, a comment in it unread", {At(4, 6, 8)}, {0}, 14, {{10, 11}},
       {At(0, 2, 6), At(6, 8, 12)}, "tttt0000ttut.."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarksOf(MakeViewSegments(c.shared, c.owners, c.textEnd, c.unread, c.templated)), c.marks) << c.what;
  }
}

// The text a view document's bytes hold in [begin, end).
std::string TextAt(const PairViewDocument& d, size_t begin, size_t end) { return d.bytes.substr(begin, end - begin); }

// A submission of two files against one essay: each passage is found in
// both, and its line counts the heading lines shown before it.
TEST(PairViewTest, PassagesKnowTheirPlaceAndLineAsShown) {
  ScratchFolder folder;
  const std::string part1 = "alpha beta gamma\nred green blue\n", part2 = "one two three four\n";
  DocumentList list;
  auto submission = std::make_unique<Document>(folder.Write("joined.txt", part1 + part2), Document::TextDocument);
  submission->SetParts({{0, "a.txt"}, {part1.size(), "b.txt"}});
  list.AddDocument(std::move(submission));
  list.AddDocument(std::make_unique<Document>(folder.Write("essay.txt", "  one two three four, then red green blue"),
                                              Document::TextDocument));
  ReadAndCompare(&list);

  const PairView view = MakePairView(list, 0, 1);
  ASSERT_TRUE(view.first.read && view.second.read);
  EXPECT_EQ(view.first.index, 0);
  EXPECT_EQ(view.second.firstTokenStart, 2u);
  ASSERT_EQ(view.passages.passages.size(), 2u);
  ASSERT_EQ(view.first.places.size(), 2u);
  ASSERT_EQ(view.second.places.size(), 2u);
  // "=== a.txt ===", alpha..., red..., a blank line, "=== b.txt ===", one...
  const struct {
    std::string text;
    int firstLine, secondLine;
  } expected[] = {{"one two three four", 6, 1}, {"red green blue", 3, 1}};
  for (size_t k = 0; k < 2; ++k) {
    const PassagePlace& first = view.first.places[k];
    const PassagePlace& second = view.second.places[k];
    EXPECT_EQ(TextAt(view.first, first.begin, first.end), expected[k].text) << k;
    EXPECT_EQ(TextAt(view.second, second.begin, second.end), expected[k].text) << k;
    EXPECT_EQ(first.line, expected[k].firstLine) << k;
    EXPECT_EQ(second.line, expected[k].secondLine) << k;
  }
  EXPECT_EQ(MarksOf(view.first.segments), std::string(17, '.') + std::string(14, '1') + "." + std::string(18, '0') + ".");
  EXPECT_FALSE(view.first.headings.Empty());
  EXPECT_TRUE(view.second.headings.Empty());
}

TEST(PairViewTest, AFileThatCannotBeReadLeavesThePairWithoutPassages) {
  ScratchFolder folder;
  DocumentList list;
  BuildList(folder, {"x one two three y", "one two three"}, Document::TextDocument, &list);
  fs::remove(list.GetDocument(1)->GetPathname());
  const PairView view = MakePairView(list, 0, 1);
  EXPECT_TRUE(view.first.read);
  EXPECT_FALSE(view.second.read);
  EXPECT_TRUE(view.passages.passages.empty());
  EXPECT_TRUE(view.first.places.empty());
  EXPECT_EQ(view.first.shared.size(), 1u);
  EXPECT_EQ(MarksOf(view.first.segments), "..sssssssssssss..");
  EXPECT_TRUE(view.second.segments.empty());
}

}  // namespace
}  // namespace vorbel
