// Reproducible corpora of English-like essays for benchmarks.
//
// Words follow a Zipf distribution over a vocabulary of common English
// function words followed by made-up content words; sentences have capitals,
// commas and full stops; paragraphs are separated by blank lines. A share of
// the essays copy passages from earlier essays, as copied homework does.
#ifndef VORBEL_BENCH_ENGINE_ESSAYCORPUS_H_
#define VORBEL_BENCH_ENGINE_ESSAYCORPUS_H_

#include <string>
#include <vector>

namespace vorbel_bench {

struct EssayCorpusOptions {
  int essays = 1000;
  int wordsPerEssay = 2500;
  unsigned seed = 20261215;
  double copyingShare = 0.15;  // share of essays that copy from an earlier one
};

// Writes essay-00000.txt ... into folder (created if missing) unless a
// complete corpus with the same options is already there. Returns the paths
// in order.
std::vector<std::string> MakeEssayCorpus(const std::string& folder, const EssayCorpusOptions& options);

}  // namespace vorbel_bench

#endif  // VORBEL_BENCH_ENGINE_ESSAYCORPUS_H_
