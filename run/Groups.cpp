#include "run/Groups.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string>

#include "engine/Assert.h"

namespace vorbel {

namespace {

constexpr int kMaxDecimals = 18;  // 10^18 fits 64 bits, and a count times it fits 128

// What pair (i, j)'s score by measure divides its shared trigrams by: for
// the similarity, the distinct trigrams of both together.
long long DistinctTrigrams(const DocumentList& list, Measure measure, int i, int j, long long common) {
  return DocumentList::ScoreDenominator(measure, common, list.CountTrigrams(i), list.CountTrigrams(j));
}

// A pair with its share as a double: the correctly rounded quotient of two
// exact whole numbers never orders two shares the wrong way round, so it
// sorts fast. Two different shares of fewer than 2^26 distinct trigrams each
// differ by more than 2^-52 and so never round to one double; only beyond
// that must equal keys have their counts compared.
struct KeyedPair {
  double share;
  int i, j;
  bool exact;  // the key alone tells this share from any other exact one
};

// Above 0 when pair a's share is larger than pair b's, exactly.
int CompareShares(const DocumentList& list, Measure measure, const KeyedPair& a, const KeyedPair& b) {
  if (a.share != b.share) return a.share > b.share ? 1 : -1;
  if (a.exact && b.exact) return 0;
  const long long ca = list.CountMatches(a.i, a.j), cb = list.CountMatches(b.i, b.j);
  const __int128 left = static_cast<__int128>(ca) * DistinctTrigrams(list, measure, b.i, b.j, cb);
  const __int128 right = static_cast<__int128>(cb) * DistinctTrigrams(list, measure, a.i, a.j, ca);
  return left == right ? 0 : left > right ? 1 : -1;
}

// Whether pair a is more similar than pair b; ties by pair number.
bool MoreSimilar(const DocumentList& list, Measure measure, const KeyedPair& a, const KeyedPair& b) {
  const int shares = CompareShares(list, measure, a, b);
  if (shares != 0) return shares > 0;
  return a.i != b.i ? a.i < b.i : a.j < b.j;
}

KeyedPair Keyed(const DocumentList& list, Measure measure, int i, int j) {
  const long long common = list.CountMatches(i, j);
  const long long distinct = DistinctTrigrams(list, measure, i, j, common);
  return {distinct == 0 ? 0.0 : static_cast<double>(common) / static_cast<double>(distinct), i, j,
          distinct < (1LL << 26)};
}

// Union-find over document indices, with path halving and union by size.
class Components {
 public:
  explicit Components(int n) : _parent(static_cast<size_t>(n)), _size(static_cast<size_t>(n), 1) {
    std::iota(_parent.begin(), _parent.end(), 0);
  }
  int Find(int d) {
    while (_parent[static_cast<size_t>(d)] != d) {
      int& up = _parent[static_cast<size_t>(d)];
      up = _parent[static_cast<size_t>(up)];
      d = up;
    }
    return d;
  }
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return;
    if (_size[static_cast<size_t>(a)] < _size[static_cast<size_t>(b)]) std::swap(a, b);
    _parent[static_cast<size_t>(b)] = a;
    _size[static_cast<size_t>(a)] += _size[static_cast<size_t>(b)];
  }
  int SizeOf(int d) { return _size[static_cast<size_t>(Find(d))]; }

 private:
  std::vector<int> _parent;  // per document: its parent; a root is its own
  std::vector<int> _size;    // per root: documents under it
};

}  // namespace

std::optional<SimilarityThreshold> SimilarityThreshold::Parse(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) ||
      fraction.size() > static_cast<size_t>(kMaxDecimals)) {
    return std::nullopt;
  }
  // Above 1 the whole part alone says so; leading zeros are harmless.
  const size_t firstDigit = whole.find_first_not_of('0');
  const std::string_view significant = firstDigit == std::string_view::npos ? "" : whole.substr(firstDigit);
  if (significant.size() > 1 || (significant == "1" && fraction.find_first_not_of('0') != std::string_view::npos)) {
    return std::nullopt;
  }
  uint64_t denominator = 1, numerator = significant == "1" ? 1 : 0;
  for (char c : fraction) {
    denominator *= 10;
    numerator = numerator * 10 + static_cast<uint64_t>(c - '0');
  }
  if (numerator == 0) return std::nullopt;
  return SimilarityThreshold(numerator, denominator);
}

std::optional<SimilarityThreshold> SimilarityThreshold::FromDouble(double value) {
  char text[400];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (error != std::errc()) return std::nullopt;
  return Parse(std::string_view(text, static_cast<size_t>(end - text)));
}

bool SimilarityThreshold::IsMetBy(long long common, long long distinctTrigrams) const {
  VORBEL_ASSERT(common >= 0 && common <= distinctTrigrams, "0 <= common <= distinctTrigrams");
  if (distinctTrigrams == 0) return false;
  return static_cast<unsigned __int128>(common) * _denominator >=
         static_cast<unsigned __int128>(distinctTrigrams) * _numerator;
}

