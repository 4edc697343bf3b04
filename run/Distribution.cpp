#include "run/Distribution.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Assert.h"
#include "engine/Threads.h"
#include "run/RowScores.h"
#include "run/PairTable.h"

namespace vorbel {

namespace {

// A score is the correctly rounded quotient of the counts, and times 20 it is
// off by less than 3e-6: one within this of a whole number (a bin's edge) may
// lie in either bin by its counts.
constexpr float kNearEdge = 1e-4f;

// QuickBin by the upper sixteen bits of a score. Every float sharing them
// lies between the lowest and the highest, and each step below (product,
// whole part, differences) keeps that order, so both ends in one bin away
// from its edges put all of them there.
const std::array<int8_t, 65536>& BinsOfUpperBits() {
  static const std::array<int8_t, 65536> bins = [] {
    std::array<int8_t, 65536> made;
    for (uint32_t upper = 0; upper < made.size(); ++upper) {
      made[upper] = Distribution::kNotSure;
      const uint32_t lowBits = upper << 16, highBits = lowBits | 0xFFFFu;
      float low, high;
      std::memcpy(&low, &lowBits, sizeof low);
      std::memcpy(&high, &highBits, sizeof high);
      if ((lowBits >> 31) != 0 || !(high <= 1.0f)) continue;
      const float twentyLow = low * Distribution::kBins, twentyHigh = high * Distribution::kBins;
      const int bin = static_cast<int>(twentyLow);
      if (static_cast<int>(twentyHigh) != bin) continue;
      // No share is below 0, so the first bin's lower edge is never near.
      if ((bin > 0 && twentyLow - static_cast<float>(bin) < kNearEdge) ||
          static_cast<float>(bin + 1) - twentyHigh < kNearEdge) {
        continue;
      }
      made[upper] = static_cast<int8_t>(std::min(bin, Distribution::kBins - 1));
    }
    return made;
  }();
  return bins;
}

// Counts of scores by QuickBin. Most pairs of a class share little, so the
// first bin is counted apart, where no count waits on the one before.
class QuickCounts {
 public:
  // Counts each of the length scores whose bin is sure; the places of the
  // others are left in *unsure, for their counts to tell.
  void CountRow(const float* scores, size_t length, std::vector<uint32_t>* unsure) {
    unsure->clear();
    const int8_t* bins = BinsOfUpperBits().data();
    long long first = 0;
    for (size_t k = 0; k < length; ++k) {
      uint32_t bits;
      std::memcpy(&bits, scores + k, sizeof bits);
      const int bin = bins[bits >> 16];
      if (bin == 0) {
        ++first;
      } else if (bin > 0) {
        ++_counts[bin];
      } else {
        unsure->push_back(static_cast<uint32_t>(k));
      }
    }
    _counts[0] += first;
  }
  void AddTo(std::array<long long, Distribution::kBins>* bins) const {
    for (size_t b = 0; b < bins->size(); ++b) (*bins)[b] += _counts[b];
  }

