#include "extract/ZipUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "engine/Assert.h"
#include "engine/FileKinds.h"
#include "engine/TextEncoding.h"
#include "extract/DestinationNames.h"
#include "extract/ZipNameDecoder.h"

namespace vorbel {

namespace {

// Bytes handed from the decompressor to the file at a time; also how often
// the limits are checked.
constexpr size_t kBlockSize = 64 * 1024;
// keepGoing is asked after this many blocks of one entry.
constexpr int kBlocksPerQuestion = 16;

// A file descriptor closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : _fd(fd) {}
  ~Fd() { Reset(); }
  Fd(Fd&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      Reset();
      _fd = std::exchange(other._fd, -1);
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int Get() const { return _fd; }
  bool Valid() const { return _fd >= 0; }
  void Reset() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
  }

 private:
  int _fd;  // owned; -1 when none
};

// libarchive converts names stored as UTF-8 into the locale's character set,
// and in the "C" locale every name with a letter beyond ASCII fails. While it
// lives, this thread works in C.UTF-8, so those names arrive intact; other
// threads are not touched.
class Utf8Locale {
 public:
  Utf8Locale() : _locale(::newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0))) {
    if (_locale != locale_t(0)) _previous = ::uselocale(_locale);
  }
  ~Utf8Locale() {
    if (_locale == locale_t(0)) return;
    ::uselocale(_previous);
    ::freelocale(_locale);
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  locale_t _locale;              // owned; 0 when the system has no C.UTF-8
  locale_t _previous = locale_t(0);  // the thread's locale before
};

struct ArchiveFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

// The names of the entries of the archive open at fd, as stored (at most
// maxEntries of them), read from its central directory without unpacking
// anything; nothing when there is none to read (a damaged archive). fd is
// left at the archive's start.
std::optional<std::vector<std::string>> StoredNames(int fd, uint64_t maxEntries) {
  std::optional<std::vector<std::string>> names;
  {
    ArchivePtr a(archive_read_new());
    if (a == nullptr) return names;
    archive_read_support_format_zip_seekable(a.get());
    if (archive_read_open_fd(a.get(), fd, kBlockSize) == ARCHIVE_OK) {
      names.emplace();
      archive_entry* entry = nullptr;
      for (uint64_t met = 0; met < maxEntries && archive_read_next_header(a.get(), &entry) >= ARCHIVE_WARN; ++met) {
        const char* name = archive_entry_pathname(entry);
        names->push_back(name != nullptr ? name : "");
      }
    }
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) names.reset();
  return names;
}

// What the "mimetype" entry of an OpenDocument text holds.
constexpr std::string_view kOdtMimeType = "application/vnd.oasis.opendocument.text";

