#include "run/PairOrders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

#include "engine/Assert.h"
#include "engine/Threads.h"
#include "run/RowScores.h"

namespace vorbel {

namespace {

constexpr size_t kDigits = size_t{1} << 16;
// Sorted windows a range of rows may sort in one scan beyond the one asked
// for: reading a large table from start to end then scans the pairs a few
// times less often.
constexpr size_t kReadAhead = 3;
// Rows of the first window of the similarity order, at most: each one after
// may hold twice as many, up to a segment.
constexpr uint64_t kFirstWindowRows = uint64_t{1} << 15;
// The key of a similarity of 0.
constexpr uint32_t kZeroKey = 0x7FFFFFFFu;

// Ids of segments: a window of the top histogram is its number; a window of
// the split of top window w is (w + 1) << 20 plus its number.
uint64_t SplitId(size_t topWindow, size_t w) { return (static_cast<uint64_t>(topWindow + 1) << 20) + w; }

// Counts the keys of similarities from k on into digits (the digit of a key
// is (key - base) >> shift; keys with none are not counted) and those of
// similarity 0 into *zero, up to the first key below below. Returns that
// key's place, or length when there is none. Nothing the loop writes can
// change what it reads, so it runs from registers.
size_t CountKeysUntilBelow(const float* similarities, size_t k, size_t length, uint32_t base, int shift,
                           uint64_t* digits, uint64_t below, uint64_t* zero) {
  uint64_t zeros = 0;
  for (; k < length; ++k) {
    const uint32_t key = PairOrders::SimilarityKey(similarities[k]);
    const uint64_t digit = static_cast<uint64_t>(key - base) >> shift;
    if (digit < kDigits) ++digits[digit];
    zeros += key == kZeroKey;
    if (key < below) break;
  }
  *zero += zeros;
  return k;
}

}  // namespace

uint32_t PairOrders::SimilarityKey(float similarity) {
  // A similarity is never negative, so its bits order as the numbers do;
  // the most similar come first, a similarity that is not a number last.
  if (std::isnan(similarity)) return 0xFFFFFFFFu;
  uint32_t bits;
  std::memcpy(&bits, &similarity, sizeof bits);
  return 0x7FFFFFFFu - bits;
}

size_t PairOrders::Segment::Bytes() const {
  size_t bytes = sizeof(Segment) + pairs.capacity() * sizeof(uint64_t) + columnStart.capacity() * sizeof(uint64_t);
  if (split) {
    bytes += split->start.capacity() * sizeof(uint64_t) + split->windows.capacity() * sizeof(Histogram::Window);
  }
  return bytes;
}

size_t PairOrders::Histogram::WindowOfRow(uint64_t row) const {
  const auto it =
      std::upper_bound(windows.begin(), windows.end(), row, [](uint64_t r, const Window& w) { return r < w.firstRow; });
  return static_cast<size_t>(it - windows.begin()) - 1;
}

size_t PairOrders::Histogram::WindowOfDigit(uint32_t digit) const {
  const auto it = std::upper_bound(windows.begin(), windows.end(), digit,
                                   [](uint32_t d, const Window& w) { return d < w.firstDigit; });
  return static_cast<size_t>(it - windows.begin()) - 1;
}

PairOrders::PairOrders(const DocumentList& list, std::vector<int> nameRanks, size_t segmentRows, Measure measure)
    : _list(list),
      _documents(list.Size()),
      _firstDocuments(list.NumberOfNewDocuments()),
      _segmentRows(segmentRows),
      _measure(measure),
      _nameRanks(std::move(nameRanks)) {
  VORBEL_ASSERT(_nameRanks.size() == static_cast<size_t>(_documents), "a name rank per document");
  VORBEL_ASSERT(segmentRows > 0, "segmentRows > 0");
  const size_t n = static_cast<size_t>(_documents);
  const size_t firsts = static_cast<size_t>(_firstDocuments);
  _rowStart.assign(firsts + 1, 0);
  for (size_t i = 0; i < firsts; ++i) _rowStart[i + 1] = _rowStart[i] + (n - 1 - i);

  const auto byName = [&](int a, int b) {
    const int ra = _nameRanks[static_cast<size_t>(a)], rb = _nameRanks[static_cast<size_t>(b)];
    return ra != rb ? ra < rb : a < b;
  };
  // By first document: each first document's pairs, consecutive.
  _byFirst.resize(firsts);
  std::iota(_byFirst.begin(), _byFirst.end(), 0);
  std::sort(_byFirst.begin(), _byFirst.end(), byName);
  _byFirstStart.assign(firsts + 1, 0);
  _byFirstPosition.assign(firsts, 0);
  for (size_t k = 0; k < firsts; ++k) {
    const size_t d = static_cast<size_t>(_byFirst[k]);
    _byFirstStart[k + 1] = _byFirstStart[k] + (n - 1 - d);
    _byFirstPosition[d] = k;
  }

  // By second document: documents of equal names form a group whose pairs
  // go by pair number, that is by first document and then by second.
  _groupOf.assign(n, 0);
  if (firsts > 0) {
    for (int e = 1; e < _documents; ++e) _bySecond.push_back(e);
  }
  std::sort(_bySecond.begin(), _bySecond.end(), byName);
  _groupStart.push_back(0);
  for (size_t k = 0; k < _bySecond.size(); ++k) {
    const size_t e = static_cast<size_t>(_bySecond[k]);
    if (k == 0 || _nameRanks[e] != _nameRanks[static_cast<size_t>(_bySecond[k - 1])]) {
      _groupBegin.push_back(k);
      _groupStart.push_back(_groupStart.back());
    }
    _groupStart.back() += std::min(e, firsts);
    _groupOf[e] = _groupBegin.size() - 1;
  }
  _groupBegin.push_back(_bySecond.size());
}

PairRow PairOrders::GetPair(uint64_t p) const {
  VORBEL_ASSERT(p < Size(), "p < Size()");
  const size_t i = static_cast<size_t>(std::upper_bound(_rowStart.begin(), _rowStart.end(), p) - _rowStart.begin()) - 1;
  const int first = static_cast<int>(i);
  const int second = first + 1 + static_cast<int>(p - _rowStart[i]);
  return {first, second, _list.ComputeScore(_measure, first, second)};
}

uint64_t PairOrders::PairNumber(int first, int second) const {
  VORBEL_ASSERT(first >= 0 && first < _firstDocuments && second > first && second < _documents,
                "(first, second) is a pair of the list");
  return _rowStart[static_cast<size_t>(first)] + static_cast<uint64_t>(second - first - 1);
}

uint32_t PairOrders::KeyOf(Order order, const PairRow& pair) const {
  switch (order) {
    case kByFirst: return static_cast<uint32_t>(_nameRanks[static_cast<size_t>(pair.document1)]);
    case kBySecond: return static_cast<uint32_t>(_nameRanks[static_cast<size_t>(pair.document2)]);
    case kBySimilarity: break;
  }
  return SimilarityKey(pair.similarity);
}

uint32_t PairOrders::KeyOf(Order order, uint64_t p) const { return KeyOf(order, GetPair(p)); }

void PairOrders::ScanRows(const std::function<void(size_t thread, int i, const float* similarities)>& visit,
                          size_t* threads) const {
  ScanRowScores(_list, _measure, visit, threads);
}

void PairOrders::CountKeys(uint32_t base, int shift, Histogram* histogram, size_t most,
                           std::vector<std::pair<uint32_t, uint64_t>>* lowest, std::vector<uint64_t>* zeros) const {
  if (zeros != nullptr) zeros->assign(static_cast<size_t>(_firstDocuments) + 1, 0);
  histogram->base = base;
  histogram->shift = shift;
  size_t threads = 0;
  std::vector<std::vector<uint64_t>> counts(kMostThreads, std::vector<uint64_t>());
  // Per thread, at least its most entries of lowest (key, pair): entries
  // below a bound, cut back to the lowest most whenever twice as many have
  // come, which lowers the bound to the highest kept.
  struct Lowest {
    std::vector<std::pair<uint32_t, uint64_t>> entries;
    uint32_t bound = 0xFFFFFFFFu;
    bool bounded = false;  // only keys below bound may be among the lowest
  };
  std::vector<Lowest> kept(kMostThreads);
  ScanRows(
      [&](size_t t, int i, const float* similarities) {
        std::vector<uint64_t>& mine = counts[t];
        if (mine.empty()) mine.assign(kDigits, 0);
        Lowest& low = kept[t];
        const size_t length = static_cast<size_t>(_documents - i - 1);
        const uint64_t row = _rowStart[static_cast<size_t>(i)];
        uint64_t zero = 0;
        // Only keys below this may be among the lowest (all while unbounded).
        uint64_t below = most == 0 ? 0 : low.bounded ? low.bound : uint64_t{1} << 32;
        for (size_t k = 0; k < length; ++k) {
          k = CountKeysUntilBelow(similarities, k, length, base, shift, mine.data(), below, &zero);
          if (k == length) break;
          // A thread meets its pairs in pair-number order, so a key equal to
          // the bound comes after the entry that set it.
          low.entries.emplace_back(SimilarityKey(similarities[k]), row + k);
          if (low.entries.size() == 2 * most) {
            const auto cut = low.entries.begin() + static_cast<std::ptrdiff_t>(most - 1);
            std::nth_element(low.entries.begin(), cut, low.entries.end());
            low.bound = cut->first;
            low.bounded = true;
            below = low.bound;
            low.entries.resize(most);
          }
        }
        if (zeros != nullptr) (*zeros)[static_cast<size_t>(i) + 1] = zero;
      },
      &threads);
  if (lowest != nullptr) {
    for (const Lowest& low : kept) lowest->insert(lowest->end(), low.entries.begin(), low.entries.end());
  }
  histogram->start.assign(kDigits + 1, 0);
  for (size_t d = 0; d < kDigits; ++d) {
    uint64_t rows = 0;
    for (const std::vector<uint64_t>& mine : counts) rows += mine.empty() ? 0 : mine[d];
    histogram->start[d + 1] = histogram->start[d] + rows;
  }
  MakeWindows(histogram);
}

void PairOrders::MakeWindows(Histogram* histogram) const {
  // Neighbouring digits share a window while it stays within a segment; a
  // digit larger than that is a window of its own. The first windows are
  // smaller, so that the first rows shown are sorted at once.
  histogram->windows.clear();
  bool open = false;  // the last window may take more digits
  for (uint32_t d = 0; d < kDigits; ++d) {
    const uint64_t rows = histogram->start[d + 1] - histogram->start[d];
    if (rows == 0) continue;
    const size_t growth = std::min<size_t>(histogram->windows.size() - (open ? 1 : 0), 20);
    const uint64_t cap = std::min<uint64_t>(_segmentRows, kFirstWindowRows << growth);
    if (open && histogram->windows.back().rows + rows <= cap) {
      histogram->windows.back().lastDigit = d;
      histogram->windows.back().rows += rows;
      continue;
    }
    histogram->windows.push_back({d, d, histogram->start[d], rows});
    open = rows <= _segmentRows;
  }
}

template <typename Entry, typename Make, typename Take>
void PairOrders::SortFound(uint32_t low, uint32_t high, size_t rows, Make make, Take take) const {
  // Each thread's part is in pair-number order, and so is their sequence.
  std::vector<std::vector<Entry>> found(kMostThreads);
  for (std::vector<Entry>& part : found) part.reserve(rows);  // pages untouched are never taken
  size_t threads = 0;
  ScanRows(
      [&](size_t t, int i, const float* similarities) {
        const size_t length = static_cast<size_t>(_documents - i - 1);
        const uint64_t row = _rowStart[static_cast<size_t>(i)];
        std::vector<Entry>& mine = found[t];
        for (size_t k = 0; k < length; ++k) {
          const uint32_t key = SimilarityKey(similarities[k]);
          if (key >= low && key <= high) mine.push_back(make(key, row + k));
        }
      },
      &threads);
  std::vector<Entry> all = std::move(found[0]);
  for (size_t t = 1; t < found.size(); ++t) {
    all.insert(all.end(), found[t].begin(), found[t].end());
    std::vector<Entry>().swap(found[t]);
  }
  std::sort(all.begin(), all.end());
  for (const Entry& entry : all) take(entry);
}

const PairOrders::Histogram& PairOrders::Top() const {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_top) {
    // The count also keeps the first window's pairs, so that the first rows
    // shown take one scan of the pairs, not two.
    auto top = std::make_unique<Histogram>();
    const size_t most = static_cast<size_t>(std::min<uint64_t>(_segmentRows, kFirstWindowRows));
    std::vector<std::pair<uint32_t, uint64_t>> lowest;
    std::vector<uint64_t> zeros;
    CountKeys(0, 16, top.get(), most, &lowest, &zeros);
    if (!top->windows.empty() && top->windows.front().rows <= most) {
      const uint32_t last = top->LastKey(top->windows.front());
      std::sort(lowest.begin(), lowest.end());
      auto segment = std::make_shared<Segment>();
      for (const auto& [key, p] : lowest) {
        if (key <= last) segment->pairs.push_back(p);
      }
      VORBEL_ASSERT(segment->pairs.size() == top->windows.front().rows, "the first window's pairs are all kept");
      Keep({{0, std::move(segment)}});
    }
    // Most pairs of a large class share no trigram. Their similarity, 0, is
    // the only key of its digit (the next is a denormal no pair can have),
    // and the count has found where they are: the split of the digit and
    // the rows of the key are kept now, not scanned for when asked.
    std::partial_sum(zeros.begin(), zeros.end(), zeros.begin());
    const uint32_t digit = kZeroKey >> 16;
    const uint64_t rows = top->start[digit + 1] - top->start[digit];
    if (rows > _segmentRows && rows == zeros.back()) {
      const size_t w = top->WindowOfDigit(digit);
      auto split = std::make_shared<Segment>();
      split->split = std::make_unique<Histogram>();
      split->split->base = top->FirstKey(top->windows[w]);
      split->split->shift = 0;
      split->split->start.assign(kDigits + 1, 0);
      split->split->start[kDigits] = rows;
      MakeWindows(split->split.get());
      auto column = std::make_shared<Segment>();
      column->columnStart = std::move(zeros);
      Keep({{w, std::move(split)}, {SplitId(w, 0), std::move(column)}});
    }
    _top = std::move(top);
  }
  return *_top;
}

