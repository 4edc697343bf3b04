// A pass over the scores of every pair of a run, row by row: the pairs of
// each new document with every document after it, on several threads for a
// large class.
#ifndef VORBEL_RUN_ROWSCORES_H_
#define VORBEL_RUN_ROWSCORES_H_

#include <cstddef>
#include <functional>

#include "engine/DocumentList.h"

namespace vorbel {

// Calls visit(thread, i, scores) for every new document i of list, with the
// scores by measure of pairs (i, i + 1) ... (i, n - 1), on threads that each
// take consecutive rows holding about as many pairs; thread numbers run from
// 0 to *threads - 1, at most kMostThreads (engine/Threads.h). REQUIRES: list's
// similarities are computed.
void ScanRowScores(const DocumentList& list, Measure measure,
                   const std::function<void(size_t thread, int i, const float* scores)>& visit, size_t* threads);

}  // namespace vorbel

#endif  // VORBEL_RUN_ROWSCORES_H_
