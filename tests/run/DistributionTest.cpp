// The histogram of similarities: bins decided on the counts at their exact
// edges, pairs without trigrams apart, archive pairs never counted, and the
// whole corpus against a binning done here.
#include "run/Distribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tests/run/CorpusPairs.h"
#include "tests/engine/ListBuilder.h"
#include "run/PairTable.h"
#include "tests/support/TestPaths.h"

namespace vorbel {
namespace {

TEST(DistributionTest, BinsAreDecidedOnTheCountsAtTheirExactEdges) {
  struct Case {
    long long common, distinct;
    int bin;
  };
  const Case cases[] = {
      {0, 5, 0},     {1, 21, 0},   {1, 20, 1},   // 0.05 exactly opens the second bin
      {7, 20, 7},    // 0.35 exactly, though 7.0f / 20.0f is below it
      {6999, 20000, 6}, {19, 20, 19}, {39, 40, 19}, {1, 1, 19},  // 1 is in the last bin
      {0, 0, Distribution::kWithoutTrigrams},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Distribution::BinOf(c.common, c.distinct), c.bin) << c.common << "/" << c.distinct;
  }
  EXPECT_EQ(Distribution::RangeLabel(0), "[0.00, 0.05)");
  EXPECT_EQ(Distribution::RangeLabel(19), "[0.95, 1.00]");
}

TEST(DistributionTest, AScoreBinnedByItsUpperBitsIsBinnedAsItsCounts) {
  // Every quotient the engine can show for unions of up to 3,000 trigrams,
  // as it computes them (common over union, in floats), and near the largest
  // unions a float holds exactly: where the upper bits say a bin, the counts
  // say the same; where they cannot, the counts decide.
  long long sure = 0, all = 0;
  const auto check = [&](long long common, long long distinct) {
    const float score = static_cast<float>(common) / static_cast<float>(distinct);
    const int quick = Distribution::QuickBin(score);
    ++all;
    if (quick == Distribution::kNotSure) return;
    ++sure;
    ASSERT_EQ(quick, Distribution::BinOf(common, distinct)) << common << "/" << distinct;
  };
  for (long long distinct = 1; distinct <= 3000; ++distinct) {
    for (long long common = 0; common <= distinct; ++common) check(common, distinct);
  }
  for (long long distinct = (1 << 24) - 40; distinct <= (1 << 24); ++distinct) {
    for (long long bin = 0; bin <= 20; ++bin) {
      const long long edge = bin * distinct / 20;
      for (long long common = std::max(0LL, edge - 3); common <= std::min(distinct, edge + 3); ++common) {
        check(common, distinct);
      }
    }
  }
  EXPECT_GT(sure, all * 9 / 10) << "most scores are binned without their counts";
  EXPECT_EQ(Distribution::QuickBin(std::nanf("")), Distribution::kNotSure);
  EXPECT_EQ(Distribution::QuickBin(-0.5f), Distribution::kNotSure);
  EXPECT_EQ(Distribution::QuickBin(1.0f), Distribution::kNotSure) << "1 is an edge: the counts say the last bin";
}

// Documents whose pairs fall on edges: b shares 1 of 20 trigrams with a
// (and with c, a's copy), a and c are the same, d and e have no trigram.
class DistributionFixture : public ::testing::Test {
 protected:
  void Build(bool lastTwoArchive) {
    const std::vector<std::string> texts = {
        "s one two aa ab ac ad ae af ag ah ai aj", "s one two ba bb bc bd be bf bg bh bi",
        "s one two aa ab ac ad ae af ag ah ai aj", "no trigram", "none"};
    for (size_t i = 0; i < texts.size(); ++i) {
      auto document = std::make_unique<Document>(_folder.Write("d" + std::to_string(i) + ".txt", texts[i]),
                                                 Document::TextDocument);
      document->SetArchive(lastTwoArchive && i >= 3);
      _list.AddDocument(std::move(document));
    }
    ReadAndCompare(&_list);
  }