std::shared_ptr<const PairOrders::Segment> PairOrders::Resolve(const Histogram& h, uint64_t id, size_t w,
                                                               size_t readAhead) const {
  std::lock_guard<std::mutex> lock(_mutex);
  if (const auto it = _keptById.find(id); it != _keptById.end()) {
    _kept.splice(_kept.begin(), _kept, it->second);
    return it->second->second;
  }
  const Histogram::Window& window = h.windows[w];
  std::vector<std::pair<uint64_t, std::shared_ptr<Segment>>> made;  // id and segment, in window order
  size_t threads = 0;
  if (window.rows <= _segmentRows) {
    // This window and those after it that are not kept, up to readAhead: one
    // scan collects their keys and pairs, one sort puts them in order.
    size_t last = w;
    while (last - w < readAhead && last + 1 < h.windows.size() && h.windows[last + 1].rows <= _segmentRows &&
           _keptById.find(id + (last + 1 - w)) == _keptById.end()) {
      ++last;
    }
    const uint32_t low = h.FirstKey(window), high = h.LastKey(h.windows[last]);
    const size_t rows = static_cast<size_t>(h.windows[last].firstRow + h.windows[last].rows - window.firstRow);
    std::vector<uint64_t> sorted;
    sorted.reserve(rows);
    if (Size() <= (uint64_t{1} << 32)) {
      // Key and pair number in one word sort about twice as fast as a pair.
      SortFound<uint64_t>(
          low, high, rows, [](uint32_t key, uint64_t p) { return (uint64_t{key} << 32) | p; },
          [&](uint64_t entry) { sorted.push_back(entry & 0xFFFFFFFFu); });
    } else {
      SortFound<std::pair<uint32_t, uint64_t>>(
          low, high, rows, [](uint32_t key, uint64_t p) { return std::make_pair(key, p); },
          [&](const std::pair<uint32_t, uint64_t>& entry) { sorted.push_back(entry.second); });
    }
    size_t at = 0;
    for (size_t k = w; k <= last; ++k) {
      auto segment = std::make_shared<Segment>();
      segment->pairs.reserve(h.windows[k].rows);
      segment->pairs.assign(sorted.begin() + static_cast<std::ptrdiff_t>(at),
                            sorted.begin() + static_cast<std::ptrdiff_t>(at + h.windows[k].rows));
      at += h.windows[k].rows;
      made.emplace_back(id + (k - w), std::move(segment));
    }
  } else if (h.shift > 0) {
    // One digit with too many rows: count its keys by their low digit.
    auto segment = std::make_shared<Segment>();
    segment->split = std::make_unique<Histogram>();
    CountKeys(h.FirstKey(window), 0, segment->split.get());
    made.emplace_back(id, std::move(segment));
  } else {
    // One key with too many rows: they stand in pair-number order, so its
    // count per first document finds any of them.
    const uint32_t key = h.FirstKey(window);
    auto segment = std::make_shared<Segment>();
    std::vector<uint64_t>& start = segment->columnStart;
    start.assign(static_cast<size_t>(_firstDocuments) + 1, 0);
    ScanRows(
        [&](size_t, int i, const float* similarities) {
          const size_t length = static_cast<size_t>(_documents - i - 1);
          uint64_t rows = 0;
          for (size_t k = 0; k < length; ++k) rows += SimilarityKey(similarities[k]) == key;
          start[static_cast<size_t>(i) + 1] = rows;
        },
        &threads);
    std::partial_sum(start.begin(), start.end(), start.begin());
    made.emplace_back(id, std::move(segment));
  }
  Keep(std::move(made));
  return _kept.front().second;
}

