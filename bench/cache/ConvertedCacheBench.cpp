// The converted-text cache on a class of .docx essays: RunAnalysis, as the
// front ends run it, first with an empty cache (every essay converted with
// AbiWord) and then again over the same files (every text from the cache).
// The essays are generated once, converted to .docx once with
// `abiword --to=docx`, and kept under $VORBEL_BENCH_DIR (/tmp/vorbel-bench);
// the cache is a folder of the benchmark's own there, never the user's.
// Usage: converted_cache_bench [ESSAYS]   (default: 300)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "extract/ConvertedTextCache.h"
#include "extract/ConverterProcess.h"
#include "extract/Problem.h"
#include "bench/engine/EssayCorpus.h"
#include "bench/ReadAndCompare.h"
#include "run/RunAnalysis.h"

namespace {

namespace fs = std::filesystem;
using vorbel_bench::Clock;
using vorbel_bench::Seconds;

// The .docx form of each essay, in folder; only the missing ones are made,
// 50 to an AbiWord start.
std::vector<std::string> MakeDocx(const std::vector<std::string>& essays, const fs::path& folder) {
  fs::create_directories(folder);
  std::vector<std::string> docx, batch;
  const auto convert = [&] {
    if (batch.empty()) return;
    std::vector<std::string> arguments = {"--to=docx", "--"};
    for (const std::string& name : batch) arguments.push_back("./" + name);
    const auto run = vorbel::ConverterProcess::Run("abiword", arguments, folder.string(), std::chrono::minutes(10));
    for (const std::string& name : batch) fs::remove(folder / name);
    if (run.outcome != vorbel::ConverterProcess::Outcome::Finished || run.exitStatus != 0) {
      std::fprintf(stderr, "abiword --to=docx failed in %s\n", folder.c_str());
      std::exit(1);
    }
    batch.clear();
  };
  for (const std::string& essay : essays) {
    const fs::path text = fs::path(essay).filename();
    const fs::path target = folder / fs::path(text).replace_extension(".docx");
    docx.push_back(target.string());
    if (fs::exists(target)) continue;
    fs::copy_file(essay, folder / text, fs::copy_options::overwrite_existing);
    batch.push_back(text.string());
    if (batch.size() == 50) convert();
  }
  convert();
  for (const std::string& d : docx) {
    if (!fs::exists(d)) {
      std::fprintf(stderr, "abiword did not write %s\n", d.c_str());
      std::exit(1);
    }
  }
  return docx;
}

// Runs the analysis of paths; returns its seconds and puts the similarity of
// every pair, in order, into *similarities.
double TimedRun(const std::vector<std::string>& paths, const vorbel::RunSettings& settings,
                std::vector<float>* similarities) {
  const auto start = Clock::now();
  const vorbel::RunResult run = vorbel::RunAnalysis(paths, settings, nullptr);
  const double seconds = Seconds(start);
  if (run.status != vorbel::RunResult::kCompleted || !run.notices.extraction.problemFiles.empty()) {
    const std::string reason = run.notices.extraction.problemReasons.empty()
                                   ? std::string()
                                   : vorbel::Describe(run.notices.extraction.problemReasons.front());
    std::fprintf(stderr, "run failed: %s%s\n", run.error.c_str(), reason.c_str());
    std::exit(1);
  }
  similarities->clear();
  const int n = run.documents.Size();
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) similarities->push_back(run.documents.ComputeResemblance(i, j));
  }
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int essays = argc > 1 ? std::atoi(argv[1]) : 300;
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const fs::path root = base ? base : "/tmp/vorbel-bench";
  vorbel_bench::EssayCorpusOptions options;
  options.essays = essays;
  options.wordsPerEssay = 1200;
  const std::string name = "cache-" + std::to_string(essays);
  const std::vector<std::string> docx =
      MakeDocx(vorbel_bench::MakeEssayCorpus((root / (name + "-txt")).string(), options), root / (name + "-docx"));

  const fs::path cacheHome = root / (name + "-cache-home");
  fs::remove_all(cacheHome);
  setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
  vorbel::RunSettings settings;
  settings.destinationFolder = (root / (name + "-dest")).string();
  fs::create_directories(settings.destinationFolder);

  std::vector<float> cold, warm;
  const double first = TimedRun(docx, settings, &cold);
  const double second = TimedRun(docx, settings, &warm);
  std::uintmax_t cacheBytes = 0;
  for (const auto& entry : fs::directory_iterator(vorbel::ConvertedTextCache::DefaultFolder())) {
    cacheBytes += entry.file_size();
  }
  std::printf("%d .docx essays of %d words, RunAnalysis with the converted-text cache\n", essays,
              options.wordsPerEssay);
  std::printf("first run (cold cache):  %8.2f s  (%.0f ms per essay)\n", first, 1000 * first / essays);
  std::printf("second run (warm cache): %8.2f s  (%.1f ms per essay)\n", second, 1000 * second / essays);
  std::printf("speed-up: %.0fx; cache %.1f MB; same similarities: %s\n", first / second, cacheBytes / 1e6,
              cold == warm ? "yes" : "NO");
  fs::remove_all(settings.destinationFolder);
  return 0;
}
