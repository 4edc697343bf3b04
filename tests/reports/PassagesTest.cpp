#include "reports/Passages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// How a colour looks, as CIELAB, to normal sight and, simulated, to readers
// with each of the three common kinds of colour blindness at full severity
// (the simulation matrices of Machado, Oliveira and Fernandes, 2009).
std::array<std::array<double, 3>, 4> SeenAs(const PassageRgb& colour) {
  const auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const std::array<double, 3> rgb{linear(colour.red), linear(colour.green), linear(colour.blue)};
  static constexpr double kSimulations[3][3][3] = {
      {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
      {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
      {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
  };
  const auto lab = [](const std::array<double, 3>& l) {
    const double x = (0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2]) / 0.95047;
    const double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
    const double z = (0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2]) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  std::array<std::array<double, 3>, 4> seen{};
  seen[0] = lab(rgb);
  for (int kind = 0; kind < 3; ++kind) {
    std::array<double, 3> simulated{};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) simulated[i] += kSimulations[kind][i][j] * rgb[j];
      simulated[i] = std::clamp(simulated[i], 0.0, 1.0);
    }
    seen[kind + 1] = lab(simulated);
  }
  return seen;
}

// The smallest colour difference (CIE76) between a and b to any of the four
// kinds of sight.
double LeastDifference(const PassageRgb& a, const PassageRgb& b) {
  const auto seenA = SeenAs(a), seenB = SeenAs(b);
  double least = 1e9;
  for (size_t kind = 0; kind < seenA.size(); ++kind) {
    least = std::min(least, std::hypot(seenA[kind][0] - seenB[kind][0], seenA[kind][1] - seenB[kind][1],
                                       seenA[kind][2] - seenB[kind][2]));
  }
  return least;
}

// Sixteen passage colours: every one readable on white, apart from black
// body text and grey given text, and told apart from every other by normal
// and colour-blind sight alike; the first is blue and neighbours differ most.
TEST(PassagesTest, PaletteColoursStayApartForEverySight) {
  ASSERT_GE(CountPassageColours(), 16);
  const auto luminance = [](const PassageRgb& c) {
    const auto linear = [](int v) {
      const double x = v / 255.0;
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
  };
  EXPECT_EQ(PassageColour(0).red, 0);
  EXPECT_EQ(PassageColour(0).blue, 255);
  const int n = CountPassageColours();
  for (int k = 0; k < n; ++k) {
    const PassageRgb colour = PassageColour(k);
    SCOPED_TRACE(testing::Message() << "colour " << k);
    EXPECT_GE(1.05 / (luminance(colour) + 0.05), 4.5);  // contrast with white
    EXPECT_GE(LeastDifference(colour, PassageRgb{0, 0, 0}), 15.0);
    EXPECT_GE(LeastDifference(colour, PassageRgb{128, 128, 128}), 15.0);
    EXPECT_GE(LeastDifference(colour, PassageColour(k + 1)), 20.0);
    for (int other = k + 1; other < n; ++other) {
      EXPECT_GE(LeastDifference(colour, PassageColour(other)), 13.0) << "and colour " << other;
    }
  }
  // Passage 17 takes passage 1's colour again: the numbers beside the text
  // tell them apart.
  EXPECT_EQ(PassageColour(n).blue, PassageColour(0).blue);
}

}  // namespace
}  // namespace vorbel
