#include "run/RunNotices.h"

#include <algorithm>
#include <filesystem>

namespace vorbel {

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// "\n- and 3 more" when count entries were named only up to RunNotices::kListed.
std::string AndMore(size_t count) {
  return count > RunNotices::kListed ? "\n- and " + std::to_string(count - RunNotices::kListed) + " more" : "";
}

}  // namespace

std::vector<std::string> RunNotices::InputWarnings() const {
  std::vector<std::string> lines;
  for (const std::string& folder : unlistedFolders) lines.push_back("cannot list the folder " + folder);
  if (repeatedFiles > 0) {
    lines.push_back(std::to_string(repeatedFiles) +
                    (repeatedFiles == 1 ? " file was given more than once; it is" : " files were given more than once; each is") +
                    " analysed once");
  }
  return lines;
}

std::string RunNotices::RefusedLines(const std::vector<RefusedEntry>& refused) {
  if (refused.empty()) return std::string();
  std::string text = RefusedEntriesSummary(refused.size()) + "\n";
  for (const RefusedEntry& entry : refused) text += "refused: " + DescribeRefusedEntry(entry) + "\n";
  return text;
}

std::string RunNotices::LeftOutLines(const ExtractionResult& extraction) {
  const size_t n = extraction.problemFiles.size(), m = extraction.ignoredFiles.size();
  if (n == 0 && m == 0) return std::string();
  std::string text = NotAnalysedSummary(n, m);
  text += "\n";
  for (size_t i = 0; i < n; ++i) {
    text += "not converted: " + extraction.problemFiles[i];
    if (i < extraction.problemReasons.size()) text += " (" + Describe(extraction.problemReasons[i]) + ")";
    text += "\n";
  }
  for (const std::string& path : extraction.ignoredFiles) text += "ignored: " + path + "\n";
  return text;
}

std::string RunNotices::WithoutTrigramsLines() const {
  if (withoutTrigrams.empty()) return std::string();
  std::string text = (AnyLeftOut() ? "\n" : "") + WithoutTrigramsSummary(withoutTrigrams.size()) + "\n\n";
  bool outsideAtoZ = false;
  for (const DocumentWithoutTrigrams& d : withoutTrigrams) {
    text += "no trigrams: " + d.path + " (" + TextQuality::Describe(d.reason) + ")\n";
    outsideAtoZ = outsideAtoZ || d.reason == TextQuality::NoTrigrams::kLettersOutsideAtoZ;
  }
  if (outsideAtoZ) text += "--letters all reads the letters of every alphabet.\n";
  return text;
}

RunNotices::Message RunNotices::LeftOutMessage(const ExtractionResult& extraction,
                                               const std::vector<RefusedEntry>& refused) {
  const size_t problems = extraction.problemFiles.size(), ignored = extraction.ignoredFiles.size();
  std::string message;
  if (problems > 0 || ignored > 0 || refused.empty()) {
    message = NotAnalysedSummary(problems, ignored);
    message +=
        "\nMore details of the files affected can be found in the report, which you can create from the next "
        "window - the 'Comparison' display.";
  }

  // A count alone leaves the user guessing when the cause is on their side
  // (a converter that is not installed, a folder that cannot be written).
  std::vector<std::string> named;
  for (const Problem& problem : extraction.problemReasons) {
    std::string reason = Describe(problem);
    if (std::find(named.begin(), named.end(), reason) == named.end()) named.push_back(std::move(reason));
  }
  if (!named.empty()) {
    message += "\n\nWhy files were not converted:";
    for (const std::string& reason : named) message += "\n- " + reason;
  }

  // The report does not hold these, so each is named here.
  if (!refused.empty()) {
    if (!message.empty()) message += "\n\n";
    message += RefusedEntriesSummary(refused.size());
    const size_t listed = std::min(refused.size(), kListed);
    for (size_t i = 0; i < listed; ++i) {
      message += "\n- " + refused[i].name + " in " + FileName(refused[i].archive) + ": " + Describe(refused[i].reason);
    }
    message += AndMore(refused.size());
  }
  return {"Warning: Some files not analysed", message};
}

