// A large pair table, which holds no rows and finds each when asked, against
// the table held in full: the same rows in every order, the same row for
// every pair, the same filters. Small classes reach the large way by lowering
// the limits; tiny segments make every bucket of similarities split, and
// runs of equal similarities too long to sort be found per first document.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "run/PairTable.h"
#include "tests/engine/ListBuilder.h"

namespace vorbel {
namespace {

struct ClassCase {
  int documents;
  int archives;  // the last ones are archive documents
  unsigned seed;
  size_t segmentRows;  // rows the similarity order sorts at once
};

void PrintTo(const ClassCase& c, std::ostream* out) {
  *out << c.documents << " documents, " << c.archives << " archive, seed " << c.seed << ", segments of "
       << c.segmentRows;
}

class LargePairTableTest : public ::testing::TestWithParam<ClassCase> {
 protected:
  // Texts from a vocabulary of six words, so that many pairs share a
  // similarity; every fifth empty, so that pairs of two have none; names
  // from a few, equal and differing in case, in no order.
  void SetUp() override {
    const ClassCase& c = GetParam();
    std::mt19937 random(c.seed);
    const char* const words[] = {"red", "green", "blue", "cyan", "pink", "gold"};
    const char* const names[] = {"b.txt", "B.txt", "a.txt", "c.txt", "b.txt", "ab.txt", "a.txt"};
    for (int d = 0; d < c.documents; ++d) {
      std::string text;
      if (d % 5 != 3) {
        const int length = 3 + static_cast<int>(random() % 8);
        for (int w = 0; w < length; ++w) text += std::string(words[random() % 6]) + " ";
      }
      const std::string folder = "d" + std::to_string(d);
      std::filesystem::create_directories(_folder.Path(folder));
      const std::string path = _folder.Write(folder + "/" + names[random() % 7], text);
      auto document = std::make_unique<Document>(path, Document::TextDocument);
      document->SetArchive(d >= c.documents - c.archives);
      _list.AddDocument(std::move(document));
    }
    ReadAndCompare(&_list);
    _large.heldPairs = 0;
    _large.segmentRows = c.segmentRows;
  }

  // Every row of large equals full's, read one at a time and in ranges that
  // start on every row.
  static void ExpectSameRows(const PairTable& full, const PairTable& large) {
    ASSERT_EQ(large.NumberOfRows(), full.NumberOfRows());
    const std::vector<PairRow> rows = full.GetRows(0, full.NumberOfRows());
    for (size_t r = 0; r < rows.size(); ++r) {
      const PairRow row = large.GetRow(r);
      ASSERT_EQ(row.document1, rows[r].document1) << "row " << r;
      ASSERT_EQ(row.document2, rows[r].document2) << "row " << r;
      ASSERT_EQ(std::isnan(row.similarity), std::isnan(rows[r].similarity)) << "row " << r;
      if (!std::isnan(row.similarity)) {
        ASSERT_EQ(row.similarity, rows[r].similarity) << "row " << r;
      }
    }
    for (size_t first = 0; first <= rows.size(); ++first) {
      const std::vector<PairRow> range = large.GetRows(first, 5);
      ASSERT_EQ(range.size(), std::min<size_t>(5, rows.size() - first)) << "from row " << first;
      for (size_t k = 0; k < range.size(); ++k) {
        ASSERT_EQ(range[k].document1, rows[first + k].document1) << "from row " << first;
        ASSERT_EQ(range[k].document2, rows[first + k].document2) << "from row " << first;
      }
    }
  }

  void ExpectSameRowsInEveryOrder(Measure measure);

