// The full analysis run (read + index + pair counts) on generated essay
// corpora, against the floor of reading every byte once:
//   cat FILES | LC_ALL=C wc -w
//
// Usage: engine_bench [ESSAYS | NEW+ARCHIVE ...]     (default: 1000 5000)
// NEW+ARCHIVE (say 100+10000) runs the first NEW essays of a corpus of
// NEW + ARCHIVE as new documents and the rest as archive documents, which
// are compared with the new ones only; "peak MB" against the same essays as
// one plain run is the figure to watch.
// Essays have $VORBEL_BENCH_WORDS words (default 2500); a large class of short
// essays is the test of the pair counters' memory.
// Corpora are written once under $VORBEL_BENCH_DIR (default /tmp/vorbel-bench).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "bench/engine/EssayCorpus.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct RunFigures {
  double readSeconds = 0;
  double compareSeconds = 0;
  long peakKb = 0;
  long long distinctTrigrams = 0;
  long long pairsSharing = 0;
};

// The distinct trigrams of the whole corpus: every document read once more
// with the list's token numbers, the trigrams sorted and the repeats dropped.
long long CountDistinctTrigrams(vorbel::DocumentList* list) {
  struct Trigram {
    uint32_t t1, t2, t3;
    auto operator<=>(const Trigram&) const = default;
  };
  std::vector<Trigram> all;
  vorbel::TokenSet* tokens = list->GetTokenSet();
  for (int i = 0; i < list->Size(); ++i) {
    vorbel::Document* d = list->GetDocument(i);
    d->StartInput(tokens);
    while (d->ReadTrigram(tokens)) all.push_back({d->GetToken(0), d->GetToken(1), d->GetToken(2)});
    d->CloseInput();
  }
  std::sort(all.begin(), all.end());
  return std::unique(all.begin(), all.end()) - all.begin();
}

// Runs the analysis in a child process, so that its peak memory is its own.
// Counting the distinct trigrams comes after the peak is taken and is slow,
// so it is done only when asked for.
RunFigures RunInChild(const std::vector<std::string>& paths, int fresh, bool countDistinct) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    RunFigures f;
    vorbel::DocumentList list;
    for (const auto& p : paths) {
      auto document = std::make_unique<vorbel::Document>(p, vorbel::Document::TextDocument);
      document->SetArchive(list.Size() >= fresh);
      list.AddDocument(std::move(document));
    }
    const auto start = Clock::now();
    list.ReadDocuments(nullptr);
    f.readSeconds = Seconds(start);
    const auto compare = Clock::now();
    list.ComputeSimilarities();
    f.compareSeconds = Seconds(compare);
    std::vector<float> row(paths.size());
    for (int i = 0; i < list.NumberOfNewDocuments(); ++i) {
      list.ComputeRowResemblances(i, row.data());
      for (int j = i + 1; j < list.Size(); ++j) f.pairsSharing += row[static_cast<size_t>(j - i - 1)] > 0;
    }
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    f.peakKb = usage.ru_maxrss;
    if (countDistinct) f.distinctTrigrams = CountDistinctTrigrams(&list);
    if (write(fds[1], &f, sizeof f) != sizeof f) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  RunFigures f;
  if (read(fds[0], &f, sizeof f) != sizeof f) std::abort();
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return f;
}

// Writing a corpus takes memory that a run forked afterwards would count as
// its own peak, so a missing corpus is written by a child of its own.
std::vector<std::string> EssayCorpus(const std::string& folder, const vorbel_bench::EssayCorpusOptions& options) {
  const pid_t pid = fork();
  if (pid == 0) {
    vorbel_bench::MakeEssayCorpus(folder, options);
    _exit(0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return vorbel_bench::MakeEssayCorpus(folder, options);  // complete now: only lists the paths
}

double FloorSeconds(const std::string& folder) {
  const std::string command = "cd '" + folder + "' && cat essay-*.txt | LC_ALL=C wc -w > /dev/null";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) std::abort();
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<int, int>> sizes;  // new essays, archive essays
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t plus = arg.find('+');
    sizes.emplace_back(std::atoi(arg.c_str()), plus == std::string::npos ? 0 : std::atoi(arg.c_str() + plus + 1));
  }
  if (sizes.empty()) sizes = {{1000, 0}, {5000, 0}};
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = base ? base : "/tmp/vorbel-bench";

  std::printf("%12s %9s %10s %9s %9s %9s %9s %7s %9s %10s\n", "essays", "MB", "trigrams", "floor s", "read s",
              "pairs s", "run s", "ratio", "peak MB", "pairs>0");
  for (const auto& [fresh, archive] : sizes) {
    const int essays = fresh + archive;
    vorbel_bench::EssayCorpusOptions options;
    options.essays = essays;
    const char* words = std::getenv("VORBEL_BENCH_WORDS");
    if (words != nullptr && std::atoi(words) > 0) options.wordsPerEssay = std::atoi(words);
    const std::string folder = root + "/essays-" + std::to_string(essays) +
                               (options.wordsPerEssay == 2500 ? "" : "x" + std::to_string(options.wordsPerEssay));
    const std::vector<std::string> paths = EssayCorpus(folder, options);
    uintmax_t bytes = 0;
    for (const auto& p : paths) bytes += std::filesystem::file_size(p);

    FloorSeconds(folder);  // warm the page cache
    double floor = 1e9;
    for (int r = 0; r < 3; ++r) floor = std::min(floor, FloorSeconds(folder));
    RunFigures best;
    double bestRun = 1e9;
    long peak = 0;
    long long distinct = 0;
    for (int r = 0; r < 3; ++r) {
      const RunFigures f = RunInChild(paths, fresh, r == 0);
      if (r == 0) distinct = f.distinctTrigrams;
      peak = std::max(peak, f.peakKb);
      if (f.readSeconds + f.compareSeconds < bestRun) {
        bestRun = f.readSeconds + f.compareSeconds;
        best = f;
      }
    }
    const std::string label = archive == 0 ? std::to_string(essays) : std::to_string(fresh) + "+" + std::to_string(archive);
    std::printf("%12s %9.1f %10lld %9.3f %9.3f %9.3f %9.3f %7.2f %9.1f %10lld\n", label.c_str(), bytes / 1e6,
                distinct, floor, best.readSeconds, best.compareSeconds, bestRun, bestRun / floor,
                peak / 1024.0, best.pairsSharing);
  }
  return 0;
}
