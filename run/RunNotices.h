// What a run has to tell its user besides the table of pairs: folders that
// could not be listed, files given twice, archive entries not unpacked,
// files left out by extraction, documents without trigrams, and what the
// templates and the archive do to the figures.
//
// The run fills the entries; both programs only show them. Every sentence
// about them is made here, once: the command line's lines on standard
// error, the window program's message boxes and notes, and the table
// report's lists read the same facts in the same words. Every name in them
// is shown as TextEncoding::ShownName makes it.
#ifndef VORBEL_RUN_RUNNOTICES_H_
#define VORBEL_RUN_RUNNOTICES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "extract/Problem.h"
#include "extract/TextExtractor.h"
#include "extract/TextQuality.h"
#include "extract/ZipUnpacker.h"

namespace vorbel {

// A document that was read but gave no trigram: each of its pairs scores 0,
// and the front ends say why rather than leave a teacher puzzling over it.
struct DocumentWithoutTrigrams {
  int index = -1;    // in the run's documents
  std::string path;  // the document's path as chosen
  TextQuality::NoTrigrams reason = TextQuality::NoTrigrams::kNone;
};

// How many words of a text hide from a word-by-word comparison, by how.
struct HiddenWordCounts {
  size_t invisible = 0;  // words with invisible characters inside (soft hyphens, zero-width spaces, ...)
  size_t lookAlike = 0;  // words mixing look-alike letters of two scripts
  size_t wideOrJoined = 0;  // words in full-width Latin letters or Latin ligatures ("ﬁ")
  bool Any() const { return invisible + lookAlike + wideOrJoined > 0; }
};

// A document whose text hides words: a disguise of copying, and under the
// letters A to Z a reason for low figures.
struct DocumentWithHiddenWords {
  int index = -1;    // in the run's documents
  std::string path;  // the document's path as chosen
  HiddenWordCounts counts;
};

class RunNotices {
 public:
  // A message box of the window program.
  struct Message {
    std::string title;
    std::string text;
  };

  // How many entries a message box names before "and N more".
  static constexpr size_t kListed = 12;

  std::vector<std::string> unlistedFolders;  // folders among (or inside) the input that could not be listed
  size_t repeatedFiles = 0;                  // files given more than once (each read once)
  std::vector<std::string> missingTemplates; // templates that no longer exist, left out
  std::vector<RefusedEntry> refusedEntries;  // entries of the input's archives not unpacked, with why
  ExtractionResult extraction;               // the files left out, with reasons (also after a cancel)
  std::vector<DocumentWithoutTrigrams> withoutTrigrams;  // in the order of the documents
  std::vector<DocumentWithHiddenWords> hiddenWords;      // in the order of the documents
  bool readThroughHiddenWords = false;  // the run read the letters of every alphabet, which sees through them
  std::vector<std::string> classFolders;  // folders taken for the class below those that only wrap it, as shown
  size_t platformFiles = 0;               // platform receipts and indexes read for names, never compared
  size_t earlierAttempts = 0;             // students' earlier attempts left out (the latest compared)
  std::vector<std::string> wholeClasses;  // folders and archives all of whose documents became one submission

  // Whether extraction left any file out.
  bool AnyLeftOut() const {
    return !extraction.problemFiles.empty() || !extraction.ignoredFiles.empty() || !extraction.ownReports.empty();
  }

  // The chosen files that could not be analysed: not unpacked, not
  // converted, not copied, not readable. Files of an unknown type left out
  // by the settings are not counted: they were never documents.
  size_t NumberLeftOut() const;
  // Whether the table lacks documents that were chosen: files could not be
  // analysed, or folders could not be listed. The command line then ends
  // with its own exit status, and both programs say so.
  bool Incomplete() const;
  // "the table is incomplete: 18 chosen documents could not be analysed" (and
  // the folders that could not be listed), said even to a quiet run.
  std::string IncompleteLine() const;
  // The same for files documents and folders folders.
  static std::string IncompleteLine(size_t files, size_t folders);

  // --- The command line: lines for standard error, each ending in '\n'. ---

