// What both quality benches share: their corpora's labels, and the figure
// they print.
#ifndef VORBEL_BENCH_QUALITY_AUC_H_
#define VORBEL_BENCH_QUALITY_AUC_H_

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vorbel_bench {

// A file of a labelled corpus.
struct LabelledFile {
  std::string path;   // relative to the corpus folder
  std::string label;  // the third column: original, L1, ... or cut, light, heavy, non
};

// The files of each group (the second column: a case, a task) from the
// corpus's labels.csv, whose first three columns are path, group, label.
inline std::map<std::string, std::vector<LabelledFile>> ReadLabels(const std::filesystem::path& corpus) {
  std::map<std::string, std::vector<LabelledFile>> groups;
  std::ifstream in(corpus / "labels.csv");
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    if (fields.size() < 3) continue;
    groups[fields[1]].push_back({fields[0], fields[2]});
  }
  return groups;
}

// Area under the ROC curve of scores that should rank positives above
// negatives: the chance that a positive scores above a negative, ties counting
// half; 0 when either side is empty.
inline double Auc(const std::vector<double>& positives, const std::vector<double>& negatives) {
  if (positives.empty() || negatives.empty()) return 0;
  double wins = 0;
  for (double p : positives) {
    for (double n : negatives) wins += p > n ? 1.0 : p == n ? 0.5 : 0.0;
  }
  return wins / (static_cast<double>(positives.size()) * static_cast<double>(negatives.size()));
}

}  // namespace vorbel_bench

#endif  // VORBEL_BENCH_QUALITY_AUC_H_
