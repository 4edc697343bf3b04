// The analysis as the program runs it, for benchmarks that need a compared
// list to start from.
#ifndef VORBEL_BENCH_READANDCOMPARE_H_
#define VORBEL_BENCH_READANDCOMPARE_H_

#include "DocumentList.h"

namespace vorbel_bench {

// Reads every document of list on the two-thread path, then counts the pairs.
inline void ReadAndCompare(vorbel::DocumentList* list) {
  list->ReadDocuments(nullptr);
  list->ComputeSimilarities();
}

}  // namespace vorbel_bench

#endif  // VORBEL_BENCH_READANDCOMPARE_H_
