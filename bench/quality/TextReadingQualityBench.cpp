// How well the text reading tells copied answers from independent ones, on
// the labelled corpus of short answers: every answer is compared with the
// source text of its task, and the scores of the copies (cut, light and heavy
// revisions) are set against those of the answers written independently,
// under both measures and both choices of letters. The figure is the area
// under the ROC curve: the chance that a copy scores above an independent
// answer (ties count half).
//
// Usage: text_reading_quality_bench [CORPUS]
//   CORPUS: the short-answers folder with its labels.csv and orig_task*.txt
//   (default: the shared corpora beside the project).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ReadAndCompare.h"
#include "bench/quality/Auc.h"
#include "engine/DocumentList.h"

namespace {

namespace fs = std::filesystem;

using vorbel_bench::ReadLabels;
using Answer = vorbel_bench::LabelledFile;

using ScoresByCategory = std::map<std::string, std::vector<double>>;

// The score of every answer with its task's source by each measure
// (similarity first), by category.
std::vector<ScoresByCategory> Scores(const fs::path& corpus, const std::map<std::string, std::vector<Answer>>& tasks,
                                     vorbel::Letters letters) {
  std::vector<ScoresByCategory> byMeasure(2);
  for (const auto& [task, answers] : tasks) {
    vorbel::DocumentList list;
    auto add = [&](const fs::path& path) {
      auto document = std::make_unique<vorbel::Document>(path.string(), vorbel::Document::TextDocument);
      document->SetLetters(letters);
      list.AddDocument(std::move(document));
    };
    add(corpus / ("orig_task" + task + ".txt"));
    for (const Answer& a : answers) add(corpus / a.path);
    vorbel_bench::ReadAndCompare(&list);
    for (int i = 1; i < list.Size(); ++i) {
      for (vorbel::Measure measure : {vorbel::Measure::kSimilarity, vorbel::Measure::kContainment}) {
        const float s = list.ComputeScore(measure, 0, i);
        byMeasure[static_cast<size_t>(measure)][answers[static_cast<size_t>(i - 1)].label].push_back(
            s != s ? 0.0 : s);  // NaN: nothing to share
      }
    }
  }
  return byMeasure;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path corpus = argc > 1 ? fs::path(argv[1]) : fs::path(VORBEL_CORPORA) / "short-answers";
  const auto tasks = ReadLabels(corpus);
  if (tasks.empty()) {
    std::fprintf(stderr, "no labels.csv with tasks in %s\n", corpus.c_str());
    return 1;
  }
  const char* categories[] = {"cut", "light", "heavy"};
  std::printf("%-8s %-12s %6s", "letters", "measure", "all");
  for (const char* category : categories) std::printf(" %6s", category);
  std::printf("   (AUC; copies against %s)\n", "independent answers, every task");
  for (vorbel::Letters letters : {vorbel::Letters::kAscii, vorbel::Letters::kAll}) {
    std::vector<ScoresByCategory> byMeasure = Scores(corpus, tasks, letters);
    for (vorbel::Measure measure : {vorbel::Measure::kSimilarity, vorbel::Measure::kContainment}) {
      ScoresByCategory& scores = byMeasure[static_cast<size_t>(measure)];
      const std::vector<double>& independent = scores["non"];
      std::vector<double> copies;
      for (const char* category : categories) {
        copies.insert(copies.end(), scores[category].begin(), scores[category].end());
      }
      std::printf("%-8s %-12s %6.3f", vorbel::LettersName(letters),
                  measure == vorbel::Measure::kSimilarity ? "similarity" : "containment",
                  vorbel_bench::Auc(copies, independent));
      for (const char* category : categories) std::printf(" %6.3f", vorbel_bench::Auc(scores[category], independent));
      std::printf("\n");
    }
  }
  return 0;
}
