// The cost of reading code for its structure: the full run (read + index +
// pair counts) over the generated essays read as program code, with the exact
// reading and with the structure reading.
//
// Usage: code_reading_bench [ESSAYS]     (default: 5000)
// Corpora are written once under $VORBEL_BENCH_DIR (default /tmp/vorbel-bench).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DocumentList.h"
#include "EssayCorpus.h"
#include "ReadAndCompare.h"

namespace {

double Run(const std::vector<std::string>& paths, vorbel::CodeReading reading, long long* trigrams) {
  const auto start = vorbel_bench::Clock::now();
  vorbel::DocumentList list;
  for (const auto& p : paths) {
    auto document = std::make_unique<vorbel::Document>(p, vorbel::Document::CodeDocument);
    document->SetCodeReading(reading);
    list.AddDocument(std::move(document));
  }
  vorbel_bench::ReadAndCompare(&list);
  const double seconds = vorbel_bench::Seconds(start);
  *trigrams = 0;
  for (int i = 0; i < list.Size(); ++i) *trigrams += list.GetDocument(i)->GetTrigramCount();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int essays = argc > 1 ? std::atoi(argv[1]) : 5000;
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = base ? base : "/tmp/vorbel-bench";
  vorbel_bench::EssayCorpusOptions options;
  options.essays = essays;
  const std::vector<std::string> paths = vorbel_bench::MakeEssayCorpus(root + "/essays-" + std::to_string(essays), options);

  long long exactTrigrams = 0, structureTrigrams = 0;
  Run(paths, vorbel::CodeReading::kExact, &exactTrigrams);  // warm the page cache
  const double exact = vorbel_bench::Best([&] { return Run(paths, vorbel::CodeReading::kExact, &exactTrigrams); });
  const double structure =
      vorbel_bench::Best([&] { return Run(paths, vorbel::CodeReading::kStructure, &structureTrigrams); });
  std::printf("%d essays read as code, best of 3 runs (read + index + pair counts)\n", essays);
  std::printf("%-10s %9s %16s\n", "reading", "run s", "trigrams (sum)");
  std::printf("%-10s %9.3f %16lld\n", "exact", exact, exactTrigrams);
  std::printf("%-10s %9.3f %16lld\n", "structure", structure, structureTrigrams);
  std::printf("structure / exact: %.2f\n", structure / exact);
  return 0;
}
