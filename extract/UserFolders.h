// Where the program keeps what it remembers for the user, by the XDG base
// directory rules: converted texts in the cache, review marks in the data
// folder.
#ifndef VORBEL_EXTRACT_USERFOLDERS_H_
#define VORBEL_EXTRACT_USERFOLDERS_H_

#include <string>

namespace vorbel {

// The program's folder under the base folder $variable names (when it is an
// absolute path), or else under ~/belowHome: UserFolder("XDG_CACHE_HOME",
// ".cache") is $XDG_CACHE_HOME/vorbel or ~/.cache/vorbel. "" when there is no
// home folder either.
std::string UserFolder(const char* variable, const char* belowHome);

// Makes folder and any missing parents for the user alone (mode 0700): what
// is kept there holds students' texts or a teacher's notes on them. True when
// the folder is there.
bool MakePrivateFolder(const std::string& folder);

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_USERFOLDERS_H_
