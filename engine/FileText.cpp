#include "engine/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace vorbel {

bool ReadFileText(const std::string& path, std::string* text) {
  text->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Positions are ints, so nothing past INT_MAX - 1 bytes is ever read.
  const size_t limit = static_cast<size_t>(INT_MAX) - 1;
  size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  if (expected > limit) expected = limit;
  // One byte spare, so that the read that meets the end needs no new room.
  text->resize(expected > 0 ? expected + 1 : 65536);
  size_t used = 0;
  bool ok = true;
  while (true) {
    if (used == text->size()) {
      if (used >= limit) break;
      text->resize(std::min(limit, text->size() * 2));
    }
    const ssize_t n = ::read(fd, text->data() + used, text->size() - used);
    if (n > 0) {
      used += static_cast<size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = used > 0;  // a read error ends the text like its end
      break;
    }
  }
  ::close(fd);
  text->resize(used);
  if (!ok) text->clear();
  return ok;
}

}  // namespace vorbel
