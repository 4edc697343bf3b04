#include "PairRows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "PairReportData.h"

namespace vorbel_cli {

namespace {

// Most similar first; a similarity that is not a number after every number;
// ties in pair-number order (rows are generated in that order, so comparing
// the indices lexicographically is the same).
bool MoreSimilar(const PairRow& a, const PairRow& b) {
  const bool aNan = std::isnan(a.similarity), bNan = std::isnan(b.similarity);
  if (aNan != bNan) return bNan;
  if (!aNan && a.similarity != b.similarity) return a.similarity > b.similarity;
  if (a.document1 != b.document1) return a.document1 < b.document1;
  return a.document2 < b.document2;
}

}  // namespace

PairSelection SelectPairs(const vorbel::DocumentList& list, SortOrder order, std::optional<double> minSimilarity,
                          std::optional<long long> top) {
  PairSelection selection;
  const int n = list.Size();
  const size_t limit = top ? static_cast<size_t>(*top) : static_cast<size_t>(-1);
  // For the similarity order with a small --top, keep only the best rows seen
  // so far (a heap whose top is the worst kept), instead of sorting millions.
  const bool bounded = order == SortOrder::Similarity && top.has_value();
  std::vector<PairRow>& rows = selection.rows;
  long long total = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      ++total;
      const PairRow row{i, j, list.ComputeResemblance(i, j)};
      if (minSimilarity) {
        const double s = std::isnan(row.similarity) ? 0.0 : static_cast<double>(row.similarity);
        if (s < *minSimilarity) continue;
      }
      if (bounded) {
        if (limit == 0) continue;
        if (rows.size() < limit) {
          rows.push_back(row);
          std::push_heap(rows.begin(), rows.end(), MoreSimilar);
        } else if (MoreSimilar(row, rows.front())) {
          std::pop_heap(rows.begin(), rows.end(), MoreSimilar);
          rows.back() = row;
          std::push_heap(rows.begin(), rows.end(), MoreSimilar);
        }
      } else {
        rows.push_back(row);
      }
    }
  }

  if (order == SortOrder::Similarity) {
    std::sort(rows.begin(), rows.end(), MoreSimilar);
  } else {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) names.push_back(vorbel::ExtractFileName(list.GetDocument(i)->GetPathname()));
    const bool first = order == SortOrder::Document1;
    // Rows are generated in pair-number order; a stable sort keeps it for ties.
    std::stable_sort(rows.begin(), rows.end(), [&](const PairRow& a, const PairRow& b) {
      return names[static_cast<size_t>(first ? a.document1 : a.document2)] <
             names[static_cast<size_t>(first ? b.document1 : b.document2)];
    });
  }
  if (rows.size() > limit) rows.resize(limit);
  selection.leftOut = total - static_cast<long long>(rows.size());
  return selection;
}

}  // namespace vorbel_cli