// ".docx" or ".odt" when the archive open at fd is that word-processor
// document, told by its parts as its central directory lists them; "" when
// it is none, or cannot be told. fd is left at the archive's start.
std::string DocumentExtensionOf(int fd) {
  bool contentTypes = false, wordDocument = false, odt = false;
  {
    ArchivePtr a(archive_read_new());
    if (a == nullptr) return std::string();
    archive_read_support_format_zip_seekable(a.get());
    if (archive_read_open_fd(a.get(), fd, kBlockSize) == ARCHIVE_OK) {
      archive_entry* entry = nullptr;
      for (uint64_t met = 0;
           met < ZipUnpacker::kMaxEntries && archive_read_next_header(a.get(), &entry) >= ARCHIVE_WARN; ++met) {
        const char* stored = archive_entry_pathname(entry);
        const std::string_view name = stored != nullptr ? stored : "";
        contentTypes = contentTypes || name == "[Content_Types].xml";
        wordDocument = wordDocument || name == "word/document.xml";
        if (name == "mimetype") {
          char head[kOdtMimeType.size() + 1];
          const la_ssize_t got = archive_read_data(a.get(), head, sizeof head);
          odt = got >= 0 && std::string_view(head, static_cast<size_t>(got)) == kOdtMimeType;
        }
      }
    }
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) return std::string();
  if (contentTypes && wordDocument) return ".docx";
  return odt ? ".odt" : std::string();
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// name, valid UTF-8, with each control character as "?": a name is printed
// on terminals and in message boxes, where a newline or an escape sequence
// in it would forge lines or take over the terminal.
std::string Printable(const std::string& name, bool* hadControl = nullptr) {
  std::string shown;
  bool found = false;
  for (size_t at = 0; at < name.size();) {
    char32_t code = 0;
    const int length = TextEncoding::DecodeUtf8(name, at, &code);
    if (length == 0) {  // cannot happen for ZipNameDecoder's output; kept safe anyway
      shown += '?';
      found = true;
      ++at;
      continue;
    }
    if (IsControl(code)) {
      shown += '?';
      found = true;
    } else {
      shown.append(name, at, static_cast<size_t>(length));
    }
    at += static_cast<size_t>(length);
  }
  if (hadControl != nullptr) *hadControl = found;
  return shown;
}

// Splits an entry's name into the parts of a path below the archive's
// folder. Returns nothing or why the name cannot be one. Windows tools write
// "\" between folders, so it separates parts here too; "..\..\x" is then as
// refused as "../../x", and no part can hold a "\" that some later reader
// takes for a separator.
std::optional<Problem> SplitName(const std::string& name, std::vector<std::string>* parts) {
  parts->clear();
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return Problem{Problem::Cause::kEntryNameless};
  if (path.front() == '/') return Problem{Problem::Cause::kEntryNameAbsolute};
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    return Problem{Problem::Cause::kEntryNameDriveLetter};
  }
  bool control = false;
  Printable(path, &control);
  if (control) return Problem{Problem::Cause::kEntryNameControl};
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return Problem{Problem::Cause::kEntryNameLeadsOut};
    parts->push_back(std::move(part));
  }
  if (parts->empty()) return Problem{Problem::Cause::kEntryNameless};
  return std::nullopt;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

// libarchive's own words for its last error; they may quote bytes of the
// archive, so they are made printable like a name.
std::string LibraryMessage(archive* a) {
  const char* message = archive_error_string(a);
  if (message == nullptr || *message == '\0') return "unknown error";
  return Printable(ZipNameDecoder({message}).ToUtf8(message));
}

// Why an archive cannot be read on after entries that could.
Problem Damaged(uint64_t entries, const std::string& message) {
  return {Problem::Cause::kArchiveDamaged, {}, message, entries};
}

// Why an entry of type type (not a regular file or folder) is refused.
Problem WhyNotAFile(mode_t type) {
  switch (type) {
    case AE_IFLNK:
      return {Problem::Cause::kEntrySymbolicLink};
    case AE_IFCHR:
    case AE_IFBLK:
      return {Problem::Cause::kEntryDevice};
    case AE_IFIFO:
      return {Problem::Cause::kEntryNamedPipe};
    case AE_IFSOCK:
      return {Problem::Cause::kEntrySocket};
    default:
      return {Problem::Cause::kEntryOtherType};
  }
}

// cause, with the system's own words for the errno value error.
Problem SystemProblem(Problem::Cause cause, int error) {
  return {cause, {}, std::strerror(error)};
}

// Writes all of bytes to fd. Returns 0 or the errno of the failure.
int WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

// Opens the archive file at path for reading, or says in *error why not.
Fd OpenArchiveFile(const std::string& path, std::optional<Problem>* error) {
  // O_NONBLOCK: a named pipe called x.zip must not stall the run.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  if (!fd.Valid()) {
    *error = Problem{errno == ENOENT || errno == ENOTDIR ? Problem::Cause::kFileMissing
                                                        : Problem::Cause::kFileUnreadable};
  } else if (::fstat(fd.Get(), &st) != 0) {
    *error = Problem{Problem::Cause::kFileUnreadable};
  } else if (S_ISDIR(st.st_mode)) {
    *error = Problem{Problem::Cause::kFileIsFolder};
  } else if (!S_ISREG(st.st_mode)) {
    *error = Problem{Problem::Cause::kFileNotRegular};
  } else {
    return fd;
  }
  return Fd();
}

}  // namespace

