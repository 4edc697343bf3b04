// Work split among a few threads that all end before the caller goes on:
// the passes over a large class's files or pairs.
#ifndef VORBEL_ENGINE_THREADS_H_
#define VORBEL_ENGINE_THREADS_H_

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace vorbel {

// The most threads a pass takes.
inline constexpr size_t kMostThreads = 4;

// How many threads a pass takes: one for a small job (enough is false),
// otherwise one a processor core, up to kMostThreads.
inline size_t ThreadsFor(bool enough) {
  return enough ? std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads) : size_t{1};
}

// Runs work(0), ..., work(threads - 1) at once, work(0) on this thread, and
// returns when every one has.
template <typename Work>
void RunOnThreads(size_t threads, const Work& work) {
  std::vector<std::thread> others;
  for (size_t t = 1; t < threads; ++t) others.emplace_back(work, t);
  work(size_t{0});
  for (std::thread& thread : others) thread.join();
}

}  // namespace vorbel

#endif  // VORBEL_ENGINE_THREADS_H_