void PairOrders::Keep(std::vector<std::pair<uint64_t, std::shared_ptr<Segment>>> made) const {
  // Kept most recent first, the first made in front; the oldest go while
  // the kept ones take more than a dozen segments' worth, or than a few
  // splits (512 KB each) with the tests' tiny segments.
  const size_t budget = std::max<size_t>(12 * _segmentRows * sizeof(uint64_t), size_t{2} << 20);
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    _keptBytes += it->second->Bytes();
    _kept.emplace_front(it->first, std::move(it->second));
    _keptById[_kept.front().first] = _kept.begin();
  }
  while (_keptBytes > budget && _kept.size() > 1) {
    _keptBytes -= _kept.back().second->Bytes();
    _keptById.erase(_kept.back().first);
    _kept.pop_back();
  }
}


void PairOrders::ColumnPairs(uint32_t key, int i, uint64_t column, size_t n, std::vector<uint64_t>* out) const {
  std::vector<float> similarities(static_cast<size_t>(std::max(_documents, 1)));
  for (; n > 0 && i < _firstDocuments; ++i) {
    _list.ComputeRowScores(_measure, i, similarities.data());
    const size_t length = static_cast<size_t>(_documents - i - 1);
    const uint64_t row = _rowStart[static_cast<size_t>(i)];
    for (size_t k = 0; k < length && n > 0; ++k) {
      if (SimilarityKey(similarities[k]) != key) continue;
      if (column > 0) {
        --column;
        continue;
      }
      out->push_back(row + k);
      --n;
    }
  }
}