// One Unpack call: the limits' running counts, shared by nested archives.
class ZipUnpacker::Run {
 public:
  Run(const Limits& limits, const std::string& archivePath, const std::string& folder,
      const std::function<bool()>& keepGoing, Result* result)
      : _limits(limits), _archivePath(archivePath), _folder(folder), _keepGoing(keepGoing), _result(result) {}

  // Unpacks the archive open at archiveFd, whose entries are named with
  // prefix before them, at nesting level depth, into a new numbered folder.
  // Returns nothing or why the archive (or its rest) could not be read.
  std::optional<Problem> UnpackArchive(int archiveFd, const std::string& prefix, int depth);

  bool Stopped() const { return _stopped || _result->cancelled; }

 private:
  // The outcome of writing one entry's bytes.
  struct Written {
    std::optional<Problem> refusal;  // why the entry is refused; none when written whole or cancelled
    bool cancelled = false;          // keepGoing said to stop part way through the entry
    bool archiveBroken = false;      // the decompressor cannot go on with this archive
  };

  // Makes the folders parts name below base (all of them, or all but the
  // last when leafIsFile) and returns the innermost, opened; or an invalid
  // Fd with why in *why.
  Fd OpenFolders(int base, const std::vector<std::string>& parts, bool leafIsFile, Problem* why) const;
  // The names on disk of parts below folder: each as it is when the file
  // system holds it, else shortened (keeping a file's extension) to the
  // first that is free. A shortened folder keeps its name for every entry
  // in it, through shortFolders: the entry path of a folder -> its name on
  // disk.
  std::vector<std::string> DiskParts(int folder, const std::vector<std::string>& parts, bool leafIsFile,
                                     std::map<std::string, std::string>* shortFolders) const;
  // Copies the current entry's bytes into fd, within the limits.
  Written CopyData(archive* a, int fd);
  // Opens the nested archive name (a file in folder), unpacks it one level
  // deeper and removes it. Returns nothing or why it could not be read.
  std::optional<Problem> UnpackNested(int folder, const std::string& leaf, const std::string& entryName, int depth);
  // A new folder with the next free number in _folder, opened; its path in
  // *path. Or an invalid Fd with why in *why.
  Fd NewNumberedFolder(std::string* path, Problem* why);
  // Copies the document open at fd (a ZIP archive that is a word-processor
  // document, named name) into a new numbered folder, named as extension
  // says, as the file of entryName, within the limit of one entry. Returns
  // nothing or why it could not be.
  std::optional<Problem> KeepDocument(int fd, const std::string& name, const std::string& extension,
                                      const std::string& entryName);

  void Refuse(const std::string& name, const Problem& reason) {
    _result->refused.push_back({_archivePath, Printable(name), reason});
  }
  bool AskKeepGoing() {
    if (_keepGoing && !_keepGoing()) _result->cancelled = true;
    return !_result->cancelled;
  }

  const Limits& _limits;
  const std::string& _archivePath;        // as given to Unpack, named in refusals
  const std::string& _folder;             // where everything goes
  const std::function<bool()>& _keepGoing;  // may be empty
  Result* _result;                        // filled as entries are met
  Fd _root;                               // _folder, opened
  int _nextNumber = 1;                    // the next numbered folder to try
  uint64_t _entries = 0;                  // entries read, in all archives
  uint64_t _unpacked = 0;                 // bytes decompressed, in all archives
  bool _stopped = false;                  // the entry limit was reached: nothing more is read
  std::vector<char> _buffer = std::vector<char>(kBlockSize);  // bytes on their way to a file

  friend class ZipUnpacker;
};