 private:
  long long _counts[Distribution::kBins] = {};
};

}  // namespace

int Distribution::QuickBin(float score) {
  uint32_t bits;
  std::memcpy(&bits, &score, sizeof bits);
  return BinsOfUpperBits()[bits >> 16];
}

Distribution::Distribution(const DocumentList& list, Measure measure) {
  const int n = list.Size();
  // A large class's pairs are counted on several threads, each into counts
  // of its own; the sums are the same whatever the split.
  struct alignas(64) Counts {  // a cache line of its own for each thread
    std::array<long long, kBins> bins{};
    long long withoutTrigrams = 0;
    QuickCounts quick;
    std::vector<uint32_t> unsure;
  };
  std::vector<Counts> counts(kMostThreads);
  size_t threads = 0;
  ScanRowScores(
      list, measure,
      [&](size_t t, int i, const float* scores) {
        Counts& mine = counts[t];
        const size_t length = static_cast<size_t>(n - i - 1);
        // Only a student's own files are no pair with a new document.
        if (list.GetDocument(i)->GetSubmitter().empty()) {
          mine.quick.CountRow(scores, length, &mine.unsure);
        } else {
          mine.unsure.clear();
          for (int j = i + 1; j < n; ++j) {
            if (list.IsPair(i, j)) mine.unsure.push_back(static_cast<uint32_t>(j - i - 1));
          }
        }
        for (uint32_t k : mine.unsure) {
          const int bin =
              std::isnan(scores[k]) ? kWithoutTrigrams : BinOfPair(list, i, i + 1 + static_cast<int>(k), measure);
          if (bin == kWithoutTrigrams) {
            ++mine.withoutTrigrams;
          } else {
            ++mine.bins[static_cast<size_t>(bin)];
          }
        }
      },
      &threads);
  for (const Counts& c : counts) {
    _withoutTrigrams += c.withoutTrigrams;
    for (size_t b = 0; b < c.bins.size(); ++b) _counts[b] += c.bins[b];
    c.quick.AddTo(&_counts);
  }
}

int Distribution::BinOf(long long common, long long distinctTrigrams) {
  VORBEL_ASSERT(common >= 0 && common <= distinctTrigrams, "0 <= common <= distinctTrigrams");
  if (distinctTrigrams == 0) return kWithoutTrigrams;
  // Whole numbers throughout: 20 * common / distinctTrigrams rounded down is
  // the k with k * distinctTrigrams <= 20 * common < (k + 1) * distinctTrigrams.
  const long long bin = common * kBins / distinctTrigrams;
  return static_cast<int>(std::min<long long>(bin, kBins - 1));
}

int Distribution::BinOfPair(const DocumentList& list, int i, int j, Measure measure) {
  const long long common = list.CountMatches(i, j);
  return BinOf(common, DocumentList::ScoreDenominator(measure, common, list.CountTrigrams(i), list.CountTrigrams(j)));
}

int Distribution::BinOfTablePair(const PairTable& table, size_t pair) {
  const PairRow& row = table.GetPair(pair);
  return BinOfPair(table.GetDocumentList(), row.document1, row.document2, table.GetMeasure());
}

size_t Distribution::FirstRowInBin(const PairTable& table, int bin) {
  VORBEL_ASSERT(bin == kWithoutTrigrams || (bin >= 0 && bin < kBins), "bin is a bin or kWithoutTrigrams");
  // A block of rows at a time: a large table finds each row when asked,
  // cheaper by the block.
  constexpr size_t kBlock = size_t{1} << 14;
  const DocumentList& list = table.GetDocumentList();
  for (size_t first = 0; first < table.NumberOfRows(); first += kBlock) {
    const std::vector<PairRow> rows = table.GetRows(first, kBlock);
    for (size_t k = 0; k < rows.size(); ++k) {
      if (BinOfPair(list, rows[k].document1, rows[k].document2, table.GetMeasure()) == bin) return first + k;
    }
  }
  return table.NumberOfRows();
}

long long Distribution::Total() const {
  long long total = _withoutTrigrams;
  for (long long count : _counts) total += count;
  return total;
}

long long Distribution::Largest() const {
  return std::max(_withoutTrigrams, *std::max_element(_counts.begin(), _counts.end()));
}

std::string Distribution::RangeLabel(int bin) {
  VORBEL_ASSERT(bin >= 0 && bin < kBins, "0 <= bin < kBins");
  char text[32];
  // Twentieths print exactly with two decimals.
  std::snprintf(text, sizeof text, "[%.2f, %.2f%c", Edge(bin), Edge(bin + 1), bin + 1 == kBins ? ']' : ')');
  return text;
}

double Distribution::BarShare(long long count, long long largest) {
  VORBEL_ASSERT(count >= 0 && count <= largest, "0 <= count <= largest");
  if (count == 0) return 0;
  return std::log1p(static_cast<double>(count)) / std::log1p(static_cast<double>(largest));
}

}  // namespace vorbel
