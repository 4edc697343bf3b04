#include "CliRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DocumentList.h"
#include "FileKind.h"
#include "InputFileError.h"
#include "InputFiles.h"
#include "OutputFormats.h"
#include "PairReportData.h"
#include "PairRows.h"
#include "PdfDocumentComparison.h"
#include "PdfTable.h"
#include "ProgressBar.h"
#include "TextExtractor.h"
#include "Version.h"

namespace vorbel_cli {

namespace fs = std::filesystem;

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// The window program's warning, with the files named one per line instead of
// its pointer to the report.
void WarnNotAnalysed(const vorbel::ExtractionResult& result) {
  const size_t n = result.problemFiles.size(), m = result.ignoredFiles.size();
  if (n == 0 && m == 0) return;
  std::string text = vorbel::NotAnalysedSummary(n, m);
  text += "\n";
  for (size_t i = 0; i < n; ++i) {
    text += "not converted: " + result.problemFiles[i];
    if (i < result.problemReasons.size() && !result.problemReasons[i].empty()) {
      text += " (" + result.problemReasons[i] + ")";
    }
    text += "\n";
  }
  for (const std::string& path : result.ignoredFiles) text += "ignored: " + path + "\n";
  std::fputs(text.c_str(), stderr);
}

// Finds the file a DOC argument names among the input files: the same path
// as found, the same file by another path, or a file name unique in the run.
// Returns the index or -1 after a message.
int ResolveDocument(const std::string& doc, const std::vector<std::string>& files) {
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i] == doc) return static_cast<int>(i);
  }
  std::error_code error;
  if (fs::exists(doc, error)) {
    for (size_t i = 0; i < files.size(); ++i) {
      if (fs::equivalent(doc, files[i], error)) return static_cast<int>(i);
    }
  }
  int found = -1, count = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    if (fs::path(files[i]).filename() == doc) {
      found = static_cast<int>(i);
      ++count;
    }
  }
  if (count == 1) return found;
  if (count > 1) {
    Say("vorbel-cli: " + std::to_string(count) + " documents are named '" + doc + "'; give its path instead");
  } else {
    Say("vorbel-cli: '" + doc + "' is not one of the documents compared");
  }
  Say(kUsageHint);
  return -1;
}

// Index in the read list of the document added for input file `file`, or -1
// when extraction left it out.
int IndexAfterExtraction(const vorbel::DocumentList& list, const std::string& file) {
  for (int i = 0; i < list.Size(); ++i) {
    if (list.GetDocument(i)->GetOriginalPathname() == file) return i;
  }
  return -1;
}

}  // namespace

