// The pair table: which pairs it holds and the three orders, each with one
// rule for ties (pair number), against orders worked out here.
#include "run/PairTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/ListBuilder.h"

namespace vorbel {
namespace {

// Texts with many equal similarities, two pairs without any trigram, and
// names whose byte order differs from the order added (capitals first).
const std::vector<std::string> kNames = {"delta.txt", "Bravo.txt", "alpha.txt", "bravo.txt", "Bravo.txt", "x.txt"};
const std::vector<std::string> kTexts = {
    "one two three four five",  "one two three four five", "six seven eight nine ten",
    "six seven eight nine ten", "a b",                     "c"};

class PairTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < kTexts.size(); ++i) {
      // Equal names in different folders, as two classes' files would be.
      std::filesystem::create_directories(_folder.Path("d" + std::to_string(i)));
      const std::string path = _folder.Write("d" + std::to_string(i) + "/" + kNames[i], kTexts[i]);
      _list.AddDocument(std::make_unique<Document>(path, Document::TextDocument));
    }
    ReadAndCompare(&_list);
  }

  // Every pair as (first, second, similarity) in pair-number order.
  std::vector<PairRow> AllPairs() const {
    std::vector<PairRow> pairs;
    for (int i = 0; i < _list.Size(); ++i) {
      for (int j = i + 1; j < _list.Size(); ++j) pairs.push_back({i, j, _list.ComputeResemblance(i, j)});
    }
    return pairs;
  }

  // The pairs in order, worked out independently: a stable sort of the
  // pair-number order by the order's own key.
  std::vector<PairRow> Expected(PairTable::SortOrder order) const {
    std::vector<PairRow> pairs = AllPairs();
    std::stable_sort(pairs.begin(), pairs.end(), [&](const PairRow& a, const PairRow& b) {
      if (order == PairTable::kBySimilarity) {
        const float x = std::isnan(a.similarity) ? -1.0f : a.similarity;
        const float y = std::isnan(b.similarity) ? -1.0f : b.similarity;
        return x > y;
      }
      const int da = order == PairTable::kByFirst ? a.document1 : a.document2;
      const int db = order == PairTable::kByFirst ? b.document1 : b.document2;
      return kNames[static_cast<size_t>(da)] < kNames[static_cast<size_t>(db)];
    });
    return pairs;
  }

  static std::vector<std::tuple<int, int>> Documents(const std::vector<PairRow>& rows) {
    std::vector<std::tuple<int, int>> documents;
    for (const PairRow& r : rows) documents.emplace_back(r.document1, r.document2);
    return documents;
  }
  static std::vector<std::tuple<int, int>> Documents(const PairTable& table) {
    std::vector<PairRow> rows;
    for (size_t r = 0; r < table.NumberOfRows(); ++r) rows.push_back(table.GetRow(r));
    return Documents(rows);
  }

  ScratchFolder _folder;
  DocumentList _list;
};

TEST_F(PairTableTest, EveryOrderBreaksTiesByPairNumber) {
  PairTable table(_list);
  EXPECT_EQ(table.GetSortOrder(), PairTable::kUnsorted);
  EXPECT_EQ(Documents(table), Documents(AllPairs())) << "rows start in pair-number order";
  EXPECT_EQ(table.GetName(1), "Bravo.txt");

  // Each order twice, from different starting orders: ties must not keep
  // whatever order the rows had before.
  for (PairTable::SortOrder order : {PairTable::kBySimilarity, PairTable::kBySecond, PairTable::kByFirst,
                                     PairTable::kBySimilarity, PairTable::kByFirst, PairTable::kBySecond}) {
    table.Sort(order);
    EXPECT_EQ(table.GetSortOrder(), order);
    EXPECT_EQ(Documents(table), Documents(Expected(order))) << "order " << order;
  }

  // The pairs without trigrams come last; their similarity is not a number.
  table.Sort(PairTable::kBySimilarity);
  EXPECT_TRUE(std::isnan(table.GetRow(table.NumberOfRows() - 1).similarity));
  EXPECT_FALSE(std::isnan(table.GetRow(table.NumberOfRows() - 2).similarity));
}

TEST_F(PairTableTest, APairKeepsItsNumberAcrossSorts) {
  PairTable table(_list);
  table.Sort(PairTable::kBySimilarity);
  const size_t pair = table.GetPairOnRow(7);
  const PairRow held = table.GetPair(pair);
  for (PairTable::SortOrder order : {PairTable::kByFirst, PairTable::kBySecond, PairTable::kBySimilarity}) {
    table.Sort(order);
    const size_t row = table.FindRowOfPair(pair);
    EXPECT_EQ(table.GetPairOnRow(row), pair);
    EXPECT_EQ(table.GetRow(row).document1, held.document1);
    EXPECT_EQ(table.GetRow(row).document2, held.document2);
  }

  const TableSnapshot snapshot = table.TakeSnapshot();
  ASSERT_EQ(snapshot.rows.size(), table.NumberOfRows());
  EXPECT_EQ(snapshot.names, std::vector<std::string>(kNames.begin(), kNames.end()));
  for (size_t r = 0; r < snapshot.rows.size(); ++r) EXPECT_EQ(snapshot.rows[r].document1, table.GetRow(r).document1);
}

