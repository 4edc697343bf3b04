// Every pair of a run in each of the pair table's three orders, worked out
// from the engine's pair counts when a row is asked for instead of from a
// vector of every pair: a class of 20,000 has 200 million pairs, more rows
// than a window can hold.
//
// A pair is named by its pair number: pairs (0, 1), (0, 2), ..., (1, 2), ...
// numbered from 0, so that the pairs of one first document are consecutive.
// Each order sorts the pairs by a 32-bit key and breaks ties by pair number.
//
// The name orders need only per-document arrays: the first document's pairs
// are consecutive, and a second document's are numbered by first document.
// The similarity order counts the keys once, a bucket per high 16 bits, and
// sorts the rows of a bucket (or of a few neighbouring small buckets) when one
// of them is asked for, keeping a few such sorted runs. A bucket too large to
// sort at once is counted again by its low 16 bits; a single key with too many
// pairs is counted per first document, which is enough to find its rows since
// they stand in pair-number order.
//
// Thread safety: every operation is const and may be called from several
// threads at once; the sorted runs kept are shared under a lock.
#ifndef VORBEL_RUN_PAIRORDERS_H_
#define VORBEL_RUN_PAIRORDERS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/DocumentList.h"
#include "run/TableSnapshot.h"

namespace vorbel {

class PairOrders {
 public:
  // The values of PairTable's orders.
  enum Order { kByFirst = 0, kBySecond = 1, kBySimilarity = 2 };

  // Rows the similarity order sorts at once, at most (a single key may hold
  // more: those are never sorted).
  static constexpr size_t kSegmentRows = size_t{1} << 20;

  // The pairs of list; nameRanks gives each document's rank in the name
  // orders (equal names, equal rank). segmentRows is kSegmentRows but for
  // tests, which reach every way of finding a row with small classes.
  // REQUIRES: list's similarities are computed, list outlives this, nameRanks
  // has an entry per document, segmentRows > 0.
  // measure is what the similarity order ranks by: the pairs' scores
  // (DocumentList::ComputeScore), which GetPair gives as their similarity.
  PairOrders(const DocumentList& list, std::vector<int> nameRanks, size_t segmentRows = kSegmentRows,
             Measure measure = Measure::kSimilarity);

  PairOrders(const PairOrders&) = delete;
  PairOrders& operator=(const PairOrders&) = delete;

  // Pairs: DocumentList::NumberOfPairs().
  uint64_t Size() const { return _rowStart.back(); }
  // Pair p's documents and score by the measure. REQUIRES: p < Size().
  PairRow GetPair(uint64_t p) const;
  // The number of pair (first, second). REQUIRES: it is a pair of the list.
  uint64_t PairNumber(int first, int second) const;
  // Pair p's key in order: rows go by ascending key, ties by pair number.
  uint32_t KeyOf(Order order, uint64_t p) const;
  uint32_t KeyOf(Order order, const PairRow& pair) const;

  // The pair on row of order. REQUIRES: row < Size().
  uint64_t GetPairOnRow(Order order, uint64_t row) const;
  // Appends the pairs on rows first, first + 1, ... of order to out: n of
  // them, or those up to the last row. Cheaper a row than GetPairOnRow.
  void GetPairsOnRows(Order order, uint64_t first, size_t n, std::vector<uint64_t>* out) const;
  // The row of order that shows pair p. REQUIRES: p < Size().
  uint64_t FindRowOfPair(Order order, uint64_t p) const;
  // Rows of the similarity order whose key is below key: how many pairs come
  // before any pair of that key.
  uint64_t CountSimilarityKeysBelow(uint32_t key) const;

  // The similarity order's key of a similarity: most similar first, NaN last.
  static uint32_t SimilarityKey(float similarity);

 private:
  // Keys of the similarity order, counted by one 16-bit digit of them: the
  // digit of key is (key - base) >> shift. Neighbouring digits with few rows
  // form one window, sorted together; a digit with more rows than a window
  // may hold is a window of its own.
  struct Histogram {
    uint32_t base = 0;
    int shift = 16;
    std::vector<uint64_t> start;  // per digit and one more: rows before it
    struct Window {
      uint32_t firstDigit, lastDigit;
      uint64_t firstRow, rows;  // rows from the histogram's first
    };
    std::vector<Window> windows;  // every digit with rows is in one, in order
    size_t WindowOfRow(uint64_t row) const;
    size_t WindowOfDigit(uint32_t digit) const;
    uint32_t FirstKey(const Window& w) const { return base + (w.firstDigit << shift); }
    uint32_t LastKey(const Window& w) const { return base + (w.lastDigit << shift) + ((1u << shift) - 1u); }
  };
  // What a window of a histogram is resolved into, once asked for.
  struct Segment {
    std::vector<uint64_t> pairs;        // a window sorted by key: its pairs in order
    std::unique_ptr<Histogram> split;   // a single digit too large: its keys by their low digit
    std::vector<uint64_t> columnStart;  // a single key too large: per first
                                        // document, its rows before
    size_t Bytes() const;
  };

