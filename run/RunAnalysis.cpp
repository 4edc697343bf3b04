#include "run/RunAnalysis.h"

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <unordered_map>

#include "run/DisplayNames.h"
#include "engine/FileKinds.h"
#include "engine/FileText.h"
#include "engine/InputFileError.h"
#include "run/InputFiles.h"
#include "engine/TextEncoding.h"
#include "extract/TextQuality.h"
#include "run/ZipInput.h"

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
    // The file was read with no trigram a moment ago; if it has one now, it
    // is all template, or someone changed it meanwhile.
    if (reason.empty() && list.CountTemplateTrigrams() > 0) reason = "every trigram of it is in a template";
    if (reason.empty()) reason = "the file changed while it was read";
    found.push_back({i, std::move(reason)});
  }
  return found;
}

// Bytes in the units a reader knows: "850 MB", "2.4 GB".
std::string FormatBytes(unsigned long long bytes) {
  char text[32];
  const double mb = static_cast<double>(bytes) / 1e6;
  if (mb < 1000) {
    std::snprintf(text, sizeof text, "%.0f MB", std::max(mb, 1.0));
  } else {
    std::snprintf(text, sizeof text, "%.1f GB", mb / 1000);
  }
  return text;
}

// The most distinct trigrams a document of list can have, from the size of
// its text file: each token of running text takes at least a letter and a
// separator; in code a token can be one byte.
long long MostTrigrams(const DocumentList& list) {
  long long most = 0;
  for (int i = 0; i < list.Size(); ++i) {
    const Document* document = list.GetDocument(i);
    struct stat st;
    if (::stat(document->GetPathname().c_str(), &st) != 0) continue;
    const long long bytes = static_cast<long long>(st.st_size);
    most = std::max(most, document->IsTextType() ? (bytes + 1) / 2 : bytes);
  }
  return most;
}

// The name of the folder in a run's working folder that holds the joined
// texts of submissions; a leading "." keeps it apart from converted files.
constexpr const char* kSubmissionsFolderName = ".vorbel-submissions";

// The documents of list that lie in a subfolder of their chosen folder or
// archive, joined into one document per subfolder: the texts of its files in
// byte order of their paths in the subfolder, each as UTF-8, a line break
// between two files so that no two words run together. The joined text goes
// into runFolder; the document stands where its first file stood. False,
// with *error set, when a text cannot be read or written.
bool JoinSubmissions(DocumentList* list, const std::string& runFolder, std::string* error) {
  namespace fs = std::filesystem;
  struct Group {
    std::vector<std::unique_ptr<Document>> files;
    std::vector<std::string> names;  // relative to the submission
  };
  std::vector<std::unique_ptr<Document>> order;  // null where a group stands
  std::vector<Group> groups;
  std::vector<size_t> groupAt;                    // per null entry of order: its group
  std::map<std::pair<std::string, std::string>, size_t> groupOf;
  while (list->Size() > 0) {
    std::unique_ptr<Document> document = list->RemoveDocument(list->GetDocument(0));
    const std::string relative = RelativeName(document->GetOriginalPathname(), document->GetGivenPath());
    const size_t slash = relative.find('/');
    if (document->GetOriginalPathname() == document->GetGivenPath() || slash == std::string::npos) {
      order.push_back(std::move(document));
      continue;
    }
    const auto key = std::make_pair(document->GetGivenPath(), relative.substr(0, slash));
    auto found = groupOf.find(key);
    if (found == groupOf.end()) {
      found = groupOf.emplace(key, groups.size()).first;
      groups.emplace_back();
      order.push_back(nullptr);
      groupAt.push_back(groups.size() - 1);
    }
    groups[found->second].files.push_back(std::move(document));
    groups[found->second].names.push_back(relative.substr(slash + 1));
  }
  const fs::path folder = fs::path(runFolder) / kSubmissionsFolderName;
  std::error_code ec;
  if (!groups.empty() && !fs::create_directories(folder, ec) && ec) {
    *error = "cannot make a folder in " + runFolder + " for the submissions' texts";
    return false;
  }
  size_t nextGroup = 0;
  for (std::unique_ptr<Document>& entry : order) {
    if (entry != nullptr) {
      list->AddDocument(std::move(entry));
      continue;
    }
    const size_t g = groupAt[nextGroup++];
    Group& group = groups[g];
    std::vector<size_t> byName(group.files.size());
    for (size_t k = 0; k < byName.size(); ++k) byName[k] = k;
    std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return group.names[a] < group.names[b]; });
    std::string joined;
    std::vector<DocumentPart> parts;
    for (size_t k : byName) {
      std::string text;
      if (!ReadFileText(group.files[k]->GetPathname(), &text)) {
        *error = "cannot read the text of " + group.files[k]->GetOriginalPathname();
        return false;
      }
      if (!parts.empty()) joined += '\n';
      parts.push_back({joined.size(), group.names[k]});
      joined += TextEncoding::IsValidUtf8(text) ? text : TextEncoding::Windows1252ToUtf8(text);
    }
    const Document& first = *group.files[byName.front()];
    const std::string path = (folder / (std::to_string(g) + ".txt")).string();
    std::ofstream out(path, std::ios::binary);
    out << joined;
    out.close();
    if (!out) {
      *error = "cannot write the joined text of a submission into " + folder.string();
      return false;
    }
    const std::string original = first.GetOriginalPathname();
    auto document = std::make_unique<Document>(
        path, original.substr(0, original.size() - group.names[byName.front()].size() - 1), first.GetType());
    document->SetCodeReading(first.GetCodeReading());
    document->SetLetters(first.GetLetters());
    document->SetArchive(first.IsArchive());
    document->SetGivenPath(first.GetGivenPath());
    document->SetParts(std::move(parts));
    list->AddDocument(std::move(document));
  }
  return true;
}

}  // namespace

