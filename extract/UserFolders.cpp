/*
 * Picks the per-user folder from the environment or the password database, and creates it on
 * request; an empty path stands for no folder found, and MakePrivateFolder turns it into false.
 */
#include "extract/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vorbel {

namespace {

namespace fs = std::filesystem;

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  struct passwd entry;
  struct passwd* found = nullptr;
  std::string buffer(16384, '\0');
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    // pw_dir points into buffer, so it is copied into the returned string before buffer goes.
    return found->pw_dir;
  }
  return std::string();
}

}  // namespace

std::string UserFolder(const char* variable, const char* belowHome) {
  fs::path base;
  if (const char* xdg = std::getenv(variable); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const std::string home = HomeFolder();
    if (home.empty()) return std::string();
    base = fs::path(home) / belowHome;
  }
  return (base / "vorbel").string();
}

bool MakePrivateFolder(const std::string& folder) {
  std::error_code ec;
  // A folder already there keeps whatever mode it has.
  if (fs::is_directory(folder, ec)) return true;
  fs::path partial;
  for (const fs::path& part : fs::path(folder)) {
    partial /= part;
    // For "/home/u/.cache" this tries "/", "/home", "/home/u", then the whole path; EEXIST lets
    // existing parents pass.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST also comes from a plain file of that name, so the result is checked.
  return fs::is_directory(folder, ec);
}

}  // namespace vorbel
