#include "run/PairTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Assert.h"
#include "reports/PairReportData.h"

namespace vorbel {

namespace {

// Pair a before b when it is more similar; a similarity that is not a number
// after every number; ties by pair number. A strict total order, so sorting
// gives the same rows on every run.
bool MoreSimilar(const PairRow& a, const PairRow& b) {
  const bool aNan = std::isnan(a.similarity), bNan = std::isnan(b.similarity);
  if (aNan != bNan) return bNan;
  if (!aNan && a.similarity != b.similarity) return a.similarity > b.similarity;
  if (a.document1 != b.document1) return a.document1 < b.document1;
  return a.document2 < b.document2;
}

bool BelowMinimum(const PairRow& row, const std::optional<double>& minimum) {
  if (!minimum) return false;
  const double s = std::isnan(row.similarity) ? 0.0 : static_cast<double>(row.similarity);
  return s < *minimum;
}

}  // namespace

PairTable::PairTable(const DocumentList& list, const PairTableLimits& limits, Measure measure)
    : _list(list), _measure(measure), _segmentRows(limits.segmentRows), _passingMinimum(list.NumberOfPairs()) {
  BuildNames();
  // The large tables' way counts every pair the engine counted; a table
  // that leaves pairs of one submitter out holds its rows.
  if (static_cast<uint64_t>(list.NumberOfPairs()) > limits.heldPairs && list.NumberOfSameSubmitterPairs() == 0) {
    MakeOrders();
    return;
  }
  const int n = list.Size();
  const int rows = list.NumberOfNewDocuments();
  _pairs.reserve(static_cast<size_t>(list.NumberOfPairs()));
  std::vector<float> row(static_cast<size_t>(std::max(n, 1)));
  for (int i = 0; i < rows; ++i) {
    list.ComputeRowScores(_measure, i, row.data());
    for (int j = i + 1; j < n; ++j) {
      if (list.IsPair(i, j)) _pairs.push_back({i, j, row[static_cast<size_t>(j - i - 1)]});
    }
  }
  _rows.resize(_pairs.size());
  std::iota(_rows.begin(), _rows.end(), 0u);
}

PairTable::PairTable(const DocumentList& list, SortOrder order, const Filter& filter, const PairTableLimits& limits)
    : _list(list), _measure(filter.measure), _segmentRows(limits.segmentRows) {
  VORBEL_ASSERT(order != kUnsorted, "order != kUnsorted");
  BuildNames();
  const long long total = list.NumberOfPairs();
  const size_t limit = filter.top ? static_cast<size_t>(std::max(*filter.top, 0LL)) : static_cast<size_t>(-1);
  if (static_cast<uint64_t>(total) > limits.heldPairs && list.NumberOfSameSubmitterPairs() == 0) {
    // The pairs not below the minimum are the first rows of the similarity
    // order; the table holds the first of them in its order, or, when that is
    // every pair, none.
    MakeOrders();
    uint64_t passing = static_cast<uint64_t>(total);
    const std::optional<double>& minimum = filter.minSimilarity;
    if (minimum && *minimum > 0) {
      // The least float that is not below the minimum.
      float least = static_cast<float>(*minimum);
      if (static_cast<double>(least) < *minimum) least = std::nextafter(least, HUGE_VALF);
      while (least > 0 && static_cast<double>(std::nextafter(least, 0.0f)) >= *minimum) {
        least = std::nextafter(least, 0.0f);
      }
      passing = _orders->CountSimilarityKeysBelow(PairOrders::SimilarityKey(least) + 1);
    }
    _passingMinimum = static_cast<long long>(passing);
    const uint64_t held = std::min<uint64_t>(passing, limit);
    if (held < static_cast<uint64_t>(total)) {
      _pairs = FirstPassing(order, minimum, held, passing);
      _orders.reset();
      _rows.resize(_pairs.size());
      std::iota(_rows.begin(), _rows.end(), 0u);
    }
    Sort(order);
  } else {
    // For the similarity order with a top, keep only the best rows met so far
    // (a heap whose front is the worst kept) instead of holding every pair.
    const int n = list.Size();
    const int rows = list.NumberOfNewDocuments();
    const bool bounded = order == kBySimilarity && filter.top.has_value();
    std::vector<float> similarities(static_cast<size_t>(std::max(n, 1)));
    for (int i = 0; i < rows; ++i) {
      list.ComputeRowScores(_measure, i, similarities.data());
      for (int j = i + 1; j < n; ++j) {
        const PairRow row{i, j, similarities[static_cast<size_t>(j - i - 1)]};
        if (!list.IsPair(i, j) || BelowMinimum(row, filter.minSimilarity)) continue;
        ++_passingMinimum;
        if (!bounded) {
          _pairs.push_back(row);
        } else if (_pairs.size() < limit) {
          _pairs.push_back(row);
          std::push_heap(_pairs.begin(), _pairs.end(), MoreSimilar);
        } else if (limit > 0 && MoreSimilar(row, _pairs.front())) {
          std::pop_heap(_pairs.begin(), _pairs.end(), MoreSimilar);
          _pairs.back() = row;
          std::push_heap(_pairs.begin(), _pairs.end(), MoreSimilar);
        }
      }
    }
    // Back to pair-number order, which is what breaks ties in every sort.
    if (bounded) {
      std::sort(_pairs.begin(), _pairs.end(), [](const PairRow& a, const PairRow& b) {
        return a.document1 != b.document1 ? a.document1 < b.document1 : a.document2 < b.document2;
      });
    }
    _rows.resize(_pairs.size());
    std::iota(_rows.begin(), _rows.end(), 0u);
    Sort(order);
    if (_rows.size() > limit) {
      // Drop the pairs past the top, keeping pair numbers dense and in order.
      PopulatedVector<uint32_t> kept(_rows.begin(), _rows.begin() + static_cast<std::ptrdiff_t>(limit));
      std::vector<uint32_t> sortedKept(kept.begin(), kept.end());
      std::sort(sortedKept.begin(), sortedKept.end());
      PopulatedVector<PairRow> pairs;
      pairs.reserve(limit);
      for (uint32_t p : sortedKept) pairs.push_back(_pairs[p]);
      for (uint32_t& p : kept) {
        p = static_cast<uint32_t>(std::lower_bound(sortedKept.begin(), sortedKept.end(), p) - sortedKept.begin());
      }
      _pairs = std::move(pairs);
      _rows = std::move(kept);
    }
  }
  const long long held = static_cast<long long>(NumberOfRows());
  _leftOut = total - held;
  // Pairs left out only for being below the minimum are the least similar
  // ones, whatever the order; so are those past a top in the similarity order.
  if (_leftOut == 0) {
    _held = Held::kAll;
  } else if (order == kBySimilarity || held == _passingMinimum) {
    _held = Held::kMostSimilar;
  } else {
    _held = Held::kFirstInOrder;
    _heldOrder = order;
  }
}

void PairTable::MakeOrders() {
  _orders = std::make_unique<PairOrders>(_list, _nameRanks, _segmentRows, _measure);
}

void PairTable::SetMeasure(Measure measure) {
  VORBEL_ASSERT(_leftOut == 0 && _held == Held::kAll, "the table holds every pair");
  if (measure == _measure) return;
  _measure = measure;
  if (_orders) {
    MakeOrders();
    return;  // the rows are found in the order in force when asked for
  }
  // Held pairs are in pair-number order: row i's pairs follow each other.
  const int n = _list.Size();
  std::vector<float> scores(static_cast<size_t>(std::max(n, 1)));
  size_t p = 0;
  for (int i = 0; i < _list.NumberOfNewDocuments() && p < _pairs.size(); ++i) {
    _list.ComputeRowScores(_measure, i, scores.data());
    for (; p < _pairs.size() && _pairs[p].document1 == i; ++p) {
      _pairs[p].similarity = scores[static_cast<size_t>(_pairs[p].document2 - i - 1)];
    }
  }
  if (_sortOrder == kBySimilarity) Sort(kBySimilarity);
}

PopulatedVector<PairRow> PairTable::FirstPassing(SortOrder order, const std::optional<double>& minimum,
                                                 uint64_t count, uint64_t passing) const {
  const auto by = static_cast<PairOrders::Order>(order);
  std::vector<uint64_t> numbers;
  numbers.reserve(count);
  if (order == kBySimilarity || passing == _orders->Size()) {
    _orders->GetPairsOnRows(by, 0, count, &numbers);
  } else {
    // A name order: its rows a block at a time, those below the minimum left.
    std::vector<uint64_t> block;
    for (uint64_t row = 0; numbers.size() < count && row < _orders->Size(); row += block.size()) {
      block.clear();
      _orders->GetPairsOnRows(by, row, size_t{1} << 16, &block);
      for (uint64_t p : block) {
        if (numbers.size() < count && !BelowMinimum(_orders->GetPair(p), minimum)) numbers.push_back(p);
      }
    }
  }
  std::sort(numbers.begin(), numbers.end());
  PopulatedVector<PairRow> pairs;
  pairs.reserve(numbers.size());
  for (uint64_t p : numbers) pairs.push_back(_orders->GetPair(p));
  return pairs;
}

void PairTable::BuildNames() {
  const int n = _list.Size();
  _names.clear();
  _names.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) _names.push_back(_list.GetDocument(i)->GetDisplayName());
  // Name sorts then compare two ints; std::string compares bytes as unsigned
  // chars, which is the byte-wise, case-sensitive order (Zeta before alpha).
  std::vector<int> byName(static_cast<size_t>(n));
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](int a, int b) { return _names[static_cast<size_t>(a)] < _names[static_cast<size_t>(b)]; });
  _nameRanks.assign(static_cast<size_t>(n), 0);
  for (size_t k = 1; k < byName.size(); ++k) {
    const size_t doc = static_cast<size_t>(byName[k]);
    const size_t previous = static_cast<size_t>(byName[k - 1]);
    _nameRanks[doc] = _nameRanks[previous] + (_names[previous] < _names[doc] ? 1 : 0);
  }
}

