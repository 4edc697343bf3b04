#include "RunAnalysis.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "InputFileError.h"

namespace vorbel {

int RunResult::FindDocument(const std::string& originalPath) const {
  for (int i = 0; i < documents.Size(); ++i) {
    if (documents.GetDocument(i)->GetOriginalPathname() == originalPath) return i;
  }
  return -1;
}

RunResult RunAnalysis(const std::vector<std::string>& paths, const RunSettings& settings, RunProgress* progress,
                      const RunOptions& options) {
  RunResult result;
  result.documentType = settings.documentType ? *settings.documentType : DocumentTypeFor(paths);

  std::error_code folderError;
  if (options.createDestinationFolder) std::filesystem::create_directories(settings.destinationFolder, folderError);
  if (folderError) {
    result.error = "cannot create the destination folder " + settings.destinationFolder + ": " +
                   folderError.message();
    return result;
  }

  DocumentList& list = result.documents;
  for (const std::string& path : paths) list.AddDocument(std::make_unique<Document>(path, result.documentType));

  TextExtractor extractor(settings.GetExtractionSettings());
  extractor.SetConverterTimeout(options.converterTimeout);
  result.extraction = extractor.ExtractFiles(&list, progress);
  if (!result.extraction.completed) {
    result.status = RunResult::kCancelled;
    return result;
  }
  if (progress != nullptr) progress->Extracted(result.extraction);

  const int total = list.Size();
  if (progress != nullptr) progress->StartReading(total);
  try {
    list.ResetReading();
    const bool read = list.ReadDocuments([&](int i) { return progress == nullptr || progress->Read(i + 1, total); });
    if (!read) {
      result.status = RunResult::kCancelled;
      return result;
    }
  } catch (const InputFileError& e) {
    // The file went away, or became unreadable, after extraction.
    result.error = e.what();
    return result;
  }
  if (progress != nullptr) progress->Comparing();
  list.ComputeSimilarities();
  result.status = RunResult::kCompleted;
  return result;
}

}  // namespace vorbel