  ScratchFolder _folder;
  DocumentList _list;
  PairTableLimits _large;
};

TEST_P(LargePairTableTest, EveryOrderAndEveryPairsRowAsInTheFullTable) {
  for (const Measure measure : {Measure::kSimilarity, Measure::kContainment}) {
    SCOPED_TRACE(measure == Measure::kSimilarity ? "similarity" : "containment");
    ExpectSameRowsInEveryOrder(measure);
  }
}

TEST_P(LargePairTableTest, TheSimilarityOrderRanksByTheMeasuresScore) {
  for (const Measure measure : {Measure::kSimilarity, Measure::kContainment}) {
    PairTable table(_list, PairTable::kBySimilarity, {std::nullopt, std::nullopt, measure});
    const std::vector<PairRow> rows = table.GetRows(0, table.NumberOfRows());
    for (size_t r = 0; r < rows.size(); ++r) {
      const float score = _list.ComputeScore(measure, rows[r].document1, rows[r].document2);
      ASSERT_TRUE(score == rows[r].similarity || (std::isnan(score) && std::isnan(rows[r].similarity))) << r;
      if (r == 0) continue;
      // Highest first, NaN last, ties by pair number.
      const PairRow& before = rows[r - 1];
      const bool beforeNan = std::isnan(before.similarity), nan = std::isnan(rows[r].similarity);
      ASSERT_FALSE(beforeNan && !nan) << r;
      if (!beforeNan && !nan) {
        ASSERT_GE(before.similarity, rows[r].similarity) << r;
      }
      if (beforeNan == nan && (nan || before.similarity == rows[r].similarity)) {
        ASSERT_LT(std::make_pair(before.document1, before.document2),
                  std::make_pair(rows[r].document1, rows[r].document2))
            << r;
      }
    }
  }
}

void LargePairTableTest::ExpectSameRowsInEveryOrder(Measure measure) {
  PairTable full(_list, PairTableLimits(), measure);
  PairTable large(_list, _large, measure);
  ASSERT_FALSE(full.HoldsNoRows());
  ASSERT_EQ(large.HoldsNoRows(),
            _list.NumberOfPairs() > 0);  // no pair, nothing to leave out
  ExpectSameRows(full, large);
  // Each order twice, from different orders: nothing of the last is kept.
  for (PairTable::SortOrder order : {PairTable::kBySimilarity, PairTable::kBySecond, PairTable::kByFirst,
                                     PairTable::kBySimilarity, PairTable::kByFirst, PairTable::kBySecond}) {
    SCOPED_TRACE(testing::Message() << "order " << order);
    full.Sort(order);
    large.Sort(order);
    ExpectSameRows(full, large);
    // A selected pair is found on its row after any sort.
    for (size_t pair = 0; pair < full.NumberOfRows(); ++pair) {
      ASSERT_EQ(large.FindRowOfPair(pair), full.FindRowOfPair(pair)) << "pair " << pair;
      ASSERT_EQ(large.GetPairOnRow(large.FindRowOfPair(pair)), pair);
    }
  }
}

// The window switches a table's measure in place: every row afterwards is
// that of a table made with the new measure, in the order in force, held or
// not, and a pair keeps its number.
TEST_P(LargePairTableTest, AMeasureSetLaterGivesTheRowsOfATableMadeWithIt) {
  for (const PairTableLimits& limits : {PairTableLimits(), _large}) {
    PairTable switched(_list, limits, Measure::kSimilarity);
    for (const PairTable::SortOrder order : {PairTable::kBySimilarity, PairTable::kBySecond}) {
      for (const Measure measure : {Measure::kContainment, Measure::kSimilarity, Measure::kContainment}) {
        SCOPED_TRACE(testing::Message() << "held " << !switched.HoldsNoRows() << " order " << order << " containment "
                                        << (measure == Measure::kContainment));
        switched.Sort(order);
        const size_t pair = switched.NumberOfRows() / 2;
        const PairRow before = switched.NumberOfRows() > 0 ? switched.GetPair(pair) : PairRow{};
        switched.SetMeasure(measure);
        EXPECT_EQ(switched.GetMeasure(), measure);
        PairTable made(_list, PairTableLimits(), measure);
        made.Sort(order);
        ExpectSameRows(made, switched);
        if (switched.NumberOfRows() > 0) {
          EXPECT_EQ(switched.GetPair(pair).document1, before.document1);
          EXPECT_EQ(switched.GetPair(pair).document2, before.document2);
        }
      }
    }
  }
}

TEST_P(LargePairTableTest, FiltersKeepTheSamePairsAndSayTheSame) {
  const long long pairs = _list.NumberOfPairs();
  struct Filter {
    PairTable::SortOrder order;
    std::optional<double> minimum;
    std::optional<long long> top;
  };
  const Filter filters[] = {
      {PairTable::kBySimilarity, std::nullopt, std::nullopt},
      {PairTable::kBySecond, std::nullopt, std::nullopt},
      {PairTable::kBySimilarity, std::nullopt, 7},
      {PairTable::kBySimilarity, std::nullopt, pairs},
      {PairTable::kBySimilarity, 0.25, std::nullopt},
      {PairTable::kBySimilarity, 0.25, 3},
      {PairTable::kBySimilarity, 0.0, std::nullopt},
      {PairTable::kBySimilarity, 1.0, std::nullopt},
      {PairTable::kBySimilarity, 1.5, std::nullopt},
      {PairTable::kByFirst, 0.2, std::nullopt},
      {PairTable::kBySecond, 0.1, 11},
      {PairTable::kByFirst, std::nullopt, 9},
      {PairTable::kBySimilarity, std::nullopt, 0},
  };
  for (const Measure measure : {Measure::kSimilarity, Measure::kContainment}) {
  for (const Filter& f : filters) {
    SCOPED_TRACE(testing::Message() << "order " << f.order << " min " << f.minimum.value_or(-1) << " top "
                                    << f.top.value_or(-1) << " containment " << (measure == Measure::kContainment));
    PairTable full(_list, f.order, {f.minimum, f.top, measure});
    PairTable large(_list, f.order, {f.minimum, f.top, measure}, _large);
    EXPECT_EQ(large.NumberLeftOut(), full.NumberLeftOut());
    ExpectSameRows(full, large);
    EXPECT_EQ(large.TakeSnapshot(4).rowsNote, full.TakeSnapshot(4).rowsNote);
    EXPECT_EQ(large.DescribeFirstRows(large.NumberOfRows()), full.DescribeFirstRows(full.NumberOfRows()));
    // Re-sorted, the pairs held are still those of the full table.
    full.Sort(PairTable::kBySecond);
    large.Sort(PairTable::kBySecond);
    ExpectSameRows(full, large);
  }
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, LargePairTableTest,
                         ::testing::Values(ClassCase{23, 0, 1, 1}, ClassCase{23, 0, 1, 4}, ClassCase{31, 6, 2, 3},
                                           ClassCase{40, 0, 3, 1000}, ClassCase{40, 9, 4, 2}, ClassCase{2, 0, 5, 1},
                                           ClassCase{1, 0, 6, 1}, ClassCase{6, 6, 7, 1}));

}  // namespace
}  // namespace vorbel
