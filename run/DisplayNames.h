// The names tables and reports show: who handed a document in, as far as the
// download it came from tells, rather than the name every student's file
// shares ("essay.docx").
#ifndef VORBEL_RUN_DISPLAYNAMES_H_
#define VORBEL_RUN_DISPLAYNAMES_H_

#include <string>

#include "engine/DocumentList.h"

namespace vorbel {

// The student named by one name of a learning platform's download: a
// submission folder's name, or a file's name in a download without folders.
// "" when the name fits no layout recognised: Moodle ("Alice Smith_12345_
// assignsubmission_file_" and "_onlinetext_", folder or prefix of a file),
// Canvas ("smithalice_12345_67890_essay.pdf", "smithalice_LATE_12345_67890_
// ..."), Blackboard ("Essay_asmith_attempt_2024-01-01-12-00-00_essay.docx":
// the user name) and Brightspace ("12345-67890 - Alice Smith - Jan 1, 2024
// 1234 PM", folder or followed by " - essay.docx").
std::string StudentName(const std::string& name);

// The path of originalPath relative to givenPath, the folder or archive it
// was found in; its file name when it was given itself.
std::string RelativeName(const std::string& originalPath, const std::string& givenPath);

// Gives each document of list its display name (Document::SetDisplayName):
// the student's name when the first part of its relative name is recognised
// (StudentName), else its relative name; a file given itself keeps its file
// name. Names that would be shown twice get the rest of their relative path
// after them where it differs ("Alice Smith (notes.txt)"), and then, if
// still equal, " (2)", " (3)" in the list's order. Names are made valid
// UTF-8 first (TextEncoding::ValidUtf8).
void AssignDisplayNames(DocumentList* list);

}  // namespace vorbel

#endif  // VORBEL_RUN_DISPLAYNAMES_H_
