// The class download a learning platform hands a teacher, read from the
// names of its files: where in the chosen folder or archive the class lies
// (below any folders that only wrap it), which layout the platform wrote,
// which student handed each file in and in which attempt, and which files
// are the platform's own (receipts, an index) rather than a student's.
//
// Layouts recognised: Moodle ("Alice Smith_12345_assignsubmission_file_",
// folder or prefix of a file), Canvas ("smithalice_12345_67890_essay.pdf",
// "smithalice_LATE_...", numbered resubmissions "essay-1.pdf"), Blackboard
// ("Essay_asmith_attempt_2024-01-01-12-00-00_essay.docx" with a receipt
// "..._attempt_2024-01-01-12-00-00.txt" per attempt that gives the student's
// name), Brightspace ("12345-67890 - Alice Smith - Mar 4, 2024 915 AM",
// folder or prefix of a file, an index.html beside), and a folder per
// student named by the student (Teams, Google Classroom, a teacher's own).
#ifndef VORBEL_RUN_CLASSLAYOUT_H_
#define VORBEL_RUN_CLASSLAYOUT_H_

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/DocumentList.h"
#include "run/RunSettings.h"

namespace vorbel {

// What a class download tells of one of its files (or of a submission made
// of them).
struct ClassFile {
  std::string group;         // the submission it is joined into: a key; "" when it stands alone
  bool inFolder = false;     // the submission is a folder (rather than files sharing a prefix)
  std::string inside;        // its name within the submission: the path below the folder, or the rest of the file name
  std::string student;       // the student, a key unique in the run; "" when the layout names nobody
  std::string name;          // the student's name as the platform wrote it
  std::string id;            // the platform's id of the student, to tell equal names apart; may be ""
  std::string attempt;       // the attempt, a key that sorts in time; "" when the layout shows none
  std::string attemptLabel;  // the attempt as the platform wrote it
  bool platformFile = false; // a receipt or index of the platform: read for names, never compared
};

// The student named by one name of a download: a submission folder's name,
// or a file's name in a download without folders (Blackboard: the user
// name, as far as the name alone tells it). "" when it fits no layout.
std::string StudentName(const std::string& name);

class ClassLayout {
 public:
  // Reads the layout of each folder or archive the documents of list were
  // chosen through (Document::GetGivenPath); the receipts are read from
  // their files (Document::GetPathname). Documents given themselves have no
  // layout. Folders whose names no platform wrote are students' only with
  // folderPerStudent (the teacher said each folder is one submission): a
  // class kept in folders by week or by topic must have every pair of its
  // files compared.
  ClassLayout(const DocumentList& list, bool folderPerStudent);

  ClassLayout(const ClassLayout&) = delete;
  ClassLayout& operator=(const ClassLayout&) = delete;

  // What the download tells of the document known as originalPath; null for
  // a document given itself.
  const ClassFile* Find(const std::string& originalPath) const;
  // Records what a document made of files (a joined submission) is.
  void Add(const std::string& originalPath, const ClassFile& file);

  // Takes the platform's files out of list and, with kLatest, each
  // student's earlier attempts; sets every student's documents their
  // submitter (Document::SetSubmitter). Counts what it took out.
  void Apply(DocumentList* list, Attempts attempts);

  // The folders taken for the class where that is not the folder or
  // archive chosen itself, as shown ("class.zip/Essay 1/"): those whose
  // students the layout names, and with alsoUnnamed the others too (where
  // submissions are joined, a teacher must know what the class was).
  std::vector<std::string> ClassFolders(bool alsoUnnamed) const;
  // Platform files taken out of the documents by Apply.
  size_t PlatformFiles() const { return _platformFiles; }
  // Earlier attempts (not files) taken out by Apply.
  size_t EarlierAttempts() const { return _earlierAttempts; }

 private:
  std::unordered_map<std::string, ClassFile> _files;  // by original path
  std::vector<std::pair<std::string, bool>> _classFolders;  // as shown, and whether the layout names students
  size_t _platformFiles = 0;
  size_t _earlierAttempts = 0;
};

}  // namespace vorbel

#endif  // VORBEL_RUN_CLASSLAYOUT_H_
