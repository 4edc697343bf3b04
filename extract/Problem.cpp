/*
 * Builds the sentence for a problem by switching on its cause and putting the subject, detail and
 * number into fixed English wording. Two helpers word times and sizes; other numbers are plain
 * counts, with singular and plural chosen on the spot. The sentences have no capital or full stop
 * of their own, so they can follow a file's name. The facts go in as given, without a check that
 * the cause's fields were filled.
 */
#include "extract/Problem.h"

#include "engine/Assert.h"

namespace vorbel {

namespace {

// "2 seconds", or "300 milliseconds" when it is no whole number of seconds.
std::string Duration(uint64_t milliseconds) {
  // 2000 gives "2 seconds" and 1500 gives "1500 milliseconds", so nothing is rounded. Zero counts
  // as whole and gives "0 seconds".
  if (milliseconds % 1000 == 0) {
    const uint64_t s = milliseconds / 1000;
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
  }
  return std::to_string(milliseconds) + " milliseconds";
}

// "1 GB", "256 MB", or bytes below a megabyte.
std::string Megabytes(uint64_t bytes) {
  // The shift divides by 1048576 and rounds down, so 1572864 bytes read as "1 MB". Limits that are
  // whole megabytes are shown exactly.
  const uint64_t mb = bytes >> 20;
  // Only whole gigabytes change unit: 2048 MB becomes "2 GB", but 1536 MB stays "1536 MB" rather
  // than losing its half.
  if (mb >= 1024 && mb % 1024 == 0) return std::to_string(mb >> 10) + " GB";
  if (mb > 0) return std::to_string(mb) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

// A field left empty leaves a hole in the sentence: kConverterNotInstalled without a subject would
// read " is not installed". Whoever makes the problem must therefore fill in what its cause names.
std::string Describe(const Problem& problem) {
  using Cause = Problem::Cause;
  const std::string& subject = problem.subject;
  const std::string& detail = problem.detail;
  const uint64_t number = problem.number;
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a new cause that has no sentence yet.
  switch (problem.cause) {
    case Cause::kFileMissing: return "the file does not exist";
    case Cause::kFileUnreadable: return "the file cannot be read";
    case Cause::kFileIsFolder: return "the file cannot be read: it is a folder";
    case Cause::kFileNotRegular: return "the file cannot be read: it is not a regular file";
    // The subject completes the sentence and so has to bring its own article, as in "a PNG image".
    case Cause::kNotText: return "the file is not text: it is " + subject;
    case Cause::kBinaryFile: return "it is not text: a binary file?";
    case Cause::kNotZip: return "the file is not a ZIP archive";

    case Cause::kNoDestinationFolder: return "the destination folder " + subject + " does not exist";
    case Cause::kDestinationNotCreated: return "cannot create the destination folder " + subject + ": " + detail;
    case Cause::kDestinationNotWritable:
      // The detail is optional here; without one the colon is left out too, so the sentence does
      // not end in ": ".
      return "cannot write to the destination folder " + subject + (detail.empty() ? "" : ": " + detail);
    case Cause::kWorkingFolderNotMade:
      return "cannot make a working folder in the destination folder " + subject + ": " + detail;
    case Cause::kWorkingFolderNotMarked:
      return "cannot mark the working folder in the destination folder " + subject + ": " + detail;
    case Cause::kWorkingFolderNotLocked:
      return "cannot lock the working folder in the destination folder " + subject + ": " + detail;

    case Cause::kConverterNotInstalled: return subject + " is not installed";
    case Cause::kConverterNotStarted: return subject + " could not be started";
    // The number is in milliseconds: 120000 reads as "did not finish within 120 seconds".
    case Cause::kConverterTimedOut: return subject + " did not finish within " + Duration(number);
    case Cause::kConverterFailed: return subject + " could not convert the file";
    case Cause::kNoConvertedText: return "the conversion produced no text file";
    case Cause::kConvertedGarbage: return "the converted text is garbage, not words: a damaged or mislabelled file?";

    case Cause::kNoUnpackFolder: return "there is no working folder to unpack it into";
    case Cause::kUnpackFolderNotMade: return "cannot make a folder in " + subject + " to unpack it into";
    case Cause::kArchiveFolderNotMade: return "the archive cannot make a folder to unpack it into (" + detail + ")";
    case Cause::kArchiveFolderNotOpened:
      return "the archive cannot open the folder it is unpacked into (" + detail + ")";
    case Cause::kArchiveOutOfMemory: return "the archive cannot be read (out of memory)";
    case Cause::kArchiveDamaged:
      // With no entry read before the damage there is no count worth giving, and "after its first
      // 0 entries" is avoided.
      if (number == 0) return "the archive is damaged (" + detail + ")";
      // The count picks the noun: 1 gives "after its first 1 entry (", 3 gives "after its first 3
      // entries (", and the detail closes the parenthesis.
      return "the archive is damaged after its first " + std::to_string(number) +
             (number == 1 ? " entry (" : " entries (") + detail + ")";
    case Cause::kArchiveEmpty: return "the archive holds no documents";

    // The sentences on entries say "it" and "its" and never name the entry, so whoever shows one
    // has to give the name beside it.
    case Cause::kEntryNameUnreadable: return "its name cannot be read";
    case Cause::kEntryNameless: return "it has no name";
    case Cause::kEntryNameAbsolute: return "its name is an absolute path";
    case Cause::kEntryNameDriveLetter: return "its name starts with a drive letter";
    case Cause::kEntryNameControl: return "its name holds control characters";
    case Cause::kEntryNameLeadsOut: return "its name leads out of the archive (\"..\")";
    case Cause::kEntryNameTooLong: return "its name is too long";
    case Cause::kEntrySameName: return "another entry of the archive has the same name";
    case Cause::kEntryNamesAFolder: return "a file of the archive has the name of its folder";
    case Cause::kEntryHardLink: return "it is a hard link";
    case Cause::kEntrySymbolicLink: return "it is a symbolic link";
    case Cause::kEntryDevice: return "it is a device";
    case Cause::kEntryNamedPipe: return "it is a named pipe";
    case Cause::kEntrySocket: return "it is a socket";
    case Cause::kEntryOtherType: return "it is neither a file nor a folder";
    case Cause::kEntryEncrypted: return "it is protected by a password";
    case Cause::kEntryTooDeep:
      // The number counts the archives around this one, not the limit: 1 gives "it is an archive
      // inside 1 archive, more than is opened".
      return "it is an archive inside " + std::to_string(number) + (number == 1 ? " archive" : " archives") +
             ", more than is opened";
    // This limit and the next are in bytes, so 268435456 reads as "256 MB".
    case Cause::kEntryTooLarge: return "it is larger than " + Megabytes(number) + " unpacked";
    case Cause::kArchiveTooLarge: return "the archive unpacks to more than " + Megabytes(number) + " in all";
    case Cause::kTooManyEntries:
      // One problem of this cause speaks for all the entries left, so the sentence holds only if
      // unpacking stops at this entry.
      return "the archive holds more than " + std::to_string(number) +
             " entries; this one and all after it were not unpacked";
    case Cause::kEntryDamaged: return "it is damaged (" + detail + ")";
    case Cause::kEntryNotWritten: return "it cannot be written (" + detail + ")";
    case Cause::kEntryFolderNotMade: return "its folder cannot be made (" + detail + ")";
    case Cause::kEntryFolderNotOpened: return "its folder cannot be opened (" + detail + ")";
    case Cause::kNestedArchiveUnreadable: return "the archive inside cannot be read (" + detail + ")";

    case Cause::kOwnReport: return "it is a report written by Vorbel";
    case Cause::kNotNotebook: return "the file is not a notebook";
  }
  // Reached only by a value that is no enumerator, such as one cast from a stray integer. Nothing
  // is returned after it, so this call must not come back: running off the end of the function
  // would be undefined behaviour.
  AssertionFailed("problem.cause is a Problem::Cause", __FILE__, __LINE__);
}

}  // namespace vorbel
