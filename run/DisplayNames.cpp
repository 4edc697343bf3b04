#include "run/DisplayNames.h"

#include <map>
#include <set>
#include <vector>

#include "engine/TextEncoding.h"

namespace vorbel {

std::string RelativeName(const std::string& originalPath, const std::string& givenPath) {
  std::string folder = givenPath;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (originalPath != givenPath && originalPath.size() > folder.size() + 1 &&
      originalPath.compare(0, folder.size() + 1, folder + "/") == 0) {
    return originalPath.substr(folder.size() + 1);
  }
  return originalPath.substr(originalPath.rfind('/') + 1);
}

void AssignDisplayNames(DocumentList* list, const ClassLayout& layout) {
  const size_t n = static_cast<size_t>(list->Size());
  std::vector<std::string> names(n), rests(n);
  std::vector<const ClassFile*> files(n);
  for (size_t i = 0; i < n; ++i) {
    const Document* document = list->GetDocument(static_cast<int>(i));
    const ClassFile* file = layout.Find(document->GetOriginalPathname());
    if (file != nullptr && !file->student.empty()) {
      files[i] = file;
      names[i] = file->name;
      rests[i] = file->inside;
    } else {
      names[i] = RelativeName(document->GetOriginalPathname(), document->GetGivenPath());
    }
  }
  // Two students of one name: the platform's id tells them apart, the same
  // whether or not their files are joined.
  std::map<std::string, std::set<std::string>> idsOf;       // per name
  std::map<std::string, std::set<std::string>> attemptsOf;  // per student
  for (size_t i = 0; i < n; ++i) {
    if (files[i] == nullptr) continue;
    idsOf[names[i]].insert(files[i]->id);
    if (!files[i]->attempt.empty()) attemptsOf[files[i]->student].insert(files[i]->attempt);
  }
  for (size_t i = 0; i < n; ++i) {
    if (files[i] == nullptr) continue;
    if (idsOf[names[i]].size() > 1 && !files[i]->id.empty()) names[i] += " (" + files[i]->id + ")";
    if (attemptsOf[files[i]->student].size() > 1 && !files[i]->attempt.empty()) names[i] += " (" + files[i]->attemptLabel + ")";
  }
  // The rest of the path tells a student's files apart; where it cannot
  // (one student in two downloads), the number below does.
  std::map<std::string, std::set<std::string>> restsOf;
  for (size_t i = 0; i < n; ++i) restsOf[names[i]].insert(rests[i]);
  for (size_t i = 0; i < n; ++i) {
    if (restsOf[names[i]].size() > 1 && !rests[i].empty()) names[i] += " (" + rests[i] + ")";
  }
  // Every table and report shows a name that is not UTF-8 the same way, and
  // two names that show alike are told apart below like any others.
  for (std::string& name : names) name = TextEncoding::ValidUtf8(name);
  std::map<std::string, int> uses;
  std::map<std::string, int> seen;
  for (const std::string& name : names) ++uses[name];
  for (size_t i = 0; i < n; ++i) {
    std::string name = names[i];
    const int k = ++seen[names[i]];
    if (uses[name] > 1 && k > 1) name += " (" + std::to_string(k) + ")";
    list->GetDocument(static_cast<int>(i))->SetDisplayName(name);
  }
}

}  // namespace vorbel
