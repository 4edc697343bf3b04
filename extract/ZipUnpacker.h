// Unpacks a ZIP archive (a learning platform's download of a class's
// submissions) into a folder, so that its files can be read as documents.
//
// An archive is outside input: its entry names may point anywhere, its
// entries may be links, and a few kilobytes may unpack to terabytes. Nothing
// is ever written outside the given folder: every file and folder is made
// relative to a folder already opened, never through a link, and a name that
// could lead out ("..", an absolute path, a drive letter, a backslash
// spelling of either) is refused, as is every link, device and pipe. Limits
// on the number of entries, the size of one entry, the bytes unpacked in all
// and the nesting of archives stop a bomb within seconds. Refusal is per
// entry: the others are still unpacked.
//
// A .zip inside the archive is unpacked too, up to a few levels deep; its
// files are named through it ("Alice/project.zip/src/main.c"). A .docx or
// .odt is a ZIP archive too: one named .zip (a student's essay.docx renamed
// essay.zip, given or inside the archive) is recognised by its parts and
// kept whole, as the document it is, never unpacked. Entry names
// come out in UTF-8: names stored as UTF-8 stay so, the others of one
// archive are read in the code page they read best in together
// (ZipNameDecoder), 437 when nothing tells.
#ifndef VORBEL_EXTRACT_ZIPUNPACKER_H_
#define VORBEL_EXTRACT_ZIPUNPACKER_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extract/Problem.h"

namespace vorbel {

// An entry of an archive that was not unpacked.
struct RefusedEntry {
  std::string archive;  // the archive's path, as given to Unpack
  std::string name;     // the entry's name inside it (through nested archives), control characters as "?"
  Problem reason;       // why: it is a symbolic link, its name leads out of the archive, ...
};

class ZipUnpacker {
 public:
  // A class download holds a folder and a few files per student: ten
  // thousand entries is several hundred students' worth. No essay, program
  // or scanned PDF comes near 256 MB, and a whole class rarely to 1 GB;
  // unpacking that much takes a few seconds, so a bomb is stopped before it
  // costs more. A student's own .zip inside the class's download is the
  // usual nesting; three levels leave room for one more.
  static constexpr uint64_t kMaxEntries = 10000;
  static constexpr uint64_t kMaxEntrySize = uint64_t{256} << 20;
  static constexpr uint64_t kMaxTotalSize = uint64_t{1} << 30;
  static constexpr int kMaxDepth = 3;

  struct Limits {
    uint64_t maxEntries = kMaxEntries;      // entries read in all, folders and nested archives' entries included
    uint64_t maxEntrySize = kMaxEntrySize;  // bytes of one unpacked entry
    uint64_t maxTotalSize = kMaxTotalSize;  // bytes unpacked in all, including entries refused part way
    int maxDepth = kMaxDepth;               // levels of archives opened, the given one being the first
  };

  // One file unpacked.
  struct File {
    std::string path;       // where it is on disk, inside the folder given to Unpack
    // Its name inside the archive: "/"-separated, UTF-8, no "." or empty
    // parts; "" for the archive itself when it is a document.
    std::string entryName;
  };

  struct Result {
    // Why the archive could not be read, or none when it could: it is no
    // ZIP archive, or it is damaged (then files may still hold what came
    // before the damage).
    std::optional<Problem> error;
    std::vector<File> files;             // the files unpacked, in byte order of entryName
    std::vector<RefusedEntry> refused;   // the entries not unpacked, in the order met
    bool cancelled = false;              // keepGoing said to stop; files and refused are incomplete
  };

  // An unpacker with the limits above.
  ZipUnpacker();
  // An unpacker with other limits (tests and fuzzing use small ones).
  explicit ZipUnpacker(const Limits& limits);

  ZipUnpacker(const ZipUnpacker&) = delete;
  ZipUnpacker& operator=(const ZipUnpacker&) = delete;

  // Unpacks the archive at archivePath into folder: into a new folder "1"
  // there, and each nested archive into the next free number. Nested
  // archives themselves are not kept. An archive that is a document
  // (DocumentExtension) is copied whole into a numbered folder of its own,
  // under its name with the document's extension instead of ".zip". keepGoing (when given) is asked between
  // entries and every megabyte or so; when it returns false, Unpack stops.
  // REQUIRES: folder is an existing folder, not written by anyone else while
  // Unpack runs.
  Result Unpack(const std::string& archivePath, const std::string& folder,
                const std::function<bool()>& keepGoing = nullptr) const;

  // The entry names Unpack would give the files at the archive's first
  // level, in byte order, found without unpacking anything: entries refused
  // for their name or kind are left out, those the limits may refuse are
  // not, and nested archives are not looked into. Empty when the archive
  // cannot be read.
  static std::vector<std::string> ListFiles(const std::string& archivePath);

  // ".docx" or ".odt" when the ZIP archive at archivePath is such a
  // document, whatever its name: it holds "[Content_Types].xml" and
  // "word/document.xml", or a "mimetype" of OpenDocument text. "" when it
  // is none or cannot be read.
  static std::string DocumentExtension(const std::string& archivePath);

  // Whether path names a ZIP archive by its extension, in any case.
  static bool IsZipName(const std::string& path);

 private:
  class Run;  // the state of one Unpack call

  Limits _limits;  // as given at construction
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_ZIPUNPACKER_H_