unsigned long long AvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  unsigned long long kilobytes = 0;
  while (meminfo >> key >> kilobytes) {
    std::getline(meminfo, unit);
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  const long pages = ::sysconf(_SC_AVPHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(size) : 0;
}

std::string MemoryRefusal(long long newDocuments, long long documents, long long trigramsEach,
                          unsigned long long heldBytesPerPair, unsigned long long available, long long* fit) {
  const auto need = [&](long long fresh, long long all) {
    return DocumentList::CounterBytesFor(fresh, all, trigramsEach) +
           static_cast<unsigned long long>(DocumentList::PairsFor(fresh, all)) * heldBytesPerPair;
  };
  if (fit != nullptr) *fit = -1;
  const unsigned long long needed = need(newDocuments, documents);
  if (available == 0 || needed <= available) return "";
  // The most documents of a run without archive that fit.
  long long low = 1, high = documents;
  while (low < high) {
    const long long middle = low + (high - low + 1) / 2;
    if (need(middle, middle) <= available) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  if (fit != nullptr) *fit = low;
  return "Comparing " + std::to_string(DocumentList::PairsFor(newDocuments, documents)) + " pairs needs " +
         FormatBytes(needed) + " of memory, more than the " + FormatBytes(available) +
         " this computer has free. At most " + std::to_string(low) +
         " documents fit in one run; compare the others as archive documents, which are compared with the new "
         "documents only.";
}

std::string TemplatesNote(const DocumentList& list) {
  const int count = list.NumberOfTemplates();
  std::string names;
  for (int k = 0; k < count; ++k) {
    names += (k > 0 ? ", " : "") + std::filesystem::path(list.GetTemplate(k)->GetOriginalPathname()).filename().string();
  }
  const long long trigrams = list.CountTemplateTrigrams();
  return (count == 1 ? "1 template (" : std::to_string(count) + " templates (") + names + "): " +
         (count == 1 ? "its " : "their ") + std::to_string(trigrams) + (trigrams == 1 ? " trigram counts" : " trigrams count") +
         " in no document.";
}

std::string ArchiveNote(const DocumentList& list) {
  const int archive = list.Size() - list.NumberOfNewDocuments();
  if (archive == 0) return "";
  return (archive == 1 ? std::string("1 document is archive") : std::to_string(archive) + " documents are archive") +
         ", marked (archive): compared with the new documents only, never with each other.";
}

std::string WithoutTrigramsSummary(size_t count) {
  if (count == 1) return "1 document has no trigrams, so each of its pairs scores 0:";
  return std::to_string(count) + " documents have no trigrams, so each of their pairs scores 0:";
}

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
  return -1;
}

namespace {

// The places in paths of the files OneDocumentPerFile keeps.
std::vector<size_t> FirstMentions(const std::vector<std::string>& paths, size_t* repeatedFiles) {
  namespace fs = std::filesystem;
  std::vector<size_t> unique;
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
      unique.push_back(static_cast<size_t>(&path - paths.data()));
    } else {
      repeated.insert(key);
    }
  }
  if (repeatedFiles != nullptr) *repeatedFiles = repeated.size();
  return unique;
}

}  // namespace

std::vector<std::string> OneDocumentPerFile(const std::vector<std::string>& paths, size_t* repeatedFiles) {
  std::vector<std::string> unique;
  for (size_t k : FirstMentions(paths, repeatedFiles)) unique.push_back(paths[k]);
  return unique;
}

RunResult RunAnalysis(const std::vector<std::string>& paths, const RunSettings& settings, RunProgress* progress,
                      const RunOptions& options) {
  return RunAnalysis(paths, {}, settings, progress, options);
}

