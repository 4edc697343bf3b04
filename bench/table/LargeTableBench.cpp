// The pair table of a class too large to hold every pair (20,000 essays have
// 200 million): how long it takes from the engine's result to the first rows
// most similar first, against the engine alone; the peak memory of the whole
// process; and what a sort by each order costs with a row range fetched and a
// selected pair found again, as the window does it. No window: the figures
// are the run layer's own.
//
// Usage: large_table_bench [DOCUMENTS [WORDS]]   (default: 20000 of 300)
// The corpus is written once under $VORBEL_BENCH_DIR (default /tmp/vorbel-bench).
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/ReadAndCompare.h"
#include "bench/engine/EssayCorpus.h"
#include "run/PairTable.h"

namespace {

using vorbel_bench::Clock;
using vorbel_bench::Seconds;

// The most memory the process has had, in MB.
double PeakRssMb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const char* OrderName(vorbel::PairTable::SortOrder order) {
  switch (order) {
    case vorbel::PairTable::kByFirst: return "first document";
    case vorbel::PairTable::kBySecond: return "second document";
    default: return "similarity";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int documents = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int words = argc > 2 ? std::atoi(argv[2]) : 300;
  const char* dir = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = dir != nullptr ? dir : "/tmp/vorbel-bench";
  vorbel_bench::EssayCorpusOptions options;
  options.essays = documents;
  options.wordsPerEssay = words;
  const std::vector<std::string> paths = vorbel_bench::MakeEssayCorpus(
      root + "/essays-" + std::to_string(documents) + "x" + std::to_string(words), options);

  // The engine alone: reading on two threads, the index, the pair counts.
  const auto engineStart = Clock::now();
  vorbel::DocumentList list;
  for (const auto& p : paths) list.AddDocument(std::make_unique<vorbel::Document>(p, vorbel::Document::TextDocument));
  vorbel_bench::ReadAndCompare(&list);
  const double engine = Seconds(engineStart);
  const double engineRss = PeakRssMb();
  std::printf("%d essays of %d words, %lld pairs\n", documents, words, list.NumberOfPairs());
  std::printf("engine alone (read, index, pair counts):           %8.3f s, peak RSS %.0f MB\n", engine, engineRss);

  // To the table a window shows first: most similar first, a screenful of rows.
  const auto tableStart = Clock::now();
  vorbel::PairTable table(list);
  const double made = Seconds(tableStart);
  table.Sort(vorbel::PairTable::kBySimilarity);
  const std::vector<vorbel::PairRow> screen = table.GetRows(0, 40);
  const double toTable = Seconds(tableStart);
  std::printf("  of which the table made (names, per-document orders): %.3f s\n", made);
  std::printf("table ready (sorted by similarity, first 40 rows):  %8.3f s, %s\n", toTable,
              table.HoldsNoRows() ? "rows found when asked" : "rows held");
  std::printf("engine + table against the engine alone:           %8.2f x, peak RSS %.0f MB\n",
              (engine + toTable) / engine, PeakRssMb());

  // Each order as the window sorts it: the sort, the selected pair's new
  // row, and the rows around it that the window then draws.
  // The pair in the middle by first document: finding its row by similarity
  // is not helped by the rows fetched so far.
  table.Sort(vorbel::PairTable::kByFirst);
  const size_t selected = table.GetPairOnRow(table.NumberOfRows() / 2);
  const vorbel::PairTable::SortOrder orders[] = {vorbel::PairTable::kBySecond, vorbel::PairTable::kBySimilarity,
                                                 vorbel::PairTable::kByFirst, vorbel::PairTable::kBySimilarity};
  for (vorbel::PairTable::SortOrder order : orders) {
    const auto start = Clock::now();
    table.Sort(order);
    const size_t row = table.FindRowOfPair(selected);
    const std::vector<vorbel::PairRow> rows = table.GetRows(row > 20 ? row - 20 : 0, 40);
    std::printf("sort by %-16s, selected pair found, 40 rows:  %8.3f s\n", OrderName(order), Seconds(start));
  }
  for (vorbel::PairTable::SortOrder order : orders) {
    table.Sort(order);
    const auto start = Clock::now();
    const std::vector<vorbel::PairRow> rows = table.GetRows(table.NumberOfRows() / 3, 100000);
    std::printf("100000 rows from a third down, by %-16s:   %8.3f s\n", OrderName(order), Seconds(start));
  }

  // The command line's --top 50, and --min-similarity 0.2.
  {
    const auto start = Clock::now();
    const vorbel::PairTable top(list, vorbel::PairTable::kBySimilarity, {std::nullopt, 50});
    std::printf("--top 50:                                           %8.3f s (%zu rows)\n", Seconds(start),
                top.NumberOfRows());
  }
  {
    const auto start = Clock::now();
    const vorbel::PairTable above(list, vorbel::PairTable::kBySimilarity, {0.2, std::nullopt});
    std::printf("--min-similarity 0.2:                               %8.3f s (%zu rows)\n", Seconds(start),
                above.NumberOfRows());
  }
  std::printf("peak RSS at the end: %.0f MB\n", PeakRssMb());
  return screen.empty() ? 1 : 0;
}
