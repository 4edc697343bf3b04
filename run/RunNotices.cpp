#include "run/RunNotices.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/TextEncoding.h"

namespace vorbel {

namespace {

// Every name a sentence holds is shown this way: students choose their file
// names, and a name must not be able to break a line or drive a terminal.
std::string Shown(const std::string& name) { return TextEncoding::ShownName(name); }

std::string FileName(const std::string& path) { return Shown(std::filesystem::path(path).filename().string()); }

// "\n- and 3 more" when count entries were named only up to RunNotices::kListed.
std::string AndMore(size_t count) {
  return count > RunNotices::kListed ? "\n- and " + std::to_string(count - RunNotices::kListed) + " more" : "";
}

// A line per item, items of one cause together: a cause met once is said
// on its item's line (line(item, cause)); a cause met more often is said
// once, above its items, with the count (heading(count, cause), then
// line(item, "") for each). Causes go in the order first met.
using Item = std::pair<std::string, std::string>;  // the item, its cause
std::string SameCauseLines(const std::vector<Item>& items,
                           const std::function<std::string(size_t, const std::string&)>& heading,
                           const std::function<std::string(const std::string&, const std::string&)>& line) {
  std::vector<std::string> causes;
  std::vector<std::vector<const std::string*>> itemsOf;
  for (const auto& [item, cause] : items) {
    const auto found = std::find(causes.begin(), causes.end(), cause);
    if (found == causes.end()) {
      causes.push_back(cause);
      itemsOf.push_back({&item});
    } else {
      itemsOf[static_cast<size_t>(found - causes.begin())].push_back(&item);
    }
  }
  std::string text;
  for (size_t c = 0; c < causes.size(); ++c) {
    const bool once = itemsOf[c].size() == 1 || causes[c].empty();
    if (!once) text += heading(itemsOf[c].size(), causes[c]) + "\n";
    for (const std::string* item : itemsOf[c]) text += line(*item, once ? causes[c] : std::string()) + "\n";
  }
  return text;
}

// Each of names on a line of its own ("\n- name"), up to RunNotices::kListed,
// then "and N more".
std::string ListedNames(const std::vector<std::string>& names) {
  std::string text;
  const size_t listed = std::min(names.size(), RunNotices::kListed);
  for (size_t i = 0; i < listed; ++i) text += "\n- " + Shown(names[i]);
  return text + AndMore(names.size());
}

}  // namespace

std::vector<std::string> RunNotices::InputWarnings() const {
  std::vector<std::string> lines;
  for (const std::string& folder : unlistedFolders) lines.push_back("cannot list the folder " + Shown(folder));
  if (repeatedFiles > 0) {
    lines.push_back(std::to_string(repeatedFiles) +
                    (repeatedFiles == 1 ? " file was given more than once; it is" : " files were given more than once; each is") +
                    " analysed once");
  }
  for (const std::string& path : missingTemplates) {
    lines.push_back("the template " + Shown(path) + " no longer exists; the run goes on without it");
  }
  return lines;
}

std::vector<std::string> RunNotices::ClassLines() const {
  std::vector<std::string> lines;
  for (const std::string& folder : classFolders) lines.push_back("class folder: " + Shown(folder));
  if (platformFiles > 0) {
    lines.push_back(std::to_string(platformFiles) +
                    (platformFiles == 1 ? " platform file (a receipt or index) read for names, not compared"
                                        : " platform files (receipts, indexes) read for names, not compared"));
  }
  if (earlierAttempts > 0) {
    lines.push_back(std::to_string(earlierAttempts) +
                    (earlierAttempts == 1 ? " earlier attempt left out" : " earlier attempts left out") +
                    ": each student's latest is compared");
  }
  for (const std::string& path : wholeClasses) {
    lines.push_back("every document of " + Shown(path) +
                    " was joined into one submission: the class is compared as a single document");
  }
  return lines;
}

std::string RunNotices::RefusedLines(const std::vector<RefusedEntry>& refused) {
  if (refused.empty()) return std::string();
  std::vector<Item> entries;
  for (const RefusedEntry& entry : refused) {
    entries.emplace_back(Shown(entry.name) + " in " + Shown(entry.archive), Describe(entry.reason));
  }
  return RefusedEntriesSummary(refused.size()) + "\n" +
         SameCauseLines(
             entries,
             [](size_t count, const std::string& why) { return std::to_string(count) + " entries refused: " + why; },
             [](const std::string& entry, const std::string& why) {
               return "refused: " + entry + (why.empty() ? "" : ": " + why);
             });
}

std::string RunNotices::LeftOutLines(const ExtractionResult& extraction) {
  const size_t n = extraction.problemFiles.size(), m = extraction.ignoredFiles.size();
  // The program's own reports were never documents: named, not counted.
  std::string ownReports;
  for (const std::string& path : extraction.ownReports) {
    ownReports += "left out: " + Shown(path) + " (" + Describe(Problem{Problem::Cause::kOwnReport}) + ")\n";
  }
  if (n == 0 && m == 0) return ownReports;
  std::string text = NotAnalysedSummary(n, m);
  text += "\n";
  std::vector<Item> files;
  for (size_t i = 0; i < n; ++i) {
    files.emplace_back(Shown(extraction.problemFiles[i]),
                       i < extraction.problemReasons.size() ? Describe(extraction.problemReasons[i]) : std::string());
  }
  text += SameCauseLines(
      files, [](size_t count, const std::string& why) { return std::to_string(count) + " documents not converted: " + why; },
      [](const std::string& path, const std::string& why) {
        return "not converted: " + path + (why.empty() ? "" : " (" + why + ")");
      });
  for (const std::string& path : extraction.ignoredFiles) text += "ignored: " + Shown(path) + "\n";
  return text + ownReports;
}

size_t RunNotices::NumberLeftOut() const { return extraction.problemFiles.size() + refusedEntries.size(); }

bool RunNotices::Incomplete() const { return NumberLeftOut() > 0 || !unlistedFolders.empty(); }

std::string RunNotices::IncompleteLine() const { return IncompleteLine(NumberLeftOut(), unlistedFolders.size()); }

std::string RunNotices::IncompleteLine(size_t files, size_t folders) {
  std::string text = "the table is incomplete: ";
  if (files > 0) {
    text += std::to_string(files) + (files == 1 ? " chosen document" : " chosen documents") + " could not be analysed";
  }
  if (files > 0 && folders > 0) text += " and ";
  if (folders > 0) {
    text += std::to_string(folders) + (folders == 1 ? " folder" : " folders") + " could not be listed";
  }
  return text;
}

std::string RunNotices::WithoutTrigramsLines() const {
  if (withoutTrigrams.empty()) return std::string();
  std::string text = (AnyLeftOut() ? "\n" : "") + WithoutTrigramsSummary(withoutTrigrams.size()) + "\n\n";
  bool outsideAtoZ = false;
  for (const DocumentWithoutTrigrams& d : withoutTrigrams) {
    text += "no trigrams: " + Shown(d.path) + " (" + TextQuality::Describe(d.reason) + ")\n";
    outsideAtoZ = outsideAtoZ || d.reason == TextQuality::NoTrigrams::kLettersOutsideAtoZ;
  }
  if (outsideAtoZ) text += "--letters all reads the letters of every alphabet.\n";
  return text;
}

RunNotices::Message RunNotices::LeftOutMessage(const ExtractionResult& extraction,
                                               const std::vector<RefusedEntry>& refused) {
  const size_t problems = extraction.problemFiles.size(), ignored = extraction.ignoredFiles.size();
  std::string message;
  if (problems > 0 || ignored > 0 || (refused.empty() && extraction.ownReports.empty())) {
    message = NotAnalysedSummary(problems, ignored);
    message +=
        "\nMore details of the files affected can be found in the report, which you can create from the next "
        "window - the 'Comparison' display.";
  }

  // A count alone leaves the user guessing when the cause is on their side
  // (a converter that is not installed, a folder that cannot be written).
  // Each cause once, with how many files it left out when more than one.
  std::vector<std::string> named;
  std::vector<size_t> counts;
  for (const Problem& problem : extraction.problemReasons) {
    std::string reason = Describe(problem);
    const auto found = std::find(named.begin(), named.end(), reason);
    if (found == named.end()) {
      named.push_back(std::move(reason));
      counts.push_back(1);
    } else {
      ++counts[static_cast<size_t>(found - named.begin())];
    }
  }
  if (!named.empty()) {
    message += "\n\nWhy files were not converted:";
    for (size_t k = 0; k < named.size(); ++k) {
      message += "\n- " + named[k] + (counts[k] > 1 ? " (" + std::to_string(counts[k]) + " files)" : "");
    }
  }

  if (!extraction.ownReports.empty()) {
    if (!message.empty()) message += "\n\n";
    const size_t count = extraction.ownReports.size();
    message += std::string(count == 1 ? "1 file was" : std::to_string(count) + " files were") +
               " left out as reports written by Vorbel, never documents:";
    const size_t listed = std::min(count, kListed);
    for (size_t i = 0; i < listed; ++i) message += "\n- " + FileName(extraction.ownReports[i]);
    message += AndMore(count);
  }

  // The report does not hold these, so each is named here.
  if (!refused.empty()) {
    if (!message.empty()) message += "\n\n";
    message += RefusedEntriesSummary(refused.size());
    const size_t listed = std::min(refused.size(), kListed);
    for (size_t i = 0; i < listed; ++i) {
      message += "\n- " + Shown(refused[i].name) + " in " + FileName(refused[i].archive) + ": " +
                 Describe(refused[i].reason);
    }
    message += AndMore(refused.size());
  }
  // First, so that a partial table is never taken for a whole one.
  if (problems + refused.size() > 0) {
    std::string line = IncompleteLine(problems + refused.size(), 0);
    line[0] = 'T';
    message = line + ".\n\n" + message;
  }
  return {"Warning: Some files not analysed", message};
}

RunNotices::Message RunNotices::UnlistedFoldersMessage() const {
  const std::vector<std::string>& folders = unlistedFolders;
  std::string message = folders.size() == 1
                            ? std::string("1 folder could not be opened, so the files in it are not analysed:")
                            : std::to_string(folders.size()) +
                                  " folders could not be opened, so the files in them are not analysed:";
  message += ListedNames(folders);
  message += "\n\nCheck that you may read them, and run Vorbel again to include them.";
  return {"Warning: Some folders could not be opened", message};
}

RunNotices::Message RunNotices::MissingTemplatesMessage() const {
  std::string message = missingTemplates.size() == 1
                             ? std::string("1 template no longer exists, so the run went on without it:")
                             : std::to_string(missingTemplates.size()) +
                                   " templates no longer exist, so the run went on without them:";
  message += ListedNames(missingTemplates);
  message += "\n\nTheir text counts in the figures like any other. Choose the templates again in Settings.";
  return {"Warning: Some templates no longer exist", message};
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
    text += "hidden words: " + Shown(d.path) + " (" + DescribeHiddenWords(d.counts) + ")\n";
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

std::string RunNotices::NothingToCompareLine(int documents, const std::string& name) {
  if (documents == 0) return "nothing to compare: no document was found in what was given";
  return "nothing to compare: only one document was found (" + Shown(name) + "); a comparison needs two";
}

RunNotices::Message RunNotices::NothingToCompareMessage(int documents, const std::string& name) {
  std::string line = NothingToCompareLine(documents, name);
  line[0] = 'N';
  return {"Vorbel: Nothing to compare", line + ".\n\nAdd more documents to the list and run Vorbel again."};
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
    list.push_back(Shown(d.path) + " (" + TextQuality::Describe(d.reason) + ")");
  }
  return list;
}

std::vector<std::string> RunNotices::HiddenWordsList() const {
  std::vector<std::string> list;
  for (const DocumentWithHiddenWords& d : hiddenWords) {
    list.push_back(Shown(d.path) + " (" + DescribeHiddenWords(d.counts) + ")");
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
  return Shown(entry.name) + " in " + Shown(entry.archive) + ": " + Describe(entry.reason);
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
