// Prepares the documents of a list for reading: converts word-processor,
// rich-text and PDF files to text with the outside converters, copies files
// into the destination folder, leaves files out by type, and drops documents
// whose text could not be produced.
#ifndef VORBEL_EXTRACT_TEXTEXTRACTOR_H_
#define VORBEL_EXTRACT_TEXTEXTRACTOR_H_

#include <string>
#include <vector>

#include "DocumentList.h"
#include "ExtractionProgress.h"
#include "ExtractionSettings.h"

namespace vorbel {

// What one extraction run did with the files it could not use.
struct ExtractionResult {
  bool completed = false;                 // false when the user cancelled
  std::vector<std::string> problemFiles;  // original paths whose text was not produced, in the order met
  std::vector<std::string> problemReasons;  // for each problem file, why, in plain words
  std::vector<std::string> ignoredFiles;  // original paths left out for their type, in the order met
};

class TextExtractor {
 public:
  explicit TextExtractor(const ExtractionSettings& settings);

  // Processes every document of list in order. Documents that are converted
  // or copied get their path name pointed at the new text file; problem and
  // ignored documents are taken out of the list at the end (not when
  // cancelled: then nothing is dropped and nothing done is undone).
  // progress may be null.
  ExtractionResult ExtractFiles(DocumentList* list, ExtractionProgress* progress);
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_TEXTEXTRACTOR_H_
