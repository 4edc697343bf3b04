// Scratch files for tests: a fresh folder per test, removed afterwards.
#ifndef VORBEL_TESTS_ENGINE_TESTFILES_H_
#define VORBEL_TESTS_ENGINE_TESTFILES_H_

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include "tests/support/Files.h"

namespace vorbel {

class ScratchFolder {
 public:
  // The folder is named after the running test (suite and name) and this
  // process, so parallel test processes never share one.
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    _path = std::filesystem::temp_directory_path() / ("vorbel-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes bytes to name inside the folder and returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = _path / name;
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p.string();
  }
  std::string Path(const std::string& name) const { return (_path / name).string(); }
  const std::filesystem::path& Root() const { return _path; }

 private:
  std::filesystem::path _path;
};

using vorbel_test::Slurp;

// The distinct trigrams of text counted independently of the engine, as a
// plain text reading sees them: words are runs of A to Z, lower-cased, and a
// trigram is three words joined by single spaces.
inline std::set<std::string> WordTrigrams(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (unsigned char c : text) {
    if (c < 128 && std::isalpha(c)) {
      word += static_cast<char>(std::tolower(c));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  std::set<std::string> trigrams;
  for (size_t i = 0; i + 2 < words.size(); ++i) trigrams.insert(words[i] + " " + words[i + 1] + " " + words[i + 2]);
  return trigrams;
}

}  // namespace vorbel

#endif  // VORBEL_TESTS_ENGINE_TESTFILES_H_
