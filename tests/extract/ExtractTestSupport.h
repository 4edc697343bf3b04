// Helpers for the extraction tests: scratch folders, lists of documents,
// reading a file's words as the engine does, and a scripted progress.
#ifndef VORBEL_TESTS_EXTRACT_EXTRACTTESTSUPPORT_H_
#define VORBEL_TESTS_EXTRACT_EXTRACTTESTSUPPORT_H_

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Document.h"
#include "engine/DocumentList.h"
#include "extract/ExtractionProgress.h"
#include "extract/Problem.h"
#include "engine/FileText.h"
#include "tests/engine/TestFiles.h"
#include "tests/support/Files.h"
#include "tests/support/TestPaths.h"

namespace vorbel {

namespace fs = std::filesystem;

inline std::string Fixture(const std::string& name) { return vorbel_test::FixturesDir() + "/extract/" + name; }

using vorbel_test::Slurp;

// The words the engine reads from the file at path, in order.
inline std::vector<std::string> Words(const std::string& path) {
  const std::string text = Slurp(path);
  std::vector<std::string> words;
  auto reader = Document::MakeReader(Document::TextDocument, text);
  while (reader->ReadToken()) words.emplace_back(reader->GetTokenText());
  return words;
}

inline std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  auto reader = Document::MakeReader(Document::TextDocument, text);
  while (reader->ReadToken()) words.emplace_back(reader->GetTokenText());
  return words;
}

// Each problem in plain words, in order.
inline std::vector<std::string> Described(const std::vector<Problem>& problems) {
  std::vector<std::string> words;
  for (const Problem& problem : problems) words.push_back(Describe(problem));
  return words;
}

inline void AddAll(const std::vector<std::string>& paths, DocumentList* list) {
  for (const std::string& p : paths) list->AddDocument(std::make_unique<Document>(p, Document::TextDocument));
}

inline std::vector<std::string> Pathnames(const DocumentList& list) {
  std::vector<std::string> paths;
  for (int i = 0; i < list.Size(); ++i) paths.push_back(list.GetDocument(i)->GetPathname());
  return paths;
}

// The file names in folder, sorted.
inline std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets or removes an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (_old) {
      ::setenv(_name.c_str(), _old->c_str(), 1);
    } else {
      ::unsetenv(_name.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string _name;                // the variable
  std::optional<std::string> _old;  // its value before, if it had one
};

// Records every update and answers "cancel" from update cancelAt on.
class ScriptedProgress : public ExtractionProgress {
 public:
  struct Call {
    int done, total;
    std::string message;
  };
  explicit ScriptedProgress(int cancelAt = -1) : _cancelAt(cancelAt) {}
  bool Update(int done, int total, const std::string& message) override {
    calls.push_back({done, total, message});
    return _cancelAt < 0 || done < _cancelAt;
  }
  std::vector<Call> calls;  // every update, in order

 private:
  int _cancelAt;  // the first done value answered with cancel; -1 never
};

// Writes an executable script (a stand-in converter) and returns its path.
inline std::string WriteScript(const ScratchFolder& folder, const std::string& name, const std::string& body) {
  const std::string path = folder.Write(name, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
  return path;
}

}  // namespace vorbel

#endif  // VORBEL_TESTS_EXTRACT_EXTRACTTESTSUPPORT_H_