void PairOrders::SimilarityPairsOnRows(uint64_t first, size_t n, std::vector<uint64_t>* out) const {
  const Histogram& top = Top();
  while (n > 0 && first < Size()) {
    const size_t w = top.WindowOfRow(first);
    const Histogram::Window& window = top.windows[w];
    const uint64_t row = first - window.firstRow;
    // Rows past this window: read on, sorting the next windows in the same scan.
    const std::shared_ptr<const Segment> segment = Resolve(top, w, w, n > window.rows - row ? kReadAhead : 0);
    const size_t taken = static_cast<size_t>(std::min<uint64_t>(n, window.rows - row));
    if (!segment->split) {
      out->insert(out->end(), segment->pairs.begin() + static_cast<std::ptrdiff_t>(row),
                  segment->pairs.begin() + static_cast<std::ptrdiff_t>(row + taken));
    } else {
      // Through the split digit's own windows.
      const Histogram& sub = *segment->split;
      uint64_t at = row;
      size_t left = taken;
      while (left > 0) {
        const size_t w2 = sub.WindowOfRow(at);
        const Histogram::Window& inner = sub.windows[w2];
        const uint64_t r = at - inner.firstRow;
        const std::shared_ptr<const Segment> part =
            Resolve(sub, SplitId(w, w2), w2, left > inner.rows - r ? kReadAhead : 0);
        const size_t count = static_cast<size_t>(std::min<uint64_t>(left, inner.rows - r));
        if (part->columnStart.empty()) {
          out->insert(out->end(), part->pairs.begin() + static_cast<std::ptrdiff_t>(r),
                      part->pairs.begin() + static_cast<std::ptrdiff_t>(r + count));
        } else {
          const std::vector<uint64_t>& start = part->columnStart;
          const size_t i = static_cast<size_t>(std::upper_bound(start.begin(), start.end(), r) - start.begin()) - 1;
          ColumnPairs(sub.FirstKey(inner), static_cast<int>(i), r - start[i], count, out);
        }
        at += count;
        left -= count;
      }
    }
    first += taken;
    n -= taken;
  }
}

