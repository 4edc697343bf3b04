#include "extract/DestinationNames.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

namespace vorbel {
namespace fs = std::filesystem;

namespace {

// A spelling of path that two names of one file share: absolute, with "." and
// ".." resolved and symbolic links followed as far as the path exists.
std::string NormalKey(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  const fs::path canonical = fs::weakly_canonical(p, ec);
  return (ec ? p : canonical).lexically_normal().string();
}

// The longest start of text of at most maxBytes bytes that does not end
// inside a UTF-8 character. A name that is no UTF-8 at all (Windows-1252, say)
// loses at most three more bytes than it must.
std::string CutToFit(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t cut = maxBytes;
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
  return text.substr(0, cut);
}

}  // namespace

DestinationNames::DestinationNames(const std::string& folder) : _folder(folder) {}

void DestinationNames::ReserveDocument(const std::string& path) { _unkeyedDocuments.push_back(path); }

std::string DestinationNames::WorkingCopy(const std::string& source, bool inPlaceAllowed, bool* inPlace) {
  std::string base, extension;
  bool hasDot = false;
  SplitFileName(source, &base, &extension, &hasDot);
  const std::string suffix = hasDot ? "." + extension : std::string();
  const std::string same = (fs::path(_folder) / (base + suffix)).string();
  *inPlace = inPlaceAllowed && SameFile(same, source);
  if (*inPlace) return same;
  return FreeName(base, suffix, std::string());
}

std::string DestinationNames::Output(const std::string& source, const std::string& workingCopy,
                                     const std::string& extension) {
  std::string base, sourceExtension;
  bool hasDot = false;
  SplitFileName(source, &base, &sourceExtension, &hasDot);
  // The converter may write over its own working copy, but never over the
  // document's file when that is used in place.
  const std::string allowed = !workingCopy.empty() && !SameFile(workingCopy, source) ? Key(workingCopy) : std::string();
  return FreeName(base, extension, allowed);
}

void DestinationNames::SplitFileName(const std::string& path, std::string* base, std::string* extension,
                                     bool* hasDot) {
  const std::string name = fs::path(path).filename().string();
  const size_t dot = name.rfind('.');
  *hasDot = dot != std::string::npos;
  *base = *hasDot ? name.substr(0, dot) : name;
  *extension = *hasDot ? name.substr(dot + 1) : std::string();
}

std::string DestinationNames::FitName(const std::string& base, int number, const std::string& extension,
                                      size_t limit) {
  const std::string suffix = number <= 1 ? std::string() : "-" + std::to_string(number);
  // A name too long loses the end of its stem, never its extension (the
  // converter goes by it) nor its number. An "extension" that leaves no room
  // is no extension, and the whole name is cut.
  if (suffix.size() + extension.size() < limit) {
    return CutToFit(base, limit - suffix.size() - extension.size()) + suffix + extension;
  }
  return CutToFit(base + extension, limit - suffix.size()) + suffix;
}

bool DestinationNames::SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  const bool equivalent = fs::equivalent(fs::path(a), fs::path(b), ec);
  if (!ec) return equivalent;
  return NormalKey(a) == NormalKey(b);
}

std::string DestinationNames::Key(const std::string& path) const { return NormalKey(path); }

size_t DestinationNames::NameLimit() {
  if (_nameLimit == 0) {
    // Some file systems hold less than the usual 255 bytes (an encrypted
    // home folder, 143); a folder that cannot be asked gets the usual.
    const long folderLimit = ::pathconf(_folder.c_str(), _PC_NAME_MAX);
    _nameLimit = folderLimit > 0 && folderLimit < NAME_MAX ? static_cast<size_t>(folderLimit) : NAME_MAX;
  }
  return _nameLimit;
}

std::string DestinationNames::FreeName(const std::string& base, const std::string& extension,
                                       const std::string& allowed) {
  for (const std::string& document : _unkeyedDocuments) _taken.insert(Key(document));
  _unkeyedDocuments.clear();
  const size_t limit = NameLimit();
  for (int n = 1;; ++n) {
    const std::string name = FitName(base, n, extension, limit);
    const std::string path = (fs::path(_folder) / name).string();
    const std::string key = Key(path);
    if (key == allowed || _taken.count(key) == 0) {
      _taken.insert(key);
      return path;
    }
  }
}

}  // namespace vorbel
