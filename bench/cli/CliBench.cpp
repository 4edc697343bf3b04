// vorbel-cli against the engine alone on the essay corpora:
//   - `vorbel-cli --top 100` on 5,000 essays, as a multiple of the engine-only
//     run (read + index + pair counts) of the same files;
//   - what printing all pairs as CSV adds on 1,000 essays (499,500 rows),
//     against the same run printing none (--top 0).
// Usage: cli_bench [ESSAYS ...]   (default: 1000 5000)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "bench/engine/EssayCorpus.h"
#include "bench/ReadAndCompare.h"

namespace {

using vorbel_bench::Best;
using vorbel_bench::Clock;
using vorbel_bench::EngineRun;
using vorbel_bench::Seconds;

double CliRun(const std::string& arguments) {
  const std::string command = std::string(VORBEL_CLI) + " --quiet " + arguments + " > /dev/null";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  return Seconds(start);
}


}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 5000};
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = base ? base : "/tmp/vorbel-bench";
  const std::string dest = root + "/cli-dest";

  std::printf("%8s %10s %12s %7s %12s %12s %9s\n", "essays", "engine s", "cli top100 s", "ratio", "cli top0 s",
              "cli csv s", "csv adds");
  for (int essays : sizes) {
    vorbel_bench::EssayCorpusOptions options;
    options.essays = essays;
    const std::string folder = root + "/essays-" + std::to_string(essays);
    const std::vector<std::string> paths = vorbel_bench::MakeEssayCorpus(folder, options);
    const std::string common = "--dest " + dest + " " + folder;
    const double engine = Best([&] { return EngineRun(paths); });
    const double top100 = Best([&] { return CliRun("--top 100 " + common); });
    const double top0 = Best([&] { return CliRun("--top 0 " + common); });
    const double csv = Best([&] { return CliRun("--format csv " + common); });
    std::printf("%8d %10.3f %12.3f %7.2f %12.3f %12.3f %9.3f\n", essays, engine, top100, top100 / engine, top0, csv,
                csv - top0);
  }
  return 0;
}
