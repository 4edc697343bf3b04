// A submission is a student: under the submissions setting, the documents
// that lie in one subfolder of their chosen folder or archive are joined
// into one document, the texts of its files one after another.
#ifndef VORBEL_RUN_SUBMISSIONS_H_
#define VORBEL_RUN_SUBMISSIONS_H_

#include <string>

#include "engine/DocumentList.h"

namespace vorbel {

// The documents of list that lie in a subfolder of their chosen folder or
// archive, joined into one document per subfolder: the texts of its files in
// byte order of their paths in the subfolder, each as UTF-8, a line break
// between two files so that no two words run together. The joined text goes
// into runFolder; the document stands where its first file stood. False,
// with *error set, when a text cannot be read or written.
bool JoinSubmissions(DocumentList* list, const std::string& runFolder, std::string* error);

}  // namespace vorbel

#endif  // VORBEL_RUN_SUBMISSIONS_H_