Fd ZipUnpacker::Run::NewNumberedFolder(std::string* path, Problem* why) {
  for (;; ++_nextNumber) {
    const std::string name = std::to_string(_nextNumber);
    if (::mkdirat(_root.Get(), name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      *why = SystemProblem(Problem::Cause::kArchiveFolderNotMade, errno);
      return Fd();
    }
    Fd fd(::openat(_root.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid()) {
      *why = SystemProblem(Problem::Cause::kArchiveFolderNotOpened, errno);
      return Fd();
    }
    *path = _folder + "/" + name;
    ++_nextNumber;
    return fd;
  }
}

std::optional<Problem> ZipUnpacker::Run::KeepDocument(int fd, const std::string& name, const std::string& extension,
                                                      const std::string& entryName) {
  std::string folderPath;
  Problem why;
  const Fd folder = NewNumberedFolder(&folderPath, &why);
  if (!folder.Valid()) return why;
  const std::string base = IsZipName(name) ? name.substr(0, name.size() - 4) : name;
  const std::string leaf = DestinationNames::FitName(base.empty() ? "document" : base, 1, extension, NAME_MAX);
  Fd file(::openat(folder.Get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.Valid()) return SystemProblem(Problem::Cause::kEntryNotWritten, errno);
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd, _buffer.data(), _buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) break;
      const int error = errno;
      ::unlinkat(folder.Get(), leaf.c_str(), 0);
      return SystemProblem(Problem::Cause::kEntryNotWritten, error);
    }
    if (static_cast<uint64_t>(at) + static_cast<uint64_t>(got) > _limits.maxEntrySize) {
      ::unlinkat(folder.Get(), leaf.c_str(), 0);
      return Problem{Problem::Cause::kEntryTooLarge, {}, {}, _limits.maxEntrySize};
    }
    if (const int error = WriteAll(file.Get(), _buffer.data(), static_cast<size_t>(got)); error != 0) {
      ::unlinkat(folder.Get(), leaf.c_str(), 0);
      return SystemProblem(Problem::Cause::kEntryNotWritten, error);
    }
    at += got;
  }
  _result->files.push_back({folderPath + "/" + leaf, entryName});
  return std::nullopt;
}

