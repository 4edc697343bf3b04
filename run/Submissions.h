// A submission is a student: under the submissions setting, the documents
// one student handed in (in one folder of the class, or files sharing a
// student's prefix in a download without folders) are joined into one
// document, the texts of its files one after another.
#ifndef VORBEL_RUN_SUBMISSIONS_H_
#define VORBEL_RUN_SUBMISSIONS_H_

#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "run/ClassLayout.h"

namespace vorbel {

// The documents of list that layout puts in one submission (ClassFile::
// group) joined into one document per submission: the texts of its files in
// byte order of their names in it, each as UTF-8, a line break between two
// files so that no two words run together. The joined text goes into
// runFolder; the document stands where its folder stands, or where its first
// file stood; layout learns what it is. A file alone in a submission without
// a folder stays as it is. The folders and archives whose every document
// (two or more) went into one are added to *wholeClasses, as shown. False,
// with *error set, when a text cannot be read or written.
bool JoinSubmissions(DocumentList* list, ClassLayout* layout, const std::string& runFolder,
                     std::vector<std::string>* wholeClasses, std::string* error);

}  // namespace vorbel

#endif  // VORBEL_RUN_SUBMISSIONS_H_