uint64_t PairOrders::SimilarityRowOfPair(uint64_t p) const {
  const PairRow pair = GetPair(p);
  const uint32_t key = SimilarityKey(pair.similarity);
  // Where (key, p) goes among sorted pairs.
  const auto position = [&](const std::vector<uint64_t>& pairs) {
    return static_cast<uint64_t>(std::lower_bound(pairs.begin(), pairs.end(), p,
                                                  [&](uint64_t q, uint64_t) {
                                                    const uint32_t k = SimilarityKey(GetPair(q).similarity);
                                                    return k != key ? k < key : q < p;
                                                  }) -
                                 pairs.begin());
  };
  const Histogram& top = Top();
  const size_t w = top.WindowOfDigit(key >> 16);
  const std::shared_ptr<const Segment> segment = Resolve(top, w, w);
  uint64_t row = top.windows[w].firstRow;
  if (!segment->split) return row + position(segment->pairs);
  const Histogram& sub = *segment->split;
  const size_t w2 = sub.WindowOfDigit(key - sub.base);
  const std::shared_ptr<const Segment> part = Resolve(sub, SplitId(w, w2), w2);
  row += sub.windows[w2].firstRow;
  if (part->columnStart.empty()) return row + position(part->pairs);
  // Within a single key: the pairs of earlier first documents, then those of
  // the same first document before it.
  const size_t i = static_cast<size_t>(pair.document1);
  row += part->columnStart[i];
  std::vector<float> similarities(static_cast<size_t>(std::max(_documents, 1)));
  _list.ComputeRowScores(_measure, pair.document1, similarities.data());
  for (size_t k = 0; k < static_cast<size_t>(pair.document2 - pair.document1 - 1); ++k) {
    row += SimilarityKey(similarities[k]) == key;
  }
  return row;
}