Fd ZipUnpacker::Run::OpenFolders(int base, const std::vector<std::string>& parts, bool leafIsFile,
                                 Problem* why) const {
  Fd current(::dup(base));
  if (!current.Valid()) {
    *why = SystemProblem(Problem::Cause::kEntryNotWritten, errno);
    return Fd();
  }
  const size_t folders = leafIsFile ? parts.size() - 1 : parts.size();
  for (size_t i = 0; i < folders; ++i) {
    const char* name = parts[i].c_str();
    if (::mkdirat(current.Get(), name, 0700) != 0 && errno != EEXIST) {
      *why = SystemProblem(Problem::Cause::kEntryFolderNotMade, errno);
      return Fd();
    }
    // O_NOFOLLOW: nothing here was made as a link, and nothing is followed
    // if something became one.
    Fd next(::openat(current.Get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.Valid()) {
      const int error = errno;
      *why = error == ENOTDIR || error == ELOOP ? Problem{Problem::Cause::kEntryNamesAFolder}
                                                : SystemProblem(Problem::Cause::kEntryFolderNotOpened, error);
      return Fd();
    }
    current = std::move(next);
  }
  return current;
}

std::vector<std::string> ZipUnpacker::Run::DiskParts(int folder, const std::vector<std::string>& parts,
                                                     bool leafIsFile,
                                                     std::map<std::string, std::string>* shortFolders) const {
  std::vector<std::string> disk;
  std::string entryPath, diskPath;
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool file = leafIsFile && i + 1 == parts.size();
    entryPath += (i == 0 ? "" : "/") + parts[i];
    std::string name = parts[i];
    if (name.size() > NAME_MAX) {
      // A name from a system that counts characters, not bytes (200 Chinese
      // characters are 600 bytes): the student's file is kept all the same.
      const auto known = file ? shortFolders->end() : shortFolders->find(entryPath);
      if (known != shortFolders->end()) {
        name = known->second;
      } else {
        const size_t dot = file ? parts[i].rfind('.') : std::string::npos;
        const std::string base = parts[i].substr(0, dot);
        const std::string extension = dot == std::string::npos ? std::string() : parts[i].substr(dot);
        for (int n = 1;; ++n) {
          name = DestinationNames::FitName(base, n, extension, NAME_MAX);
          const std::string path = diskPath + (diskPath.empty() ? "" : "/") + name;
          struct stat st;
          if (::fstatat(folder, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) break;
        }
        if (!file) shortFolders->emplace(entryPath, name);
      }
    }
    diskPath += (i == 0 ? "" : "/") + name;
    disk.push_back(std::move(name));
  }
  return disk;
}

ZipUnpacker::Run::Written ZipUnpacker::Run::CopyData(archive* a, int fd) {
  uint64_t size = 0;
  for (int blocks = 1;; ++blocks) {
    const la_ssize_t got = archive_read_data(a, _buffer.data(), _buffer.size());
    if (got == 0) return {};
    if (got < 0) {
      Written w;
      w.refusal = Problem{Problem::Cause::kEntryDamaged, {}, LibraryMessage(a)};
      w.archiveBroken = got == ARCHIVE_FATAL;
      return w;
    }
    const auto n = static_cast<uint64_t>(got);
    // Every byte decompressed counts, kept or not: the limit bounds the
    // time a bomb costs as well as the disk it takes.
    _unpacked += n;
    if (size + n > _limits.maxEntrySize) {
      return {Problem{Problem::Cause::kEntryTooLarge, {}, {}, _limits.maxEntrySize}};
    }
    if (_unpacked > _limits.maxTotalSize) {
      return {Problem{Problem::Cause::kArchiveTooLarge, {}, {}, _limits.maxTotalSize}};
    }
    if (const int error = WriteAll(fd, _buffer.data(), static_cast<size_t>(n)); error != 0) {
      return {SystemProblem(Problem::Cause::kEntryNotWritten, error)};
    }
    size += n;
    if (blocks % kBlocksPerQuestion == 0 && !AskKeepGoing()) return {std::nullopt, true};
  }
}

std::optional<Problem> ZipUnpacker::Run::UnpackNested(int folder, const std::string& leaf,
                                                      const std::string& entryName, int depth) {
  Fd nested(::openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  std::optional<Problem> error;
  if (!nested.Valid()) {
    error = SystemProblem(Problem::Cause::kNestedArchiveUnreadable, errno);
  } else if (const std::string extension = DocumentExtensionOf(nested.Get()); !extension.empty()) {
    // A student's essay.docx renamed essay.zip is still the essay.
    error = KeepDocument(nested.Get(), leaf, extension, entryName);
  } else {
    error = UnpackArchive(nested.Get(), entryName + "/", depth + 1);
  }
  ::unlinkat(folder, leaf.c_str(), 0);
  return error;
}

std::optional<Problem> ZipUnpacker::Run::UnpackArchive(int archiveFd, const std::string& prefix, int depth) {
  ArchivePtr a(archive_read_new());
  if (a == nullptr) return Problem{Problem::Cause::kArchiveOutOfMemory};
  archive_read_support_format_zip(a.get());
  char head[2] = {0, 0};
  const bool looksLikeZip = ::pread(archiveFd, head, sizeof head, 0) == 2 && head[0] == 'P' && head[1] == 'K';
  const auto cannotOpen = [&](archive* opened) {
    if (!looksLikeZip) return Problem{Problem::Cause::kNotZip};
    return Damaged(0, LibraryMessage(opened));
  };
  // The code page of names stored without the UTF-8 flag is told from all
  // of them together; a damaged archive's are told one by one.
  const std::optional<std::vector<std::string>> storedNames = StoredNames(archiveFd, _limits.maxEntries);
  const std::optional<ZipNameDecoder> decoder =
      storedNames ? std::optional<ZipNameDecoder>(std::in_place, *storedNames) : std::nullopt;
  if (archive_read_open_fd(a.get(), archiveFd, kBlockSize) != ARCHIVE_OK) return cannotOpen(a.get());
  std::string folderPath;
  Problem why;
  const Fd folder = NewNumberedFolder(&folderPath, &why);
  if (!folder.Valid()) return why;

  std::set<std::string> names;  // of the files unpacked from this archive
  std::map<std::string, std::string> shortFolders;  // folders whose names were too long, by entry path
  uint64_t met = 0;
  for (;;) {
    if (Stopped() || !AskKeepGoing()) return std::nullopt;
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(a.get(), &entry);
    if (status == ARCHIVE_EOF) return std::nullopt;
    if (status < ARCHIVE_WARN) {
      return met == 0 ? cannotOpen(a.get()) : Damaged(met, LibraryMessage(a.get()));
    }
    ++met;
    const char* stored = archive_entry_pathname(entry);
    const std::string raw = stored != nullptr ? stored : "";
    const std::string name = decoder ? decoder->ToUtf8(raw) : ZipNameDecoder({raw}).ToUtf8(raw);
    const std::string shownName = prefix + (name.empty() ? "(no name)" : name);
    if (++_entries > _limits.maxEntries) {
      Refuse(shownName, {Problem::Cause::kTooManyEntries, {}, {}, _limits.maxEntries});
      _stopped = true;
      return std::nullopt;
    }
    if (name.empty()) {
      Refuse(shownName, {Problem::Cause::kEntryNameUnreadable});
      continue;
    }
    const mode_t type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry) != nullptr) {
      Refuse(shownName, {Problem::Cause::kEntryHardLink});
      continue;
    }
    if (type != AE_IFREG && type != AE_IFDIR) {
      Refuse(shownName, WhyNotAFile(type));
      continue;
    }
    std::vector<std::string> parts;
    if (std::optional<Problem> problem = SplitName(name, &parts)) {
      Refuse(shownName, *problem);
      continue;
    }
    if (type == AE_IFDIR) {
      if (OpenFolders(folder.Get(), DiskParts(folder.Get(), parts, false, &shortFolders), false, &why).Valid()) {
        continue;
      }
      Refuse(shownName, why);
      continue;
    }

    const std::string entryName = prefix + Join(parts);
    if (!names.insert(Join(parts)).second) {
      Refuse(shownName, {Problem::Cause::kEntrySameName});
      continue;
    }
    if (archive_entry_is_encrypted(entry)) {
      Refuse(shownName, {Problem::Cause::kEntryEncrypted});
      continue;
    }
    const bool nested = IsZipName(parts.back());
    if (nested && depth >= _limits.maxDepth) {
      Refuse(shownName, {Problem::Cause::kEntryTooDeep, {}, {}, static_cast<uint64_t>(depth)});
      continue;
    }
    // A size the header states is a promise, not a fact: the copy below
    // checks again. It saves unpacking what is known to be refused.
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0 &&
        static_cast<uint64_t>(archive_entry_size(entry)) > _limits.maxEntrySize) {
      Refuse(shownName, {Problem::Cause::kEntryTooLarge, {}, {}, _limits.maxEntrySize});
      continue;
    }
    const std::vector<std::string> diskParts = DiskParts(folder.Get(), parts, true, &shortFolders);
    const std::string path = folderPath + "/" + Join(diskParts);
    if (path.size() >= PATH_MAX) {
      Refuse(shownName, {Problem::Cause::kEntryNameTooLong});
      continue;
    }
    Fd parent = OpenFolders(folder.Get(), diskParts, true, &why);
    if (!parent.Valid()) {
      Refuse(shownName, why);
      continue;
    }
    const std::string& leaf = diskParts.back();
    Fd file(::openat(parent.Get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.Valid()) {
      Refuse(shownName, errno == EEXIST ? Problem{Problem::Cause::kEntrySameName}
                                        : SystemProblem(Problem::Cause::kEntryNotWritten, errno));
      continue;
    }
    const Written written = CopyData(a.get(), file.Get());
    file.Reset();
    if (written.refusal || written.cancelled) {
      ::unlinkat(parent.Get(), leaf.c_str(), 0);
      if (written.cancelled) return std::nullopt;
      Refuse(shownName, *written.refusal);
      if (written.archiveBroken) return Damaged(met - 1, LibraryMessage(a.get()));
      continue;
    }
    if (!nested) {
      _result->files.push_back({path, entryName});
      continue;
    }
    if (std::optional<Problem> error = UnpackNested(parent.Get(), leaf, entryName, depth)) {
      Refuse(shownName, *error);
    }
  }
}

