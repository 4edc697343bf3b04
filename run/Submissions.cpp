/*
 * Empties the document list, sorts its documents into submissions by the group the class layout
 * gives each, and refills the list with one document per submission. The first pass fills order,
 * where a null entry keeps the place of a group, and groups, which owns that group's documents
 * meanwhile. The second pass walks order, joins each group's texts into one file and tells the
 * layout of the result. On failure the list holds only what was put back so far.
 */
#include "run/Submissions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/FileText.h"
#include "engine/TextEncoding.h"

namespace vorbel {

namespace {

// The name of the folder in a run's working folder that holds the joined
// texts of submissions; a leading "." keeps it apart from converted files.
constexpr const char* kSubmissionsFolderName = ".vorbel-submissions";

}  // namespace

bool JoinSubmissions(DocumentList* list, ClassLayout* layout, const std::string& runFolder,
                     std::vector<std::string>* wholeClasses, std::string* error) {
  namespace fs = std::filesystem;
  struct Group {
    std::vector<std::unique_ptr<Document>> files;
    std::vector<std::string> names;  // relative to the submission
  };
  std::vector<std::unique_ptr<Document>> order;  // null where a group stands
  std::vector<Group> groups;
  std::vector<size_t> groupAt;                    // per null entry of order: its group
  std::map<std::string, size_t> groupOf;
  std::map<std::string, size_t> documentsOf;  // per given path
  // Counted before the loop below empties the list. A folder of 5 documents, one of them without a
  // group, counts 5 against a group of 4, so it is not reported as whole.
  for (int i = 0; i < list->Size(); ++i) ++documentsOf[list->GetDocument(i)->GetGivenPath()];
  while (list->Size() > 0) {
    std::unique_ptr<Document> document = list->RemoveDocument(list->GetDocument(0));
    const ClassFile* file = layout->Find(document->GetOriginalPathname());
    if (file == nullptr || file->group.empty()) {
      order.push_back(std::move(document));
      continue;
    }
    const std::string& key = file->group;
    auto found = groupOf.find(key);
    // The first file of a group sets its place: with A1, B, A2 and A1, A2 in one group, order
    // becomes {null, B} and groupAt {0}.
    if (found == groupOf.end()) {
      found = groupOf.emplace(key, groups.size()).first;
      groups.emplace_back();
      order.push_back(nullptr);
      groupAt.push_back(groups.size() - 1);
    }
    groups[found->second].files.push_back(std::move(document));
    groups[found->second].names.push_back(file->inside);
  }
  const fs::path folder = fs::path(runFolder) / kSubmissionsFolderName;
  std::error_code ec;
  // create_directories also returns false when the folder already exists; only ec tells a failure.
  if (!groups.empty() && !fs::create_directories(folder, ec) && ec) {
    *error = "cannot make a folder in " + runFolder + " for the submissions' texts";
    return false;
  }
  size_t nextGroup = 0;
  for (std::unique_ptr<Document>& entry : order) {
    if (entry != nullptr) {
      list->AddDocument(std::move(entry));
      continue;
    }
    const size_t g = groupAt[nextGroup++];
    Group& group = groups[g];
    const ClassFile info = *layout->Find(group.files.front()->GetOriginalPathname());
    // A lone file in a folder is still joined, so that its document is named after the folder.
    if (group.files.size() == 1 && !info.inFolder) {
      list->AddDocument(std::move(group.files.front()));
      continue;
    }
    if (group.files.size() > 1 && group.files.size() == documentsOf[group.files.front()->GetGivenPath()]) {
      wholeClasses->push_back(TextEncoding::ShownName(group.files.front()->GetGivenPath()));
    }
    // Indices are sorted because files and names are parallel: names {"b.txt", "a.txt"} give
    // byName {1, 0}.
    std::vector<size_t> byName(group.files.size());
    for (size_t k = 0; k < byName.size(); ++k) byName[k] = k;
    std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return group.names[a] < group.names[b]; });
    std::string joined;
    std::vector<DocumentPart> parts;
    for (size_t k : byName) {
      std::string text;
      if (!ReadFileText(group.files[k]->GetPathname(), &text)) {
        *error = "cannot read the text of " + group.files[k]->GetOriginalPathname();
        return false;
      }
      // The break goes in before the offset is taken: "ab" and "cd" become "ab\ncd" with parts at
      // 0 and 3.
      if (!parts.empty()) joined += '\n';
      parts.push_back({joined.size(), group.names[k]});
      joined += TextEncoding::ToUtf8(text);
    }
    const Document& first = *group.files[byName.front()];
    const std::string path = (folder / (std::to_string(g) + ".txt")).string();
    std::ofstream out(path, std::ios::binary);
    out << joined;
    // Closing flushes the buffer, so the test below also sees a late write error.
    out.close();
    if (!out) {
      *error = "cannot write the joined text of a submission into " + folder.string();
      return false;
    }
    // Cuts the inner name and its "/" off the path: "/c/Ann/sub/essay.txt" with "sub/essay.txt"
    // leaves "/c/Ann".
    const std::string original =
        info.inFolder ? first.GetOriginalPathname().substr(
                            0, first.GetOriginalPathname().size() - group.names[byName.front()].size() - 1)
                      : first.GetOriginalPathname();
    auto document = std::make_unique<Document>(path, original, first.GetType());
    document->SetCodeReading(first.GetCodeReading());
    document->SetLetters(first.GetLetters());
    document->SetArchive(first.IsArchive());
    document->SetGivenPath(first.GetGivenPath());
    document->SetSubmitter(first.GetSubmitter());
    document->SetParts(std::move(parts));
    ClassFile joinedFile = info;
    joinedFile.inside.clear();
    layout->Add(original, joinedFile);
    list->AddDocument(std::move(document));
  }
  return true;
}

}  // namespace vorbel
