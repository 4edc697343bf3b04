// The window program's run against the engine alone: from a press on "Run
// Vorbel" (extraction, reading on two threads, pair counts, the table window
// filled, sorted by similarity and drawn) as a multiple of the engine's own
// run of the same files (read + index + pair counts).
//
// Usage (needs a display, e.g. under xvfb-run -a):
//   window_run_bench [ESSAYS[xWORDS] ...]     (default: 1000 5000, of 2,500 words)
// e.g. window_run_bench 20000x300 for a year group of short essays.
// The corpora are written once under $VORBEL_BENCH_DIR (default /tmp/vorbel-bench).
#include <wx/wx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/ComparisonTableView.h"
#include "engine/DocumentList.h"
#include "bench/engine/EssayCorpus.h"
#include "bench/ReadAndCompare.h"
#include "gui/SelectFiles.h"
#include "gui/VorbelApp.h"

wxIMPLEMENT_APP_NO_MAIN(VorbelApp);

namespace {

using vorbel_bench::Best;
using vorbel_bench::Clock;
using vorbel_bench::EngineRun;
using vorbel_bench::Seconds;

// A press on "Run Vorbel" in a selection window holding paths, until the
// table window it opens has drawn its rows.
double WindowRun(const std::vector<std::string>& paths, const std::string& dest) {
  vorbel::RunSettings settings;
  settings.destinationFolder = dest;
  auto* selection = new SelectFiles(settings, wxGetApp().MakeRequests());
  wxArrayString array;
  for (const std::string& path : paths) array.Add(wxString::FromUTF8(path));
  selection->AddDocuments(array);
  selection->Show();
  wxYield();

  const auto start = Clock::now();
  wxButton* run = selection->GetControlsForTesting().run;
  wxCommandEvent press(wxEVT_BUTTON, run->GetId());
  press.SetEventObject(run);
  run->GetEventHandler()->ProcessEvent(press);
  ComparisonTableView* table = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* t = dynamic_cast<ComparisonTableView*>(window); t != nullptr && t->IsShown()) table = t;
  }
  if (table == nullptr) {
    std::fprintf(stderr, "the run opened no table window\n");
    std::exit(1);
  }
  table->Update();
  wxYield();
  const double seconds = Seconds(start);
  table->Destroy();
  wxTheApp->ProcessIdle();
  return seconds;
}


}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new VorbelApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "window_run_bench needs a display (run it under xvfb-run -a)\n");
    return 1;
  }
  std::vector<std::string> sizes(argv + 1, argv + argc);
  if (sizes.empty()) sizes = {"1000", "5000"};
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = base ? base : "/tmp/vorbel-bench";

  std::printf("%10s %10s %12s %7s\n", "essays", "engine s", "window s", "ratio");
  for (const std::string& size : sizes) {
    vorbel_bench::EssayCorpusOptions options;
    options.essays = std::atoi(size.c_str());
    const size_t x = size.find('x');
    if (x != std::string::npos) options.wordsPerEssay = std::atoi(size.c_str() + x + 1);
    const std::vector<std::string> paths = vorbel_bench::MakeEssayCorpus(root + "/essays-" + size, options);
    const double engine = Best([&] { return EngineRun(paths); });
    const double window = Best([&] { return WindowRun(paths, root + "/window-dest"); });
    std::printf("%10s %10.3f %12.3f %7.2f\n", size.c_str(), engine, window, window / engine);
    std::fflush(stdout);
  }
  wxEntryCleanup();
  return 0;
}