size_t PairTable::GetPairOnRow(size_t row) const {
  if (!_orders) return _rows[row];
  VORBEL_ASSERT(row < NumberOfRows(), "row < NumberOfRows()");
  if (_sortOrder == kUnsorted) return row;
  return static_cast<size_t>(_orders->GetPairOnRow(static_cast<PairOrders::Order>(_sortOrder), row));
}

std::vector<PairRow> PairTable::GetRows(size_t first, size_t count) const {
  std::vector<PairRow> rows;
  const size_t end = first + std::min(count, NumberOfRows() - std::min(first, NumberOfRows()));
  if (first >= end) return rows;
  rows.reserve(end - first);
  if (!_orders) {
    for (size_t r = first; r < end; ++r) rows.push_back(_pairs[_rows[r]]);
  } else if (_sortOrder == kUnsorted) {
    for (size_t r = first; r < end; ++r) rows.push_back(_orders->GetPair(r));
  } else {
    std::vector<uint64_t> pairs;
    pairs.reserve(end - first);
    _orders->GetPairsOnRows(static_cast<PairOrders::Order>(_sortOrder), first, end - first, &pairs);
    for (uint64_t p : pairs) rows.push_back(_orders->GetPair(p));
  }
  return rows;
}

size_t PairTable::FindRowOfPair(size_t pair) const {
  VORBEL_ASSERT(pair < NumberOfRows(), "pair < NumberOfRows()");
  if (_orders) {
    if (_sortOrder == kUnsorted) return pair;
    return static_cast<size_t>(_orders->FindRowOfPair(static_cast<PairOrders::Order>(_sortOrder), pair));
  }
  return static_cast<size_t>(std::find(_rows.begin(), _rows.end(), static_cast<uint32_t>(pair)) - _rows.begin());
}