RunNotices::Message RunNotices::UnlistedFoldersMessage() const {
  const std::vector<std::string>& folders = unlistedFolders;
  std::string message = folders.size() == 1
                            ? std::string("1 folder could not be opened, so the files in it are not analysed:")
                            : std::to_string(folders.size()) +
                                  " folders could not be opened, so the files in them are not analysed:";
  const size_t listed = std::min(folders.size(), kListed);
  for (size_t i = 0; i < listed; ++i) message += "\n- " + folders[i];
  message += AndMore(folders.size());
  message += "\n\nCheck that you may read them, and run Vorbel again to include them.";
  return {"Warning: Some folders could not be opened", message};
}

RunNotices::Message RunNotices::WithoutTrigramsMessage() const {
  std::string message = WithoutTrigramsSummary(withoutTrigrams.size()) + "\n";
  const size_t listed = std::min(withoutTrigrams.size(), kListed);
  for (size_t i = 0; i < listed; ++i) {
    message += "\n- " + FileName(withoutTrigrams[i].path) + ": " + TextQuality::Describe(withoutTrigrams[i].reason);
  }
  message += AndMore(withoutTrigrams.size());
  message += "\n\nThey stay in the table, but Vorbel cannot find copying in them: please read them yourself.";
  for (const DocumentWithoutTrigrams& d : withoutTrigrams) {
    if (d.reason != TextQuality::NoTrigrams::kLettersOutsideAtoZ) continue;
    message +=
        "\n\nTo read letters outside A\xE2\x80\x93Z, check \"Letters of every alphabet\" in Settings and run Vorbel "
        "again.";
    break;
  }
  return {"Warning: Some documents have no trigrams", message};
}

std::string RunNotices::HiddenWordsLines() const {
  if (hiddenWords.empty()) return std::string();
  std::string text = HiddenWordsSummary(hiddenWords.size(), readThroughHiddenWords) + "\n";
  for (const DocumentWithHiddenWords& d : hiddenWords) {
    text += "hidden words: " + d.path + " (" + DescribeHiddenWords(d.counts) + ")\n";
  }
  if (!readThroughHiddenWords) text += "--letters all reads through them.\n";
  return text;
}

RunNotices::Message RunNotices::HiddenWordsMessage() const {
  std::string message = HiddenWordsSummary(hiddenWords.size(), readThroughHiddenWords) + "\n";
  const size_t listed = std::min(hiddenWords.size(), kListed);
  for (size_t i = 0; i < listed; ++i) {
    message += "\n- " + FileName(hiddenWords[i].path) + ": " + DescribeHiddenWords(hiddenWords[i].counts);
  }
  message += AndMore(hiddenWords.size());
  message += "\n\nA student may have disguised copied text this way: please read them yourself.";
  if (!readThroughHiddenWords) {
    message += "\n\nTo read through them, check \"Letters of every alphabet\" in Settings and run Vorbel again.";
  }
  return {"Warning: Some documents hide words", message};
}

RunNotices::Message RunNotices::FailureMessage(const std::string& error, bool tooLarge) {
  const std::string advice = tooLarge ? "\n\nAdd the documents of earlier years with \"Add Archive ...\" instead." : "";
  return {tooLarge ? "Vorbel: Too many documents for one run" : "Vorbel: Could not read a document",
          error + advice + "\n\nThe analysis was stopped. The list of documents is unchanged."};
}

RunNotices::Message RunNotices::NoDocumentsMessage() {
  return {"Vorbel: No documents found",
          "No documents were found in the folders and archives chosen.\n\nThe list of documents is unchanged."};
}

std::string RunNotices::TooLargeAdvice() { return "Give them with --archive PATH, or print fewer pairs with --top N."; }

