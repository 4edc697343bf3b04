#include "Groups.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

#include "Assert.h"

namespace vorbel {

namespace {

constexpr int kMaxDecimals = 18;  // 10^18 fits 64 bits, and a count times it fits 128

// Distinct trigrams of pair (i, j) together: the similarity's denominator.
long long DistinctTrigrams(const DocumentList& list, int i, int j, long long common) {
  return static_cast<long long>(list.CountTrigrams(i)) + list.CountTrigrams(j) - common;
}

// Whether pair a is more similar than pair b, compared on their counts so
// that no two different shares round to one float; ties by pair number.
struct PairCounts {
  PairRow row;
  long long common, distinct;
};

bool MoreSimilar(const PairCounts& a, const PairCounts& b) {
  const __int128 left = static_cast<__int128>(a.common) * b.distinct;
  const __int128 right = static_cast<__int128>(b.common) * a.distinct;
  if (left != right) return left > right;
  if (a.row.document1 != b.row.document1) return a.row.document1 < b.row.document1;
  return a.row.document2 < b.row.document2;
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

std::vector<Group> FindGroups(const DocumentList& list, const SimilarityThreshold& threshold) {
  const int n = list.Size();
  const int rows = list.NumberOfNewDocuments();
  Components components(n);
  std::vector<PairCounts> links;
  for (int i = 0; i < rows; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const long long common = list.CountMatches(i, j);
      const long long distinct = DistinctTrigrams(list, i, j, common);
      if (!threshold.IsMetBy(common, distinct)) continue;
      components.Join(i, j);
      links.push_back({{i, j, list.ComputeResemblance(i, j)}, common, distinct});
    }
  }

  // A group per root of two or more, numbered by its first member for now.
  std::vector<int> groupOf(static_cast<size_t>(n), -1);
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
  const auto groupIndex = [&](int d) { return groupOf[static_cast<size_t>(components.Find(d))]; };

  std::sort(links.begin(), links.end(), MoreSimilar);
  std::vector<PairCounts> highest(groups.size()), lowest(groups.size());
  std::vector<bool> seen(groups.size(), false);
  for (const PairCounts& link : links) {
    const size_t g = static_cast<size_t>(groupIndex(link.row.document1));
    groups[g].links.push_back(link.row);
    if (!seen[g]) highest[g] = link;
    seen[g] = true;
  }
  // The least similar pair inside each group, links or not: every compared
  // pair of two members.
  std::fill(seen.begin(), seen.end(), false);
  for (const Group& group : groups) {
    const size_t g = static_cast<size_t>(&group - groups.data());
    for (size_t a = 0; a < group.members.size() && group.members[a] < rows; ++a) {
      for (size_t b = a + 1; b < group.members.size(); ++b) {
        const int i = group.members[a], j = group.members[b];
        const long long common = list.CountMatches(i, j);
        const PairCounts pair{{i, j, list.ComputeResemblance(i, j)}, common, DistinctTrigrams(list, i, j, common)};
        // The last of them in the table's similarity order.
        if (!seen[g] || MoreSimilar(lowest[g], pair)) lowest[g] = pair;
        seen[g] = true;
      }
    }
  }

  std::vector<size_t> order(groups.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const __int128 left = static_cast<__int128>(highest[a].common) * highest[b].distinct;
    const __int128 right = static_cast<__int128>(highest[b].common) * highest[a].distinct;
    if (left != right) return left > right;
    if (groups[a].members.size() != groups[b].members.size()) return groups[a].members.size() > groups[b].members.size();
    return groups[a].members.front() < groups[b].members.front();
  });
  std::vector<Group> sorted;
  sorted.reserve(groups.size());
  for (size_t g : order) {
    groups[g].highest = highest[g].row;
    groups[g].lowest = lowest[g].row;
    sorted.push_back(std::move(groups[g]));
  }
  return sorted;
}

}  // namespace vorbel