uint32_t PairTable::KeyOf(SortOrder order, size_t p) const {
  const PairRow& pair = _pairs[p];
  if (order != kBySimilarity) {
    return static_cast<uint32_t>(_nameRanks[static_cast<size_t>(order == kByFirst ? pair.document1 : pair.document2)]);
  }
  return PairOrders::SimilarityKey(pair.similarity);
}

void PairTable::Sort(SortOrder order) {
  VORBEL_ASSERT(order != kUnsorted, "order != kUnsorted");
  _sortOrder = order;
  // A large table finds its rows in the new order when they are asked for.
  if (_orders) return;
  // The rows are the pairs sorted by key with a stable radix sort (16 bits a
  // pass) that starts from pair-number order, so equal keys keep pair-number
  // order. A comparison sort of millions of rows through the pair vector
  // would take seconds.
  // Each key is worked out once, and both digits counted in the same pass.
  const size_t m = _pairs.size();
  PopulatedVector<uint32_t> keys(m);
  std::vector<size_t> low(65537, 0), high(65537, 0);
  uint32_t largest = 0;
  for (size_t p = 0; p < m; ++p) {
    const uint32_t key = KeyOf(order, p);
    keys[p] = key;
    largest = std::max(largest, key);
    ++low[(key & 0xFFFFu) + 1];
    ++high[(key >> 16) + 1];
  }
  for (size_t d = 1; d < low.size(); ++d) {
    low[d] += low[d - 1];
    high[d] += high[d - 1];
  }
  // First pass: the low digit, straight from pair-number order.
  PopulatedVector<uint32_t> sorted(m);
  for (size_t p = 0; p < m; ++p) sorted[low[keys[p] & 0xFFFFu]++] = static_cast<uint32_t>(p);
  if ((largest >> 16) == 0) {
    _rows = std::move(sorted);
    return;
  }
  // Second pass: the high digit, in the order the first pass left.
  _rows.resize(m);
  for (uint32_t p : sorted) _rows[high[keys[p] >> 16]++] = p;
}

std::string PairTable::GetLabel(int d) const {
  return _list.GetDocument(d)->IsArchive() ? GetName(d) + kArchiveMark : GetName(d);
}