  // Calls visit(thread, i, similarities) for every first document i, with the
  // similarities of pairs (i, i + 1) ... (i, n - 1), on threads that each
  // take consecutive first documents; thread numbers from 0 to threads - 1.
  void ScanRows(const std::function<void(size_t thread, int i, const float* similarities)>& visit,
                size_t* threads) const;
  // Counts the keys from base into histogram; with lowest, also appends to
  // it, among others, the most entries of lowest (key, pair number); with
  // zeros, sets (*zeros)[i + 1] to the pairs of first document i whose
  // similarity is 0.
  void CountKeys(uint32_t base, int shift, Histogram* histogram, size_t most = 0,
                 std::vector<std::pair<uint32_t, uint64_t>>* lowest = nullptr,
                 std::vector<uint64_t>* zeros = nullptr) const;
  // The windows of histogram, from its counts.
  void MakeWindows(Histogram* histogram) const;
  // Keeps the segments made, by id, the first most recently used.
  // REQUIRES: _mutex is held.
  void Keep(std::vector<std::pair<uint64_t, std::shared_ptr<Segment>>> made) const;
  // Calls take(entry) for every pair whose key is from low to high, as
  // make(key, pair) makes it, in the order of the entries; rows is how many.
  template <typename Entry, typename Make, typename Take>
  void SortFound(uint32_t low, uint32_t high, size_t rows, Make make, Take take) const;
  const Histogram& Top() const;
  // The segment of window w of histogram h, whose id is unique among
  // segments; sorting it (and, when given, the windows after it up to
  // readAhead of them) if it is not kept.
  std::shared_ptr<const Segment> Resolve(const Histogram& h, uint64_t id, size_t w, size_t readAhead = 0) const;
  uint64_t SimilarityPairOnRow(uint64_t row) const;
  void SimilarityPairsOnRows(uint64_t first, size_t n, std::vector<uint64_t>* out) const;
  uint64_t SimilarityRowOfPair(uint64_t p) const;
  // Pairs of key on rows of document i from column-th of them on, up to n.
  void ColumnPairs(uint32_t key, int i, uint64_t column, size_t n, std::vector<uint64_t>* out) const;
  void SecondPairsOnRows(uint64_t first, size_t n, std::vector<uint64_t>* out) const;
  // Pairs of group g whose first document is below i.
  uint64_t SecondRowsBefore(size_t g, int i) const;

  const DocumentList& _list;        // not owned
  const int _documents;             // the list's size
  const int _firstDocuments;        // the list's new documents: those pairs start from
  const size_t _segmentRows;        // most rows a window sorted at once may have
  const Measure _measure;           // what the similarity order ranks by
  std::vector<int> _nameRanks;      // per document: the rank of its name
  std::vector<uint64_t> _rowStart;  // per first document and one more: its first pair's number

  std::vector<int> _byFirst;             // first documents by (name rank, number)
  std::vector<uint64_t> _byFirstStart;   // per entry of _byFirst and one more: rows before it
  std::vector<size_t> _byFirstPosition;  // per first document: its entry in _byFirst

  std::vector<int> _bySecond;         // second documents by (name rank, number)
  std::vector<size_t> _groupBegin;    // per group of equal names and one more: its
                                      // first entry in _bySecond
  std::vector<uint64_t> _groupStart;  // per group and one more: rows before it
  std::vector<size_t> _groupOf;       // per document: its group (as a second document)

  mutable std::mutex _mutex;                // guards what follows
  mutable std::unique_ptr<Histogram> _top;  // the keys by their high digit, once counted
  // Segments kept, most recently used first, within a budget of bytes.
  mutable std::list<std::pair<uint64_t, std::shared_ptr<const Segment>>> _kept;
  mutable std::unordered_map<uint64_t, decltype(_kept)::iterator> _keptById;
  mutable size_t _keptBytes = 0;
};

}  // namespace vorbel

#endif  // VORBEL_RUN_PAIRORDERS_H_
