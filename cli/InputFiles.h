// Turns the PATH arguments into the list of files to compare.
#ifndef VORBEL_CLI_INPUTFILES_H_
#define VORBEL_CLI_INPUTFILES_H_

#include <string>
#include <vector>

namespace vorbel_cli {

// Each path that is a file is taken as given; a folder is searched
// recursively, skipping files and folders whose names start with "."; its
// files come in byte order of their whole paths, so a run is reproducible. Files that cannot be listed (a folder without permission) are
// named in *unlisted.
std::vector<std::string> CollectInputFiles(const std::vector<std::string>& paths, std::vector<std::string>* unlisted);

}  // namespace vorbel_cli

#endif  // VORBEL_CLI_INPUTFILES_H_