TableSnapshot PairTable::TakeSnapshot(size_t maxRows) const { return TakeSnapshot(maxRows, {}, std::string()); }

TableSnapshot PairTable::TakeSnapshot(size_t maxRows, const std::vector<size_t>& leaveOut,
                                      const std::string& leftOutWhy) const {
  VORBEL_ASSERT(std::is_sorted(leaveOut.begin(), leaveOut.end()) &&
                    (leaveOut.empty() || leaveOut.back() < NumberOfRows()),
                "leaveOut holds rows of the table, ascending");
  // The first rows that give maxRows once leaveOut is taken from them.
  size_t n = std::min(maxRows, NumberOfRows() - leaveOut.size());
  size_t skipped = 0;
  while (skipped < leaveOut.size() && leaveOut[skipped] < n + skipped) ++skipped;
  n += skipped;
  TableSnapshot snapshot;
  snapshot.names = _names;
  for (int d = _list.NumberOfNewDocuments(); d < _list.Size(); ++d) snapshot.names[static_cast<size_t>(d)] += kArchiveMark;
  snapshot.rows = GetRows(0, n);
  if (skipped > 0) {
    size_t kept = 0, next = 0;
    for (size_t r = 0; r < snapshot.rows.size(); ++r) {
      if (next < skipped && leaveOut[next] == r) {
        ++next;
      } else {
        snapshot.rows[kept++] = snapshot.rows[r];
      }
    }
    snapshot.rows.resize(kept);
  }
  snapshot.shares.reserve(snapshot.rows.size());
  for (PairRow& row : snapshot.rows) {
    // A report prints the similarity beside the shares, whichever ranked.
    row.similarity = _list.ComputeResemblance(row.document1, row.document2);
    snapshot.shares.push_back(_list.ComputeShares(row.document1, row.document2));
  }
  if (skipped > 0 || static_cast<long long>(n) < static_cast<long long>(NumberOfRows()) + _leftOut) {
    snapshot.rowsNote = "This report lists " + DescribeFirstRows(n);
    if (skipped > 0) {
      snapshot.rowsNote += ", less the " + std::to_string(skipped) + (skipped == 1 ? " pair " : " pairs ") + leftOutWhy;
    }
    snapshot.rowsNote += ".";
  }
  return snapshot;
}

namespace {

std::string OrderName(PairTable::SortOrder order, Measure measure) {
  switch (order) {
    case PairTable::kByFirst: return "by first document";
    case PairTable::kBySecond: return "by second document";
    case PairTable::kBySimilarity: return measure == Measure::kContainment ? "by larger share" : "by similarity";
    case PairTable::kUnsorted: break;
  }
  return "by document number";
}

}  // namespace

std::string PairTable::DescribeFirstRows(size_t n) const {
  const long long held = static_cast<long long>(NumberOfRows());
  const long long rows = std::min(static_cast<long long>(n), held);
  const long long pairs = held + _leftOut;
  const std::string ofPairs = " of " + std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs");
  // The highest scores, as the measure says it.
  const std::string highest = _measure == Measure::kContainment ? " with the largest shares" : " most similar";
  const std::string inOrder = "the table's order (" + OrderName(_sortOrder, _measure) + ")";
  if (rows == pairs) return "all " + std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs");
  if (rows == 0) return "none of the " + std::to_string(pairs) + " pairs";
  // The pairs the table holds, when not all of the list's.
  std::string heldPairs;
  if (_held == Held::kMostSimilar) {
    heldPairs = "the " + std::to_string(held) + highest;
  } else if (_held == Held::kFirstInOrder) {
    heldPairs = "the first " + std::to_string(held) + " " + OrderName(_heldOrder, _measure);
    if (_passingMinimum < pairs) heldPairs += " of the " + std::to_string(_passingMinimum) + highest;
  }
  if (rows == held) {
    // Every row held: say how they were chosen, and the order they are in
    // when it is not the one they were chosen by.
    const bool chosenInThisOrder = (_held == Held::kMostSimilar && _sortOrder == kBySimilarity) ||
                                   (_held == Held::kFirstInOrder && _sortOrder == _heldOrder);
    return heldPairs + ofPairs + (chosenInThisOrder ? "" : ", in " + inOrder);
  }
  // The first rows of the order shown.
  if (_sortOrder == kBySimilarity && _held != Held::kFirstInOrder) {
    return "the " + std::to_string(rows) + highest + ofPairs;
  }
  if (_held == Held::kAll) return "the first " + std::to_string(rows) + ofPairs + " in " + inOrder;
  return "the first " + std::to_string(rows) + ", in " + inOrder + ", of " + heldPairs + ofPairs;
}

}  // namespace vorbel
