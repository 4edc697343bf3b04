// One run, the same for both programs: extraction of the documents' text,
// the choice of reading type, reading every document into the trigram index,
// and the pair counts. What a front end shows afterwards (the table, the
// reports, the analysis of a pair) is read from the RunResult.
#ifndef VORBEL_RUN_RUNANALYSIS_H_
#define VORBEL_RUN_RUNANALYSIS_H_

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "run/RunFolder.h"
#include "run/RunNotices.h"
#include "run/RunPlan.h"
#include "run/RunProgress.h"
#include "run/RunSettings.h"
#include "extract/TextExtractor.h"
#include "extract/ZipUnpacker.h"

namespace vorbel {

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
  Measure measure = Measure::kSimilarity;                        // what the table is to rank by first
  DocumentList documents;            // kCompleted: the documents that were read, similarities computed
  RunNotices notices;                // what the run has to tell besides the table (in part after a cancel)
  // kFailed because the pair counters would not fit in memory: how many
  // documents would (the rest can be compared as archive); otherwise -1.
  long long documentsThatFit = -1;

  // Index in documents of the document made from originalPath (as the
  // path was given to RunAnalysis), or of the submission that holds it, or
  // -1 when extraction left it out.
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
  // What the front end will hold per pair after the run (its table), counted
  // with the pair counters against the memory free.
  unsigned long long heldBytesPerPair = 0;
  // Bytes of memory the run may use for counters and table; unset: what the
  // machine has available when reading starts.
  std::optional<unsigned long long> memoryAvailable;
};

// Runs the analysis of the files at paths, in that order, one document per
// file (OneDocumentPerFile); a folder stands for the files in it as
// CollectInputFiles finds them (without the destination folder), a .zip for
// the files in it (ExpandZipInputs). Each document remembers the path among
// paths that brought it in (Document::GetGivenPath). Converted texts, copies and unpacked files go into a new
// working folder of the run's own inside the destination folder, so runs at
// once never meet. progress may be null.
// Never throws for what the outside world does (a file that vanished, a
// folder that cannot be made): the result says so.
RunResult RunAnalysis(const std::vector<std::string>& paths, const RunSettings& settings, RunProgress* progress,
                      const RunOptions& options = {});
// The same with archive documents as well: the files at archivePaths come
// after the new ones (a file given as both is new) and are compared with the
// new ones only. The templates of settings (a .zip standing for the files
// in it) are converted with the documents
// and read first; a template whose text cannot be had fails the run, since
// every figure would otherwise count what it holds.
RunResult RunAnalysis(const std::vector<std::string>& paths, const std::vector<std::string>& archivePaths,
                      const RunSettings& settings, RunProgress* progress, const RunOptions& options = {});
// The run that plan (PlanRun) describes: the front ends that plan first,
// to check what the user named against the documents, run that plan, so the
// folders are walked once. The templates and the reading type are the
// plan's; the rest of settings applies.
RunResult RunAnalysis(const RunPlan& plan, const RunSettings& settings, RunProgress* progress,
                      const RunOptions& options = {});

}  // namespace vorbel

#endif  // VORBEL_RUN_RUNANALYSIS_H_
