// The pairs of a run as a table: which pairs, their similarities (computed
// once), the documents' names, and the three orders the table can be put in.
// The window's pair table is a view of one; the command line prints one; the
// table report is a snapshot of one. Every order breaks ties by pair number
// (0-1, 0-2, ..., 1-2, ...), so both programs list equal pairs alike.
//
// A table of a few million pairs holds them in a vector, sorted in full; a
// larger one holds none and finds each row from the engine's pair counts when
// it is asked for (PairOrders), so that a class of 20,000 (200 million pairs)
// fits in memory and a re-sort takes no time. Both give the same rows.
#ifndef VORBEL_RUN_PAIRTABLE_H_
#define VORBEL_RUN_PAIRTABLE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "engine/PopulatedAllocator.h"
#include "run/PairOrders.h"
#include "run/TableSnapshot.h"

namespace vorbel {

// What follows an archive document's name in a table.
inline constexpr const char* kArchiveMark = " (archive)";

// Where a pair table stops holding its rows. Tests lower both to reach the
// large tables' way with a few documents.
struct PairTableLimits {
  // Tables of more pairs than this hold no vector of them.
  uint64_t heldPairs = uint64_t{1} << 22;
  // PairOrders' segmentRows.
  size_t segmentRows = PairOrders::kSegmentRows;
};

class PairTable {
 public:
  enum SortOrder { kUnsorted = -1, kByFirst = 0, kBySecond = 1, kBySimilarity = 2 };

  // Which pairs a table keeps. A pair without a similarity (neither document
  // has a trigram) counts as 0 against minSimilarity.
  struct Filter {
    std::optional<double> minSimilarity;  // leave out pairs whose score is below this
    std::optional<long long> top;         // then keep only the first top rows of the order
    Measure measure = Measure::kSimilarity;  // the score that ranks and filters
  };

  // Every pair of list, rows in pair-number order (kUnsorted).
  // REQUIRES: list's similarities are computed, and list outlives the table.
  // measure gives the pairs' scores, which the similarity order ranks by.
  explicit PairTable(const DocumentList& list, const PairTableLimits& limits = PairTableLimits(),
                     Measure measure = Measure::kSimilarity);
  // The pairs of list that pass filter, rows in order (with top, the first top
  // rows of that order). For the similarity order only the rows kept are ever
  // held, so a small top over a large class stays small. Over a large list a
  // filter that keeps every pair holds none of them, as above; one that
  // leaves some out holds the rows it keeps.
  // REQUIRES: as above; order is not kUnsorted.
  PairTable(const DocumentList& list, SortOrder order, const Filter& filter,
            const PairTableLimits& limits = PairTableLimits());

  PairTable(const PairTable&) = delete;
  PairTable& operator=(const PairTable&) = delete;

  // Rows (pairs held by the table).
  size_t NumberOfRows() const { return _orders ? static_cast<size_t>(_orders->Size()) : _rows.size(); }
  // Pairs of the list left out by the filter.
  long long NumberLeftOut() const { return _leftOut; }

  // The pair shown on row; a pair's number within the table does not change
  // when the rows are re-sorted. REQUIRES: row < NumberOfRows().
  size_t GetPairOnRow(size_t row) const;
  // The row that shows pair. REQUIRES: pair < NumberOfRows().
  size_t FindRowOfPair(size_t pair) const;
  // The pair's documents (first < second) and score by the table's measure,
  // in PairRow::similarity (NaN: no trigrams).
  // REQUIRES: pair < NumberOfRows().
  PairRow GetPair(size_t pair) const { return _orders ? _orders->GetPair(pair) : _pairs[pair]; }
  PairRow GetRow(size_t row) const { return GetPair(GetPairOnRow(row)); }
  // The rows first, first + 1, ...: count of them, or those up to the last
  // row. Quicker than a row at a time.
  std::vector<PairRow> GetRows(size_t first, size_t count) const;
  // Whether the table finds its rows when asked instead of holding them.
  bool HoldsNoRows() const { return _orders != nullptr; }