ZipUnpacker::ZipUnpacker() : _limits() {}

ZipUnpacker::ZipUnpacker(const Limits& limits) : _limits(limits) {}

bool ZipUnpacker::IsZipName(const std::string& path) { return IsZipType(path); }

std::string ZipUnpacker::DocumentExtension(const std::string& archivePath) {
  std::optional<Problem> error;
  const Fd archiveFd = OpenArchiveFile(archivePath, &error);
  return archiveFd.Valid() ? DocumentExtensionOf(archiveFd.Get()) : std::string();
}

ZipUnpacker::Result ZipUnpacker::Unpack(const std::string& archivePath, const std::string& folder,
                                        const std::function<bool()>& keepGoing) const {
  Result result;
  Run run(_limits, archivePath, folder, keepGoing, &result);
  run._root = Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  VORBEL_ASSERT(run._root.Valid(), "folder is an existing folder");

  const Fd archiveFd = OpenArchiveFile(archivePath, &result.error);
  if (archiveFd.Valid()) {
    const Utf8Locale utf8;
    if (const std::string extension = DocumentExtensionOf(archiveFd.Get()); !extension.empty()) {
      result.error =
          run.KeepDocument(archiveFd.Get(), std::filesystem::path(archivePath).filename().string(), extension, "");
    } else {
      result.error = run.UnpackArchive(archiveFd.Get(), std::string(), 1);
    }
  }
  std::sort(result.files.begin(), result.files.end(),
            [](const File& x, const File& y) { return x.entryName < y.entryName; });
  return result;
}

