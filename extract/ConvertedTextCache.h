// A per-user store of what the converters wrote, so that a file converted
// once is not converted again: a teacher who runs over the same archive of
// essays twice waits for AbiWord and pdftotext only the first time.
//
// Each entry is kept under a key made of everything that decides the
// converter's output (the source's bytes, the conversion, the converter
// program itself), and holds the text with its length and SHA-256, so that a
// truncated or damaged entry is never taken for a text. Entries are written
// to a temporary file and renamed into place, so runs in several processes
// may share the store; the least recently used go first once the store holds
// more than its capacity. The cache only ever saves time: a folder that
// cannot be made or written means nothing is kept, never a failed run.
#ifndef VORBEL_EXTRACT_CONVERTEDTEXTCACHE_H_
#define VORBEL_EXTRACT_CONVERTEDTEXTCACHE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorbel {

class ConvertedTextCache {
 public:
  // A thousand essays take about 30 MB; a gigabyte holds the archives of
  // many years while staying small beside what a teacher's disk holds.
  static constexpr std::uint64_t kDefaultCapacity = std::uint64_t{1} << 30;

  // The user's store: $XDG_CACHE_HOME/vorbel/converted, or
  // ~/.cache/vorbel/converted when XDG_CACHE_HOME is unset or not an
  // absolute path; "" when no home folder is known either.
  static std::string DefaultFolder();

  // The key of a conversion: the hexadecimal SHA-256 of parts, each part
  // kept apart from its neighbours, so that no two lists share a key.
  static std::string MakeKey(const std::vector<std::string>& parts);

  // The hexadecimal SHA-256 of the bytes of the file at path, or "" when it
  // cannot be read.
  static std::string FileDigest(const std::string& path);

  // A store in folder, made when the first entry is written. Nothing is read
  // or written before the first call.
  explicit ConvertedTextCache(std::string folder, std::uint64_t capacity = kDefaultCapacity);

  ConvertedTextCache(const ConvertedTextCache&) = delete;
  ConvertedTextCache& operator=(const ConvertedTextCache&) = delete;

  // Whether the store holds a whole, undamaged text for key. If so, *text
  // receives it and the entry counts as used now. A damaged entry is removed
  // and counts as missing.
  // REQUIRES: key is a MakeKey result.
  bool Find(const std::string& key, std::string* text);

  // Keeps text under key, in place of any entry there, then removes the
  // least recently used entries while the store holds more than its
  // capacity. A text larger than the capacity is not kept. Once the folder
  // cannot be made or written, later calls do nothing.
  // REQUIRES: key is a MakeKey result.
  void Store(const std::string& key, const std::string& text);

  // The file that holds key's entry.
  // REQUIRES: key is a MakeKey result.
  std::string EntryPath(const std::string& key) const;

 private:
  // Counts what the store holds and removes the least recently used entries
  // (and temporary files a stopped run left behind) until it is back under
  // its capacity, with some room to spare.
  void Trim();

  std::string _folder;                 // where the entries are, as given
  std::uint64_t _capacity;             // bytes the entries may take together
  bool _unwritable = false;            // writing failed once; nothing more is tried
  std::optional<std::uint64_t> _size;  // bytes held at the last count plus those written since; unset: not counted yet
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_CONVERTEDTEXTCACHE_H_