int RunCli(const CliOptions& o) {
  const bool showProgress = !o.quiet && isatty(STDERR_FILENO);

  const std::string extractFolder =
      o.dest.empty() ? (fs::current_path() / "VorbelAppTempFolder").string() : o.dest;
  std::vector<std::string> unlisted;
  const std::vector<std::string> files = CollectInputFiles(o.paths, extractFolder, &unlisted);
  if (!o.quiet) {
    for (const std::string& folder : unlisted) Say("vorbel-cli: cannot list the folder " + folder);
  }

  // The documents named by --pair-report and --matches must be among the
  // input before any work is done.
  int pairReportFiles[2] = {-1, -1}, matchFiles[2] = {-1, -1};
  for (int k = 0; k < 2 && !o.pairReport.empty(); ++k) {
    if ((pairReportFiles[k] = ResolveDocument(o.pairReport[static_cast<size_t>(k)], files)) < 0) return kUsageError;
  }
  for (int k = 0; k < 2 && !o.matches.empty(); ++k) {
    if ((matchFiles[k] = ResolveDocument(o.matches[static_cast<size_t>(k)], files)) < 0) return kUsageError;
  }
  if (!o.pairReport.empty() && pairReportFiles[0] == pairReportFiles[1]) {
    Say("vorbel-cli: --pair-report needs two different documents");
    Say(kUsageHint);
    return kUsageError;
  }

  vorbel::DocumentList list;
  for (const std::string& file : files) {
    list.AddDocument(std::make_unique<vorbel::Document>(file, vorbel::Document::TextDocument));
  }
  // As the window program decides: code when the first document is code.
  const bool textType = o.textType ? *o.textType : (list.Size() == 0 || !vorbel::IsCodeType(list.GetDocument(0)->GetPathname()));

  vorbel::ExtractionSettings settings;
  settings.extractFolder = extractFolder;
  settings.copyAll = o.copyAll;
  settings.convertAll = o.convertAll;
  settings.ignoreUnknown = o.ignoreUnknown;
  std::error_code folderError;
  fs::create_directories(settings.extractFolder, folderError);
  if (folderError) {
    Say("vorbel-cli: cannot create the destination folder " + settings.extractFolder + ": " + folderError.message());
    return kFailure;
  }

  ProgressBar progress(showProgress);
  progress.Start("Extracting", list.Size());
  vorbel::TextExtractor extractor(settings);
  extractor.SetConverterTimeout(std::chrono::seconds(o.converterTimeout));
  const vorbel::ExtractionResult extraction = extractor.ExtractFiles(&list, &progress);
  progress.Finish();
  if (!o.quiet) WarnNotAnalysed(extraction);

  for (int i = 0; i < list.Size(); ++i) {
    list.GetDocument(i)->SetType(textType ? vorbel::Document::TextDocument : vorbel::Document::CodeDocument);
  }
  progress.Start("Reading", list.Size());
  try {
    list.ResetReading();
    list.ReadDocuments([&](int i) {
      progress.Show(i + 1);
      return true;
    });
  } catch (const vorbel::InputFileError& e) {
    progress.Finish();
    Say(e.what());
    return kFailure;
  }
  progress.Finish();
  list.ComputeSimilarities();

  int pairReport[2] = {-1, -1}, matches[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    for (auto [file, index] : {std::pair{pairReportFiles[k], &pairReport[k]}, std::pair{matchFiles[k], &matches[k]}}) {
      if (file < 0) continue;
      *index = IndexAfterExtraction(list, files[static_cast<size_t>(file)]);
      if (*index < 0) {
        Say("vorbel-cli: " + files[static_cast<size_t>(file)] + " was not analysed (see the warning above)");
        return kFailure;
      }
    }
  }

  const PairSelection selection = SelectPairs(list, o.sort, o.minSimilarity, o.top);
  if (!o.matches.empty()) {
    // The analysis window's order: byte-wise alphabetical.
    std::vector<std::string> shared;
    list.CollectMatchingTrigrams(std::min(matches[0], matches[1]), std::max(matches[0], matches[1]), &shared);
    std::sort(shared.begin(), shared.end());
    for (const std::string& trigram : shared) std::printf("%s\n", trigram.c_str());
  } else {
    WritePairs(list, selection.rows, o.format, stdout);
    std::fflush(stdout);  // the table first, then the notice, also when both go to one pipe
    if (!o.quiet && selection.leftOut > 0) {
      Say(std::to_string(selection.leftOut) + (selection.leftOut == 1 ? " pair was" : " pairs were") +
          " left out by --min-similarity or --top");
    }
  }
  std::fflush(stdout);

  int status = 0;
  if (!o.report.empty()) {
    vorbel::TableReportData data;
    data.numberOfDocuments = list.Size();
    data.numberOfPairs = list.NumberOfPairs();
    data.problemFiles = extraction.problemFiles;
    data.ignoredFiles = extraction.ignoredFiles;
    data.generatedBy = vorbel::GeneratedByString();
    data.rows.reserve(selection.rows.size());
    for (const PairRow& r : selection.rows) {
      data.rows.push_back({vorbel::ExtractFileName(list.GetDocument(r.document1)->GetPathname()),
                           vorbel::ExtractFileName(list.GetDocument(r.document2)->GetPathname()),
                           vorbel::FormatSimilarity(r.similarity)});
    }
    std::string error;
    if (!vorbel::WriteTableReport(data, o.report, &error)) {
      Say("vorbel-cli: " + error);  // names the file and the reason
      status = kFailure;
    }
  }
  if (!o.pairReport.empty()) {
    const int a = std::min(pairReport[0], pairReport[1]), b = std::max(pairReport[0], pairReport[1]);
    const vorbel::PairReportData data = vorbel::MakePairReportData(list, a, b, vorbel::GeneratedByString());
    std::string error;
    if (!vorbel::WritePairReport(data, o.pairReport[2], &error)) {
      Say("vorbel-cli: " + error);
      status = kFailure;
    }
  }
  return status;
}

}  // namespace vorbel_cli
