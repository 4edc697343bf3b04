// The short-answers corpus read by the program, beside each pair's shared
// and distinct trigrams counted here from sets of word strings: what the
// histogram and the groups are checked against.
#ifndef VORBEL_TESTS_RUN_CORPUSPAIRS_H_
#define VORBEL_TESTS_RUN_CORPUSPAIRS_H_

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "tests/engine/ListBuilder.h"
#include "tests/support/TestPaths.h"

namespace vorbel {

struct CorpusPair {
  int i, j;
  long long common, distinct;  // shared trigrams, and all distinct trigrams of both
};

// Reads every .txt of the corpus into list and returns every pair's counts,
// or nothing when the corpus is not there.
inline std::vector<CorpusPair> ReadShortAnswers(DocumentList* list) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(vorbel_test::CorporaDir()) / "short-answers";
  std::vector<fs::path> files;
  if (fs::exists(root)) {
    for (const auto& entry : fs::directory_iterator(root)) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<std::set<std::string>> sets;
  for (const fs::path& f : files) {
    list->AddDocument(std::make_unique<Document>(f.string(), Document::TextDocument));
    sets.push_back(WordTrigrams(Slurp(f)));
  }
  if (files.empty()) return {};
  ReadAndCompare(list);
  std::vector<CorpusPair> pairs;
  for (size_t i = 0; i < sets.size(); ++i) {
    for (size_t j = i + 1; j < sets.size(); ++j) {
      std::vector<std::string> shared;
      std::set_intersection(sets[i].begin(), sets[i].end(), sets[j].begin(), sets[j].end(), std::back_inserter(shared));
      const long long common = static_cast<long long>(shared.size());
      pairs.push_back({static_cast<int>(i), static_cast<int>(j), common,
                       static_cast<long long>(sets[i].size() + sets[j].size()) - common});
    }
  }
  return pairs;
}

}  // namespace vorbel

#endif  // VORBEL_TESTS_RUN_CORPUSPAIRS_H_
