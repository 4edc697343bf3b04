// The figure both quality benches print.
#ifndef VORBEL_BENCH_QUALITY_AUC_H_
#define VORBEL_BENCH_QUALITY_AUC_H_

#include <vector>

namespace vorbel_bench {

// Area under the ROC curve of scores that should rank positives above
// negatives: the chance that a positive scores above a negative, ties counting
// half; 0 when either side is empty.
inline double Auc(const std::vector<double>& positives, const std::vector<double>& negatives) {
  if (positives.empty() || negatives.empty()) return 0;
  double wins = 0;
  for (double p : positives) {
    for (double n : negatives) wins += p > n ? 1.0 : p == n ? 0.5 : 0.0;
  }
  return wins / (static_cast<double>(positives.size()) * static_cast<double>(negatives.size()));
}

}  // namespace vorbel_bench

#endif  // VORBEL_BENCH_QUALITY_AUC_H_
