#include "run/DisplayNames.h"

#include <map>
#include <regex>
#include <set>
#include <vector>

#include "engine/TextEncoding.h"

namespace vorbel {

namespace {

// Each layout's pattern and the group that holds the student. A pattern
// must match the whole name, and the numbers the platforms add must be
// there, so that an ordinary file name is never taken for a student's.
struct Layout {
  std::regex pattern;
  int student;
};

const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = [] {
    const auto e = std::regex::ECMAScript | std::regex::optimize;
    return std::vector<Layout>{
        // Moodle: folder, or file name prefix.
        {std::regex(R"(([^_/][^/]*?)_\d+_assignsubmission_(?:file|onlinetext)_(?:[^/]*)?)", e), 1},
        // Canvas: family and given names in lower case, run together.
        {std::regex(R"(([a-z]+)_(?:LATE_)?\d+_\d+_[^/]+)", e), 1},
        // Blackboard: the user name before "_attempt_" and the time.
        {std::regex(R"([^/]*?_([^_/]+)_attempt_\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2}(?:[_.][^/]*)?)", e), 1},
        // Brightspace: "ids - Name - Date Time", folder or "... - file".
        {std::regex(R"(\d+-\d+ - (.+?) - [A-Z][a-z]{2} \d{1,2}, \d{4} \d{3,4} [AP]M(?: - [^/]+)?)", e), 1},
    };
  }();
  return layouts;
}

}  // namespace

namespace {

// The student name and the layout (its place in Layouts) name fits; layout
// -1 when none.
std::string MatchLayout(const std::string& name, int* layout) {
  std::smatch match;
  const std::vector<Layout>& layouts = Layouts();
  for (size_t k = 0; k < layouts.size(); ++k) {
    if (std::regex_match(name, match, layouts[k].pattern)) {
      *layout = static_cast<int>(k);
      return match[layouts[k].student].str();
    }
  }
  *layout = -1;
  return "";
}

// Where a document lies in its chosen folder or archive: the given path,
// and whether in a folder (a submission is one) rather than at the root.
std::pair<std::string, bool> KeyOf(const Document& document, const std::string& relative) {
  return {document.GetGivenPath(), relative.find('/') != std::string::npos || !document.GetParts().empty()};
}

}  // namespace

std::string StudentName(const std::string& name) {
  int layout;
  return MatchLayout(name, &layout);
}

std::string RelativeName(const std::string& originalPath, const std::string& givenPath) {
  std::string folder = givenPath;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (originalPath != givenPath && originalPath.size() > folder.size() + 1 &&
      originalPath.compare(0, folder.size() + 1, folder + "/") == 0) {
    return originalPath.substr(folder.size() + 1);
  }
  return originalPath.substr(originalPath.rfind('/') + 1);
}

void AssignDisplayNames(DocumentList* list) {
  const int n = list->Size();
  std::vector<std::string> names(static_cast<size_t>(n)), rests(static_cast<size_t>(n)),
      students(static_cast<size_t>(n));
  // The folders of a chosen folder or archive are taken for a download's
  // only when every one fits one and the same layout; so are the files at
  // its root, and only when there are two or more. A stray match among
  // ordinary names ("notes_2023_01_draft.txt") names no student, and a file
  // at the root (a readme) does not undo the folders' names.
  struct Seen {
    int layout;  // the one layout of all, or -1
    int count;   // documents
  };
  std::map<std::pair<std::string, bool>, Seen> layoutOf;  // per given path and folder (or root file): what fits
  for (int i = 0; i < n; ++i) {
    const Document* document = list->GetDocument(i);
    const std::string relative = RelativeName(document->GetOriginalPathname(), document->GetGivenPath());
    names[static_cast<size_t>(i)] = relative;
    if (document->GetOriginalPathname() == document->GetGivenPath()) continue;
    const size_t slash = relative.find('/');
    int layout = -1;
    students[static_cast<size_t>(i)] = MatchLayout(relative.substr(0, slash), &layout);
    rests[static_cast<size_t>(i)] = slash == std::string::npos ? relative : relative.substr(slash + 1);
    const auto known = layoutOf.emplace(KeyOf(*document, relative), Seen{layout, 0}).first;
    if (known->second.layout != layout) known->second.layout = -1;
    ++known->second.count;
  }
  for (int i = 0; i < n; ++i) {
    const Document* document = list->GetDocument(i);
    const auto key = KeyOf(*document, RelativeName(document->GetOriginalPathname(), document->GetGivenPath()));
    const auto seen = layoutOf.find(key);
    if (seen == layoutOf.end() || seen->second.layout < 0 || (!key.second && seen->second.count < 2)) {
      rests[static_cast<size_t>(i)].clear();
    } else {
      names[static_cast<size_t>(i)] = students[static_cast<size_t>(i)];
    }
  }
  // The rest of the path tells a student's files apart; where it cannot
  // (one student in two downloads), the number below does.
  std::map<std::string, std::set<std::string>> restsOf;
  for (int i = 0; i < n; ++i) restsOf[names[static_cast<size_t>(i)]].insert(rests[static_cast<size_t>(i)]);
  for (int i = 0; i < n; ++i) {
    std::string& name = names[static_cast<size_t>(i)];
    const std::string& rest = rests[static_cast<size_t>(i)];
    if (restsOf[name].size() > 1 && !rest.empty()) name += " (" + rest + ")";
  }
  // Every table and report shows a name that is not UTF-8 the same way, and
  // two names that show alike are told apart below like any others.
  for (std::string& name : names) name = TextEncoding::ValidUtf8(name);
  std::map<std::string, int> uses;
  std::map<std::string, int> seen;
  for (const std::string& name : names) ++uses[name];
  for (int i = 0; i < n; ++i) {
    std::string name = names[static_cast<size_t>(i)];
    const int k = ++seen[names[static_cast<size_t>(i)]];
    if (uses[name] > 1 && k > 1) name += " (" + std::to_string(k) + ")";
    list->GetDocument(i)->SetDisplayName(name);
  }
}

}  // namespace vorbel
