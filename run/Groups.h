// Groups of students: documents linked by pairs at least as similar as a
// threshold, taken together when the links chain (A with B, B with C puts
// A, B and C in one group, however little A and C share). A group of
// three or more shows a teacher a circle passing work round, which a list
// of pairs spreads over many rows.
//
// Whether a pair links is decided on its counts and the threshold as the
// teacher wrote it: with 0.35 a pair sharing 7 of 20 trigrams links, though
// 7.0f / 20.0f is a hair below 0.35 and the double 0.1 a hair above 1/10.
#ifndef VORBEL_RUN_GROUPS_H_
#define VORBEL_RUN_GROUPS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DocumentList.h"
#include "run/Distribution.h"
#include "run/TableSnapshot.h"

namespace vorbel {

// A similarity above 0 and at most 1, held as the decimal fraction a
// person writes (0.35 is 35/100), so that a pair exactly at it links.
class SimilarityThreshold {
 public:
  // The default threshold, 0.5.
  SimilarityThreshold() : _numerator(5), _denominator(10) {}
  // text as a decimal ("0.5", ".35", "1", "1.0") with at most 18 digits
  // after the point, above 0 and at most 1; nullopt otherwise. No sign, no
  // exponent: a threshold is written as a teacher reads it.
  static std::optional<SimilarityThreshold> Parse(std::string_view text);
  // value as the shortest decimal that reads back as it (0.1 is 1/10, not
  // the double's binary fraction), for a window's spin control; nullopt
  // when that is not a threshold Parse takes.
  static std::optional<SimilarityThreshold> FromDouble(double value);

  // Whether a pair sharing common of distinctTrigrams (the union) reaches
  // the threshold: common / distinctTrigrams >= threshold, exactly. A pair
  // without trigrams never does. REQUIRES: 0 <= common <= distinctTrigrams.
  bool IsMetBy(long long common, long long distinctTrigrams) const;
  // The threshold as a number, and as text in the shortest decimal ("0.5").
  double Value() const { return static_cast<double>(_numerator) / static_cast<double>(_denominator); }
  std::string ToString() const;

 private:
  SimilarityThreshold(uint64_t numerator, uint64_t denominator) : _numerator(numerator), _denominator(denominator) {}

  uint64_t _numerator;    // the threshold is _numerator / _denominator
  uint64_t _denominator;  // a power of ten, at most 10^18
};

// One group: documents connected through linking pairs.
struct Group {
  std::vector<int> members;  // document indices in the list, ascending; two or more
  // The pairs that link two members, most similar first (ties by pair
  // number): what makes the group, and what a window lists under it.
  std::vector<PairRow> links;
  // The most similar pair of two members; always a link.
  PairRow highest{};
  // The least similar pair of two members among all pairs of two members
  // that were compared (two archive documents never are), links or not: a
  // low figure says the group is a chain rather than a circle.
  PairRow lowest{};
};

// The groups of list at threshold: the connected components of two or
// more documents, the most similar group first (by its highest pair), then
// the larger, then the one whose first member comes first.
// measure is the score that links pairs and orders them (the threshold is
// one of that score); the groups' pairs carry it as their similarity.
// REQUIRES: list's similarities are computed.
std::vector<Group> FindGroups(const DocumentList& list, const SimilarityThreshold& threshold,
                              Measure measure = Measure::kSimilarity);

// One member's links within its group: what the member's row of a groups
// window names.
struct MemberLinks {
  std::vector<PairRow> strongest;  // its first links, most similar first (ties by pair number)
  size_t count = 0;                // all its links
};
// For each member of group, in the order of group.members: its strongest
// links, at most limit of them, in one pass over group.links.
std::vector<MemberLinks> StrongestLinks(const Group& group, size_t limit);

// The threshold a groups window starts at, read off the histogram so that
// the groups are those of the pairs standing out from the class, whether
// most pairs of the class score low (essays) or high (code built on the
// same starter files). The user can always type another.
//
// The rule, on the histogram's bins of 0.05 (pairs without trigrams are no
// finding and do not count):
//  1. With fewer than kMinimumPairs pairs the spread says nothing: the
//     default 0.5 (kTooFewPairs).
//  2. The bulk is the lowest bins that together hold 90% of the pairs; its
//     top is the bin where that share is reached.
//  3. A gap is a run of at least kMinimumGapBins empty bins (0.10) with
//     pairs above it. The lowest gap above the top of the bulk gives the
//     lower edge of the first bin above it, so every pair beyond the gap
//     links (kGap). The lowest rather than the widest: a ring of students
//     just over the gap matters more than one pair far above it.
//  4. Without such a gap: the upper edge of the bulk, but never below the
//     default 0.5 (kAboveBulk). An essay class stays at 0.5; a class where
//     most pairs score 0.7 starts above them, where 0.5 would put nearly
//     everyone in one group; scores all equal give no group at all.
struct ThresholdProposal {
  enum Reason { kTooFewPairs, kGap, kAboveBulk };
  SimilarityThreshold threshold;  // where the groups start
  Reason reason;                  // which step of the rule gave it
};
inline constexpr long long kMinimumPairs = 10;
inline constexpr int kMinimumGapBins = 2;
ThresholdProposal ProposeThreshold(const std::array<long long, Distribution::kBins>& counts);

}  // namespace vorbel

#endif  // VORBEL_RUN_GROUPS_H_