  // A line per folder that could not be listed, then one on the files given
  // more than once, then one per template that no longer exists; each line
  // as a warning of the program ("cannot list the folder X").
  std::vector<std::string> InputWarnings() const;
  // The entries not unpacked: a heading line, then "refused: " and each;
  // a cause shared by several entries is said once, above them, with the
  // count.
  static std::string RefusedLines(const std::vector<RefusedEntry>& refused);
  // The files extraction left out: the summary, then "not converted: " or
  // "ignored: " and each path (with why; a cause shared by several files is
  // said once, above them, with the count: "40 documents not converted: cannot
  // write to the destination folder X"); then "left out: " and each report
  // this program wrote, with why.
  static std::string LeftOutLines(const ExtractionResult& extraction);
  // The documents without trigrams, a line each with why, and a hint at the
  // letters of every alphabet when that is the reason; "" when none.
  std::string WithoutTrigramsLines() const;

  // The documents that hide words: a heading line, then "hidden words: ",
  // each path and what was found, and under the letters A to Z the hint at
  // --letters all; "" when none.
  std::string HiddenWordsLines() const;

  // What the run made of class downloads, a line each: the class folders
  // taken ("class folder: class.zip/Essay 1/"), the platform files read
  // for names, the earlier attempts left out, and a plain warning for each
  // class that became a single submission. Said by both programs.
  std::vector<std::string> ClassLines() const;

  // --- The window program: message boxes. ---

  // The files left out, the reports this program wrote and the entries not
  // unpacked, for the box shown after extraction.
  static Message LeftOutMessage(const ExtractionResult& extraction, const std::vector<RefusedEntry>& refused);
  // The folders that could not be listed.
  Message UnlistedFoldersMessage() const;
  // The templates that no longer exist.
  Message MissingTemplatesMessage() const;
  // The documents without trigrams, named by file name.
  Message WithoutTrigramsMessage() const;
  // The documents that hide words, named by file name.
  Message HiddenWordsMessage() const;

  // A run that failed (error, RunResult::error, says why); tooLarge when the
  // class does not fit in memory, with the advice to add earlier years as
  // archive. The list of documents stays as it was.
  static Message FailureMessage(const std::string& error, bool tooLarge);
  // Folders and archives with no document in them.
  static Message NoDocumentsMessage();
  // A run with nothing to compare: no document, or one (named by name).
  static Message NothingToCompareMessage(int documents, const std::string& name);
  // The same in a line for standard error.
  static std::string NothingToCompareLine(int documents, const std::string& name);

  // The command line's advice after a run refused for memory.
  static std::string TooLargeAdvice();
  // The command line's notice that pairs were left out of the table it
  // printed: "3 pairs were left out by --min-similarity or --top".
  static std::string PairsLeftOutLine(long long pairs);
  // The command line's notice of where --keep-converted kept the texts.
  static std::string KeptFolderLine(const std::string& folder);

  // --- Both, and the table report. ---

  // The documents without trigrams, each as "path (why)", for the report.
  std::vector<std::string> WithoutTrigramsList() const;
  // The documents that hide words, each as "path (what was found)", for the
  // report.
  std::vector<std::string> HiddenWordsList() const;
};

// The opening of the warning about hidden words: "1 document may hide
// words from the comparison:" or its plural; how they were read follows.
std::string HiddenWordsSummary(size_t count, bool readThrough);
// What was found in a text, in plain words: "12 words with invisible
// characters inside, 3 words mixing look-alike letters of two scripts".
std::string DescribeHiddenWords(const HiddenWordCounts& counts);

// The opening of the warning shown when files are left out: "Some files will
// not be analysed, as follows:", a blank line, then a line for the files not
// converted and one for those ignored (each only when there are any).
std::string NotAnalysedSummary(size_t problemFiles, size_t ignoredFiles);

// The line above the refused entries: "1 entry of an archive was not
// unpacked:" or its plural.
std::string RefusedEntriesSummary(size_t count);
// One refused entry in a line: "<name> in <archive>: <reason>".
std::string DescribeRefusedEntry(const RefusedEntry& entry);

// The opening of the warning about documents without trigrams: "1 document
// has no trigrams, so each of its pairs scores 0:" or its plural.
std::string WithoutTrigramsSummary(size_t count);

// What a run's templates took out, in plain words: "1 template (prompt.txt):
// its 231 trigrams count in no document." Names the templates' files.
std::string TemplatesNote(const DocumentList& list);
// How many of a run's documents are archive, in plain words, or "" when
// none: "40 documents are archive, marked (archive): compared with the new
// documents only, never with each other."
std::string ArchiveNote(const DocumentList& list);

}  // namespace vorbel

#endif  // VORBEL_RUN_RUNNOTICES_H_
