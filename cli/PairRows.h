// The table of pairs as the command line prints it: which pairs, in which
// order.
#ifndef VORBEL_CLI_PAIRROWS_H_
#define VORBEL_CLI_PAIRROWS_H_

#include <optional>
#include <vector>

#include "CliOptions.h"
#include "DocumentList.h"

namespace vorbel_cli {

struct PairRow {
  int document1;      // smaller document index
  int document2;      // larger document index
  float similarity;   // ComputeResemblance; NaN when neither has a trigram
};

struct PairSelection {
  std::vector<PairRow> rows;  // in output order
  long long leftOut = 0;      // pairs dropped by --min-similarity and --top
};

// Selects and orders the pairs of a compared list: by similarity (most
// similar first, pairs without a similarity last) or by the file name of the
// first or second document (byte-wise); ties keep pair-number order, so the
// output is the same on every run. Pairs below minSimilarity are left out
// (a pair without a similarity counts as 0), then all but the first top.
PairSelection SelectPairs(const vorbel::DocumentList& list, SortOrder order, std::optional<double> minSimilarity,
                          std::optional<long long> top);

}  // namespace vorbel_cli

#endif  // VORBEL_CLI_PAIRROWS_H_
