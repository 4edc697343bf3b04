// The cost of each run's private working folder on a class of essays:
//   - making and removing an empty run folder (with the look for dead runs'
//     folders in a destination that already holds a hundred kept ones);
//   - the whole run (RunAnalysis, result removed) with the documents read in
//     place, and with copy-all, which copies every document into the run
//     folder and removes the copies with it;
//   - of that, the removal of the folder with its copies.
// Usage: run_folder_bench [ESSAYS ...]   (default: 1000)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/engine/EssayCorpus.h"
#include "bench/ReadAndCompare.h"
#include "extract/Problem.h"
#include "run/RunAnalysis.h"

namespace {

using vorbel_bench::Best;
using vorbel_bench::Clock;
using vorbel_bench::Seconds;

// Seconds for a whole run, the result and its folder gone at the end; the
// share spent removing the folder goes to *removal.
double WholeRun(const std::vector<std::string>& paths, const vorbel::RunSettings& settings, double* removal) {
  const auto start = Clock::now();
  auto run = std::make_unique<vorbel::RunResult>(vorbel::RunAnalysis(paths, settings, nullptr));
  if (run->status != vorbel::RunResult::kCompleted) {
    std::fprintf(stderr, "run failed: %s\n", run->error.c_str());
    std::exit(1);
  }
  run->documents.Clear();
  const auto removing = Clock::now();
  run.reset();
  *removal = Seconds(removing);
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000};
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = base ? base : "/tmp/vorbel-bench";
  const std::string dest = root + "/run-folder-dest";
  std::filesystem::remove_all(dest);
  std::filesystem::create_directories(dest);

  // A destination that already holds many kept run folders, which every new
  // run looks through for dead ones.
  for (int i = 0; i < 100; ++i) {
    vorbel::Problem error;
    vorbel::RunFolder::Create(dest, false, &error)->Keep();
  }
  const int repeats = 1000;
  const auto start = Clock::now();
  for (int i = 0; i < repeats; ++i) {
    vorbel::Problem error;
    if (!vorbel::RunFolder::Create(dest, false, &error)) {
      std::fprintf(stderr, "%s\n", vorbel::Describe(error).c_str());
      return 1;
    }
  }
  std::printf("make and remove an empty run folder (100 kept beside it): %.1f microseconds\n\n",
              Seconds(start) / repeats * 1e6);

  std::printf("%8s %14s %14s %14s %9s\n", "essays", "in place s", "copy-all s", "of which rm s", "rm share");
  for (int essays : sizes) {
    vorbel_bench::EssayCorpusOptions options;
    options.essays = essays;
    const std::vector<std::string> paths =
        vorbel_bench::MakeEssayCorpus(root + "/essays-" + std::to_string(essays), options);
    vorbel::RunSettings settings;
    settings.destinationFolder = dest;
    double removal = 0, copyRemoval = 1e9;
    const double inPlace = Best([&] { return WholeRun(paths, settings, &removal); });
    settings.copyAll = true;
    const double copied = Best([&] {
      double r = 0;
      const double s = WholeRun(paths, settings, &r);
      copyRemoval = std::min(copyRemoval, r);
      return s;
    });
    std::printf("%8d %14.3f %14.3f %14.4f %8.2f%%\n", essays, inPlace, copied, copyRemoval,
                100.0 * copyRemoval / copied);
  }
  std::filesystem::remove_all(dest);
  return 0;
}