  // The display name of document d (Document::GetDisplayName): what every
  // table and report shows. REQUIRES: 0 <= d < the list's size.
  const std::string& GetName(int d) const { return _names[static_cast<size_t>(d)]; }
  // GetName(d), marked kArchiveMark when d is an archive document: what a
  // reader of the table sees.
  std::string GetLabel(int d) const;
  const DocumentList& GetDocumentList() const { return _list; }
  // What the pairs' scores are, and so what the similarity order ranks by.
  Measure GetMeasure() const { return _measure; }
  // Scores every pair by measure instead, and puts the rows in the order
  // they were in again (the similarity order now ranks by the new score).
  // Pair numbers stay. REQUIRES: the table holds every pair of the list
  // (made by the first constructor).
  void SetMeasure(Measure measure);

  // Puts the rows in order: by score, highest first and pairs
  // without a similarity last; or by the file name of the first or second
  // document, byte-wise ascending. Ties by pair number. A pair keeps its
  // number, so a caller can find its selected pair's new row. A large table
  // sorts nothing here: its rows are found in the new order when asked.
  // REQUIRES: order is not kUnsorted.
  void Sort(SortOrder order);
  SortOrder GetSortOrder() const { return _sortOrder; }

  // The rows as they stand now, in plain values another thread may read,
  // each with its pair's similarity and shares whatever the measure: the
  // first maxRows of them when there are more, and, when the rows taken are
  // fewer than the list's pairs, a note that says which pairs they are.
  TableSnapshot TakeSnapshot(size_t maxRows = static_cast<size_t>(-1)) const;
  // The same without the rows in leaveOut (rows of the present order,
  // ascending, each less than NumberOfRows()): the rows a table shows with
  // some hidden. The note then also says how many were left out and why, in
  // leftOutWhy ("marked not copying").
  TableSnapshot TakeSnapshot(size_t maxRows, const std::vector<size_t>& leaveOut, const std::string& leftOutWhy) const;

  // Which pairs of the list the first n rows (all rows, when n is larger)
  // are, in words that stay true for every order and filter: "the 1000000
  // most similar of 12497500 pairs", "the first 1000000 of 12497500 pairs in
  // the table's order (by first document)"; ranked by containment, "the
  // 1000000 with the largest shares of 12497500 pairs".
  std::string DescribeFirstRows(size_t n) const;

 private:
  void BuildNames();
  // The table's pairs, numbered and sorted as PairOrders does it, for a
  // large list.
  void MakeOrders();
  // The first count pairs, in pair-number order, of the order among those
  // not below minimum; from the orders just made.
  PopulatedVector<PairRow> FirstPassing(SortOrder order, const std::optional<double>& minimum, uint64_t count,
                                        uint64_t passing) const;
  // The sort key of pair p in order: rows go by ascending key.
  uint32_t KeyOf(SortOrder order, size_t p) const;

  const DocumentList& _list;        // the run's documents; not owned
  Measure _measure;                 // what each pair's score is
  size_t _segmentRows;              // PairOrders' segmentRows, for orders made again
  // Millions of entries for a large class: mapped with their pages present,
  // which is much faster here than taking a fault per page.
  PopulatedVector<PairRow> _pairs;  // the pairs held, in pair-number order
  PopulatedVector<uint32_t> _rows;  // per row: index in _pairs; a permutation
  std::vector<std::string> _names;  // per document: its display name
  std::vector<int> _nameRanks;      // per document: rank of its name in byte order (equal names, equal rank)
  std::unique_ptr<PairOrders> _orders;  // a large table's every pair, with _pairs and _rows empty; or null
  SortOrder _sortOrder = kUnsorted; // the order _rows is in
  long long _leftOut = 0;           // pairs of the list not held

  // How the filter chose the pairs held, for DescribeFirstRows.
  enum class Held { kAll, kMostSimilar, kFirstInOrder };
  Held _held = Held::kAll;
  SortOrder _heldOrder = kUnsorted;  // kFirstInOrder: the order whose first rows were kept
  long long _passingMinimum = 0;     // pairs of the list not below the filter's minimum similarity
};

}  // namespace vorbel

#endif  // VORBEL_RUN_PAIRTABLE_H_
