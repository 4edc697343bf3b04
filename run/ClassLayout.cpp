#include "run/ClassLayout.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "engine/TextEncoding.h"
#include "run/DisplayNames.h"

namespace vorbel {

namespace {

enum Layout { kNone = -1, kMoodle = 0, kCanvas, kBlackboard, kBrightspace, kStudentFolders };

// One name of a download read as a platform wrote it.
struct NameMatch {
  Layout layout = kNone;
  std::string name;          // the student as written (Blackboard: before "_attempt_", the user name still inside)
  std::string id;            // the platform's number for the student
  std::string attempt;       // sortable
  std::string attemptLabel;  // as written
  std::string inside;        // a file: the rest of its name after the student's part
  bool receipt = false;      // a Blackboard receipt
};

// Patterns must match a whole name, with the numbers the platforms add, so
// that an ordinary file name is never taken for a student's.
const std::regex& Pattern(int k) {
  static const std::vector<std::regex> patterns = [] {
    const auto e = std::regex::ECMAScript | std::regex::optimize;
    return std::vector<std::regex>{
        // Moodle: "Name_id_assignsubmission_kind_" and, in a flat download,
        // the file's own name after it.
        std::regex(R"(([^_/][^/]*?)_(\d+)_assignsubmission_[a-z]+_([^/]*))", e),
        // Canvas: the names in lower case run together (hyphens and
        // apostrophes kept), the user's and the file's numbers.
        std::regex(R"(([^_/\sA-Z0-9.][^_/\sA-Z0-9.]*)_(?:LATE_)?(\d+)_\d+_([^/]+))", e),
        // Blackboard: "Assignment_user_attempt_time_file", or ".txt" right
        // after the time for the attempt's receipt.
        std::regex(R"(([^/]+?)_attempt_(\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2})(?:_([^/]+)|(\.txt)))", e),
        // Brightspace: "ids - Name - Date Time", a folder or " - file" after it.
        std::regex(R"(\d+-(\d+) - (.+?) - ([A-Z][a-z]{2}) (\d{1,2}), (\d{4}) (\d{1,2})(\d{2}) ([AP]M)(?: - ([^/]+))?)",
                   e),
    };
  }();
  return patterns[static_cast<size_t>(k)];
}

// "Mar 4, 2024 915 AM" as "2024-03-04 09:15", which sorts in time.
std::string BrightspaceTime(const std::smatch& m) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int month = 0;
  for (int k = 0; k < 12; ++k) {
    if (m[3].str() == kMonths[k]) month = k + 1;
  }
  int hour = std::stoi(m[6].str()) % 12;
  if (m[8].str() == "PM") hour += 12;
  char key[32];
  std::snprintf(key, sizeof key, "%s-%02d-%02d %02d:%s", m[5].str().c_str(), month, std::stoi(m[4].str()), hour,
                m[7].str().c_str());
  return key;
}

// Reads name as a folder (folder) or file of a download.
NameMatch MatchName(const std::string& name, bool folder) {
  NameMatch r;
  std::smatch m;
  if (std::regex_match(name, m, Pattern(kMoodle)) && m[3].str().empty() == folder) {
    r.layout = kMoodle;
    r.name = m[1].str();
    r.id = m[2].str();
    r.inside = m[3].str();
    return r;
  }
  if (std::regex_match(name, m, Pattern(kBrightspace)) && m[9].matched != folder) {
    r.layout = kBrightspace;
    r.name = m[2].str();
    r.id = m[1].str();
    r.attempt = BrightspaceTime(m);
    r.attemptLabel = m[3].str() + " " + m[4].str() + ", " + m[5].str() + " " + m[6].str() + m[7].str() + " " + m[8].str();
    r.inside = m[9].str();
    return r;
  }
  if (folder) return r;
  if (std::regex_match(name, m, Pattern(kBlackboard))) {
    r.layout = kBlackboard;
    r.name = m[1].str();
    r.attempt = m[2].str();
    r.attemptLabel = m[2].str();
    r.receipt = m[4].matched;
    r.inside = m[3].str();
    return r;
  }
  if (std::regex_match(name, m, Pattern(kCanvas))) {
    r.layout = kCanvas;
    r.name = m[1].str();
    r.id = m[2].str();
    r.inside = m[3].str();
    return r;
  }
  return r;
}

bool IsIndexPage(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "index.html" || lower == "index.htm";
}

// A Blackboard receipt's "Name: Alice Smith (asmith)": the name and the user
// name; both "" when the receipt has no such line.
std::pair<std::string, std::string> ReadReceipt(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  for (bool first = true; std::getline(in, line); first = false) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (line.compare(0, 5, "Name:") != 0) continue;
    line = line.substr(5);
    const size_t open = line.rfind(" (");
    if (open == std::string::npos || line.back() != ')') return {};
    std::string name = line.substr(0, open);
    name.erase(0, std::min(name.find_first_not_of(" \t"), name.size()));
    return {name, line.substr(open + 2, line.size() - open - 3)};
  }
  return {};
}