std::string RunNotices::PairsLeftOutLine(long long pairs) {
  return std::to_string(pairs) + (pairs == 1 ? " pair was" : " pairs were") + " left out by --min-similarity or --top";
}

std::string RunNotices::KeptFolderLine(const std::string& folder) {
  return "the converted and copied texts are kept in " + folder;
}

std::vector<std::string> RunNotices::WithoutTrigramsList() const {
  std::vector<std::string> list;
  for (const DocumentWithoutTrigrams& d : withoutTrigrams) {
    list.push_back(d.path + " (" + TextQuality::Describe(d.reason) + ")");
  }
  return list;
}

std::vector<std::string> RunNotices::HiddenWordsList() const {
  std::vector<std::string> list;
  for (const DocumentWithHiddenWords& d : hiddenWords) {
    list.push_back(d.path + " (" + DescribeHiddenWords(d.counts) + ")");
  }
  return list;
}

std::string HiddenWordsSummary(size_t count, bool readThrough) {
  std::string text = count == 1 ? std::string("1 document may hide words from the comparison")
                                : std::to_string(count) + " documents may hide words from the comparison";
  return text + (readThrough ? " (read through, as the letters of every alphabet are read):"
                             : " (their figures may be too low, as only the letters A\xE2\x80\x93Z are read):");
}

std::string DescribeHiddenWords(const HiddenWordCounts& counts) {
  std::string text;
  const auto add = [&](size_t n, const char* what) {
    if (n == 0) return;
    if (!text.empty()) text += ", ";
    text += std::to_string(n) + (n == 1 ? " word " : " words ") + what;
  };
  add(counts.invisible, "with invisible characters inside");
  add(counts.lookAlike, "mixing look-alike letters of two scripts");
  add(counts.wideOrJoined, "in full-width letters or ligatures");
  return text;
}

std::string NotAnalysedSummary(size_t problemFiles, size_t ignoredFiles) {
  std::string text = "Some files will not be analysed, as follows:\n\n";
  if (problemFiles == 1) text += "1 file was not converted\n";
  if (problemFiles > 1) text += std::to_string(problemFiles) + " files were not converted\n";
  if (ignoredFiles == 1) text += "1 file was ignored as its filetype is unknown\n";
  if (ignoredFiles > 1) text += std::to_string(ignoredFiles) + " files were ignored, as their filetypes were unknown\n";
  return text;
}

std::string RefusedEntriesSummary(size_t count) {
  if (count == 1) return "1 entry of an archive was not unpacked:";
  return std::to_string(count) + " entries of archives were not unpacked:";
}

std::string DescribeRefusedEntry(const RefusedEntry& entry) {
  return entry.name + " in " + entry.archive + ": " + Describe(entry.reason);
}

std::string WithoutTrigramsSummary(size_t count) {
  if (count == 1) return "1 document has no trigrams, so each of its pairs scores 0:";
  return std::to_string(count) + " documents have no trigrams, so each of their pairs scores 0:";
}

std::string TemplatesNote(const DocumentList& list) {
  const int count = list.NumberOfTemplates();
  std::string names;
  for (int k = 0; k < count; ++k) {
    names += (k > 0 ? ", " : "") + FileName(list.GetTemplate(k)->GetOriginalPathname());
  }
  const long long trigrams = list.CountTemplateTrigrams();
  return (count == 1 ? "1 template (" : std::to_string(count) + " templates (") + names + "): " +
         (count == 1 ? "its " : "their ") + std::to_string(trigrams) +
         (trigrams == 1 ? " trigram counts" : " trigrams count") + " in no document.";
}

std::string ArchiveNote(const DocumentList& list) {
  const int archive = list.Size() - list.NumberOfNewDocuments();
  if (archive == 0) return "";
  return (archive == 1 ? std::string("1 document is archive") : std::to_string(archive) + " documents are archive") +
         ", marked (archive): compared with the new documents only, never with each other.";
}

}  // namespace vorbel
