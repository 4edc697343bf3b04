#include "run/InputFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "run/RunFolder.h"
#include "run/RunSettings.h"

namespace vorbel {

namespace fs = std::filesystem;

namespace {

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

// The folders one walk has entered, by device and inode: a link back to a
// folder above would otherwise be walked without end.
using Visited = std::set<std::pair<dev_t, ino_t>>;

void Walk(const fs::path& folder, const fs::path& skip, Visited* visited, std::vector<std::string>* files,
          std::vector<std::string>* unlisted) {
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0 && !visited->insert({st.st_dev, st.st_ino}).second) return;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) {
    unlisted->push_back(folder.string());
    return;
  }
  // Each entry with whether it is a folder, links followed; the listing
  // tells that for all but links, so most files need no look of their own.
  std::vector<std::pair<std::string, bool>> found;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    if (it->path().filename().string().rfind('.', 0) == 0) continue;
    std::error_code statError;
    found.emplace_back(it->path().string(), it->is_directory(statError));
  }
  if (error) unlisted->push_back(folder.string());
  for (const auto& [path, isFolder] : found) {
    if (isFolder) {
      if (!skip.empty() && SameFolder(path, skip)) continue;
      // What a run converted or copied is never a document of a later one.
      if (RunFolder::IsRunFolder(path)) continue;
      if (fs::path(path).filename() == kDefaultDestinationName) continue;
      Walk(path, skip, visited, files, unlisted);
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
      Visited visited;
      Walk(path, skipFolder, &visited, &inFolder, unlisted);
      std::sort(inFolder.begin(), inFolder.end());
      files.insert(files.end(), inFolder.begin(), inFolder.end());
    } else {
      files.push_back(path);
    }
  }
  return files;
}

}  // namespace vorbel
