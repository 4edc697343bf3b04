#include "run/Distribution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Assert.h"
#include "engine/Threads.h"
#include "run/PairTable.h"

namespace vorbel {

Distribution::Distribution(const DocumentList& list, Measure measure) {
  const int n = list.Size();
  const int firsts = list.NumberOfNewDocuments();
  // A large class's pairs are counted on several threads, each taking
  // consecutive first documents with about as many pairs, into counts of its
  // own; the sums are the same whatever the split.
  const long long pairs = DocumentList::PairsFor(firsts, n);
  const size_t threads = ThreadsFor(pairs >= (1LL << 18));
  std::vector<int> from(threads + 1, firsts);
  from[0] = 0;
  for (size_t t = 1; t < threads; ++t) {
    const long long at = pairs / static_cast<long long>(threads) * static_cast<long long>(t);
    int i = from[t - 1];
    while (i < firsts && DocumentList::PairsFor(i, n) < at) ++i;
    from[t] = i;
  }
  struct Counts {
    std::array<long long, kBins> bins{};
    long long withoutTrigrams = 0;
  };
  std::vector<Counts> counts(threads);
  const auto work = [&](size_t t) {
    Counts& mine = counts[t];
    // A row's scores come whole from the engine. The bin read off a score is
    // the bin of its counts unless twenty times the score lies within
    // rounding of a whole number (a bin's edge); only those pairs are binned
    // on their counts. A score is the correctly rounded quotient of the
    // counts, and times 20 it is off by less than 3e-6.
    constexpr float kNearEdge = 1e-4f;
    std::vector<float> scores(static_cast<size_t>(std::max(n, 1)));
    for (int i = from[t]; i < from[t + 1]; ++i) {
      list.ComputeRowScores(measure, i, scores.data());
      // Only a student's own files are no pair with a new document.
      const bool submitted = !list.GetDocument(i)->GetSubmitter().empty();
      for (int j = i + 1; j < n; ++j) {
        if (submitted && !list.IsPair(i, j)) continue;
        const float score = scores[static_cast<size_t>(j - i - 1)];
        int bin;
        if (std::isnan(score)) {
          bin = kWithoutTrigrams;
        } else if (score == 0) {
          bin = 0;  // nothing shared
        } else {
          const float twenty = score * kBins;
          bin = static_cast<int>(twenty);
          if (twenty - static_cast<float>(bin) < kNearEdge || static_cast<float>(bin + 1) - twenty < kNearEdge) {
            bin = BinOfPair(list, i, j, measure);
          } else {
            bin = std::min(bin, kBins - 1);
          }
        }
        if (bin == kWithoutTrigrams) {
          ++mine.withoutTrigrams;
        } else {
          ++mine.bins[static_cast<size_t>(bin)];
        }
      }
    }
  };
  RunOnThreads(threads, work);
  for (const Counts& c : counts) {
    _withoutTrigrams += c.withoutTrigrams;
    for (size_t b = 0; b < c.bins.size(); ++b) _counts[b] += c.bins[b];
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
