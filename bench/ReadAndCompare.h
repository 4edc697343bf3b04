// The analysis as the program runs it, for benchmarks that need a compared
// list to start from or time a front end against the engine alone.
#ifndef VORBEL_BENCH_READANDCOMPARE_H_
#define VORBEL_BENCH_READANDCOMPARE_H_

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/DocumentList.h"

namespace vorbel_bench {

// Reads every document of list on the two-thread path, then counts the pairs.
inline void ReadAndCompare(vorbel::DocumentList* list) {
  list->ReadDocuments(nullptr);
  list->ComputeSimilarities();
}

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Seconds the engine alone takes for the files at paths, read as text:
// reading, the index and the pair counts.
inline double EngineRun(const std::vector<std::string>& paths) {
  const auto start = Clock::now();
  vorbel::DocumentList list;
  for (const auto& p : paths) list.AddDocument(std::make_unique<vorbel::Document>(p, vorbel::Document::TextDocument));
  ReadAndCompare(&list);
  return Seconds(start);
}

// The shortest of three runs of run, which returns seconds.
template <typename F>
double Best(F run) {
  double best = 1e9;
  for (int r = 0; r < 3; ++r) best = std::min(best, run());
  return best;
}

// The bytes of the file at path ("" when it cannot be read).
inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vorbel_bench

#endif  // VORBEL_BENCH_READANDCOMPARE_H_
