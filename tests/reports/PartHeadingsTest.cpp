// A submission's headings in the shown text: each file's name before its
// text, plain; every other character keeps the mark it has in the compared
// text, also where a marked passage runs across a heading or a file is empty.
#include "reports/PartHeadings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorbel {
namespace {

// One mark per byte: 's' shared, '0' to '9' shared in that passage, 't'
// template, '.' plain.
std::string MarksOf(const std::vector<TextSegment>& segments, size_t size) {
  std::string marks(size, '?');
  size_t covered = 0;
  for (const TextSegment& s : segments) {
    EXPECT_EQ(s.begin, covered) << "segments follow each other";
    covered = s.end;
    const char shared = s.passage >= 0 ? static_cast<char>('0' + s.passage) : 's';
    for (size_t k = s.begin; k < s.end && k < size; ++k) marks[k] = s.shared ? shared : s.inTemplate ? 't' : '.';
  }
  EXPECT_EQ(covered, size);
  return marks;
}

// Segments from marks, one per run of a mark.
std::vector<TextSegment> SegmentsOf(const std::string& marks) {
  std::vector<TextSegment> segments;
  for (size_t k = 0; k < marks.size(); ++k) {
    if (k == 0 || marks[k] != marks[k - 1]) {
      const bool passage = marks[k] >= '0' && marks[k] <= '9';
      segments.push_back({k, k, marks[k] == 's' || passage, marks[k] == 't', passage ? marks[k] - '0' : -1});
    }
    segments.back().end = k + 1;
  }
  return segments;
}

TEST(PartHeadingsTest, HeadingsArePlainAndEverythingElseKeepsItsMark) {
  const struct {
    const char* name;
    std::string text;
    std::vector<DocumentPart> parts;
    std::string marks;  // of the compared text
    std::string shown;
    std::string shownMarks;
  } cases[] = {
      {"a passage across two files", "ab\ncd", {{0, "a.c"}, {3, "b.c"}}, "sssss",
       "=== a.c ===\nab\n\n=== b.c ===\ncd", std::string(12, '.') + "sss" + std::string(13, '.') + "ss"},
      {"passages keep their number across a heading", "ab\ncd", {{0, "a.c"}, {3, "b.c"}}, "22211",
       "=== a.c ===\nab\n\n=== b.c ===\ncd", std::string(12, '.') + "222" + std::string(13, '.') + "11"},
      {"a segment ending at a file's start", "ab\ncd", {{0, "a.c"}, {3, "b.c"}}, "t..ss",
       "=== a.c ===\nab\n\n=== b.c ===\ncd", std::string(12, '.') + "t.." + std::string(13, '.') + "ss"},
      {"an empty last file", "ab\n", {{0, "a.c"}, {3, "b.c"}}, "ss.",
       "=== a.c ===\nab\n\n=== b.c ===\n", std::string(12, '.') + "ss." + std::string(13, '.')},
      {"a name that is not UTF-8 or has a line break", "ab", {{0, "caf\xe9\nx"}}, "ss",
       "=== caf\uFFFD\\x0ax ===\nab", std::string(20, '.') + "ss"},
  };
  for (const auto& c : cases) {
    Document document("unused", Document::TextDocument);
    document.SetParts(c.parts);
    const PartHeadings headings(document);
    const std::string shown = headings.Insert(c.text);
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(MarksOf(headings.Show(SegmentsOf(c.marks)), shown.size()), c.shownMarks) << c.name;
    for (const auto& [begin, end] : headings.Ranges()) {
      EXPECT_EQ(shown.substr(begin, 4).find("==="), shown[begin] == '\n' ? 1u : 0u) << c.name;
      EXPECT_EQ(shown[end - 1], '\n') << c.name;
    }
    EXPECT_EQ(shown.substr(headings.Shown(c.parts.back().start)), c.text.substr(c.parts.back().start)) << c.name;
  }
}

}  // namespace
}  // namespace vorbel
