#include "TextExtractor.h"

namespace vorbel {

TextExtractor::TextExtractor(const ExtractionSettings&) {}

ExtractionResult TextExtractor::ExtractFiles(DocumentList*, ExtractionProgress*) {
  ExtractionResult result;
  result.completed = true;
  return result;
}

}  // namespace vorbel
