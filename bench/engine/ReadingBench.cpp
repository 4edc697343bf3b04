// The cost of each reading: the full run (read + index + pair counts) over
// the generated essays, read as text with the letters A to Z and with the
// letters of every alphabet, and read as program code exactly and for its
// structure.
//
// Usage: reading_bench [ESSAYS]     (default: 5000)
// Corpora are written once under $VORBEL_BENCH_DIR (default /tmp/vorbel-bench).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "bench/engine/EssayCorpus.h"
#include "bench/ReadAndCompare.h"

namespace {

struct Reading {
  const char* name;
  vorbel::Document::DocumentType type;
  vorbel::Letters letters;
  vorbel::CodeReading code;
};

double Run(const std::vector<std::string>& paths, const Reading& reading, long long* trigrams) {
  const auto start = vorbel_bench::Clock::now();
  vorbel::DocumentList list;
  for (const auto& p : paths) {
    auto document = std::make_unique<vorbel::Document>(p, reading.type);
    document->SetLetters(reading.letters);
    document->SetCodeReading(reading.code);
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
  const std::vector<std::string> paths =
      vorbel_bench::MakeEssayCorpus(root + "/essays-" + std::to_string(essays), options);

  using vorbel::CodeReading;
  using vorbel::Document;
  using vorbel::Letters;
  const Reading readings[] = {
      {"text, letters ascii", Document::TextDocument, Letters::kAscii, CodeReading::kExact},
      {"text, letters all", Document::TextDocument, Letters::kAll, CodeReading::kExact},
      {"code, exact", Document::CodeDocument, Letters::kAscii, CodeReading::kExact},
      {"code, structure", Document::CodeDocument, Letters::kAscii, CodeReading::kStructure},
  };
  long long trigrams = 0;
  Run(paths, readings[0], &trigrams);  // warm the page cache
  std::printf("%d essays, best of 3 runs (read + index + pair counts)\n", essays);
  std::printf("%-22s %9s %16s %8s\n", "reading", "run s", "trigrams (sum)", "ratio");
  double baseline = 0;
  for (size_t r = 0; r < sizeof readings / sizeof readings[0]; ++r) {
    const double seconds = vorbel_bench::Best([&] { return Run(paths, readings[r], &trigrams); });
    // Each reading against the default of its type: ascii text, exact code.
    if (r % 2 == 0) baseline = seconds;
    std::printf("%-22s %9.3f %16lld %8.2f\n", readings[r].name, seconds, trigrams, seconds / baseline);
  }
  return 0;
}
