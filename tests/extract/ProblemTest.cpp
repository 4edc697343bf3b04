// The words of every reason a file is left out or an entry of an archive is
// not unpacked, as teachers read them in message boxes, on standard error
// and in the table report.
#include "extract/Problem.h"

#include <gtest/gtest.h>

#include <string>

namespace vorbel {
namespace {

using Cause = Problem::Cause;

// Compares the full sentence Describe builds for a Problem with the expected wording, row by row.
// Each row fills a Problem with a cause and just the facts that cause uses, and a single loop at
// the end passes it to Describe. Since the comparison is exact, a changed comma, bracket or plural
// fails its row. The loop sees only what the table lists, so a new cause needs a row of its own to
// be checked.
TEST(ProblemTest, EveryCauseIsWordedWithTheFactsItNames) {
  // Holds a space on purpose of the comparison: the path must appear in the sentence whole and
  // without quotes. One row appends a subfolder to it, and the sentence then names that longer
  // path.
  const std::string dest = "/home/t/Vorbel Texts";
  // Numbers are worded by their size. 120000 milliseconds divide evenly into 120 seconds, 1000
  // give "1 second" in the singular, and 300 stay milliseconds. For sizes, 1 << 30 bytes are 1 GB,
  // while 1536 << 20 are one and a half gigabytes, not a whole number, and so read 1536 MB; 1000
  // bytes fill no megabyte and stay bytes. Counts also choose between singular and plural, as in
  // "1 entry" and "12 entries".
  const struct {
    // Filled by position: the cause, then a name or path, then the reason in words, then a number.
    // A {} skips a fact in the middle, and facts left off the end keep their defaults. The order
    // therefore matters: a reason put in second place would be taken for a name. Some facts are
    // optional, as the two kDestinationNotWritable rows show: without a reason the sentence ends
    // at the folder, with no colon.
    Problem problem;
    // The complete sentence, without a capital at the start or a full stop at the end.
    const char* words;
  } cases[] = {
      {{Cause::kFileMissing}, "the file does not exist"},
      {{Cause::kFileUnreadable}, "the file cannot be read"},
      {{Cause::kFileIsFolder}, "the file cannot be read: it is a folder"},
      {{Cause::kFileNotRegular}, "the file cannot be read: it is not a regular file"},
      {{Cause::kNotText, "a PNG image"}, "the file is not text: it is a PNG image"},
      {{Cause::kBinaryFile}, "it is not text: a binary file?"},
      {{Cause::kNotZip}, "the file is not a ZIP archive"},

      {{Cause::kNoDestinationFolder, dest}, "the destination folder /home/t/Vorbel Texts does not exist"},
      {{Cause::kDestinationNotCreated, dest, "Permission denied"},
       "cannot create the destination folder /home/t/Vorbel Texts: Permission denied"},
      {{Cause::kDestinationNotWritable, dest}, "cannot write to the destination folder /home/t/Vorbel Texts"},
      {{Cause::kDestinationNotWritable, dest, "No space left on device"},
       "cannot write to the destination folder /home/t/Vorbel Texts: No space left on device"},
      {{Cause::kWorkingFolderNotMade, dest, "No space left on device"},
       "cannot make a working folder in the destination folder /home/t/Vorbel Texts: No space left on device"},
      {{Cause::kWorkingFolderNotMarked, dest, "Disk quota exceeded"},
       "cannot mark the working folder in the destination folder /home/t/Vorbel Texts: Disk quota exceeded"},
      {{Cause::kWorkingFolderNotLocked, dest, "No locks available"},
       "cannot lock the working folder in the destination folder /home/t/Vorbel Texts: No locks available"},

      {{Cause::kConverterNotInstalled, "abiword"}, "abiword is not installed"},
      {{Cause::kConverterNotStarted, "pdftotext"}, "pdftotext could not be started"},
      // A limit in whole seconds is said in seconds, any other in milliseconds.
      {{Cause::kConverterTimedOut, "abiword", {}, 120000}, "abiword did not finish within 120 seconds"},
      {{Cause::kConverterTimedOut, "abiword", {}, 1000}, "abiword did not finish within 1 second"},
      {{Cause::kConverterTimedOut, "/opt/abiword", {}, 300}, "/opt/abiword did not finish within 300 milliseconds"},
      {{Cause::kConverterFailed, "pdftotext"}, "pdftotext could not convert the file"},
      {{Cause::kNoConvertedText}, "the conversion produced no text file"},
      {{Cause::kConvertedGarbage}, "the converted text is garbage, not words: a damaged or mislabelled file?"},

      {{Cause::kNoUnpackFolder}, "there is no working folder to unpack it into"},
      {{Cause::kUnpackFolderNotMade, dest + "/run-a1b2c3"},
       "cannot make a folder in /home/t/Vorbel Texts/run-a1b2c3 to unpack it into"},
      {{Cause::kArchiveFolderNotMade, {}, "Permission denied"},
       "the archive cannot make a folder to unpack it into (Permission denied)"},
      {{Cause::kArchiveFolderNotOpened, {}, "Too many open files"},
       "the archive cannot open the folder it is unpacked into (Too many open files)"},
      {{Cause::kArchiveOutOfMemory}, "the archive cannot be read (out of memory)"},
      {{Cause::kArchiveDamaged, {}, "Truncated ZIP file header"}, "the archive is damaged (Truncated ZIP file header)"},
      {{Cause::kArchiveDamaged, {}, "Bad CRC", 1}, "the archive is damaged after its first 1 entry (Bad CRC)"},
      {{Cause::kArchiveDamaged, {}, "Bad CRC", 12}, "the archive is damaged after its first 12 entries (Bad CRC)"},
      {{Cause::kArchiveEmpty}, "the archive holds no documents"},

      {{Cause::kEntryNameUnreadable}, "its name cannot be read"},
      {{Cause::kEntryNameless}, "it has no name"},
      {{Cause::kEntryNameAbsolute}, "its name is an absolute path"},
      {{Cause::kEntryNameDriveLetter}, "its name starts with a drive letter"},
      {{Cause::kEntryNameControl}, "its name holds control characters"},
      {{Cause::kEntryNameLeadsOut}, "its name leads out of the archive (\"..\")"},
      {{Cause::kEntryNameTooLong}, "its name is too long"},
      {{Cause::kEntrySameName}, "another entry of the archive has the same name"},
      {{Cause::kEntryNamesAFolder}, "a file of the archive has the name of its folder"},
      {{Cause::kEntryHardLink}, "it is a hard link"},
      {{Cause::kEntrySymbolicLink}, "it is a symbolic link"},
      {{Cause::kEntryDevice}, "it is a device"},
      {{Cause::kEntryNamedPipe}, "it is a named pipe"},
      {{Cause::kEntrySocket}, "it is a socket"},
      {{Cause::kEntryOtherType}, "it is neither a file nor a folder"},
      {{Cause::kEntryEncrypted}, "it is protected by a password"},
      {{Cause::kEntryTooDeep, {}, {}, 1}, "it is an archive inside 1 archive, more than is opened"},
      {{Cause::kEntryTooDeep, {}, {}, 3}, "it is an archive inside 3 archives, more than is opened"},
      // Sizes in whole gigabytes, else whole megabytes, else bytes.
      {{Cause::kEntryTooLarge, {}, {}, uint64_t{256} << 20}, "it is larger than 256 MB unpacked"},
      {{Cause::kEntryTooLarge, {}, {}, 1000}, "it is larger than 1000 bytes unpacked"},
      {{Cause::kArchiveTooLarge, {}, {}, uint64_t{1} << 30}, "the archive unpacks to more than 1 GB in all"},
      {{Cause::kArchiveTooLarge, {}, {}, uint64_t{1536} << 20}, "the archive unpacks to more than 1536 MB in all"},
      {{Cause::kTooManyEntries, {}, {}, 10000},
       "the archive holds more than 10000 entries; this one and all after it were not unpacked"},
      {{Cause::kEntryDamaged, {}, "Invalid central directory signature"},
       "it is damaged (Invalid central directory signature)"},
      {{Cause::kEntryNotWritten, {}, "No space left on device"}, "it cannot be written (No space left on device)"},
      {{Cause::kEntryFolderNotMade, {}, "Permission denied"}, "its folder cannot be made (Permission denied)"},
      {{Cause::kEntryFolderNotOpened, {}, "Permission denied"}, "its folder cannot be opened (Permission denied)"},
      {{Cause::kNestedArchiveUnreadable, {}, "Permission denied"},
       "the archive inside cannot be read (Permission denied)"},
      {{Cause::kOwnReport}, "it is a report written by Vorbel"},
      {{Cause::kNotNotebook}, "the file is not a notebook"},
  };
  for (const auto& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, so one pass lists all the wordings that
    // differ. The cause is cast to int to print it as a plain number, which helps to find the row
    // when the sentence itself is wrong.
    EXPECT_EQ(Describe(c.problem), c.words) << "cause " << static_cast<int>(c.problem.cause);
  }
}

}  // namespace
}  // namespace vorbel
