// A run's input with every .zip among it unpacked: a learning platform hands
// a teacher the whole class as one archive, and each file in it is a
// document as if the teacher had given it in the archive's place. The
// documents keep their names through the archive
// ("/home/t/class.zip/Alice Smith_12345_assignsubmission_file_/essay.docx"),
// never the path of the copy in the run's working folder.
#ifndef VORBEL_RUN_ZIPINPUT_H_
#define VORBEL_RUN_ZIPINPUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "extract/Problem.h"
#include "run/RunProgress.h"
#include "extract/TextExtractor.h"
#include "extract/ZipUnpacker.h"

namespace vorbel {

// One document to make.
struct RunInput {
  std::string path;          // the file to read: as given, or the unpacked copy
  std::string originalPath;  // what the user knows it by: as given, or the archive's path, "/" and the entry name
  size_t given = 0;          // the place in the paths expanded of the path it came from
};

struct ZipInputs {
  std::vector<RunInput> documents;           // in the order of paths; an archive's files in byte order of names
  std::vector<RefusedEntry> refused;         // entries not unpacked, archive by archive
  std::vector<std::string> problemArchives;  // archives that could not be read, whole or in part
  std::vector<Problem> problemReasons;       // why, for each problem archive
  bool cancelled = false;                    // the user stopped the unpacking; the rest is incomplete

  // The original paths of documents, in order.
  std::vector<std::string> OriginalPaths() const;
};

// Says what each of paths stands for. A path whose name ends in .zip (in
// any case) is unpacked into a folder inside runFolder and stands for its
// files, without the hidden ones (a name part starting with ".") and the
// "__MACOSX" copies that macOS adds, as a folder walk leaves them; every
// other path stands for itself, and so does an archive that is a .docx or
// .odt document (ZipUnpacker::DocumentExtension), read from a copy named
// as that document. With no runFolder ("") every archive is a
// problem, with folderProblem as its reason when given. progress (may be
// null) is told of each archive, may cancel, and hears of the refused
// entries (Unpacked) once all archives are unpacked.
ZipInputs ExpandZipInputs(const std::vector<std::string>& paths, const std::string& runFolder,
                          const std::optional<Problem>& folderProblem, RunProgress* progress);

// The names the documents of paths will have, as far as they are known
// before the run: each folder stands for its files (CollectInputFiles),
// each archive for its files at its first level
// (ZipUnpacker::ListFiles), named through it, unless it is a document;
// those of archives inside it
// are only known once they are unpacked. For finding a document the user
// names among them.
std::vector<std::string> DocumentNames(const std::vector<std::string>& paths);
// DocumentNames of one path known to be no folder (as a walk gives them).
std::vector<std::string> DocumentNamesOfFile(const std::string& path);

// Puts the archives that could not be read before the other files extraction
// could not use, as the first problems met.
void AddArchiveProblems(const ZipInputs& inputs, ExtractionResult* extraction);

// The message shown while an archive is unpacked.
inline constexpr const char* kUnpackingMessage = "Please wait, unpacking archive ...";

}  // namespace vorbel

#endif  // VORBEL_RUN_ZIPINPUT_H_