  ScratchFolder _folder;
  DocumentList _list;
};

TEST_F(DistributionFixture, CountsEveryPairOnceWithThoseWithoutTrigramsApart) {
  Build(false);
  const Distribution distribution(_list);
  std::array<long long, Distribution::kBins> expected{};
  expected[0] = 6;   // every pair with d or e, but d with e
  expected[1] = 2;   // a-b and b-c, 1/20 each
  expected[19] = 1;  // a-c
  EXPECT_EQ(distribution.Counts(), expected);
  EXPECT_EQ(distribution.WithoutTrigrams(), 1);  // d-e
  EXPECT_EQ(distribution.Total(), _list.NumberOfPairs());

  // Where a window finds a bar's pairs in the table's order.
  PairTable table(_list);
  table.Sort(PairTable::kBySimilarity);
  EXPECT_EQ(Distribution::FirstRowInBin(table, 19), 0u);
  EXPECT_EQ(Distribution::FirstRowInBin(table, 1), 1u);
  EXPECT_EQ(Distribution::FirstRowInBin(table, Distribution::kWithoutTrigrams), table.NumberOfRows() - 1);
  EXPECT_EQ(Distribution::FirstRowInBin(table, 10), table.NumberOfRows());
  EXPECT_EQ(Distribution::BinOfTablePair(table, table.GetPairOnRow(1)), 1);
}

TEST_F(DistributionFixture, PairsOfTwoArchiveDocumentsAreNotCounted) {
  Build(true);
  const Distribution distribution(_list);
  EXPECT_EQ(distribution.WithoutTrigrams(), 0);
  EXPECT_EQ(distribution.Count(0), 6);
  EXPECT_EQ(distribution.Total(), 9);
}

TEST(DistributionTest, BarsAreOnALogScaleAndNeverHideAPair) {
  EXPECT_EQ(Distribution::BarShare(0, 5000), 0.0);
  EXPECT_DOUBLE_EQ(Distribution::BarShare(5000, 5000), 1.0);
  EXPECT_GT(Distribution::BarShare(1, 5000), 0.05);
  EXPECT_LT(Distribution::BarShare(70, 5000), 0.6);  // a linear bar would be 0.014
}

TEST(DistributionTest, ShortAnswersMatchABinningDoneHere) {
  DocumentList list;
  const std::vector<CorpusPair> pairs = ReadShortAnswers(&list);
  if (pairs.empty()) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found at " << vorbel_test::CorporaDir());
  std::array<long long, Distribution::kBins> expected{};
  long long without = 0;
  for (const CorpusPair& p : pairs) {
    if (p.distinct == 0) {
      ++without;
      continue;
    }
    // The highest bin whose lower edge k / 20 the share reaches.
    int bin = Distribution::kBins - 1;
    while (bin * p.distinct > 20 * p.common) --bin;
    ++expected[static_cast<size_t>(bin)];
  }
  const Distribution distribution(list);
  EXPECT_EQ(distribution.Counts(), expected);
  EXPECT_EQ(distribution.WithoutTrigrams(), without);
  // Not all in the lowest bin: the corpus has copied answers.
  EXPECT_GT(distribution.Total() - distribution.Count(0), 100);
}

// A class large enough to be counted on several threads, with pairs in most
// bins, pairs without trigrams, archive documents and one student's files:
// the counts are those of a pair-by-pair binning, whatever the split.
TEST(DistributionTest, ALargeClassCountsAsPairByPair) {
  ScratchFolder folder;
  DocumentList list;
  const int n = 800;  // 319,600 pairs
  unsigned state = 7;
  const auto next = [&state] { return state = state * 1103515245u + 12345u; };
  for (int i = 0; i < n; ++i) {
    std::string text;
    if (i % 97 != 5) {  // a few documents have no trigram
      // Drawn from a few words, so that pairs share anything from nothing to all.
      const unsigned words = 3 + next() % 40, vocabulary = 4 + next() % 60;
      for (unsigned w = 0; w < words; ++w) {
        const unsigned word = next() % vocabulary;
        text += std::string{static_cast<char>('a' + word % 26), static_cast<char>('a' + word / 26)} + " ";
      }
    }
    auto document = std::make_unique<Document>(folder.Write("d" + std::to_string(i) + ".txt", text),
                                               Document::TextDocument);
    document->SetArchive(i >= n - 60);
    if (i % 50 < 3) document->SetSubmitter("student" + std::to_string(i / 50));
    list.AddDocument(std::move(document));
  }
  ReadAndCompare(&list);

  for (const Measure measure : {Measure::kSimilarity, Measure::kContainment}) {
    std::array<long long, Distribution::kBins> expected{};
    long long without = 0;
    for (int i = 0; i < list.NumberOfNewDocuments(); ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (!list.IsPair(i, j)) continue;
        const int bin = Distribution::BinOfPair(list, i, j, measure);
        if (bin == Distribution::kWithoutTrigrams) {
          ++without;
        } else {
          ++expected[static_cast<size_t>(bin)];
        }
      }
    }
    const Distribution distribution(list, measure);
    EXPECT_EQ(distribution.Counts(), expected);
    EXPECT_EQ(distribution.WithoutTrigrams(), without);
    EXPECT_EQ(distribution.Total(), list.NumberOfPairs());
    EXPECT_GT(without, 0);
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](long long c) { return c > 0; }), 10);
  }
}

}  // namespace
}  // namespace vorbel