RunResult RunAnalysis(const std::vector<std::string>& paths, const std::vector<std::string>& archivePaths,
                      const RunSettings& settings, RunProgress* progress, const RunOptions& options) {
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

  // New documents first, then the archive's; a file given as both is new.
  // Each file keeps the path it was chosen through, folder or file.
  std::vector<std::string> files, chosen;
  size_t freshFiles = 0;
  for (const std::vector<std::string>* group : {&paths, &archivePaths}) {
    for (const std::string& path : *group) {
      std::error_code error;
      if (std::filesystem::is_directory(path, error)) {
        for (std::string& file : CollectInputFiles({path}, settings.destinationFolder, &result.unlistedFolders)) {
          files.push_back(std::move(file));
          chosen.push_back(path);
        }
      } else {
        files.push_back(path);
        chosen.push_back(path);
      }
    }
    if (group == &paths) freshFiles = files.size();
  }
  const std::vector<size_t> kept = FirstMentions(files, &result.repeatedFiles);
  std::vector<std::string> unique;
  for (size_t k : kept) unique.push_back(files[k]);
  const std::string runFolder = result.folder != nullptr ? result.folder->GetPath() : "";
  const ZipInputs inputs = ExpandZipInputs(unique, runFolder, folderError, progress);
  if (inputs.cancelled) {
    result.status = RunResult::kCancelled;
    return result;
  }
  result.refusedEntries = inputs.refused;
  const std::vector<std::string> names = inputs.OriginalPaths();
  std::vector<std::string> freshNames;
  std::vector<size_t> inputOf(names.size());  // per document: its file in unique
  for (size_t k = 0, given = 0; k < names.size(); ++k) {
    // Each path stands for itself, or an archive for the files in it, in order.
    while (given < unique.size() && names[k] != unique[given] &&
           names[k].compare(0, unique[given].size() + 1, unique[given] + "/") != 0) {
      ++given;
    }
    inputOf[k] = given;
    if (given < unique.size() && kept[given] < freshFiles) freshNames.push_back(names[k]);
  }
  result.documentType = settings.documentType ? *settings.documentType
                                              : DocumentTypeFor(freshNames.empty() ? names : freshNames);
  DocumentList& list = result.documents;
  const auto makeDocument = [&result](const std::string& path, const std::string& originalPath) {
    auto document = std::make_unique<Document>(path, originalPath, result.documentType);
    document->SetCodeReading(result.codeReading);
    document->SetLetters(result.letters);
    return document;
  };
  for (size_t k = 0; k < inputs.documents.size(); ++k) {
    auto document = makeDocument(inputs.documents[k].path, inputs.documents[k].originalPath);
    document->SetArchive(k >= freshNames.size());
    if (inputOf[k] < unique.size()) document->SetGivenPath(chosen[kept[inputOf[k]]]);
    list.AddDocument(std::move(document));
  }
  // Templates are converted with the documents, as documents, and then
  // taken out of them.
  std::set<const Document*> templates;
  const std::vector<std::string> templatePaths = OneDocumentPerFile(settings.templates);
  for (const std::string& path : templatePaths) {
    auto document = makeDocument(path, path);
    templates.insert(document.get());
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
  for (const std::string& path : templatePaths) {
    const auto& problems = result.extraction.problemFiles;
    const auto problem = std::find(problems.begin(), problems.end(), path);
    if (problem != problems.end()) {
      const size_t k = static_cast<size_t>(problem - problems.begin());
      result.error = "The template " + path + " cannot be used: " +
                     (k < result.extraction.problemReasons.size() ? result.extraction.problemReasons[k]
                                                                  : std::string("its text could not be had")) +
                     ".";
      return result;
    }
    const auto& ignored = result.extraction.ignoredFiles;
    if (std::find(ignored.begin(), ignored.end(), path) != ignored.end()) {
      result.error = "The template " + path + " cannot be used: its file type is unknown.";
      return result;
    }
  }
  for (int i = 0; i < list.Size();) {
    Document* document = list.GetDocument(i);
    if (templates.count(document) != 0) {
      list.AddTemplate(list.RemoveDocument(document));
    } else {
      ++i;
    }
  }
  if (settings.submissions) {
    if (result.folder == nullptr) {
      result.error = "The submissions cannot be joined: " + folderError;
      return result;
    }
    if (!JoinSubmissions(&list, result.folder->GetPath(), &result.error)) {
      result.error = "The submissions cannot be joined: " + result.error + ".";
      return result;
    }
  }
  AssignDisplayNames(&list);
  if (progress != nullptr) progress->Extracted(result.extraction);

  const unsigned long long available = options.memoryAvailable ? *options.memoryAvailable : AvailableMemory();
  result.error = MemoryRefusal(list.NumberOfNewDocuments(), list.Size(), MostTrigrams(list), options.heldBytesPerPair,
                               available, &result.documentsThatFit);
  if (!result.error.empty()) return result;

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
