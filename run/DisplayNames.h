// The names tables and reports show: who handed a document in, as far as the
// download it came from tells, rather than the name every student's file
// shares ("essay.docx").
#ifndef VORBEL_RUN_DISPLAYNAMES_H_
#define VORBEL_RUN_DISPLAYNAMES_H_

#include <string>

#include "engine/DocumentList.h"
#include "run/ClassLayout.h"

namespace vorbel {

// The path of originalPath relative to givenPath, the folder or archive it
// was found in; its file name when it was given itself.
std::string RelativeName(const std::string& originalPath, const std::string& givenPath);

// Gives each document of list its display name (Document::SetDisplayName):
// the student's name where layout names one, else its path relative to the
// folder or archive it was chosen through; a file given itself keeps its
// file name. Two students of one name are told apart by the platform's id
// ("John Smith (101)"), two attempts of one student by the attempt. Names
// that would be shown twice get the rest of their path after them where it
// differs ("Alice Smith (notes.txt)"), and then, if still equal, " (2)",
// " (3)" in the list's order. Names are made valid UTF-8 first
// (TextEncoding::ValidUtf8).
void AssignDisplayNames(DocumentList* list, const ClassLayout& layout);

}  // namespace vorbel

#endif  // VORBEL_RUN_DISPLAYNAMES_H_
