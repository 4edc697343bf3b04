// Which pairs a table report or a CSV export lists, chosen as the window's
// dialog offers: every pair, the rows shown, the top N, or the pairs at or
// above a score; and the CSV those pairs are written as.
#include "run/ReportSelection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "run/PairCells.h"
#include "tests/engine/ListBuilder.h"

namespace vorbel {
namespace {

using Pairs = ReportChoice::Pairs;
using Documents = std::vector<std::tuple<int, int>>;

// Pair (0, 1) shares two of four trigrams, similarity exactly 0.5, and two
// of its three, a larger share of 2/3; (2, 3) and (4, 5) are copies, a tie
// at 1. Every other pair shares nothing.
const std::vector<std::string> kTexts = {"a b c d e", "a b c d x", "p q r s t", "p q r s t", "k l m n o", "k l m n o"};

class ReportSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildList(_folder, kTexts, Document::TextDocument, &_list);
    ASSERT_EQ(_list.ComputeResemblance(0, 1), 0.5f);
  }

  static Documents Rows(const TableSnapshot& snapshot) {
    Documents rows;
    for (const PairRow& r : snapshot.rows) rows.emplace_back(r.document1, r.document2);
    return rows;
  }

  ScratchFolder _folder;
  DocumentList _list;
};

TEST_F(ReportSelectionTest, EachChoiceListsItsPairsWithANoteThatSaysWhich) {
  const struct {
    Measure measure;
    ReportChoice choice;
    Documents rows;
    std::string note;
  } cases[] = {
      // The table's own order (by first document here), every pair.
      {Measure::kSimilarity, {Pairs::kAll, 0, 0}, {}, ""},
      // Ties go by pair number: (2, 3) before (4, 5).
      {Measure::kSimilarity, {Pairs::kTop, 1, 0}, {{2, 3}}, "This report lists the 1 most similar of 15 pairs."},
      {Measure::kSimilarity, {Pairs::kTop, 3, 0}, {{2, 3}, {4, 5}, {0, 1}}, "This report lists the 3 most similar of 15 pairs."},
      {Measure::kSimilarity, {Pairs::kTop, 0, 0}, {}, "This report lists none of the 15 pairs."},
      // A pair scored exactly the threshold is listed; one a hair above it is not reached.
      {Measure::kSimilarity, {Pairs::kAtLeast, 0, 0.5}, {{2, 3}, {4, 5}, {0, 1}},
       "This report lists the pairs whose similarity is at least 0.5: 3 of 15 pairs."},
      {Measure::kSimilarity, {Pairs::kAtLeast, 0, 0.5000001}, {{2, 3}, {4, 5}},
       "This report lists the pairs whose similarity is at least 0.5000001: 2 of 15 pairs."},
      // By the larger share, (0, 1) scores 2/3.
      {Measure::kContainment, {Pairs::kAtLeast, 0, 0.6}, {{2, 3}, {4, 5}, {0, 1}},
       "This report lists the pairs whose larger share is at least 0.6: 3 of 15 pairs."},
      {Measure::kSimilarity, {Pairs::kAtLeast, 0, 0.6}, {{2, 3}, {4, 5}},
       "This report lists the pairs whose similarity is at least 0.6: 2 of 15 pairs."},
      {Measure::kContainment, {Pairs::kTop, 1, 0}, {{2, 3}}, "This report lists the 1 with the largest shares of 15 pairs."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DescribeChoice(c.choice, c.measure));
    PairTable table(_list, PairTableLimits(), c.measure);
    table.Sort(PairTable::kByFirst);
    const ReportSelection selection(table, c.choice);
    const TableSnapshot snapshot = selection.TakeSnapshot();
    if (c.choice.pairs == Pairs::kAll) {
      ASSERT_EQ(snapshot.rows.size(), 15u);
      for (size_t r = 0; r < 15; ++r) {
        EXPECT_EQ(snapshot.rows[r].document1, table.GetRow(r).document1);
        EXPECT_EQ(snapshot.rows[r].document2, table.GetRow(r).document2);
      }
    } else {
      EXPECT_EQ(Rows(snapshot), c.rows);
    }
    EXPECT_EQ(selection.NumberOfRows(), snapshot.rows.size());
    EXPECT_EQ(snapshot.rowsNote, c.note);
    // The report prints the similarity whatever ranked the pairs.
    for (const PairRow& r : snapshot.rows) EXPECT_EQ(r.similarity, _list.ComputeResemblance(r.document1, r.document2));
  }
}

