#include "PairTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Assert.h"
#include "PairReportData.h"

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

PairTable::PairTable(const DocumentList& list) : _list(list) {
  const int n = list.Size();
  _pairs.reserve(static_cast<size_t>(list.NumberOfPairs()));
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) _pairs.push_back({i, j, list.ComputeResemblance(i, j)});
  }
  _rows.resize(_pairs.size());
  std::iota(_rows.begin(), _rows.end(), 0u);
  BuildNames();
}

PairTable::PairTable(const DocumentList& list, SortOrder order, const Filter& filter) : _list(list) {
  VORBEL_ASSERT(order != kUnsorted, "order != kUnsorted");
  const int n = list.Size();
  const size_t limit = filter.top ? static_cast<size_t>(std::max(*filter.top, 0LL)) : static_cast<size_t>(-1);
  // For the similarity order with a top, keep only the best rows met so far
  // (a heap whose front is the worst kept) instead of holding every pair.
  const bool bounded = order == kBySimilarity && filter.top.has_value();
  long long total = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      ++total;
      const PairRow row{i, j, list.ComputeResemblance(i, j)};
      if (BelowMinimum(row, filter.minSimilarity)) continue;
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
  BuildNames();
  Sort(order);
  if (_rows.size() > limit) {
    // Drop the pairs past the top, keeping pair numbers dense and in order.
    std::vector<uint32_t> kept(_rows.begin(), _rows.begin() + static_cast<std::ptrdiff_t>(limit));
    std::vector<uint32_t> sortedKept = kept;
    std::sort(sortedKept.begin(), sortedKept.end());
    std::vector<PairRow> pairs;
    pairs.reserve(limit);
    for (uint32_t p : sortedKept) pairs.push_back(_pairs[p]);
    for (uint32_t& p : kept) {
      p = static_cast<uint32_t>(std::lower_bound(sortedKept.begin(), sortedKept.end(), p) - sortedKept.begin());
    }
    _pairs = std::move(pairs);
    _rows = std::move(kept);
  }
  _leftOut = total - static_cast<long long>(_rows.size());
}

void PairTable::BuildNames() {
  const int n = _list.Size();
  _names.clear();
  _names.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) _names.push_back(ExtractFileName(_list.GetDocument(i)->GetPathname()));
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

size_t PairTable::FindRowOfPair(size_t pair) const {
  VORBEL_ASSERT(pair < _rows.size(), "pair < NumberOfRows()");
  return static_cast<size_t>(std::find(_rows.begin(), _rows.end(), static_cast<uint32_t>(pair)) - _rows.begin());
}

void PairTable::Sort(SortOrder order) {
  VORBEL_ASSERT(order != kUnsorted, "order != kUnsorted");
  _sortOrder = order;
  // Pair numbers follow pair-number order, so the index breaks ties.
  if (order == kBySimilarity) {
    std::sort(_rows.begin(), _rows.end(), [this](uint32_t x, uint32_t y) {
      const float a = _pairs[x].similarity, b = _pairs[y].similarity;
      const bool aNan = std::isnan(a), bNan = std::isnan(b);
      if (aNan != bNan) return bNan;
      if (!aNan && a != b) return a > b;
      return x < y;
    });
    return;
  }
  const bool first = order == kByFirst;
  std::sort(_rows.begin(), _rows.end(), [this, first](uint32_t x, uint32_t y) {
    const int a = _nameRanks[static_cast<size_t>(first ? _pairs[x].document1 : _pairs[x].document2)];
    const int b = _nameRanks[static_cast<size_t>(first ? _pairs[y].document1 : _pairs[y].document2)];
    return a != b ? a < b : x < y;
  });
}

TableSnapshot PairTable::TakeSnapshot() const {
  TableSnapshot snapshot;
  snapshot.names = _names;
  snapshot.rows.reserve(_rows.size());
  for (uint32_t p : _rows) snapshot.rows.push_back(_pairs[p]);
  return snapshot;
}

}  // namespace vorbel
