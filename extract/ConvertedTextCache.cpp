#include "extract/ConvertedTextCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <tuple>

#include "engine/Assert.h"
#include "extract/Digest.h"
#include "extract/UserFolders.h"

namespace vorbel {
namespace fs = std::filesystem;

namespace {

// The first line of every entry. A change to the entry's layout, or to what
// the converters' output is taken to be, gets a new number: older entries
// then fail the check and are replaced.
constexpr std::string_view kMagic = "VORBEL-CONVERTED-TEXT 1\n";
constexpr std::string_view kTemporaryPrefix = "tmp-";
constexpr size_t kDigestLength = 64;  // hexadecimal SHA-256
// A temporary file this old belongs to a run that was stopped while writing.
constexpr auto kStaleTemporary = std::chrono::hours(1);

bool IsKey(std::string_view name) {
  return name.size() == kDigestLength &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The text of an entry's bytes, or nothing when they are not a whole entry.
std::optional<std::string_view> TextOf(std::string_view entry) {
  if (entry.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  entry.remove_prefix(kMagic.size());
  const size_t lineEnd = entry.find('\n');
  const size_t space = entry.find(' ');
  if (lineEnd == std::string_view::npos || space == std::string_view::npos || space > lineEnd ||
      lineEnd - space - 1 != kDigestLength) {
    return std::nullopt;
  }
  const std::string_view length = entry.substr(0, space);
  const std::string_view digest = entry.substr(space + 1, kDigestLength);
  const std::string_view text = entry.substr(lineEnd + 1);
  // At most 19 digits, which any 64-bit count can hold.
  if (length.empty() || length.size() > 19 ||
      !std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      std::stoull(std::string(length)) != text.size() || DigestOf(text) != digest) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::string ConvertedTextCache::DefaultFolder() {
  const std::string base = UserFolder("XDG_CACHE_HOME", ".cache");
  return base.empty() ? base : (fs::path(base) / "converted").string();
}

std::string ConvertedTextCache::MakeKey(const std::vector<std::string>& parts) {
  Sha256 sha;
  for (const std::string& part : parts) {
    sha.Add(std::to_string(part.size()) + ":");
    sha.Add(part);
  }
  return sha.Hex();
}

std::string ConvertedTextCache::FileDigest(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string();
  Sha256 sha;
  std::unique_ptr<char[]> buffer(new char[1 << 16]);
  ssize_t got;
  while ((got = ::read(fd, buffer.get(), 1 << 16)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    sha.Add(buffer.get(), static_cast<size_t>(got));
  }
  ::close(fd);
  return got == 0 ? sha.Hex() : std::string();
}

ConvertedTextCache::ConvertedTextCache(std::string folder, std::uint64_t capacity)
    : _folder(std::move(folder)), _capacity(capacity) {}

std::string ConvertedTextCache::EntryPath(const std::string& key) const {
  VORBEL_ASSERT(IsKey(key), "IsKey(key)");
  return (fs::path(_folder) / key).string();
}

bool ConvertedTextCache::Find(const std::string& key, std::string* text) {
  const std::string path = EntryPath(key);
  if (_folder.empty()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::string entry;
  struct stat st;
  bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (whole) {
    entry.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < entry.size()) {
      const ssize_t got = ::read(fd, entry.data() + done, entry.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    entry.resize(done);
  }
  const std::optional<std::string_view> found = whole ? TextOf(entry) : std::nullopt;
  if (found) {
    // Last use decides what goes first when the store is full; a store on a
    // read-only disk still serves its texts.
    ::futimens(fd, nullptr);
    text->assign(*found);
  }
  ::close(fd);
  if (!found && whole) ::unlink(path.c_str());
  return found.has_value();
}

void ConvertedTextCache::Store(const std::string& key, const std::string& text) {
  const std::string target = EntryPath(key);
  if (_unwritable || _folder.empty() || text.size() > _capacity) return;
  if (!MakePrivateFolder(_folder)) {
    _unwritable = true;
    return;
  }
  std::string temporary = (fs::path(_folder) / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    _unwritable = true;
    return;
  }
  const std::string header = std::string(kMagic) + std::to_string(text.size()) + " " + DigestOf(text) + "\n";
  // No fsync: an entry cut short by a crash fails its check and is
  // converted again, which is cheaper than a flush per document.
  bool written = WriteAll(fd, header) && WriteAll(fd, text);
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    _unwritable = true;  // most likely a full disk: the next text would not fit either
    return;
  }
  if (_size) *_size += header.size() + text.size();
  if (!_size || *_size > _capacity) Trim();
}

void ConvertedTextCache::Trim() {
  struct Entry {
    fs::file_time_type lastUse;
    std::string name;
    std::uint64_t size;
  };
  std::vector<Entry> entries;
  std::uint64_t total = 0;
  const auto staleBefore = fs::file_time_type::clock::now() - kStaleTemporary;
  std::error_code ec;
  for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code statError;
    const std::uint64_t size = it->file_size(statError);
    const fs::file_time_type lastUse = it->last_write_time(statError);
    if (statError) continue;  // removed by another run meanwhile
    if (IsKey(name)) {
      entries.push_back({lastUse, name, size});
      total += size;
    } else if (name.rfind(kTemporaryPrefix, 0) == 0 && lastUse < staleBefore) {
      fs::remove(it->path(), statError);
    }
  }
  if (total > _capacity) {
    // Down to nine tenths, so that a full store is not counted again for
    // every new entry.
    const std::uint64_t goal = _capacity - _capacity / 10;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.lastUse, a.name) < std::tie(b.lastUse, b.name); });
    for (const Entry& entry : entries) {
      if (total <= goal) break;
      std::error_code removeError;
      fs::remove(fs::path(_folder) / entry.name, removeError);
      total -= entry.size;
    }
  }
  _size = total;
}

}  // namespace vorbel