std::vector<std::string> ZipUnpacker::ListFiles(const std::string& archivePath) {
  std::vector<std::string> names;
  std::optional<Problem> error;
  const Fd archiveFd = OpenArchiveFile(archivePath, &error);
  if (!archiveFd.Valid()) return names;
  const Utf8Locale utf8;
  ArchivePtr a(archive_read_new());
  if (a == nullptr) return names;
  archive_read_support_format_zip(a.get());
  if (archive_read_open_fd(a.get(), archiveFd.Get(), kBlockSize) != ARCHIVE_OK) return names;
  archive_entry* entry = nullptr;
  std::vector<std::string> stored;  // every entry's name as stored, for the code page
  std::vector<std::string> files;   // those of the files that may be unpacked
  for (uint64_t met = 0; met < kMaxEntries && archive_read_next_header(a.get(), &entry) >= ARCHIVE_WARN; ++met) {
    const char* name = archive_entry_pathname(entry);
    stored.push_back(name != nullptr ? name : "");
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) != nullptr ||
        archive_entry_is_encrypted(entry)) {
      continue;
    }
    files.push_back(stored.back());
  }
  const ZipNameDecoder decoder(stored);
  std::vector<std::string> parts;
  for (const std::string& raw : files) {
    const std::string name = decoder.ToUtf8(raw);
    if (name.empty() || SplitName(name, &parts) || IsZipName(parts.back())) continue;
    names.push_back(Join(parts));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace vorbel