// The length of what strings all begin with, cut back to just after a "_".
size_t AssignmentPrefix(const std::vector<std::string>& stems) {
  size_t common = stems.front().size();
  for (const std::string& stem : stems) {
    size_t k = 0;
    while (k < common && k < stem.size() && stem[k] == stems.front()[k]) ++k;
    common = k;
  }
  const size_t underscore = stems.front().rfind('_', common == 0 ? 0 : common - 1);
  return common == 0 || underscore == std::string::npos ? 0 : underscore + 1;
}

// One chosen folder or archive's files, by their names relative to it.
struct Entry {
  const Document* document;
  std::string relative;
};

}  // namespace

std::string StudentName(const std::string& name) {
  for (bool folder : {true, false}) {
    NameMatch m = MatchName(name, folder);
    if (m.layout == kBlackboard) return m.name.substr(m.name.rfind('_') + 1);
    if (m.layout != kNone) return m.name;
  }
  return "";
}

ClassLayout::ClassLayout(const DocumentList& list, bool folderPerStudent) {
  std::map<std::string, std::vector<Entry>> byGiven;
  for (int i = 0; i < list.Size(); ++i) {
    const Document* document = list.GetDocument(i);
    if (document->GetOriginalPathname() == document->GetGivenPath()) continue;
    byGiven[document->GetGivenPath()].push_back(
        {document, RelativeName(document->GetOriginalPathname(), document->GetGivenPath())});
  }
  for (const auto& [givenPath, givenEntries] : byGiven) {
    // Named again: a lambda below may not capture a structured binding.
    const std::string& given = givenPath;
    const auto& entries = givenEntries;
    // Down through folders that only wrap the class: a single folder, beside
    // nothing that is a student's (an index, a readme), itself no student's.
    std::string root;
    for (;;) {
      std::set<std::string> folders;
      bool studentFile = false;
      for (const Entry& e : entries) {
        if (e.relative.compare(0, root.size(), root) != 0) continue;
        const std::string rest = e.relative.substr(root.size());
        const size_t slash = rest.find('/');
        if (slash != std::string::npos) {
          folders.insert(rest.substr(0, slash));
        } else if (MatchName(rest, false).layout != kNone) {
          studentFile = true;
        }
      }
      if (folders.size() != 1 || studentFile || MatchName(*folders.begin(), true).layout != kNone) break;
      for (const Entry& e : entries) {
        if (e.relative.size() > root.size() && e.relative.compare(0, root.size(), root) == 0 &&
            e.relative.find('/', root.size()) == std::string::npos && IsIndexPage(e.relative.substr(root.size()))) {
          _files[e.document->GetOriginalPathname()].platformFile = true;
        }
      }
      root += *folders.begin() + "/";
    }

    // The class's own level: its folders and files, each read as a platform
    // would name it.
    struct Seen {
      std::map<std::string, NameMatch> matches;  // by folder or file name
      Layout layout = kNone;
      bool mixed = false;
      int count = 0;
    } folders, files;
    std::vector<std::pair<const Entry*, std::string>> receipts;  // and their names at the class level
    for (const Entry& e : entries) {
      if (e.relative.compare(0, root.size(), root) != 0) continue;
      const std::string rest = e.relative.substr(root.size());
      const size_t slash = rest.find('/');
      const bool folder = slash != std::string::npos;
      const std::string name = folder ? rest.substr(0, slash) : rest;
      NameMatch m = MatchName(name, folder);
      if (!folder && (m.receipt || IsIndexPage(name))) {
        _files[e.document->GetOriginalPathname()].platformFile = true;
        if (m.receipt) receipts.emplace_back(&e, m.name);
        continue;
      }
      Seen& seen = folder ? folders : files;
      if (seen.matches.emplace(name, m).second) {
        if (seen.count++ == 0) seen.layout = m.layout;
        if (seen.layout != m.layout) seen.mixed = true;
      }
    }
    // Folders are students' when every one fits one layout, or, where each
    // folder is a submission, when the class is nothing but folders; files
    // when two or more fit one layout.
    const bool folderStudents =
        folders.count > 0 && !folders.mixed &&
        (folders.layout != kNone || (folderPerStudent && files.count == 0 && folders.count > 1));
    if (folderStudents && folders.layout == kNone) folders.layout = kStudentFolders;
    const bool fileStudents = files.count > 1 && !files.mixed && files.layout != kNone;
    if (!root.empty()) {
      _classFolders.push_back({TextEncoding::ShownName(given + "/" + root), folderStudents || fileStudents});
    }

    // Blackboard: the user name is what follows the assignment's name, which
    // a receipt tells exactly ("Name: Alice Smith (a_lee)") and otherwise
    // is what every file's name begins with.
    std::map<std::string, std::pair<std::string, std::string>> receiptOf;  // by "Assignment_user": name, user
    std::string assignment;
    bool assignmentKnown = false;
    for (const auto& [entry, stem] : receipts) {
      const auto read = ReadReceipt(entry->document->GetPathname());
      if (read.second.empty()) continue;
      receiptOf[stem] = read;
      if (stem.size() > read.second.size() + 1 &&
          stem.compare(stem.size() - read.second.size() - 1, std::string::npos, "_" + read.second) == 0) {
        assignment = stem.substr(0, stem.size() - read.second.size());
        assignmentKnown = true;
      }
    }
    if (fileStudents && files.layout == kBlackboard && !assignmentKnown) {
      std::vector<std::string> stems;
      for (const auto& [name, m] : files.matches) stems.push_back(m.name);
      for (const auto& [entry, stem] : receipts) stems.push_back(stem);
      std::sort(stems.begin(), stems.end());
      stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
      if (stems.size() > 1) {
        assignment = stems.front().substr(0, AssignmentPrefix(stems));
        assignmentKnown = true;
      }
    }
    auto finish = [&](NameMatch m, Layout layout) {
      ClassFile f;
      f.student = given + "\n" + root + "\n";
      f.attempt = m.attempt;
      f.attemptLabel = m.attemptLabel;
      switch (layout) {
        case kBlackboard: {
          const std::string stem = m.name;
          const auto receipt = receiptOf.find(stem);
          std::string user = assignmentKnown && stem.size() > assignment.size() &&
                                     stem.compare(0, assignment.size(), assignment) == 0
                                 ? stem.substr(assignment.size())
                                 : stem.substr(stem.rfind('_') + 1);
          f.student += stem;
          f.id = user;
          f.name = receipt != receiptOf.end() && !receipt->second.first.empty() ? receipt->second.first : user;
          break;
        }
        case kStudentFolders:
          f.student += m.name;
          f.name = m.name;
          break;
        case kBrightspace:
          f.student += m.id;
          f.name = m.name;
          f.id = m.id;
          break;
        default:
          f.student += m.name + "_" + m.id;
          f.name = m.name;
          f.id = m.id;
          break;
      }
      return f;
    };

    // Canvas numbers a resubmitted file "essay-1.pdf", "essay-2.pdf": an
    // attempt, where the student has more than one file of that name.
    std::map<std::string, std::map<std::string, int>> canvasBases;  // per student: files per name without number
    const std::regex numbered(R"((.*)-(\d{1,6})(\.[^.]*)?)");
    auto canvasNumber = [&](const std::string& inside, std::string* base) {
      std::smatch n;
      if (!std::regex_match(inside, n, numbered)) {
        *base = inside;
        return 0;
      }
      *base = n[1].str() + n[3].str();
      return std::stoi(n[2].str());
    };
    if (fileStudents && files.layout == kCanvas) {
      for (const auto& [name, m] : files.matches) {
        std::string base;
        canvasNumber(m.inside, &base);
        ++canvasBases[m.name + "_" + m.id][base];
      }
    }

    for (const Entry& e : entries) {
      ClassFile& f = _files[e.document->GetOriginalPathname()];
      if (f.platformFile || e.relative.compare(0, root.size(), root) != 0) continue;
      const std::string rest = e.relative.substr(root.size());
      const size_t slash = rest.find('/');
      if (slash != std::string::npos) {
        const std::string folder = rest.substr(0, slash);
        if (folderStudents) {
          NameMatch m = folders.matches[folder];
          if (folders.layout == kStudentFolders) m.name = folder;
          f = finish(m, folders.layout);
        }
        // A student's folders are one submission (Moodle's file and online
        // text folders), one attempt's where the layout shows attempts.
        f.group = folderStudents ? f.student + "\n" + f.attempt : given + "\n" + root + folder;
        f.inFolder = true;
        f.inside = rest.substr(slash + 1);
        if (!folderStudents) f.student.clear();
      } else if (fileStudents) {
        const NameMatch& m = files.matches[rest];
        f = finish(m, files.layout);
        f.inside = m.inside;
        if (files.layout == kCanvas) {
          std::string base;
          const int number = canvasNumber(m.inside, &base);
          if (canvasBases[m.name + "_" + m.id][base] > 1) {
            char key[16];
            std::snprintf(key, sizeof key, "%06d", number);
            f.attempt = key;
            f.attemptLabel = "attempt " + std::to_string(number + 1);
          }
        }
        f.group = f.student + "\n" + f.attempt;
      }
    }
  }
}

