#include "RunAnalysis.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "InputFileError.h"

namespace vorbel {

int RunResult::FindDocument(const std::string& originalPath) const {
  for (int i = 0; i < documents.Size(); ++i) {
    if (documents.GetDocument(i)->GetOriginalPathname() == originalPath) return i;
  }
  return -1;
}

std::vector<std::string> OneDocumentPerFile(const std::vector<std::string>& paths, size_t* repeatedFiles) {
  namespace fs = std::filesystem;
  std::vector<std::string> unique;
  std::set<std::string> seen, repeated;
  for (const std::string& path : paths) {
    // A file that exists is known by its device and inode, which every
    // spelling and link share; one that does not by its plain absolute
    // spelling, so that its problem is told once.
    std::string key;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
      key = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    } else {
      std::error_code ec;
      const fs::path absolute = fs::absolute(path, ec);
      key = "?" + (ec ? fs::path(path) : absolute).lexically_normal().string();
    }
    if (seen.insert(key).second) {
      unique.push_back(path);
    } else {
      repeated.insert(key);
    }
  }
  if (repeatedFiles != nullptr) *repeatedFiles = repeated.size();
  return unique;
}

RunResult RunAnalysis(const std::vector<std::string>& paths, const RunSettings& settings, RunProgress* progress,
                      const RunOptions& options) {
  RunResult result;
  result.documentType = settings.documentType ? *settings.documentType : DocumentTypeFor(paths);

  std::string folderError;
  bool noDestination = false;
  result.folder = RunFolder::Create(settings.destinationFolder, options.createDestinationFolder, &folderError,
                                    &noDestination);
  if (result.folder == nullptr && noDestination && options.createDestinationFolder) {
    result.error = folderError;
    return result;
  }
  if (result.folder != nullptr && options.keepRunFolder) result.folder->Keep();

  DocumentList& list = result.documents;
  for (const std::string& path : OneDocumentPerFile(paths, &result.repeatedFiles)) {
    list.AddDocument(std::make_unique<Document>(path, result.documentType));
  }

  ExtractionSettings extraction = settings.GetExtractionSettings();
  if (result.folder != nullptr) extraction.extractFolder = result.folder->GetPath();
  TextExtractor extractor(extraction);
  // Without a folder, documents read where they are still can be; those
  // that need the folder are told why they cannot.
  if (result.folder == nullptr) extractor.SetFolderProblem(folderError);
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
