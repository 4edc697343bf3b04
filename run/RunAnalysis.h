// One run, the same for both programs: extraction of the documents' text,
// the choice of reading type, reading every document into the trigram index,
// and the pair counts. What a front end shows afterwards (the table, the
// reports, the analysis of a pair) is read from the RunResult.
#ifndef VORBEL_RUN_RUNANALYSIS_H_
#define VORBEL_RUN_RUNANALYSIS_H_

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "DocumentList.h"
#include "RunFolder.h"
#include "RunProgress.h"
#include "RunSettings.h"
#include "TextExtractor.h"
#include "ZipUnpacker.h"

namespace vorbel {

// A document that was read but gave no trigram: each of its pairs scores 0,
// and the front ends say why rather than leave a teacher puzzling over it.
struct DocumentWithoutTrigrams {
  int index = -1;      // in RunResult::documents
  std::string reason;  // in plain words: "the PDF has no text layer (a scan?)", ...
};

// The opening of the warning about documents without trigrams: "1 document
// has no trigrams, so each of its pairs scores 0:" or its plural.
std::string WithoutTrigramsSummary(size_t count);

struct RunResult {
  enum Status {
    kCompleted,  // every document read, similarities computed
    kCancelled,  // the user stopped it; documents holds nothing usable
    kFailed,     // the outside world stopped it; error says why
  };

  // The run's private working folder, which holds the converted texts and
  // copies the documents are read from; removed with the result (unless
  // kept). Null when none could be made: then no document needed it, or
  // those that did are problem files. First, so it goes last.
  std::unique_ptr<RunFolder> folder;
  Status status = kFailed;
  std::string error;                 // kFailed: the reason in plain words, naming the file or folder
  Document::DocumentType documentType = Document::TextDocument;  // how the documents were read
  CodeReading codeReading = CodeReading::kExact;                 // how code was read
  Letters letters = Letters::kAscii;                             // which letters made words
  DocumentList documents;            // kCompleted: the documents that were read, similarities computed
  ExtractionResult extraction;       // the files left out, with reasons (also after a cancel)
  size_t repeatedFiles = 0;          // files given more than once (each read once)
  std::vector<DocumentWithoutTrigrams> withoutTrigrams;  // kCompleted: in the order of documents
  std::vector<RefusedEntry> refusedEntries;  // entries of the input's archives not unpacked, with why

  // Index in documents of the document made from originalPath (as the
  // path was given to RunAnalysis), or -1 when extraction left it out.
  int FindDocument(const std::string& originalPath) const;
};

// What the settings value does not carry, and the two programs do differently.
struct RunOptions {
  std::chrono::milliseconds converterTimeout = kConverterTimeout;  // limit of one converter run
  // Whether a missing destination folder is made. The command line makes the
  // folder a script names; the window program makes its default folder at
  // start and never makes a chosen folder that has gone behind the user's
  // back: its documents that need the folder become problem files instead.
  bool createDestinationFolder = true;
  // Whether the run's working folder stays after the result has gone, with
  // the converted texts in it (the command line's --keep-converted).
  bool keepRunFolder = false;
};

// paths with every file after its first mention left out: the same path
// again, another spelling of it, a link to it, a file also reached through
// its folder. *repeatedFiles (when given) is set to the number of files that
// were mentioned more than once.
std::vector<std::string> OneDocumentPerFile(const std::vector<std::string>& paths, size_t* repeatedFiles = nullptr);

// Runs the analysis of the files at paths, in that order, one document per
// file (OneDocumentPerFile); a .zip stands for the files in it
// (ExpandZipInputs). Converted texts, copies and unpacked files go into a new
// working folder of the run's own inside the destination folder, so runs at
// once never meet. progress may be null.
// Never throws for what the outside world does (a file that vanished, a
// folder that cannot be made): the result says so.
RunResult RunAnalysis(const std::vector<std::string>& paths, const RunSettings& settings, RunProgress* progress,
                      const RunOptions& options = {});

}  // namespace vorbel

#endif  // VORBEL_RUN_RUNANALYSIS_H_