std::string SimilarityThreshold::ToString() const {
  if (_numerator == _denominator) return "1";
  std::string fraction = std::to_string(_numerator);
  fraction.insert(0, std::to_string(_denominator).size() - 1 - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return "0." + fraction;
}

std::vector<Group> FindGroups(const DocumentList& list, const SimilarityThreshold& threshold, Measure measure) {
  const int n = list.Size();
  const int rows = list.NumberOfNewDocuments();
  const auto links = [&](int i, int j) {
    if (!list.IsPair(i, j)) return false;
    const long long common = list.CountMatches(i, j);
    return threshold.IsMetBy(common, DistinctTrigrams(list, measure, i, j, common));
  };
  // The components first, holding nothing per pair: at a low threshold
  // most pairs of a class link, and a second look at the counts is cheaper
  // than a million pairs held in one vector and then moved into groups.
  Components components(n);
  for (int i = 0; i < rows; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (links(i, j)) components.Join(i, j);
    }
  }
  std::vector<int> groupOf(static_cast<size_t>(n), -1);  // per root: its group
  std::vector<Group> groups;
  for (int d = 0; d < n; ++d) {
    if (components.SizeOf(d) < 2) continue;
    int& group = groupOf[static_cast<size_t>(components.Find(d))];
    if (group < 0) {
      group = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[static_cast<size_t>(group)].members.push_back(d);
  }

  if (groups.empty()) return groups;
  const auto groupOfPair = [&](int i) { return static_cast<size_t>(groupOf[static_cast<size_t>(components.Find(i))]); };
  // Counted before they are held: growing a vector of a million links
  // would copy it over and over.
  std::vector<size_t> linkCounts(groups.size(), 0);
  for (int i = 0; i < rows; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (links(i, j)) ++linkCounts[groupOfPair(i)];
    }
  }
  std::vector<std::vector<KeyedPair>> linked(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) linked[g].reserve(linkCounts[g]);
  for (int i = 0; i < rows; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (!links(i, j)) continue;
      linked[groupOfPair(i)].push_back(Keyed(list, measure, i, j));
    }
  }
  const auto more = [&](const KeyedPair& a, const KeyedPair& b) { return MoreSimilar(list, measure, a, b); };
  std::vector<KeyedPair> highest(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    std::sort(linked[g].begin(), linked[g].end(), more);
    highest[g] = linked[g].front();
    groups[g].links.reserve(linked[g].size());
    for (const KeyedPair& p : linked[g]) groups[g].links.push_back({p.i, p.j, list.ComputeScore(measure, p.i, p.j)});
    std::vector<KeyedPair>().swap(linked[g]);
    // The least similar of every compared pair of two members, links or
    // not (of equal ones, the last by pair number).
    const std::vector<int>& members = groups[g].members;
    KeyedPair lowest = highest[g];
    for (size_t a = 0; a < members.size() && members[a] < rows; ++a) {
      for (size_t b = a + 1; b < members.size(); ++b) {
        const KeyedPair pair = Keyed(list, measure, members[a], members[b]);
        if (MoreSimilar(list, measure, lowest, pair)) lowest = pair;
      }
    }
    groups[g].highest = groups[g].links.front();
    groups[g].lowest = {lowest.i, lowest.j, list.ComputeScore(measure, lowest.i, lowest.j)};
  }

  std::vector<size_t> order(groups.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int shares = CompareShares(list, measure, highest[a], highest[b]);
    if (shares != 0) return shares > 0;
    if (groups[a].members.size() != groups[b].members.size()) return groups[a].members.size() > groups[b].members.size();
    return groups[a].members.front() < groups[b].members.front();
  });
  std::vector<Group> sorted;
  sorted.reserve(groups.size());
  for (size_t g : order) sorted.push_back(std::move(groups[g]));
  return sorted;
}

std::vector<MemberLinks> StrongestLinks(const Group& group, size_t limit) {
  std::vector<MemberLinks> members(group.members.size());
  const auto add = [&](int document, const PairRow& row) {
    // members is ascending: a member's place is found by a binary search.
    const auto place = std::lower_bound(group.members.begin(), group.members.end(), document);
    VORBEL_ASSERT(place != group.members.end() && *place == document, "a link joins two members");
    MemberLinks& links = members[static_cast<size_t>(place - group.members.begin())];
    if (links.strongest.size() < limit) links.strongest.push_back(row);
    ++links.count;
  };
  // The links come most similar first, so the first seen are the strongest.
  for (const PairRow& row : group.links) {
    add(row.document1, row);
    add(row.document2, row);
  }
  return members;
}

ThresholdProposal ProposeThreshold(const std::array<long long, Distribution::kBins>& counts) {
  constexpr int kBins = Distribution::kBins;
  const auto edge = [](int bin) {
    // bin / 20 as the decimal a teacher writes: 0.05 * bin.
    const std::string text = bin >= kBins ? "1" : "0." + std::to_string(100 + bin * 5).substr(1);
    return *SimilarityThreshold::Parse(text);
  };
  long long total = 0;
  for (long long count : counts) total += count;
  if (total < kMinimumPairs) return {SimilarityThreshold(), ThresholdProposal::kTooFewPairs};
  // The top of the bulk: 90% of the pairs, in whole numbers.
  int top = 0;
  for (long long below = counts[0]; below * 10 < total * 9; below += counts[static_cast<size_t>(top)]) ++top;
  for (int bin = top + 1; bin < kBins; ++bin) {
    if (counts[static_cast<size_t>(bin)] != 0) continue;
    int end = bin;
    while (end < kBins && counts[static_cast<size_t>(end)] == 0) ++end;
    if (end < kBins && end - bin >= kMinimumGapBins) return {edge(end), ThresholdProposal::kGap};
    bin = end;
  }
  const int above = std::max(top + 1, kBins / 2);
  return {edge(above), ThresholdProposal::kAboveBulk};
}

}  // namespace vorbel
