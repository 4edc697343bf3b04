// Builds ZIP archives for tests with libarchive's writer: ordinary files,
// folders, links, names in raw bytes, and entries of zeros far larger than
// memory, written as a stream.
#ifndef VORBEL_TESTS_EXTRACT_ZIPTESTSUPPORT_H_
#define VORBEL_TESTS_EXTRACT_ZIPTESTSUPPORT_H_

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vorbel_test {

class ZipWriter {
 public:
  // A new archive at path. Names go in as UTF-8 with the archive's UTF-8
  // flag unless rawNames: then their bytes go in as they are, unflagged, as
  // older Windows tools write them.
  explicit ZipWriter(const std::string& path, bool rawNames = false) : _a(archive_write_new()) {
    archive_write_set_format_zip(_a);
    // Fast enough to stream gigabytes of zeros in a test.
    archive_write_set_options(_a, "zip:compression-level=1");
    if (!rawNames) archive_write_set_options(_a, "zip:hdrcharset=UTF-8");
    _rawNames = rawNames;
    EXPECT_EQ(archive_write_open_filename(_a, path.c_str()), ARCHIVE_OK) << path;
  }
  ~ZipWriter() { Close(); }
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  ZipWriter& File(const std::string& name, const std::string& bytes) {
    archive_entry* e = Entry(name, AE_IFREG);
    archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
    Header(e);
    archive_write_data(_a, bytes.data(), bytes.size());
    archive_entry_free(e);
    return *this;
  }
  // size zero bytes, never all in memory. Without statedSize the local
  // header gives no size, so the central directory's is the only one
  // (ClaimUnpackedSize can make it lie).
  ZipWriter& Zeros(const std::string& name, uint64_t size, bool statedSize = true) {
    archive_entry* e = Entry(name, AE_IFREG);
    if (statedSize) archive_entry_set_size(e, static_cast<la_int64_t>(size));
    Header(e);
    const std::vector<char> block(1 << 20, '\0');
    for (uint64_t left = size; left > 0;) {
      const size_t n = left < block.size() ? static_cast<size_t>(left) : block.size();
      archive_write_data(_a, block.data(), n);
      left -= n;
    }
    archive_entry_free(e);
    return *this;
  }
  ZipWriter& Folder(const std::string& name) {
    archive_entry* e = Entry(name, AE_IFDIR);
    Header(e);
    archive_entry_free(e);
    return *this;
  }
  ZipWriter& Symlink(const std::string& name, const std::string& target) {
    archive_entry* e = Entry(name, AE_IFLNK);
    archive_entry_set_symlink(e, target.c_str());
    Header(e);
    archive_entry_free(e);
    return *this;
  }
  ZipWriter& Hardlink(const std::string& name, const std::string& target) {
    archive_entry* e = Entry(name, AE_IFREG);
    archive_entry_set_hardlink(e, target.c_str());
    Header(e);
    archive_entry_free(e);
    return *this;
  }
  void Close() {
    if (_a == nullptr) return;
    archive_write_close(_a);
    archive_write_free(_a);
    _a = nullptr;
  }

 private:
  archive_entry* Entry(const std::string& name, mode_t type) {
    archive_entry* e = archive_entry_new();
    if (_rawNames) {
      archive_entry_set_pathname(e, name.c_str());
    } else {
      archive_entry_set_pathname_utf8(e, name.c_str());
    }
    archive_entry_set_filetype(e, type);
    archive_entry_set_perm(e, type == AE_IFDIR ? 0755 : 0644);
    return e;
  }
  void Header(archive_entry* e) {
    EXPECT_EQ(archive_write_header(_a, e), ARCHIVE_OK) << archive_error_string(_a);
  }

  archive* _a;      // the writer; null once closed
  bool _rawNames;   // names are written as raw bytes, unflagged
};

// Makes the entry name of the archive at path claim, in the central
// directory, to unpack to stated bytes: a bomb that lies about its size.
inline void ClaimUnpackedSize(const std::string& path, const std::string& name, uint32_t stated) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto u16 = [&bytes](size_t at) {
    return static_cast<size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  int patched = 0;
  for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
    if (bytes.compare(at + 46, u16(at + 28), name) != 0) continue;
    for (size_t i = 0; i < 4; ++i) bytes[at + 24 + i] = static_cast<char>((stated >> (8 * i)) & 0xFF);
    ++patched;
  }
  ASSERT_EQ(patched, 1) << name << " in " << path;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_EXTRACT_ZIPTESTSUPPORT_H_
