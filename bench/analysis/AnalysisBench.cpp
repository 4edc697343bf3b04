// Times what a user waits for in the analysis window: opening it on two
// documents of about 1 MB that share many passages, and on a short pair with
// about 200 passages (the window's first paint; then loading both texts,
// finding the passages and colouring every shared trigram by its passage),
// picking a trigram in the list (marking it in both panes) and stepping to a
// passage. Prints the figures; asserts nothing.
//
//   xvfb-run -a ./analysis_bench [bytes per document]
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gui/ComparisonTableView.h"
#include "gui/DocumentComparisonView.h"
#include "engine/DocumentList.h"
#include "gui/DocumentView.h"
#include "gui/PassageList.h"
#include "reports/PairView.h"
#include "reports/Passages.h"
#include "bench/ReadAndCompare.h"
#include "gui/TrigramList.h"
#include "gui/VorbelApp.h"

wxIMPLEMENT_APP_NO_MAIN(VorbelApp);

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void Pump() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
  }
}

// Essay-like text: lines of words from a Zipf-ish vocabulary with some
// punctuation, about size bytes.
std::string RandomText(std::mt19937& random, const std::vector<std::string>& words, size_t size) {
  std::string text;
  std::uniform_real_distribution<double> unit(0, 1);
  int inLine = 0;
  while (text.size() < size) {
    const size_t k = static_cast<size_t>(std::pow(unit(random), 3.0) * static_cast<double>(words.size()));
    text += words[std::min(k, words.size() - 1)];
    if (++inLine == 14) {
      text += ".\n";
      inLine = 0;
    } else {
      text += unit(random) < 0.08 ? ", " : " ";
    }
  }
  return text;
}

// The second document: passages of the first (a third of its length all
// told, in pieces of 20 to 400 bytes) between stretches of new text.
std::string CopyingText(std::mt19937& random, const std::vector<std::string>& words, const std::string& source,
                        size_t size, size_t pieces = SIZE_MAX) {
  std::string text;
  std::uniform_int_distribution<size_t> length(20, 400);
  std::uniform_int_distribution<size_t> where(0, source.size() - 401);
  for (size_t piece = 0; text.size() < size && piece < pieces; ++piece) {
    text += RandomText(random, words, length(random) * 2);
    text += ' ';
    const size_t at = where(random);
    text += source.substr(at, length(random));
    text += ' ';
  }
  return text;
}

// Opens the analysis window of table's pair as the table does and prints
// when it was first painted (the frame, panes still empty) and when both
// texts were loaded with every passage coloured, and painted again.
DocumentComparisonView* OpenAndTime(ComparisonTableView* table, const char* what) {
  {
    // The first window opened also pays the toolkit's start-up: an unloaded
    // one goes before the one measured.
    DocumentComparisonView* warm = table->OpenAnalysis(0, 1);
    Pump();
    warm->Destroy();
    Pump();
  }
  const Clock::time_point start = Clock::now();
  DocumentComparisonView* view = table->OpenAnalysis(0, 1);
  const double built = Seconds(start);
  Pump();
  const double firstPaint = Seconds(start);
  view->LoadDocuments();
  const double loaded = Seconds(start);
  Pump();
  const double shown = Seconds(start);
  std::printf("%s: open window: built %.3f s, first paint %.3f s, loaded with %zu passages coloured %.3f s, "
              "painted %.3f s\n",
              what, built, firstPaint, view->GetPassages().passages.size(), loaded, shown);
  return view;
}

// A table window holding the compared pair of texts, written to folder.
ComparisonTableView* TableOf(const std::filesystem::path& folder, const std::string& first, const std::string& second,
                             std::vector<std::string>* paths) {
  paths->clear();
  for (const auto& [name, text] : {std::pair{"first.txt", &first}, std::pair{"second.txt", &second}}) {
    paths->push_back((folder / name).string());
    std::ofstream(paths->back(), std::ios::binary) << *text;
  }
  vorbel::RunResult run;
  for (const std::string& path : *paths) {
    run.documents.AddDocument(std::make_unique<vorbel::Document>(path, vorbel::Document::TextDocument));
  }
  vorbel_bench::ReadAndCompare(&run.documents);
  run.status = vorbel::RunResult::kCompleted;
  return new ComparisonTableView(std::move(run), wxGetApp().MakeRequests());
}

}  // namespace

