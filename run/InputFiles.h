// Turns the paths a user chose (files and folders) into the files to compare.
#ifndef VORBEL_RUN_INPUTFILES_H_
#define VORBEL_RUN_INPUTFILES_H_

#include <string>
#include <vector>

namespace vorbel {

// Each path that is a file is taken as given; a folder is searched
// recursively, skipping files and folders whose names start with ".", the
// folder skipFolder (the destination of converted and copied files, which
// holds an earlier run's copies of the documents), and wherever met a run's
// working folder and a folder with the default destination name; its files come in byte
// order of their whole paths, so a run is reproducible. Links to folders are
// followed, but no folder is entered twice in one walk. Folders that cannot be
// listed (no permission) are named in *unlisted.
std::vector<std::string> CollectInputFiles(const std::vector<std::string>& paths, const std::string& skipFolder,
                                           std::vector<std::string>* unlisted);

}  // namespace vorbel

#endif  // VORBEL_RUN_INPUTFILES_H_
