// What --histogram and --groups cost beside --top 1 over many short
// documents: wall time and peak memory (the largest resident set of the
// vorbel-cli process) of each, best of three. Neither holds a table of
// pairs, so their peak should stay within that of --top 1.
// Usage: without_table_bench [DOCUMENTS [WORDS]]   (default: 10000 40)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ReadAndCompare.h"
#include "bench/engine/EssayCorpus.h"

namespace {

struct Cost {
  double seconds = 1e9;
  long peakKb = 0;
};

// Runs vorbel-cli with arguments, output thrown away; its time and peak
// resident set.
Cost RunCli(const std::vector<std::string>& arguments) {
  const auto start = vorbel_bench::Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::string program = VORBEL_CLI;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "vorbel-cli failed (status %d)\n", status);
    std::exit(1);
  }
  return {vorbel_bench::Seconds(start), usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
  vorbel_bench::EssayCorpusOptions options;
  options.essays = argc > 1 ? std::atoi(argv[1]) : 10000;
  options.wordsPerEssay = argc > 2 ? std::atoi(argv[2]) : 40;
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = base ? base : "/tmp/vorbel-bench";
  const std::string folder =
      root + "/short-" + std::to_string(options.essays) + "-" + std::to_string(options.wordsPerEssay);
  vorbel_bench::MakeEssayCorpus(folder, options);
  const std::vector<std::string> common = {"--quiet", "--no-cache", "--dest", root + "/without-table-dest", folder};

  std::printf("%d documents of %d words\n%-14s %10s %12s\n", options.essays, options.wordsPerEssay, "output",
              "time s", "peak MB");
  const std::vector<std::pair<std::string, std::vector<std::string>>> outputs = {
      {"--top 1", {"--top", "1"}}, {"--histogram", {"--histogram"}}, {"--groups 0.5", {"--groups", "0.5"}}};
  for (const auto& [name, extra] : outputs) {
    std::vector<std::string> arguments = extra;
    arguments.insert(arguments.end(), common.begin(), common.end());
    Cost best;
    for (int k = 0; k < 3; ++k) {
      const Cost c = RunCli(arguments);
      best.seconds = std::min(best.seconds, c.seconds);
      best.peakKb = std::max(best.peakKb, c.peakKb);
    }
    std::printf("%-14s %10.2f %12.1f\n", name.c_str(), best.seconds, static_cast<double>(best.peakKb) / 1024.0);
  }
  return 0;
}