std::vector<std::string> ClassLayout::ClassFolders(bool alsoUnnamed) const {
  std::vector<std::string> folders;
  for (const auto& [folder, named] : _classFolders) {
    if (named || alsoUnnamed) folders.push_back(folder);
  }
  return folders;
}

const ClassFile* ClassLayout::Find(const std::string& originalPath) const {
  const auto found = _files.find(originalPath);
  return found == _files.end() ? nullptr : &found->second;
}

void ClassLayout::Add(const std::string& originalPath, const ClassFile& file) { _files[originalPath] = file; }

void ClassLayout::Apply(DocumentList* list, Attempts attempts) {
  std::map<std::string, std::set<std::string>> attemptsOf;  // per student
  for (int i = 0; i < list->Size(); ++i) {
    const ClassFile* f = Find(list->GetDocument(i)->GetOriginalPathname());
    if (f != nullptr && !f->student.empty() && !f->attempt.empty()) attemptsOf[f->student].insert(f->attempt);
  }
  for (const auto& [student, kept] : attemptsOf) {
    if (attempts == Attempts::kLatest) _earlierAttempts += kept.size() - 1;
  }
  for (int i = 0; i < list->Size();) {
    Document* document = list->GetDocument(i);
    const ClassFile* f = Find(document->GetOriginalPathname());
    const bool earlier = attempts == Attempts::kLatest && f != nullptr && !f->student.empty() &&
                         !f->attempt.empty() && f->attempt != *attemptsOf[f->student].rbegin();
    if (f != nullptr && (f->platformFile || earlier)) {
      if (f->platformFile) ++_platformFiles;
      list->RemoveDocument(document);
      continue;
    }
    if (f != nullptr) document->SetSubmitter(f->student);
    ++i;
  }
}

}  // namespace vorbel
