#include "run/RunFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace vorbel {

namespace fs = std::filesystem;

namespace {

// The folders of path that do not exist yet, deepest first.
std::vector<std::string> MissingFolders(const std::string& path) {
  std::vector<std::string> missing;
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec).lexically_normal();
  if (ec) return missing;
  if (!p.has_filename()) p = p.parent_path();  // a trailing "/"
  while (!p.empty() && !fs::exists(fs::symlink_status(p, ec)) && p != p.parent_path()) {
    missing.push_back(p.string());
    p = p.parent_path();
  }
  return missing;
}

// Whether fd, which holds a lock, is still the file at path: a run that
// kept its folder removes the lock file before it lets go of the lock.
bool StillAt(int fd, const fs::path& path) {
  struct stat held, now;
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
         held.st_ino == now.st_ino;
}

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

RunFolder::RunFolder(std::string path, int lockFd, std::vector<std::string> madeFolders)
    : _path(std::move(path)), _lockFd(lockFd), _madeFolders(std::move(madeFolders)) {}

std::unique_ptr<RunFolder> RunFolder::Create(const std::string& destination, bool createDestination,
                                             Problem* error, bool* noDestination) {
  if (noDestination != nullptr) *noDestination = false;
  std::vector<std::string> made;
  std::string name;
  // Another run may remove a destination folder it made just as this run
  // finds it there; making it again settles that.
  for (int attempt = 0;; ++attempt) {
    if (createDestination) {
      std::vector<std::string> missing = MissingFolders(destination);
      std::error_code ec;
      fs::create_directories(destination, ec);
      if (ec) {
        *error = {Problem::Cause::kDestinationNotCreated, destination, ec.message()};
        if (noDestination != nullptr) *noDestination = true;
        return nullptr;
      }
      if (made.empty()) made = std::move(missing);
    } else {
      std::error_code ec;
      if (!fs::is_directory(destination, ec)) {
        *error = {Problem::Cause::kNoDestinationFolder, destination};
        if (noDestination != nullptr) *noDestination = true;
        return nullptr;
      }
    }
    if (attempt == 0) RemoveDeadRunFolders(destination);
    name = (fs::path(destination) / (std::string(kNamePrefix) + "XXXXXX")).string();
    if (::mkdtemp(name.data()) != nullptr) break;
    const int e = errno;
    if (e != ENOENT || !createDestination || attempt == 3) {
      *error = {Problem::Cause::kWorkingFolderNotMade, destination, Reason(e)};
      return nullptr;
    }
  }

  auto fail = [&](Problem::Cause cause, int fd) -> std::unique_ptr<RunFolder> {
    const int e = errno;
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    fs::remove_all(name, ec);
    *error = {cause, destination, Reason(e)};
    return nullptr;
  };
  const fs::path folder(name);
  const int marker = ::open((folder / kMarkerName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (marker < 0) return fail(Problem::Cause::kWorkingFolderNotMarked, -1);
  static const char kNote[] = "This folder holds the texts that one Vorbel run converted or copied.\n";
  const bool written = ::write(marker, kNote, sizeof kNote - 1) == static_cast<ssize_t>(sizeof kNote - 1);
  ::close(marker);
  if (!written) return fail(Problem::Cause::kWorkingFolderNotMarked, -1);
  // The lock is taken under another name and then put in place, so whoever
  // finds the lock file finds it locked.
  const fs::path pending = folder / (std::string(kLockName) + ".new");
  const int lockFd = ::open(pending.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (lockFd < 0) return fail(Problem::Cause::kWorkingFolderNotLocked, -1);
  if (::flock(lockFd, LOCK_EX) != 0 || ::rename(pending.c_str(), (folder / kLockName).c_str()) != 0) {
    return fail(Problem::Cause::kWorkingFolderNotLocked, lockFd);
  }
  return std::unique_ptr<RunFolder>(new RunFolder(name, lockFd, std::move(made)));
}

RunFolder::~RunFolder() {
  std::error_code ec;
  if (_lockFd >= 0) {
    // Removed while the lock is held: no other run takes it for a dead one
    // half way.
    fs::remove_all(_path, ec);
    ::close(_lockFd);
  }
  // Only empty folders go: another run may be using one.
  for (const std::string& folder : _madeFolders) {
    if (::rmdir(folder.c_str()) != 0) break;
  }
}

void RunFolder::Keep() {
  if (_lockFd < 0) return;
  ::unlink((fs::path(_path) / kLockName).c_str());
  ::close(_lockFd);
  _lockFd = -1;
  _madeFolders.clear();
}

bool RunFolder::IsRunFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec) && fs::is_regular_file(fs::symlink_status(fs::path(path) / kMarkerName, ec));
}

int RunFolder::RemoveDeadRunFolders(const std::string& destination) {
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(destination, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path folder = it->path();
    if (folder.filename().string().rfind(kNamePrefix, 0) != 0) continue;
    std::error_code statError;
    if (!fs::is_directory(fs::symlink_status(folder, statError)) || !IsRunFolder(folder.string())) continue;
    const fs::path lock = folder / kLockName;
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;  // kept, or still being made
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAt(fd, lock)) {
      std::error_code removeError;
      fs::remove_all(folder, removeError);
      if (!removeError) ++removed;
    }
    ::close(fd);
  }
  return removed;
}

}  // namespace vorbel
