// The table window with a large class: how long the hand-over takes from the
// end of reading until the table is filled, sorted by similarity and drawn;
// how long each re-sort takes (with a selected pair to keep); and how much
// memory the pair table itself holds.
//
// Usage (needs a display, e.g. under xvfb-run -a):
//   table_bench [DOCUMENTS [WORDS]]     (default: 2000 documents of 600 words)
// The corpus is written once under $VORBEL_BENCH_DIR (default /tmp/vorbel-bench).
#include <malloc.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/ComparisonTableView.h"
#include "run/Distribution.h"
#include "engine/DocumentList.h"
#include "gui/DocumentListCtrl.h"
#include "bench/engine/EssayCorpus.h"
#include "run/PairTable.h"
#include "run/RunAnalysis.h"
#include "gui/VorbelApp.h"

wxIMPLEMENT_APP_NO_MAIN(VorbelApp);

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Bytes the heap hands out now.
double HeapMb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Lets the window draw what changed.
void Draw(wxWindow* window) {
  window->Update();
  for (int i = 0; i < 3; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int documents = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int words = argc > 2 ? std::atoi(argv[2]) : 600;
  const char* dir = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = dir != nullptr ? dir : "/tmp/vorbel-bench";

  wxApp::SetInstance(new VorbelApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "table_bench needs a display (run it under xvfb-run -a)\n");
    return 1;
  }

  vorbel_bench::EssayCorpusOptions options;
  options.essays = documents;
  options.wordsPerEssay = words;
  const std::vector<std::string> paths =
      vorbel_bench::MakeEssayCorpus(root + "/table-" + std::to_string(documents) + "x" + std::to_string(words), options);

  vorbel::RunResult run;
  vorbel::DocumentList& list = run.documents;
  for (const auto& p : paths) list.AddDocument(std::make_unique<vorbel::Document>(p, vorbel::Document::TextDocument));
  const auto reading = Clock::now();
  for (int i = 0; i < list.Size(); ++i) list.ReadDocument(i);
  const double readSeconds = Seconds(reading);
  run.status = vorbel::RunResult::kCompleted;
  run.notices.extraction.completed = true;
  const long long pairs = static_cast<long long>(documents) * (documents - 1) / 2;
  std::printf("%d documents of %d words, %lld pairs; reading took %.2f s (not part of the figures below)\n",
              documents, words, pairs, readSeconds);

  // End of reading to a drawn table sorted by similarity, as a run does it:
  // the pair counts, then the table window with its pair table.
  const double heapBefore = HeapMb();
  const auto handOver = Clock::now();
  list.ComputeSimilarities();
  auto* table = new ComparisonTableView(std::move(run), wxGetApp().MakeRequests());
  table->Show();
  Draw(table);
  const double handOverSeconds = Seconds(handOver);
  const double heapAfter = HeapMb();
  std::printf("hand-over (pair counts, fill, sort by similarity, first draw): %.3f s\n", handOverSeconds);

  // The pair table's part alone: fill and sort again on the computed result.
  {
    const auto refill = Clock::now();
    vorbel::PairTable again(table->GetDocumentList());
    again.Sort(vorbel::PairTable::kBySimilarity);
    // A large table sorts when its rows are asked for: a screenful.
    const std::vector<vorbel::PairRow> screen = again.GetRows(0, 40);
    std::printf("  of which the pair table's fill + similarity sort (+ 40 rows): %.3f s%s\n", Seconds(refill),
                again.HoldsNoRows() ? " (rows found when asked)" : "");
  }

  // A selected pair in the middle, kept through every sort.
  DocumentListCtrl* control = table->GetListCtrl();
  control->SetItemState(0, 0, wxLIST_STATE_SELECTED);
  control->SetItemState(static_cast<long>(pairs / 2), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  struct Sort {
    const char* name;
    void (ComparisonTableView::*sort)();
  };
  const Sort sorts[] = {{"first document", &ComparisonTableView::SortOnDocument1},
                        {"second document", &ComparisonTableView::SortOnDocument2},
                        {"similarity", &ComparisonTableView::SortOnResemblance},
                        {"first document", &ComparisonTableView::SortOnDocument1}};
  for (const Sort& s : sorts) {
    const auto start = Clock::now();
    (table->*s.sort)();
    Draw(table);
    std::printf("re-sort by %-16s (selection kept, drawn): %.3f s\n", s.name, Seconds(start));
  }

  // The histogram over the table: its counts (taken once, in the hand-over
  // above), and a bar chosen: the first row of its bin in the present order
  // found, selected and drawn. A bin with no pair is sought through every row.
  {
    const auto counting = Clock::now();
    const vorbel::Distribution distribution(table->GetDocumentList());
    std::printf("histogram counts of all pairs (part of the hand-over):           %.3f s\n", Seconds(counting));
    int empty = -1;
    for (int bin = vorbel::Distribution::kBins - 1; bin >= 0 && empty < 0; --bin) {
      if (distribution.Count(bin) == 0) empty = bin;
    }
    std::vector<int> bins = {0, 1, vorbel::Distribution::kWithoutTrigrams};
    if (empty >= 0) bins.push_back(empty);
    for (int bin : bins) {
      const std::string name = bin == vorbel::Distribution::kWithoutTrigrams ? "no trigrams"
                               : bin == empty ? vorbel::Distribution::RangeLabel(bin) + " (empty)"
                                              : vorbel::Distribution::RangeLabel(bin);
      const auto start = Clock::now();
      table->ShowFirstPairInBin(bin);
      Draw(table);
      std::printf("bar chosen, %-22s (by first document, drawn): %.3f s\n", name.c_str(), Seconds(start));
    }
  }

  const auto snapshot = Clock::now();
  const vorbel::TableSnapshot rows = table->GetPairTable().TakeSnapshot();
  std::printf("table report snapshot on the GUI thread: %.3f s (%zu rows)\n", Seconds(snapshot), rows.rows.size());

  // The hand-over moves the list (no copy); what grows is the engine's pair
  // counts (n x n ints, made by ComputeSimilarities) and the table's vectors.
  const double countsMb = static_cast<double>(documents) * documents * sizeof(int) / (1024.0 * 1024.0);
  const double tableMb = table->GetPairTable().HoldsNoRows()
                             ? 0.0
                             : static_cast<double>(pairs) * (sizeof(vorbel::PairRow) + sizeof(uint32_t)) / (1024.0 * 1024.0);
  std::printf("heap growth at the hand-over: %.1f MB = engine pair counts %.1f MB + the rest %.1f MB\n",
              heapAfter - heapBefore, countsMb, heapAfter - heapBefore - countsMb);
  std::printf("the pair table's own vectors (pairs x (a pair row + a row index)): %.1f MB\n", tableMb);

  table->Destroy();
  wxTheApp->ProcessIdle();
  wxEntryCleanup();
  return 0;
}
