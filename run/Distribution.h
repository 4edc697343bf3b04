// How the similarities of a run's pairs are spread: how many pairs score
// 0 to 0.05, 0.05 to 0.10, ..., 0.95 to 1, and how many have no trigram at
// all. A teacher sees at a glance whether a few pairs stand out from the
// class; both programs and the table report draw it from here.
//
// A pair's bin is decided on its counts, not on its printed similarity: a
// pair sharing 7 of 20 trigrams is exactly 0.35 and belongs in the bin that
// starts there, though 7.0f / 20.0f is a hair below 0.35.
#ifndef VORBEL_RUN_DISTRIBUTION_H_
#define VORBEL_RUN_DISTRIBUTION_H_

#include <array>
#include <cstddef>
#include <string>

#include "engine/DocumentList.h"

namespace vorbel {

class PairTable;

// What the line of pairs without trigrams says, in every program and report.
inline constexpr const char* kNoTrigramsLabel = "no trigrams (shown as 0)";

class Distribution {
 public:
  static constexpr int kBins = 20;
  // The bin of a pair whose documents have no trigram (its similarity is
  // NaN, shown as 0): counted apart, since its 0 is no finding.
  static constexpr int kWithoutTrigrams = -1;

  // Counts every pair of list (those with a new document) by its score by
  // measure. REQUIRES: list's similarities are computed.
  explicit Distribution(const DocumentList& list, Measure measure = Measure::kSimilarity);

  // The bin of a pair sharing common of all distinct distinctTrigrams
  // (the union of both sets): k with k/20 <= common/distinctTrigrams <
  // (k+1)/20, and 1 in the last bin; kWithoutTrigrams when distinctTrigrams
  // is 0. REQUIRES: 0 <= common <= distinctTrigrams.
  static int BinOf(long long common, long long distinctTrigrams);
  // The bin of pair (i, j) of list by its score by measure. REQUIRES: as
  // DocumentList::CountMatches.
  static int BinOfPair(const DocumentList& list, int i, int j, Measure measure = Measure::kSimilarity);
  // The bin of the table's pair (a pair number, as PairTable::GetPair), by
  // the table's measure.
  // REQUIRES: pair < table.NumberOfRows().
  static int BinOfTablePair(const PairTable& table, size_t pair);
  // The first row of table, in its present order, whose pair is in bin
  // (kWithoutTrigrams included), or table.NumberOfRows() when none is: where
  // a window scrolls when a bar is clicked.
  static size_t FirstRowInBin(const PairTable& table, int bin);
  // The bin of every pair with score, read off the score's upper sixteen
  // bits: those bits are one bin away from its edges for most scores (0
  // included). kNotSure when a score sharing them lies within rounding of an
  // edge, or is no plain score (NaN, negative, above 1): such a pair is
  // binned on its counts.
  static constexpr int kNotSure = -2;
  static int QuickBin(float score);

  // Pairs in bin. REQUIRES: 0 <= bin < kBins.
  long long Count(int bin) const { return _counts[static_cast<size_t>(bin)]; }
  // Pairs in no bin, for having no trigram.
  long long WithoutTrigrams() const { return _withoutTrigrams; }
  // Every pair counted: the bins and those without trigrams.
  long long Total() const;
  // The most pairs any bin (or the pairs without trigrams) holds.
  long long Largest() const;
  const std::array<long long, kBins>& Counts() const { return _counts; }

  // Lower edge of bin: bin / 20. REQUIRES: 0 <= bin <= kBins.
  static double Edge(int bin) { return bin / static_cast<double>(kBins); }
  // The bin's range as printed, lower edge in and upper edge out except for
  // the last: "[0.35, 0.40)", "[0.95, 1.00]". REQUIRES: 0 <= bin < kBins.
  static std::string RangeLabel(int bin);
  // Length of the bar for count as a share (0 to 1) of the longest, which
  // stands for largest: on a log scale, so that three pairs near 1 still
  // show beside thousands near 0. 0 only for a count of 0.
  // REQUIRES: 0 <= count <= largest.
  static double BarShare(long long count, long long largest);

 private:
  std::array<long long, kBins> _counts{};  // pairs per bin
  long long _withoutTrigrams = 0;          // pairs whose documents have no trigram
};

}  // namespace vorbel

#endif  // VORBEL_RUN_DISTRIBUTION_H_