uint64_t PairOrders::CountSimilarityKeysBelow(uint32_t key) const {
  const Histogram& top = Top();
  const uint32_t digit = key >> 16;
  const uint64_t before = top.start[digit];
  if (top.start[digit + 1] == before) return before;
  const size_t w = top.WindowOfDigit(digit);
  const std::shared_ptr<const Segment> segment = Resolve(top, w, w);
  if (segment->split) return before + segment->split->start[key - segment->split->base];
  // The digit's rows within its sorted window, by key.
  const auto from = segment->pairs.begin() + static_cast<std::ptrdiff_t>(before - top.windows[w].firstRow);
  const auto to = from + static_cast<std::ptrdiff_t>(top.start[digit + 1] - before);
  return before +
         static_cast<uint64_t>(
             std::partition_point(from, to, [&](uint64_t q) { return SimilarityKey(GetPair(q).similarity) < key; }) -
             from);
}

uint64_t PairOrders::SecondRowsBefore(size_t g, int i) const {
  uint64_t rows = 0;
  for (size_t k = _groupBegin[g]; k < _groupBegin[g + 1]; ++k) rows += static_cast<uint64_t>(std::min(i, _bySecond[k]));
  return rows;
}

void PairOrders::SecondPairsOnRows(uint64_t first, size_t n, std::vector<uint64_t>* out) const {
  if (first >= Size()) return;
  size_t g =
      static_cast<size_t>(std::upper_bound(_groupStart.begin(), _groupStart.end(), first) - _groupStart.begin()) - 1;
  uint64_t row = first - _groupStart[g];
  for (; n > 0 && g + 1 < _groupStart.size(); ++g, row = 0) {
    const auto begin = _bySecond.begin() + static_cast<std::ptrdiff_t>(_groupBegin[g]);
    const auto end = _bySecond.begin() + static_cast<std::ptrdiff_t>(_groupBegin[g + 1]);
    if (end - begin == 1) {
      const int e = *begin;
      for (int i = static_cast<int>(row); n > 0 && i < std::min(e, _firstDocuments); ++i, --n) {
        out->push_back(PairNumber(i, e));
      }
      continue;
    }
    // Equal names: by first document, then by second. The first document of
    // the row is the last whose pairs before it are not more than row.
    int low = 0, high = _firstDocuments;
    while (high - low > 1) {
      const int middle = low + (high - low) / 2;
      if (SecondRowsBefore(g, middle) <= row) {
        low = middle;
      } else {
        high = middle;
      }
    }
    uint64_t skip = row - SecondRowsBefore(g, low);
    for (int i = low; n > 0 && i < _firstDocuments; ++i, skip = 0) {
      auto e = std::upper_bound(begin, end, i) + static_cast<std::ptrdiff_t>(skip);
      if (e == end && skip == 0) break;
      for (; n > 0 && e < end; ++e, --n) out->push_back(PairNumber(i, *e));
    }
  }
}

