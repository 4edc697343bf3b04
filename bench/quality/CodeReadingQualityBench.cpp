// How well each code reading tells copies from independent work, on the
// labelled Java corpus: within each case every submission is compared with
// the case's original, and the scores of copies at each level are set against
// those of the independently written solutions of every case, under both
// measures (similarity and containment). The figure is the area under the ROC
// curve: the chance that a copy scores above an independent solution (ties
// count half).
//
// Usage: code_reading_quality_bench [CORPUS]
//   CORPUS: the java-assignments folder with its labels.csv (default: the
//   shared corpora beside the project).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "bench/ReadAndCompare.h"
#include "bench/quality/Auc.h"

namespace {

namespace fs = std::filesystem;

using vorbel_bench::ReadLabels;
using Submission = vorbel_bench::LabelledFile;

using ScoresByLabel = std::map<std::string, std::vector<double>>;

// The score of every submission with its case's original by each measure
// (similarity first), by label.
std::vector<ScoresByLabel> Scores(const fs::path& corpus, const std::map<std::string, std::vector<Submission>>& cases,
                                  vorbel::CodeReading reading) {
  std::vector<ScoresByLabel> byMeasure(2);
  for (const auto& [name, submissions] : cases) {
    vorbel::DocumentList list;
    int original = -1;
    for (const Submission& s : submissions) {
      if (s.label == "original") original = list.Size();
      auto document = std::make_unique<vorbel::Document>((corpus / s.path).string(), vorbel::Document::CodeDocument);
      document->SetCodeReading(reading);
      list.AddDocument(std::move(document));
    }
    if (original < 0) continue;
    vorbel_bench::ReadAndCompare(&list);
    for (int i = 0; i < list.Size(); ++i) {
      if (i == original) continue;
      for (vorbel::Measure measure : {vorbel::Measure::kSimilarity, vorbel::Measure::kContainment}) {
        const float s =
            i < original ? list.ComputeScore(measure, i, original) : list.ComputeScore(measure, original, i);
        byMeasure[static_cast<size_t>(measure)][submissions[static_cast<size_t>(i)].label].push_back(
            s != s ? 0.0 : s);  // NaN: nothing to share
      }
    }
  }
  return byMeasure;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path corpus = argc > 1 ? fs::path(argv[1]) : fs::path(VORBEL_CORPORA) / "java-assignments";
  const auto cases = ReadLabels(corpus);
  if (cases.empty()) {
    std::fprintf(stderr, "no labels.csv with cases in %s\n", corpus.c_str());
    return 1;
  }
  const char* levels[] = {"L1", "L2", "L3", "L4", "L5", "L6"};
  std::printf("%-10s %-12s %6s", "reading", "measure", "all");
  for (const char* level : levels) std::printf(" %6s", level);
  std::printf("   (AUC; copies against %s)\n", "independent solutions, every case");
  for (vorbel::CodeReading reading : {vorbel::CodeReading::kExact, vorbel::CodeReading::kStructure}) {
    std::vector<ScoresByLabel> byMeasure = Scores(corpus, cases, reading);
    for (vorbel::Measure measure : {vorbel::Measure::kSimilarity, vorbel::Measure::kContainment}) {
      ScoresByLabel& scores = byMeasure[static_cast<size_t>(measure)];
      const std::vector<double>& independent = scores["non-plagiarized"];
      std::vector<double> copies;
      for (const char* level : levels) copies.insert(copies.end(), scores[level].begin(), scores[level].end());
      std::printf("%-10s %-12s %6.3f", vorbel::CodeReadingName(reading),
                  measure == vorbel::Measure::kSimilarity ? "similarity" : "containment",
                  vorbel_bench::Auc(copies, independent));
      for (const char* level : levels) std::printf(" %6.3f", vorbel_bench::Auc(scores[level], independent));
      std::printf("\n");
    }
  }
  return 0;
}
