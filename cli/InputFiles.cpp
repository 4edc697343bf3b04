/*
 * Expands the path arguments in the order given. CollectInputFiles hands a folder to Walk, which
 * recurses and appends to one list for that argument; the list is then sorted and joined to the
 * result. A folder that cannot be read goes to unlisted and the walk goes on with the others.
 */
#include "InputFiles.h"

#include <algorithm>
#include <filesystem>

namespace vorbel_cli {

namespace fs = std::filesystem;

namespace {

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

void Walk(const fs::path& folder, const fs::path& skip, std::vector<std::string>* files,
          std::vector<std::string>* unlisted) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) {
    unlisted->push_back(folder.string());
    return;
  }
  std::vector<std::string> found;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    if (it->path().filename().string().rfind('.', 0) == 0) continue;
    found.push_back(it->path().string());
  }
  // A failed increment turns the iterator into the end iterator, so the loop ends and the error is
  // seen here; the entries found before it are still used.
  if (error) unlisted->push_back(folder.string());
  for (const std::string& path : found) {
    std::error_code statError;
    if (fs::is_directory(path, statError)) {
      if (!skip.empty() && SameFolder(path, skip)) continue;
      Walk(path, skip, files, unlisted);
    } else {
      files->push_back(path);
    }
  }
}

}  // namespace

std::vector<std::string> CollectInputFiles(const std::vector<std::string>& paths, const std::string& skipFolder,
                                           std::vector<std::string>* unlisted) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      std::vector<std::string> inFolder;
      Walk(path, skipFolder, &inFolder, unlisted);
      // Sorted per argument, so the files of an earlier argument stay ahead of those of a later
      // one.
      std::sort(inFolder.begin(), inFolder.end());
      files.insert(files.end(), inFolder.begin(), inFolder.end());
    } else {
      files.push_back(path);
    }
  }
  return files;
}

}  // namespace vorbel_cli
