// The settings of a run, as one value: how documents are read and what
// extraction does with them. Both programs fill one and hand it to
// RunAnalysis; the window program also keeps it between sessions.
#ifndef VORBEL_RUN_RUNSETTINGS_H_
#define VORBEL_RUN_RUNSETTINGS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Document.h"
#include "engine/DocumentList.h"
#include "extract/ExtractionSettings.h"

namespace vorbel {

// The name of the destination folder made under the working folder when
// the user has chosen none.
inline constexpr const char* kDefaultDestinationName = "VorbelAppTempFolder";

// kDefaultDestinationName under the current working folder, as an absolute
// path.
std::string DefaultDestinationFolder();

// How a list of documents is read when nobody chose: as program code when
// the first path is a program source (IsCodeType: .c, .java, .py, ... in any
// case), otherwise as natural-language text (also for an empty list).
Document::DocumentType DocumentTypeFor(const std::vector<std::string>& paths);

// Which of a student's attempts a run compares, where the download shows
// attempts: the latest of each student, or every one as a document of its
// own (never paired with another of the same student).
enum class Attempts { kLatest = 0, kAll = 1 };

// "latest" or "all", and back; nothing for any other name.
const char* AttemptsName(Attempts attempts);
std::optional<Attempts> AttemptsFromName(std::string_view name);

struct RunSettings {
  // How every document is read; unset: DocumentTypeFor the run's paths.
  std::optional<Document::DocumentType> documentType;
  // How documents read as code are tokenised: exact, or for their structure.
  CodeReading codeReading = CodeReading::kExact;
  // Which letters make words (and names in code): A to Z, or every alphabet's.
  Letters letters = Letters::kAscii;
  std::string destinationFolder = DefaultDestinationFolder();  // converted text and copies go here
  bool copyAll = false;        // copy files that need no conversion as well
  bool convertAll = false;     // treat every file as a word-processor file
  bool ignoreUnknown = true;   // leave out files of unknown type
  // Each subfolder of a chosen folder (or of a chosen archive's root) is one
  // document: one student's submission, its files' texts joined.
  bool submissions = false;
  // Which attempts of a student are compared.
  Attempts attempts = Attempts::kLatest;
  // Files whose text every student was given (a prompt, a worksheet, starter
  // code): their trigrams count in no document. Converted like documents.
  std::vector<std::string> templates;
  // Keep converted texts in the user's cache, so that a file converted once
  // is not converted again (ConvertedTextCache::DefaultFolder).
  bool cacheConvertedText = true;
  // What ranks and filters the pairs, draws the histogram and links the
  // groups: similarity, or containment (the larger share). The run computes
  // both; this only chooses what is shown first.
  Measure measure = Measure::kSimilarity;

  // The part extraction takes.
  ExtractionSettings GetExtractionSettings() const;

  bool operator==(const RunSettings&) const = default;
};

}  // namespace vorbel

#endif  // VORBEL_RUN_RUNSETTINGS_H_