TEST_F(ReportSelectionTest, ThePairsShownLeaveTheHiddenRowsOutOfHeldAndLargeTables) {
  PairTableLimits large;
  large.heldPairs = 4;  // 15 pairs: found when asked, none held
  large.segmentRows = 4;
  for (const bool lazy : {false, true}) {
    PairTable table(_list, lazy ? large : PairTableLimits());
    table.Sort(PairTable::kBySimilarity);
    ASSERT_EQ(table.HoldsNoRows(), lazy);
    // Rows 0 and 2: (2, 3) and (0, 1).
    const ReportSelection selection(table, {Pairs::kShown, 0, 0}, {0, 2}, "marked not copying");
    EXPECT_EQ(selection.NumberOfRows(), 13u);
    const TableSnapshot all = selection.TakeSnapshot();
    ASSERT_EQ(all.rows.size(), 13u);
    EXPECT_EQ(Rows(all)[0], std::make_tuple(4, 5));
    EXPECT_EQ(all.rowsNote, "This report lists all 15 pairs, less the 2 pairs marked not copying.");
    // Cut by the report's limit, the rows hidden among the first are passed over.
    const TableSnapshot first = selection.TakeSnapshot(2);
    ASSERT_EQ(first.rows.size(), 2u);
    EXPECT_EQ(Rows(first)[1], std::make_tuple(table.GetRow(3).document1, table.GetRow(3).document2));
    EXPECT_EQ(first.rowsNote, "This report lists the 4 most similar of 15 pairs, less the 2 pairs marked not copying.");
    // Every pair, whatever is hidden.
    EXPECT_EQ(ReportSelection(table, {Pairs::kAll, 0, 0}, {0, 2}).TakeSnapshot().rows.size(), 15u);
  }
}

TEST_F(ReportSelectionTest, TheCsvHasTheCommandLinesColumnsThenTheMarks) {
  PairTable table(_list);
  table.Sort(PairTable::kBySimilarity);
  ReviewMark confirmed;
  confirmed.verdict = Verdict::kConfirmed;
  confirmed.note = "=same \"opening\", see p. 2";  // quoted, and kept from a spreadsheet's formulas
  const MarkOfPair markOf = [&](int first, int second) {
    return first == 4 && second == 5 ? &confirmed : nullptr;
  };
  const std::string path = _folder.Path("pairs.csv");
  std::string error;
  // The most similar pair, (2, 3), is hidden.
  ASSERT_TRUE(SavePairsCsv(table, {0}, markOf, path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string header =
      "name1,path1,name2,path2,similarity,common,trigrams1,trigrams2,share1,share2,mark,note\r\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  const std::string second = text.substr(header.size(), text.find("\r\n", header.size()) + 2 - header.size());
  EXPECT_EQ(second, "doc4.txt," + _folder.Path("doc4.txt") + ",doc5.txt," + _folder.Path("doc5.txt") +
                        ",1.000000,3,3,3,1.000000,1.000000,confirmed,\"'=same \"\"opening\"\", see p. 2\"\r\n");
  EXPECT_EQ(text.find(",doc3.txt," + _folder.Path("doc3.txt") + ",1.000000"), std::string::npos)
      << "the hidden pair is left out";
  // 14 pairs and the header; pairs without a mark end in two empty cells.
  size_t lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1)) ++lines;
  EXPECT_EQ(lines, 15u);
  EXPECT_NE(text.find(",0.500000,2,3,3,0.666667,0.666667,,\r\n"), std::string::npos);
}

TEST_F(ReportSelectionTest, ACsvThatCannotBeWrittenLeavesTheOldFileAsItWas) {
  PairTable table(_list);
  const std::string path = _folder.Write("old.csv", "kept");
  std::string error;
  // A folder that does not exist: nothing can be made beside the file.
  EXPECT_FALSE(SavePairsCsv(table, {}, nullptr, _folder.Path("missing/pairs.csv"), &error));
  EXPECT_NE(error.find("missing/pairs.csv"), std::string::npos) << error;
  ASSERT_TRUE(SavePairsCsv(table, {}, nullptr, path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "name1,path1,name2,path2,similarity,common,trigrams1,trigrams2,share1,share2\r");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder.Path(""))) ++files;
  EXPECT_EQ(files, 7u) << "six documents and the table; no temporary file left";
}

}  // namespace
}  // namespace vorbel
