#include "run/RunAnalysis.h"

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/InputFileError.h"
#include "engine/TextEncoding.h"
#include "extract/Problem.h"
#include "extract/ZipUnpacker.h"
#include "run/ClassLayout.h"
#include "run/DisplayNames.h"
#include "run/HiddenWords.h"
#include "run/MemoryCheck.h"
#include "run/Submissions.h"
#include "run/WithoutTrigrams.h"
#include "run/ZipInput.h"

namespace vorbel {

int RunResult::FindDocument(const std::string& originalPath) const {
  for (int i = 0; i < documents.Size(); ++i) {
    if (documents.GetDocument(i)->GetOriginalPathname() == originalPath) return i;
  }
  // A file of a submission is found as the submission.
  for (int i = 0; i < documents.Size(); ++i) {
    const Document* document = documents.GetDocument(i);
    const std::string folder = document->GetOriginalPathname() + "/";
    if (!document->GetParts().empty() && originalPath.compare(0, folder.size(), folder) == 0) return i;
  }
  // Or, in a download without folders, as the files sharing its student's
  // prefix: the submission is known by its first file.
  for (int i = 0; i < documents.Size(); ++i) {
    const Document* document = documents.GetDocument(i);
    const std::vector<DocumentPart>& parts = document->GetParts();
    const std::string original = document->GetOriginalPathname();
    if (parts.empty() || original.size() < parts.front().name.size() ||
        original.compare(original.size() - parts.front().name.size(), std::string::npos, parts.front().name) != 0) {
      continue;
    }
    const std::string prefix = original.substr(0, original.size() - parts.front().name.size());
    for (const DocumentPart& part : parts) {
      if (originalPath == prefix + part.name) return i;
    }
  }
  return -1;
}

namespace {

// The paths a run's archives are unpacked from: the files, then the
// templates (a .zip template stands for its files as a document's does).
std::vector<std::string> ExpandedPaths(const RunPlan& plan) {
  std::vector<std::string> paths = plan.files;
  paths.insert(paths.end(), plan.templates.begin(), plan.templates.end());
  return paths;
}

// One document per file the archives were unpacked into, in the run's
// reading: those of plan's files, then the templates' (put in *templates).
void MakeDocuments(const RunPlan& plan, const ZipInputs& inputs, RunResult* result,
                   std::set<const Document*>* templates) {
  std::vector<std::string> names, freshNames;
  for (const RunInput& input : inputs.documents) {
    if (input.given >= plan.files.size()) continue;
    names.push_back(input.originalPath);
    if (input.given < plan.newFiles) freshNames.push_back(input.originalPath);
  }
  result->documentType =
      plan.documentType ? *plan.documentType : DocumentTypeFor(freshNames.empty() ? names : freshNames);
  const auto makeDocument = [result](const std::string& path, const std::string& originalPath) {
    auto document = std::make_unique<Document>(path, originalPath, result->documentType);
    document->SetCodeReading(result->codeReading);
    document->SetLetters(result->letters);
    return document;
  };
  DocumentList& list = result->documents;
  // Templates are converted with the documents, as documents, and then
  // taken out of them.
  for (const RunInput& input : inputs.documents) {
    auto document = makeDocument(input.path, input.originalPath);
    if (input.given < plan.files.size()) {
      document->SetArchive(input.given >= plan.newFiles);
      document->SetGivenPath(plan.chosen[input.given]);
    } else {
      templates->insert(document.get());
    }
    list.AddDocument(std::move(document));
  }
}

// Whether originalPath is the template path, or a file of it when it is a
// .zip.
bool ComesFrom(const std::string& originalPath, const std::string& path) {
  return originalPath == path ||
         (ZipUnpacker::IsZipName(path) && originalPath.compare(0, path.size() + 1, path + "/") == 0);
}

// Why a template of plan cannot be used after extraction, in plain words, or
// "" when every template has its text: a template without one would make
// every figure count what it holds.
std::string TemplateProblem(const RunPlan& plan, const ExtractionResult& extraction) {
  const auto from = [](const std::vector<std::string>& paths, const std::string& path) {
    return std::find_if(paths.begin(), paths.end(), [&path](const std::string& p) { return ComesFrom(p, path); });
  };
  for (const std::string& path : plan.templates) {
    const auto& problems = extraction.problemFiles;
    const auto problem = from(problems, path);
    if (problem != problems.end()) {
      const size_t k = static_cast<size_t>(problem - problems.begin());
      return "The template " + TextEncoding::ShownName(*problem) + " cannot be used: " +
             (k < extraction.problemReasons.size() ? Describe(extraction.problemReasons[k])
                                                   : std::string("its text could not be had")) +
             ".";
    }
    const auto& ignored = extraction.ignoredFiles;
    if (const auto unknown = from(ignored, path); unknown != ignored.end()) {
      return "The template " + TextEncoding::ShownName(*unknown) + " cannot be used: its file type is unknown.";
    }
  }
  return std::string();
}

}  // namespace

RunResult RunAnalysis(const std::vector<std::string>& paths, const RunSettings& settings, RunProgress* progress,
                      const RunOptions& options) {
  return RunAnalysis(paths, {}, settings, progress, options);
}

RunResult RunAnalysis(const std::vector<std::string>& paths, const std::vector<std::string>& archivePaths,
                      const RunSettings& settings, RunProgress* progress, const RunOptions& options) {
  return RunAnalysis(PlanRun(Selection::Of(paths, archivePaths, settings), settings), settings, progress, options);
}

RunResult RunAnalysis(const RunPlan& plan, const RunSettings& settings, RunProgress* progress,
                      const RunOptions& options) {
  RunResult result;
  result.codeReading = settings.codeReading;
  result.letters = settings.letters;
  result.measure = settings.measure;

  // The run's own working folder.
  // Without one the run goes on: documents read where they are still can
  // be, and those that need the folder are left out with its problem.
  Problem folderError;
  result.folder = RunFolder::Create(settings.destinationFolder, options.createDestinationFolder, &folderError);
  std::optional<Problem> folderProblem;
  if (result.folder == nullptr) folderProblem = folderError;
  if (result.folder != nullptr && options.keepRunFolder) result.folder->Keep();
  result.notices.unlistedFolders = plan.notices.unlistedFolders;
  result.notices.repeatedFiles = plan.notices.repeatedFiles;
  result.notices.missingTemplates = plan.notices.missingTemplates;

  // Archives unpacked into it.
  const ZipInputs inputs = ExpandZipInputs(ExpandedPaths(plan), result.folder != nullptr ? result.folder->GetPath() : "",
                                           folderProblem, progress);
  if (inputs.cancelled) {
    result.status = RunResult::kCancelled;
    return result;
  }
  result.notices.refusedEntries = inputs.refused;

  // The documents and templates, and their texts.
  DocumentList& list = result.documents;
  std::set<const Document*> templates;
  MakeDocuments(plan, inputs, &result, &templates);
  // The platforms' receipts and the attempts not compared are no documents:
  // taken out before anything is converted.
  ClassLayout layout(list, settings.submissions);
  layout.Apply(&list, settings.attempts);
  result.notices.classFolders = layout.ClassFolders(settings.submissions);
  result.notices.platformFiles = layout.PlatformFiles();
  result.notices.earlierAttempts = layout.EarlierAttempts();
  ExtractionSettings extraction = settings.GetExtractionSettings();
  if (result.folder != nullptr) extraction.extractFolder = result.folder->GetPath();
  TextExtractor extractor(extraction);
  // Without a folder, documents read where they are still can be; those
  // that need the folder are told why they cannot.
  if (folderProblem) extractor.SetFolderProblem(*folderProblem);
  extractor.SetConverterTimeout(options.converterTimeout);
  // What extraction does with each document, to tell later how its text came
  // to be.
  std::unordered_map<const Document*, ExtractionAction> actions;
  for (int i = 0; i < list.Size(); ++i) actions[list.GetDocument(i)] = extractor.ChooseAction(*list.GetDocument(i));
  result.notices.extraction = extractor.ExtractFiles(&list, progress);
  AddArchiveProblems(inputs, &result.notices.extraction);
  if (!result.notices.extraction.completed) {
    result.status = RunResult::kCancelled;
    return result;
  }
  result.error = TemplateProblem(plan, result.notices.extraction);
  if (!result.error.empty()) return result;
  for (int i = 0; i < list.Size();) {
    Document* document = list.GetDocument(i);
    if (templates.count(document) != 0) {
      list.AddTemplate(list.RemoveDocument(document));
    } else {
      ++i;
    }
  }

  // A student's files joined into one document, and every document named.
  if (settings.submissions) {
    if (result.folder == nullptr) {
      result.error = "The submissions cannot be joined: " + Describe(folderError);
      return result;
    }
    if (!JoinSubmissions(&list, &layout, result.folder->GetPath(), &result.notices.wholeClasses, &result.error)) {
      result.error = "The submissions cannot be joined: " + result.error + ".";
      return result;
    }
  }
  AssignDisplayNames(&list, layout);
  if (progress != nullptr) progress->Extracted(result.notices.extraction);

  // Refused before reading when the pair counters would not fit.
  const unsigned long long available = options.memoryAvailable ? *options.memoryAvailable : AvailableMemory();
  result.error = MemoryRefusal(list.NumberOfNewDocuments(), list.Size(), MostTrigrams(list), options.heldBytesPerPair,
                               available, &result.documentsThatFit);
  if (!result.error.empty()) return result;

  // Reading, then the pair counts.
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
  // The texts are searched again for hidden words beside the pair counts,
  // which leave a processor free while they make the document lists. The
  // search reads only what the counts leave alone: each document's kind and
  // files.
  std::future<std::vector<DocumentWithHiddenWords>> hiddenWords =
      std::async(std::launch::async, [&list] { return FindHiddenWords(list); });
  list.ComputeSimilarities();
  result.notices.withoutTrigrams = FindWithoutTrigrams(list, actions);
  result.notices.hiddenWords = hiddenWords.get();
  result.notices.readThroughHiddenWords = settings.letters == Letters::kAll;
  result.status = RunResult::kCompleted;
  return result;
}

}  // namespace vorbel
