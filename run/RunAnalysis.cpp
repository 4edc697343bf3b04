#include "RunAnalysis.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <unordered_map>

#include "FileKind.h"
#include "FileText.h"
#include "InputFileError.h"
#include "TextQuality.h"
#include "ZipInput.h"

namespace vorbel {

namespace {

TextQuality::Origin OriginOf(ExtractionAction action, const std::string& originalPath) {
  switch (action) {
    case ExtractionAction::ConvertWithPdfToText:
      return TextQuality::Origin::kConvertedPdf;
    case ExtractionAction::ConvertWithAbiWord:
      // Under convert-all a PDF goes to AbiWord too.
      return IsPdfType(originalPath) ? TextQuality::Origin::kConvertedPdf : TextQuality::Origin::kConverted;
    case ExtractionAction::Copy:
    case ExtractionAction::Ignore:
    case ExtractionAction::LeaveInPlace:
      break;
  }
  return TextQuality::Origin::kAsHandedIn;
}

// The documents of list that gave no trigram, with why. Only those are read
// again, and only after the run: most runs have none.
std::vector<DocumentWithoutTrigrams> FindWithoutTrigrams(
    const DocumentList& list, const std::unordered_map<const Document*, ExtractionAction>& actions) {
  std::vector<DocumentWithoutTrigrams> found;
  for (int i = 0; i < list.Size(); ++i) {
    const Document* document = list.GetDocument(i);
    if (document->GetTrigramCount() > 0) continue;
    const auto action = actions.find(document);
    const TextQuality::Origin origin = OriginOf(
        action != actions.end() ? action->second : ExtractionAction::LeaveInPlace, document->GetOriginalPathname());
    std::string text;
    std::string reason = ReadFileText(document->GetPathname(), &text)
                             ? TextQuality::WhyNoTrigrams(text, *document, origin)
                             : "the file cannot be read";
    // The file was read with no trigram a moment ago; if it has one now,
    // someone changed it meanwhile.
    if (reason.empty()) reason = "the file changed while it was read";
    found.push_back({i, std::move(reason)});
  }
  return found;
}

}  // namespace

std::string WithoutTrigramsSummary(size_t count) {
  if (count == 1) return "1 document has no trigrams, so each of its pairs scores 0:";
  return std::to_string(count) + " documents have no trigrams, so each of their pairs scores 0:";
}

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
  result.codeReading = settings.codeReading;
  result.letters = settings.letters;

  std::string folderError;
  bool noDestination = false;
  result.folder = RunFolder::Create(settings.destinationFolder, options.createDestinationFolder, &folderError,
                                    &noDestination);
  if (result.folder == nullptr && noDestination && options.createDestinationFolder) {
    result.error = folderError;
    return result;
  }
  if (result.folder != nullptr && options.keepRunFolder) result.folder->Keep();

  const std::string runFolder = result.folder != nullptr ? result.folder->GetPath() : "";
  const ZipInputs inputs =
      ExpandZipInputs(OneDocumentPerFile(paths, &result.repeatedFiles), runFolder, folderError, progress);
  if (inputs.cancelled) {
    result.status = RunResult::kCancelled;
    return result;
  }
  result.refusedEntries = inputs.refused;
  result.documentType = settings.documentType ? *settings.documentType : DocumentTypeFor(inputs.OriginalPaths());
  DocumentList& list = result.documents;
  for (const RunInput& input : inputs.documents) {
    auto document = std::make_unique<Document>(input.path, input.originalPath, result.documentType);
    document->SetCodeReading(result.codeReading);
    document->SetLetters(result.letters);
    list.AddDocument(std::move(document));
  }

  ExtractionSettings extraction = settings.GetExtractionSettings();
  if (result.folder != nullptr) extraction.extractFolder = result.folder->GetPath();
  TextExtractor extractor(extraction);
  // Without a folder, documents read where they are still can be; those
  // that need the folder are told why they cannot.
  if (result.folder == nullptr) extractor.SetFolderProblem(folderError);
  extractor.SetConverterTimeout(options.converterTimeout);
  // What extraction does with each document, to tell later how its text came
  // to be.
  std::unordered_map<const Document*, ExtractionAction> actions;
  for (int i = 0; i < list.Size(); ++i) actions[list.GetDocument(i)] = extractor.ChooseAction(*list.GetDocument(i));
  result.extraction = extractor.ExtractFiles(&list, progress);
  AddArchiveProblems(inputs, &result.extraction);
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
  result.withoutTrigrams = FindWithoutTrigrams(list, actions);
  result.status = RunResult::kCompleted;
  return result;
}

}  // namespace vorbel
