// Why a file is left out of a run, or an entry of an archive is not
// unpacked: a cause, and the few facts that its sentence names. The run
// keeps the cause rather than the sentence, so that files can be counted
// and grouped by what went wrong ("40 documents not converted: the
// destination folder is read-only") without reading English back; Describe
// alone turns a problem into the words that both programs and the table
// report give.
#ifndef VORBEL_EXTRACT_PROBLEM_H_
#define VORBEL_EXTRACT_PROBLEM_H_

#include <cstdint>
#include <string>
#include <utility>

namespace vorbel {

struct Problem {
  // What the sentence of each cause names besides the cause itself is given
  // after it; a field a cause does not name stays empty (or 0).
  enum class Cause {
    // The file handed in.
    kFileMissing,      // it does not exist
    kFileUnreadable,   // it cannot be opened or read
    kFileIsFolder,     // it is a folder
    kFileNotRegular,   // it is a device, pipe or socket
    kNotText,          // subject: what its first bytes say it is ("a PNG image")
    kBinaryFile,       // its bytes are not text (NUL or control bytes), of no format known by its start
    kNotZip,           // named .zip, it is no ZIP archive

    // The destination folder and the run's working folder in it; subject:
    // the destination folder.
    kNoDestinationFolder,      // it does not exist
    kDestinationNotCreated,    // it could not be made; detail: the system's message
    kDestinationNotWritable,   // a file could not be written into it; detail: the system's message
    kWorkingFolderNotMade,     // detail: the system's message
    kWorkingFolderNotMarked,   // detail: the system's message
    kWorkingFolderNotLocked,   // detail: the system's message

    // The converters; subject: the converter program as it is started.
    kConverterNotInstalled,  // it is not found
    kConverterNotStarted,    // it is found but does not start
    kConverterTimedOut,      // number: the time limit in milliseconds
    kConverterFailed,        // it failed and wrote no text
    kNoConvertedText,        // it succeeded and wrote no text (no subject)
    kConvertedGarbage,       // it wrote garbage, not words (no subject)

    // An archive as a whole.
    kNoUnpackFolder,           // the run has no working folder
    kUnpackFolderNotMade,      // subject: the run's working folder
    kArchiveFolderNotMade,     // detail: the system's message
    kArchiveFolderNotOpened,   // detail: the system's message
    kArchiveOutOfMemory,       // the library could not start reading it
    kArchiveDamaged,           // number: the entries read before the damage; detail: the library's message
    kArchiveEmpty,             // it holds no document

    // An entry of an archive.
    kEntryNameUnreadable,      // its name cannot be read
    kEntryNameless,            // its name is empty, or only "." parts
    kEntryNameAbsolute,        // its name starts at the root
    kEntryNameDriveLetter,     // its name starts with a drive letter
    kEntryNameControl,         // its name holds control characters
    kEntryNameLeadsOut,        // its name holds ".."
    kEntryNameTooLong,         // its path once unpacked is too long for the system
    kEntrySameName,            // another entry has its name
    kEntryNamesAFolder,        // a file of the archive has the name of its folder
    kEntryHardLink,
    kEntrySymbolicLink,
    kEntryDevice,
    kEntryNamedPipe,
    kEntrySocket,
    kEntryOtherType,           // neither a file nor a folder of any known kind
    kEntryEncrypted,           // protected by a password
    kEntryTooDeep,             // an archive; number: the archives it is inside
    kEntryTooLarge,            // number: the limit of one entry in bytes
    kArchiveTooLarge,          // number: the limit of the bytes unpacked in all
    kTooManyEntries,           // this entry and all after it; number: the limit of entries
    kEntryDamaged,             // detail: the library's message
    kEntryNotWritten,          // detail: the system's message
    kEntryFolderNotMade,       // detail: the system's message
    kEntryFolderNotOpened,     // detail: the system's message
    kNestedArchiveUnreadable,  // an archive whose copy cannot be opened; detail: the system's message

    // The file handed in, once more: a report this program wrote (no
    // subject). Never a document, so never counted as one left out.
    kOwnReport,
    kNotNotebook,  // named .ipynb, it is no notebook
  };

  // A problem to be filled in (an out-parameter).
  Problem() = default;
  // cause, with the facts its sentence names.
  Problem(Cause cause, std::string subject = {}, std::string detail = {}, uint64_t number = 0)
      : cause(cause), subject(std::move(subject)), detail(std::move(detail)), number(number) {}

  Cause cause = Cause::kFileUnreadable;  // what went wrong
  std::string subject;                   // the program, folder or kind of file named, as Cause says
  std::string detail;                    // a system's or library's own message, as Cause says
  uint64_t number = 0;                   // a limit or a count, as Cause says
};

// The problem in plain words, as the programs and the table report give it:
// "the file does not exist", "abiword is not installed", "it is a symbolic
// link", ...; never "".
std::string Describe(const Problem& problem);

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_PROBLEM_H_