TEST_F(PairTableTest, FilterKeepsTheFirstRowsOfTheFullOrder) {
  struct Case {
    PairTable::SortOrder order;
    std::optional<double> minSimilarity;
    std::optional<long long> top;
  };
  const Case cases[] = {
      {PairTable::kBySimilarity, std::nullopt, 3},  {PairTable::kBySimilarity, std::nullopt, 0},
      {PairTable::kBySimilarity, std::nullopt, 99}, {PairTable::kBySimilarity, 0.5, std::nullopt},
      {PairTable::kBySimilarity, 0.0, 4},           {PairTable::kBySimilarity, 1.5, std::nullopt},
      {PairTable::kByFirst, std::nullopt, 5},       {PairTable::kBySecond, 0.1, 2},
  };
  for (const Case& c : cases) {
    std::vector<PairRow> expected;
    for (const PairRow& row : Expected(c.order)) {
      const double s = std::isnan(row.similarity) ? 0.0 : row.similarity;
      if (!c.minSimilarity || s >= *c.minSimilarity) expected.push_back(row);
    }
    if (c.top && expected.size() > static_cast<size_t>(*c.top)) expected.resize(static_cast<size_t>(*c.top));

    PairTable table(_list, c.order, {c.minSimilarity, c.top});
    SCOPED_TRACE(testing::Message() << "order " << c.order << " min " << c.minSimilarity.value_or(-1) << " top "
                                    << c.top.value_or(-1));
    EXPECT_EQ(Documents(table), Documents(expected));
    EXPECT_EQ(table.NumberLeftOut(), _list.NumberOfPairs() - static_cast<long long>(expected.size()));
    // What is held re-sorts like a table of its own: ties by pair number.
    table.Sort(PairTable::kByFirst);
    for (size_t r = 1; r < table.NumberOfRows(); ++r) {
      const PairRow& a = table.GetRow(r - 1);
      const PairRow& b = table.GetRow(r);
      const std::string& na = kNames[static_cast<size_t>(a.document1)];
      const std::string& nb = kNames[static_cast<size_t>(b.document1)];
      EXPECT_TRUE(na < nb || (na == nb && std::tie(a.document1, a.document2) < std::tie(b.document1, b.document2)));
    }
  }
}

// A snapshot cut to its first rows, and the sentence a report prints about
// which pairs those are, for every way the rows can have been chosen.
TEST_F(PairTableTest, SnapshotOfTheFirstRowsSaysWhichPairsTheyAre) {
  long long atLeastTenth = 0;  // pairs with a similarity of at least 0.1
  for (const PairRow& row : AllPairs()) atLeastTenth += !std::isnan(row.similarity) && row.similarity >= 0.1f;
  ASSERT_GE(atLeastTenth, 2);
  ASSERT_LT(atLeastTenth, 15);
  const std::string k = std::to_string(atLeastTenth);
  struct Case {
    PairTable::SortOrder order;  // the filter's order, or the order of an unfiltered table
    std::optional<double> minSimilarity;
    std::optional<long long> top;
    std::optional<PairTable::SortOrder> resort;  // afterwards, as the window does
    size_t maxRows;
    std::string note;
  };
  const auto all = static_cast<size_t>(-1);
  const std::vector<Case> cases = {
      {PairTable::kBySimilarity, std::nullopt, std::nullopt, std::nullopt, all, ""},
      {PairTable::kBySimilarity, std::nullopt, std::nullopt, std::nullopt, 15, ""},
      {PairTable::kBySimilarity, std::nullopt, std::nullopt, std::nullopt, 4,
       "This report lists the 4 most similar of 15 pairs."},
      {PairTable::kByFirst, std::nullopt, std::nullopt, std::nullopt, 4,
       "This report lists the first 4 of 15 pairs in the table's order (by first document)."},
      {PairTable::kBySimilarity, std::nullopt, 3, std::nullopt, all, "This report lists the 3 most similar of 15 pairs."},
      {PairTable::kBySimilarity, std::nullopt, 3, PairTable::kBySecond, all,
       "This report lists the 3 most similar of 15 pairs, in the table's order (by second document)."},
      {PairTable::kBySimilarity, std::nullopt, 3, PairTable::kByFirst, 2,
       "This report lists the first 2, in the table's order (by first document), of the 3 most similar of 15 pairs."},
      {PairTable::kByFirst, 0.1, std::nullopt, std::nullopt, all,
       "This report lists the " + k + " most similar of 15 pairs, in the table's order (by first document)."},
      {PairTable::kByFirst, std::nullopt, 5, std::nullopt, all, "This report lists the first 5 by first document of 15 pairs."},
      {PairTable::kBySecond, 0.1, 1, std::nullopt, all,
       "This report lists the first 1 by second document of the " + k + " most similar of 15 pairs."},
      {PairTable::kBySimilarity, 1.5, std::nullopt, std::nullopt, all, "This report lists none of the 15 pairs."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::unique_ptr<PairTable> table;
    if (!c.minSimilarity && !c.top) {
      table = std::make_unique<PairTable>(_list);
      table->Sort(c.order);
    } else {
      table = std::make_unique<PairTable>(_list, c.order, PairTable::Filter{c.minSimilarity, c.top});
    }
    if (c.resort) table->Sort(*c.resort);
    const TableSnapshot snapshot = table->TakeSnapshot(c.maxRows);
    EXPECT_EQ(snapshot.rowsNote, c.note);
    ASSERT_EQ(snapshot.rows.size(), std::min(c.maxRows, table->NumberOfRows()));
    for (size_t r = 0; r < snapshot.rows.size(); ++r) {
      EXPECT_EQ(snapshot.rows[r].document1, table->GetRow(r).document1) << r;
      EXPECT_EQ(snapshot.rows[r].document2, table->GetRow(r).document2) << r;
    }
  }
}

}  // namespace
}  // namespace vorbel
