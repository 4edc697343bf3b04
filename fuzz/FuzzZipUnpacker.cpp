// Unpacking an arbitrary archive. Whatever the bytes, nothing may be written
// outside the target folder, nothing inside it may be a link or anything but
// files and folders, the limits must hold on disk, and every name that comes
// out must be safe to join to a path and to print. Listing the archive's
// files must name no entry that unpacking could not place.
//
// Input: the bytes of the .zip. Each input gets a folder of its own, removed
// afterwards, so that one input's files never mask another's escape.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "engine/TextEncoding.h"
#include "extract/ZipUnpacker.h"

namespace {

namespace fs = std::filesystem;

// Small limits, so that a bomb costs each input a few milliseconds.
vorbel::ZipUnpacker::Limits FuzzLimits() {
  vorbel::ZipUnpacker::Limits limits;
  limits.maxEntries = 64;
  limits.maxEntrySize = 256 << 10;
  limits.maxTotalSize = 1 << 20;
  limits.maxDepth = 3;
  return limits;
}

bool Printable(const std::string& text) {
  if (!vorbel::TextEncoding::IsValidUtf8(text)) return false;
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    at += static_cast<size_t>(vorbel::TextEncoding::DecodeUtf8(text, at, &code));
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
  }
  return true;
}

// A name to join below a folder: relative, no empty, "." or ".." part.
bool SafeRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string::npos) {
    return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return Printable(name);
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int inputs = 0;
  const fs::path folder = vorbel_fuzz::ScratchFolder("zip") / std::to_string(++inputs);
  const fs::path archive = folder / "in.zip";
  const fs::path target = folder / "sentinel" / "target";
  fs::create_directories(target);
  std::ofstream(archive, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const vorbel::ZipUnpacker::Limits limits = FuzzLimits();
  const vorbel::ZipUnpacker::Result result = vorbel::ZipUnpacker(limits).Unpack(archive.string(), target.string());

  FUZZ_CHECK(!result.cancelled, "not cancelled without being asked");
  FUZZ_CHECK(Entries(folder) == (std::vector<std::string>{"in.zip", "sentinel"}), "nothing beside the archive");
  FUZZ_CHECK(Entries(folder / "sentinel") == std::vector<std::string>{"target"}, "nothing beside the target");

  uint64_t total = 0;
  size_t files = 0;
  for (auto it = fs::recursive_directory_iterator(target); it != fs::recursive_directory_iterator(); ++it) {
    struct stat st;
    FUZZ_CHECK(::lstat(it->path().c_str(), &st) == 0, "what was listed exists");
    FUZZ_CHECK(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode), "only files and folders in the target");
    if (!S_ISREG(st.st_mode)) continue;
    FUZZ_CHECK(static_cast<uint64_t>(st.st_size) <= limits.maxEntrySize, "no file beyond the entry limit");
    FUZZ_CHECK(st.st_nlink == 1, "no file linked to another");
    total += static_cast<uint64_t>(st.st_size);
    ++files;
  }
  FUZZ_CHECK(total <= limits.maxTotalSize, "no more on disk than the total limit");
  FUZZ_CHECK(files == result.files.size(), "every file on disk is a file of the result");
  FUZZ_CHECK(files <= limits.maxEntries, "no more files than the entry limit");

  for (size_t i = 0; i < result.files.size(); ++i) {
    const vorbel::ZipUnpacker::File& file = result.files[i];
    // A document named .zip is its own one file, with no name inside.
    FUZZ_CHECK(SafeRelativeName(file.entryName) || (file.entryName.empty() && result.files.size() == 1),
               "entry names are safe relative names");
    FUZZ_CHECK(file.path.rfind(target.string() + "/", 0) == 0, "files are in the target");
    FUZZ_CHECK(fs::is_regular_file(fs::symlink_status(file.path)), "a file of the result is a file");
    FUZZ_CHECK(i == 0 || result.files[i - 1].entryName < file.entryName, "files in byte order of their names");
  }
  for (const vorbel::RefusedEntry& refused : result.refused) {
    FUZZ_CHECK(refused.archive == archive.string(), "a refusal names the archive");
    FUZZ_CHECK(Printable(refused.name) && !vorbel::Describe(refused.reason).empty(),
               "a refusal is printable and says why");
  }
  FUZZ_CHECK(!result.error || Printable(vorbel::Describe(*result.error)), "the archive's problem is printable");

  const std::vector<std::string> listed = vorbel::ZipUnpacker::ListFiles(archive.string());
  for (const std::string& name : listed) FUZZ_CHECK(SafeRelativeName(name), "listed names are safe relative names");

  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
