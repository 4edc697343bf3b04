// The window program's run against the engine alone: from a press on "Run
// Vorbel" (extraction, reading on two threads, pair counts, the table window
// filled, sorted by similarity and drawn) as a multiple of the engine's own
// run of the same files (read + index + pair counts).
//
// Usage (needs a display, e.g. under xvfb-run -a):
//   window_run_bench [ESSAYS ...]     (default: 1000 5000)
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
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 5000};
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const std::string root = base ? base : "/tmp/vorbel-bench";

  std::printf("%8s %10s %12s %7s\n", "essays", "engine s", "window s", "ratio");
  for (int essays : sizes) {
    vorbel_bench::EssayCorpusOptions options;
    options.essays = essays;
    const std::vector<std::string> paths =
        vorbel_bench::MakeEssayCorpus(root + "/essays-" + std::to_string(essays), options);
    const double engine = Best([&] { return EngineRun(paths); });
    const double window = Best([&] { return WindowRun(paths, root + "/window-dest"); });
    std::printf("%8d %10.3f %12.3f %7.2f\n", essays, engine, window, window / engine);
    std::fflush(stdout);
  }
  wxEntryCleanup();
  return 0;
}
