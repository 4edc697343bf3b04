// The histogram of similarities and the groups of students over a large
// class, after the run: what a front end waits for when it shows them. The
// reading of the corpus is not part of the figures.
// Usage: distribution_groups_bench [DOCUMENTS [WORDS]]   (default: 2000 of 600)
// The corpus is written once under $VORBEL_BENCH_DIR (default /tmp/vorbel-bench).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "run/Distribution.h"
#include "bench/engine/EssayCorpus.h"
#include "run/Groups.h"
#include "bench/ReadAndCompare.h"

namespace {

using vorbel_bench::Best;
using vorbel_bench::Clock;
using vorbel_bench::Seconds;

}  // namespace

int main(int argc, char** argv) {
  const int documents = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int words = argc > 2 ? std::atoi(argv[2]) : 600;
  const char* dir = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = dir != nullptr ? dir : "/tmp/vorbel-bench";
  vorbel_bench::EssayCorpusOptions options;
  options.essays = documents;
  options.wordsPerEssay = words;
  const std::vector<std::string> paths =
      vorbel_bench::MakeEssayCorpus(root + "/table-" + std::to_string(documents) + "x" + std::to_string(words), options);

  vorbel::DocumentList list;
  for (const auto& p : paths) list.AddDocument(std::make_unique<vorbel::Document>(p, vorbel::Document::TextDocument));
  const auto reading = Clock::now();
  vorbel_bench::ReadAndCompare(&list);
  std::printf("%d documents of %d words, %lld pairs; reading and counting took %.2f s (not part of the figures)\n",
              documents, words, list.NumberOfPairs(), Seconds(reading));

  long long inTopBins = 0;
  const double histogram = Best([&] {
    const auto start = Clock::now();
    const vorbel::Distribution distribution(list);
    inTopBins = distribution.Total() - distribution.Count(0);
    return Seconds(start);
  });
  std::printf("histogram of all pairs: %.3f s (%lld pairs at 0.05 or more)\n", histogram, inTopBins);

  // 0.5 is the default; lower thresholds link far more pairs, and at the
  // lowest a single shared trigram links, which puts most of the class into
  // one group whose lowest pair is sought over all its pairs.
  for (const char* text : {"0.5", "0.2", "0.05", "0.01", "0.000001"}) {
    size_t groups = 0, largest = 0, links = 0;
    const double seconds = Best([&] {
      const auto start = Clock::now();
      const std::vector<vorbel::Group> found = vorbel::FindGroups(list, *vorbel::SimilarityThreshold::Parse(text));
      groups = found.size();
      largest = links = 0;
      for (const vorbel::Group& g : found) {
        largest = std::max(largest, g.members.size());
        links += g.links.size();
      }
      return Seconds(start);
    });
    std::printf("groups at %-8s  %.3f s (%zu groups, the largest of %zu, %zu links)\n", text, seconds,
                groups, largest, links);
    // What the groups window adds: each member's strongest links, a row each.
    const std::vector<vorbel::Group> found = vorbel::FindGroups(list, *vorbel::SimilarityThreshold::Parse(text));
    size_t rows = 0;
    const double memberRows = Best([&] {
      const auto start = Clock::now();
      rows = 0;
      for (const vorbel::Group& g : found) rows += vorbel::StrongestLinks(g, 3).size();
      return Seconds(start);
    });
    std::printf("  member rows       %.3f s (%zu rows)\n", memberRows, rows);
  }
  const vorbel::ThresholdProposal proposal = vorbel::ProposeThreshold(vorbel::Distribution(list).Counts());
  std::printf("threshold proposed from the histogram: %s\n", proposal.threshold.ToString().c_str());
  return 0;
}