void PairOrders::GetPairsOnRows(Order order, uint64_t first, size_t n, std::vector<uint64_t>* out) const {
  switch (order) {
    case kBySimilarity: SimilarityPairsOnRows(first, n, out); return;
    case kBySecond: SecondPairsOnRows(first, n, out); return;
    case kByFirst: break;
  }
  if (first >= Size()) return;
  size_t k =
      static_cast<size_t>(std::upper_bound(_byFirstStart.begin(), _byFirstStart.end(), first) - _byFirstStart.begin()) -
      1;
  uint64_t column = first - _byFirstStart[k];
  for (; n > 0 && k < _byFirst.size(); ++k, column = 0) {
    const size_t d = static_cast<size_t>(_byFirst[k]);
    const uint64_t length = static_cast<uint64_t>(_documents) - 1 - d;
    for (; n > 0 && column < length; ++column, --n) out->push_back(_rowStart[d] + column);
  }
}

uint64_t PairOrders::GetPairOnRow(Order order, uint64_t row) const {
  VORBEL_ASSERT(row < Size(), "row < Size()");
  std::vector<uint64_t> pair;
  GetPairsOnRows(order, row, 1, &pair);
  return pair.front();
}

uint64_t PairOrders::FindRowOfPair(Order order, uint64_t p) const {
  VORBEL_ASSERT(p < Size(), "p < Size()");
  if (order == kBySimilarity) return SimilarityRowOfPair(p);
  const size_t i = static_cast<size_t>(std::upper_bound(_rowStart.begin(), _rowStart.end(), p) - _rowStart.begin()) - 1;
  const uint64_t column = p - _rowStart[i];
  if (order == kByFirst) return _byFirstStart[_byFirstPosition[i]] + column;
  const int first = static_cast<int>(i);
  const int second = first + 1 + static_cast<int>(column);
  const size_t g = _groupOf[static_cast<size_t>(second)];
  const auto begin = _bySecond.begin() + static_cast<std::ptrdiff_t>(_groupBegin[g]);
  const auto end = _bySecond.begin() + static_cast<std::ptrdiff_t>(_groupBegin[g + 1]);
  // Earlier first documents, then the group's second documents between.
  return _groupStart[g] + SecondRowsBefore(g, first) +
         static_cast<uint64_t>(std::lower_bound(begin, end, second) - std::upper_bound(begin, end, first));
}

}  // namespace vorbel
