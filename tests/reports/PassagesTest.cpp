#include "reports/Passages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/ListBuilder.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

// The pair's shared trigrams re-read as the window and the report do.
struct Pair {
  std::vector<std::string> texts;
  std::vector<SharedTrigram> first, second;
};

Pair Read(const ScratchFolder& folder, const std::string& a, const std::string& b) {
  DocumentList list;
  BuildList(folder, {a, b}, Document::TextDocument, &list);
  return Pair{{a, b}, list.FindSharedTrigrams(0, 0, 1, a), list.FindSharedTrigrams(1, 0, 1, b)};
}

// Where the nth (from 0) occurrence of piece starts in text.
int At(const std::string& text, const std::string& piece, int nth = 0) {
  size_t at = text.find(piece);
  for (; nth > 0 && at != std::string::npos; --nth) at = text.find(piece, at + 1);
  EXPECT_NE(at, std::string::npos) << piece;
  return static_cast<int>(at);
}

// Two passages copied, one of them elsewhere in B; a run of A that B has in
// two pieces; a trigram A has twice and B once; a stretch B repeats.
TEST(PassagesTest, PairsEachCopiedStretchWithItsPlaceLongestFirst) {
  ScratchFolder folder;
  const std::string a =
      "one two three four five six seven eight nine. xa xb. red green blue yellow. xc xd. tick tock clock. "
      "xe xf. tick tock clock. xg xh. sun moon star rain snow wind.";
  const std::string b =
      "ya yb red green blue yellow yc yd one two three four five six seven eight nine ye tick tock clock yf "
      "star rain snow wind yg sun moon star rain yh one two three yi";
  const Pair pair = Read(folder, a, b);
  const Passages found = FindPassages(pair.first, pair.second);

  struct Expected {
    std::string text;         // the same on both sides
    int firstAt, secondAt;    // character positions
  };
  const std::vector<Expected> expected = {
      {"one two three four five six seven eight nine", 0, At(b, "one")},
      {"red green blue yellow", At(a, "red"), At(b, "red")},
      // A's run "sun ... wind" is in B in two pieces; equally long, the
      // earlier in A is taken first.
      {"sun moon star rain", At(a, "sun"), At(b, "sun")},
      {"star rain snow wind", At(a, "star"), At(b, "star")},
      // B repeats the start of the long passage once more.
      {"one two three", 0, At(b, "one", 1)},
      // Both copies in A are the one in B.
      {"tick tock clock", At(a, "tick"), At(b, "tick")},
      {"tick tock clock", At(a, "tick", 1), At(b, "tick")},
  };
  ASSERT_EQ(found.passages.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Passage& p = found.passages[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.text);
    EXPECT_EQ(a.substr(p.first.begin, p.first.end - p.first.begin), e.text);
    EXPECT_EQ(b.substr(p.second.begin, p.second.end - p.second.begin), e.text);
    EXPECT_EQ(p.first.begin, e.firstAt);
    EXPECT_EQ(p.second.begin, e.secondAt);
    EXPECT_EQ(p.Words(), static_cast<int>(std::count(e.text.begin(), e.text.end(), ' ')) + 1);
  }
  // The second "one two three" of B is shown as passage 5, the first as the
  // long passage it belongs to.
  EXPECT_EQ(found.secondOwners.back(), 4);
  EXPECT_EQ(found.firstOwners.front(), 0);
}

// Many repeated words: every passage's two places hold the same trigrams in
// the same consecutive order, every shared trigram of either document is in a
// passage, and longer passages come first.
TEST(PassagesTest, PassagesAreExactUnderHeavyRepetition) {
  ScratchFolder folder;
  std::mt19937 random(11);
  const std::vector<std::string> words = {"a", "b", "c", "d", "e", "f"};
  std::uniform_int_distribution<size_t> word(0, words.size() - 1);
  for (int round = 0; round < 20; ++round) {
    std::string a, b;
    for (int k = 0; k < 300; ++k) a += words[word(random)] + " ";
    for (int k = 0; k < 200; ++k) b += words[word(random)] + (k % 37 == 0 ? " x " : " ");
    const Pair pair = Read(folder, a, b);
    const Passages found = FindPassages(pair.first, pair.second);

    std::vector<int> inFirst(pair.first.size(), 0), inSecond(pair.second.size(), 0);
    for (const Passage& p : found.passages) {
      for (int k = 0; k < p.trigrams; ++k) {
        const SharedTrigram& x = pair.first[static_cast<size_t>(p.first.firstTrigram + k)];
        const SharedTrigram& y = pair.second[static_cast<size_t>(p.second.firstTrigram + k)];
        ASSERT_TRUE(x.t1 == y.t1 && x.t2 == y.t2 && x.t3 == y.t3);
        if (k > 0) {
          ASSERT_EQ(x.start, pair.first[static_cast<size_t>(p.first.firstTrigram + k - 1)].secondStart);
          ASSERT_EQ(y.start, pair.second[static_cast<size_t>(p.second.firstTrigram + k - 1)].secondStart);
        }
        ++inFirst[static_cast<size_t>(p.first.firstTrigram + k)];
        ++inSecond[static_cast<size_t>(p.second.firstTrigram + k)];
      }
    }
    for (int count : inFirst) ASSERT_GE(count, 1);
    for (int count : inSecond) ASSERT_GE(count, 1);
    for (size_t i = 1; i < found.passages.size(); ++i) {
      ASSERT_GE(found.passages[i - 1].trigrams, found.passages[i].trigrams);
    }
  }
}

}  // namespace
}  // namespace vorbel