int main(int argc, char** argv) {
  const size_t size = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 1000000;
  wxApp::SetInstance(new VorbelApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wxWidgets (no display?)\n");
    return 1;
  }

  std::mt19937 random(7);
  std::vector<std::string> words;
  const char* letters = "abcdefghijklmnopqrstuvwxyz";
  std::uniform_int_distribution<int> letter(0, 25), wordLength(2, 9);
  for (int i = 0; i < 6000; ++i) {
    std::string word;
    for (int n = wordLength(random); n > 0; --n) word += letters[letter(random)];
    words.push_back(word);
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vorbel-analysis-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> paths;
  {
    // A short pair with about 200 passages first: its files are rewritten
    // below.
    const std::string source = RandomText(random, words, 40000);
    ComparisonTableView* shortPair = TableOf(folder, source, CopyingText(random, words, source, SIZE_MAX, 200), &paths);
    OpenAndTime(shortPair, "short pair");
    shortPair->Destroy();
    Pump();
  }
  const std::string first = RandomText(random, words, size);
  const std::string second = CopyingText(random, words, first, size);
  ComparisonTableView* table = TableOf(folder, first, second, &paths);
  const vorbel::DocumentList& result = table->GetDocumentList();
  std::printf("documents: %zu and %zu bytes, %d and %d distinct trigrams, %d shared\n", first.size(),
              second.size(), result.CountTrigrams(0), result.CountTrigrams(1), result.CountMatches(0, 1));

  Clock::time_point start;
  {
    // The pair's view alone (re-reading both files, shared and template
    // trigrams, passages, segments), for its share of the window's time on a
    // machine whose load varies; the window below works it out again.
    start = Clock::now();
    const vorbel::PairView pairView = vorbel::MakePairView(result, 0, 1);
    std::printf("pair view: %zu + %zu segments, worked out in %.3f s\n", pairView.first.segments.size(),
                pairView.second.segments.size(), Seconds(start));
  }
  DocumentComparisonView* view = OpenAndTime(table, "1 MB pair");
  {
    // The passages alone, from the pair's shared trigrams.
    const vorbel::PairView pairView = vorbel::MakePairView(result, 0, 1);
    const auto& first = pairView.first.shared;
    const auto& second = pairView.second.shared;
    start = Clock::now();
    const vorbel::Passages passages = vorbel::FindPassages(first, second);
    const double found = Seconds(start);
    size_t longest = passages.passages.empty() ? 0 : static_cast<size_t>(passages.passages[0].Words());
    std::printf("passages: %zu from %zu + %zu shared trigram occurrences (longest %zu words), found in %.3f s\n",
                passages.passages.size(), first.size(), second.size(), longest, found);
    // The worst case for pairing: two texts of three words in random order
    // (structure-read code comes close), where every trigram recurs
    // thousands of times and every occurrence is shared.
    const auto repetitive = [&](size_t words) {
      std::uniform_int_distribution<unsigned int> token(0, 2);
      std::vector<unsigned int> tokens(words);
      for (unsigned int& t : tokens) t = token(random);
      std::vector<vorbel::SharedTrigram> trigrams;
      for (size_t k = 0; k + 2 < words; ++k) {
        const int at = static_cast<int>(k) * 2;
        trigrams.push_back(vorbel::SharedTrigram{at, at + 2, at + 5, tokens[k], tokens[k + 1], tokens[k + 2]});
      }
      return trigrams;
    };
    const std::vector<vorbel::SharedTrigram> a = repetitive(first.size()), b = repetitive(second.size());
    start = Clock::now();
    const vorbel::Passages worst = vorbel::FindPassages(a, b);
    std::printf("worst case: %zu passages from %zu + %zu occurrences of 27 trigrams, found in %.3f s\n",
                worst.passages.size(), a.size(), b.size(), Seconds(start));
    start = Clock::now();
    view->StepPassage(1);
    const double stepped = Seconds(start);
    Pump();
    std::printf("next passage: shown %.4f s, painted %.4f s\n", stepped, Seconds(start));
  }

  // Pick rows spread over the list: the first, two in the middle, the last.
  // The worst case, the most frequent shared trigram, is picked below.
  TrigramList* trigrams = view->GetTrigramList();
  const long rows = trigrams->GetItemCount();
  std::vector<long> picks = {0, rows / 3, rows / 2, rows - 1};
  for (long row : picks) {
    if (row < 0 || row >= rows) continue;
    start = Clock::now();
    trigrams->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    const double marked = Seconds(start);
    Pump();
    std::printf("pick row %ld \"%s\" (%zu + %zu occurrences): marked %.4f s, painted %.4f s\n", row,
                static_cast<const char*>(trigrams->GetItemText(row).utf8_str()),
                view->GetDocumentView1()->GetFoundStarts().size(), view->GetDocumentView2()->GetFoundStarts().size(),
                marked, Seconds(start));
  }
  // The worst case: the shared trigram the engine meets most often when
  // re-reading the upper document.
  std::string busiest;
  {
    std::string text;
    std::ifstream in(paths[0], std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::map<std::string, int> counts;
    for (const vorbel::SharedTrigram& t : result.FindSharedTrigrams(0, 0, 1, text)) {
      ++counts[result.MakeTrigramString(t.t1, t.t2, t.t3)];
    }
    int most = 0;
    for (const auto& [key, count] : counts) {
      if (count > most) {
        most = count;
        busiest = key;
      }
    }
  }
  start = Clock::now();
  view->GetDocumentView1()->StartTupleSearch(busiest);
  view->GetDocumentView2()->StartTupleSearch(busiest);
  const double marked = Seconds(start);
  Pump();
  std::printf("busiest trigram \"%s\" (%zu + %zu occurrences): marked %.4f s, painted %.4f s\n", busiest.c_str(),
              view->GetDocumentView1()->GetFoundStarts().size(), view->GetDocumentView2()->GetFoundStarts().size(),
              marked, Seconds(start));

  table->Destroy();
  Pump();
  std::filesystem::remove_all(folder);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
