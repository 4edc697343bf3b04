#include "run/RowScores.h"

#include <algorithm>
#include <vector>

#include "engine/Threads.h"

namespace vorbel {

namespace {
// Below this many pairs a pass is quicker on one thread than on several.
constexpr long long kPairsForThreads = 1LL << 18;
}  // namespace

void ScanRowScores(const DocumentList& list, Measure measure,
                   const std::function<void(size_t thread, int i, const float* scores)>& visit, size_t* threads) {
  const int n = list.Size();
  const int firsts = list.NumberOfNewDocuments();
  const long long pairs = DocumentList::PairsFor(firsts, n);
  const size_t count = ThreadsFor(pairs >= kPairsForThreads);
  *threads = count;
  // Thread t starts at the first row with at least t / count of the pairs
  // before it.
  std::vector<int> from(count + 1, firsts);
  for (size_t t = 0; t < count; ++t) {
    const long long at = pairs / static_cast<long long>(count) * static_cast<long long>(t);
    int low = 0, high = firsts;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (DocumentList::PairsFor(middle, n) < at) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    from[t] = low;
  }
  const auto work = [&](size_t t) {
    std::vector<float> scores(static_cast<size_t>(std::max(n, 1)));
    for (int i = from[t]; i < from[t + 1]; ++i) {
      list.ComputeRowScores(measure, i, scores.data());
      visit(t, i, scores.data());
    }
  };
  RunOnThreads(count, work);
}

}  // namespace vorbel
