#include "cli/CliRun.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "run/Distribution.h"
#include "run/Groups.h"
#include "cli/OutputFormats.h"
#include "reports/PairReportData.h"
#include "run/PairTable.h"
#include "reports/PdfDocumentComparison.h"
#include "cli/ProgressBar.h"
#include "run/ReportTarget.h"
#include "run/ReviewMarks.h"
#include "run/RunAnalysis.h"
#include "run/RunNotices.h"
#include "run/RunPlan.h"
#include "run/Selection.h"
#include "run/TableSnapshot.h"
#include "engine/TextEncoding.h"
#include "engine/Version.h"

namespace vorbel_cli {

namespace fs = std::filesystem;

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;
constexpr int kIncomplete = 3;  // the run completed but left documents out
// A run cancelled by a signal ends with 128 + its number, as a shell reports
// a program that the signal ended: 130 for Ctrl-C (SIGINT), 129 for a
// closed terminal (SIGHUP), 143 for a termination request (SIGTERM).
constexpr int kSignalled = 128;

// Everything on standard error goes through these two. Names in the
// sentences are escaped where they are worded; a line may still quote a
// library's or the system's message, so nothing reaches the terminal that
// could drive it.
void SayLines(const std::string& text) { std::fputs(vorbel::TextEncoding::ShownLines(text).c_str(), stderr); }
void Say(const std::string& line) { SayLines(line + "\n"); }

// The signal that cancelled the run, or 0.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int signal) { interrupted = signal; }

// While it lives, Ctrl-C, a closed terminal and a termination request stop
// the run the way a cancel does: the converter that is running is killed and
// the run's working folder removed. Afterwards they end the program as usual
// (a folder left then is removed by a later run). A signal ignored from the
// start stays ignored: under nohup, or in the background of a script, the
// run is meant to go on.
class InterruptsCancel {
 public:
  InterruptsCancel() {
    interrupted = 0;
    struct sigaction cancel = {};
    cancel.sa_handler = OnInterrupt;
    sigemptyset(&cancel.sa_mask);
    cancel.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kSignals.size(); ++i) {
      _installed[i] = ::sigaction(kSignals[i], nullptr, &_before[i]) == 0 && _before[i].sa_handler != SIG_IGN &&
                      ::sigaction(kSignals[i], &cancel, nullptr) == 0;
    }
  }
  ~InterruptsCancel() {
    for (size_t i = 0; i < kSignals.size(); ++i) {
      if (_installed[i]) ::sigaction(kSignals[i], &_before[i], nullptr);
    }
  }
  InterruptsCancel(const InterruptsCancel&) = delete;
  InterruptsCancel& operator=(const InterruptsCancel&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> _before;  // the dispositions in place before, by signal as in kSignals
  std::array<bool, 3> _installed = {};      // whether OnInterrupt replaced _before, by signal
};

// The progress bar, and the warning about files left out as soon as
// extraction has ended, before the long part of the run. An interrupt
// cancels.
class CliProgress : public ProgressBar {
 public:
  CliProgress(bool showBar, bool warn) : ProgressBar(showBar), _warn(warn) {}
  bool Update(int done, int total, const std::string& message) override {
    return !interrupted && ProgressBar::Update(done, total, message);
  }
  bool KeepWaiting() override { return !interrupted; }
  bool Read(int done, int total) override { return !interrupted && ProgressBar::Read(done, total); }
  void Unpacked(const std::vector<vorbel::RefusedEntry>& refused) override {
    Finish();
    if (_warn) SayLines(vorbel::RunNotices::RefusedLines(refused));
  }
  void Extracted(const vorbel::ExtractionResult& result) override {
    Finish();
    if (_warn) SayLines(vorbel::RunNotices::LeftOutLines(result));
  }

 private:
  bool _warn;  // not --quiet
};

// What ResolveDocument returns for a DOC argument that names no input file:
// it may be a name the table shows ("Alice Smith"), known once the run has
// named its documents.
constexpr int kShownName = -2;

// Finds the file a DOC argument names among the input files: the same path
// as found, the same file by another path, or a file name unique in the run.
// Returns the index, kShownName when no file has that name, or -1 after a
// message.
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
  if (count == 0) return kShownName;
  Say("vorbel-cli: " + std::to_string(count) + " documents are named '" + doc + "'; give its path instead");
  Say(kUsageHint);
  return -1;
}

// Resolves the two DOC arguments of an option into input-file indices.
// Returns false after a message.
bool ResolvePair(const std::vector<std::string>& docs, const std::vector<std::string>& files, int pair[2]) {
  for (int k = 0; k < 2 && !docs.empty(); ++k) {
    if ((pair[k] = ResolveDocument(docs[static_cast<size_t>(k)], files)) == -1) return false;
  }
  return true;
}

// The indices in the run's documents of an option's two DOC arguments (docs),
// resolved to input files as pair, smaller first; an argument that named no
// file is looked up among the names the table shows. Returns 0, or the exit
// status after a message: a name that is not shown, a file that extraction
// left out.
int FindAnalysed(const vorbel::RunResult& run, const std::vector<std::string>& docs,
                 const std::vector<std::string>& files, const int pair[2], int found[2]) {
  std::string named[2];
  for (int k = 0; k < 2; ++k) {
    const std::string& doc = docs[static_cast<size_t>(k)];
    if (pair[k] == kShownName) {
      int count = 0;
      for (int d = 0; d < run.documents.Size(); ++d) {
        if (run.documents.GetDocument(d)->GetDisplayName() != doc) continue;
        found[k] = d;
        ++count;
      }
      if (count != 1) {
        Say(count == 0 ? "vorbel-cli: '" + doc + "' is not one of the documents compared"
                       : "vorbel-cli: " + std::to_string(count) + " documents are named '" + doc +
                             "'; give its path instead");
        Say(kUsageHint);
        return kUsageError;
      }
      named[k] = doc;
      continue;
    }
    const std::string& file = files[static_cast<size_t>(pair[k])];
    named[k] = file;
    if ((found[k] = run.FindDocument(file)) < 0) {
      Say("vorbel-cli: " + file + " was not analysed (see the warning above)");
      return kFailure;
    }
  }
  if (found[0] == found[1]) {
    const bool files = pair[0] != kShownName && pair[1] != kShownName;
    Say("vorbel-cli: " + named[0] + " and " + named[1] +
        (files ? " are files of one submission, which is one document" : " are one document"));
    return kFailure;
  }
  if (found[0] > found[1]) std::swap(found[0], found[1]);
  return 0;
}

// The reports' files, before any work: neither may replace one of the run's
// files or an existing file that is not a PDF, and the two may not share a
// name. Returns false after a message.
bool CheckReportTargets(const CliOptions& o, const std::vector<std::string>& files) {
  std::vector<std::pair<std::string, std::string>> targets;  // option, file
  if (!o.report.empty()) targets.emplace_back("--report", o.report);
  if (!o.pairReport.empty()) targets.emplace_back("--pair-report", o.pairReport[2]);
  for (const auto& [option, file] : targets) {
    std::string reason;
    if (!vorbel::CheckReportTarget(file, files, &reason)) {
      Say("vorbel-cli: " + option + " '" + file + "': will not write the report there, because " + reason);
      Say(kUsageHint);
      return false;
    }
  }
  const auto whole = [](const std::string& path) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::path(path) : resolved;
  };
  if (!o.marks.empty()) {
    // The marks replace whatever has the name, as a shell's redirection
    // would, but never a document, nor a folder.
    std::error_code error;
    const bool folder = fs::is_directory(o.marks, error);
    const bool input = std::any_of(files.begin(), files.end(), [&](const std::string& file) {
      std::error_code same;
      return fs::equivalent(o.marks, file, same);
    });
    if (folder || input) {
      Say("vorbel-cli: --marks '" + o.marks + "': will not write the marks there, because " +
          (folder ? "it is a folder" : "it is one of the documents compared"));
      Say(kUsageHint);
      return false;
    }
  }
  if (targets.size() == 2 && whole(o.report) == whole(o.pairReport[2])) {
    Say("vorbel-cli: --report and --pair-report both name '" + o.report + "'; one report would replace the other");
    Say(kUsageHint);
    return false;
  }
  return true;
}

void PrintMatches(const vorbel::DocumentList& list, const int pair[2]) {
  // The analysis window's order: byte-wise alphabetical.
  std::vector<std::string> shared;
  list.CollectMatchingTrigrams(pair[0], pair[1], &shared);
  std::sort(shared.begin(), shared.end());
  // A token of program code may hold any byte but a space.
  for (const std::string& trigram : shared) std::printf("%s\n", vorbel::TextEncoding::ShownName(trigram).c_str());
}

// The pairs of documents that --pair-report and --matches name, as input
// files of the plan (ResolvePair), and once the run has named its documents,
// as documents of the run (FindAnalysed).
struct NamedPairs {
  int pairReportFiles[2] = {-1, -1};
  int matchFiles[2] = {-1, -1};
  int pairReport[2] = {-1, -1};
  int matches[2] = {-1, -1};
};

// The options checked against the plan before any work, after its notices:
// the documents named
// by --pair-report and --matches are among the input (those in archives
// named through them), are two, are not both archive, and no report replaces
// an input. Returns 0, or kUsageError after a message.
int CheckAgainstPlan(const CliOptions& o, const vorbel::RunPlan& plan, NamedPairs* named) {
  const std::vector<std::string>& documents = plan.documentNames;
  if (!ResolvePair(o.pairReport, documents, named->pairReportFiles) ||
      !ResolvePair(o.matches, documents, named->matchFiles)) {
    return kUsageError;
  }
  const int* pairReportFiles = named->pairReportFiles;
  if (!o.pairReport.empty() && pairReportFiles[0] == pairReportFiles[1] &&
      (pairReportFiles[0] != kShownName || o.pairReport[0] == o.pairReport[1])) {
    Say("vorbel-cli: --pair-report needs two different documents");
    Say(kUsageHint);
    return kUsageError;
  }
  const int fresh = static_cast<int>(plan.newDocuments);
  for (const auto& [option, pair] : {std::pair{"--pair-report", &o.pairReport}, std::pair{"--matches", &o.matches}}) {
    const int* indices = pair == &o.pairReport ? named->pairReportFiles : named->matchFiles;
    if (!pair->empty() && indices[0] >= fresh && indices[1] >= fresh) {
      Say(std::string("vorbel-cli: ") + option + " names two archive documents, which are never compared");
      Say(kUsageHint);
      return kUsageError;
    }
  }
  std::vector<std::string> inputs = plan.files;
  inputs.insert(inputs.end(), plan.templates.begin(), plan.templates.end());
  return CheckReportTargets(o, inputs) ? 0 : kUsageError;
}

// Whether the options print or write a table of pairs. The histogram and
// the groups count from the run's pair counts, and the shared trigrams come
// from the two documents: without a table report, none of them needs one.
bool NeedsTable(const CliOptions& o) {
  return !o.report.empty() || (!o.histogram && !o.groups && o.matches.empty());
}

// Runs plan with the progress bar, Ctrl-C and the like cancelling, and says how it ended
// when it did not complete. Returns 0 when it completed, else the exit
// status.
int Run(const CliOptions& o, const vorbel::RunPlan& plan, vorbel::RunResult* run) {
  CliProgress progress(!o.quiet && isatty(STDERR_FILENO), !o.quiet);
  vorbel::RunOptions options;
  options.converterTimeout = std::chrono::seconds(o.converterTimeout);
  options.keepRunFolder = o.keepConverted;
  // A table of every pair holds no row for each of a large class's pairs;
  // the rows passing a minimum similarity are held.
  if (!o.top && o.minSimilarity && NeedsTable(o)) options.heldBytesPerPair = sizeof(vorbel::PairRow) + sizeof(uint32_t);
  {
    InterruptsCancel interrupts;
    *run = vorbel::RunAnalysis(plan, o.settings, &progress, options);
  }
  progress.Finish();
  if (run->status == vorbel::RunResult::kCancelled) {
    Say("vorbel-cli: interrupted");
    return kSignalled + (interrupted != 0 ? static_cast<int>(interrupted) : SIGINT);
  }
  if (o.keepConverted && run->folder != nullptr && !o.quiet) {
    Say("vorbel-cli: " + vorbel::RunNotices::KeptFolderLine(run->folder->GetPath()));
  }
  if (run->status != vorbel::RunResult::kCompleted) {
    Say("vorbel-cli: " + run->error);
    if (run->documentsThatFit > 0) Say(vorbel::RunNotices::TooLargeAdvice());
    return kFailure;
  }
  if (!o.quiet) {
    for (const std::string& line : run->notices.ClassLines()) Say(line);
    SayLines(run->notices.WithoutTrigramsLines());
    SayLines(run->notices.HiddenWordsLines());
    if (run->documents.NumberOfTemplates() > 0) Say(vorbel::TemplatesNote(run->documents));
  }
  return 0;
}

// Prints what the options ask for on standard output: the shared trigrams
// of a pair, the histogram, the groups, or the table of pairs.
void Print(const CliOptions& o, const vorbel::RunResult& run, const vorbel::PairTable& table,
           const NamedPairs& named) {
  if (!o.matches.empty()) {
    PrintMatches(run.documents, named.matches);
  } else if (o.histogram) {
    WriteHistogram(vorbel::Distribution(run.documents, o.settings.measure), o.settings.measure, o.format, stdout);
  } else if (o.groups) {
    WriteGroups(vorbel::FindGroups(run.documents, *o.groups, o.settings.measure), *o.groups, table, o.format, stdout);
  } else {
    WritePairs(table, o.format, stdout);
    std::fflush(stdout);  // the table first, then the notice, also when both go to one pipe
    if (!o.quiet && table.NumberLeftOut() > 0) Say(vorbel::RunNotices::PairsLeftOutLine(table.NumberLeftOut()));
  }
  std::fflush(stdout);
}

// Writes the reports the options ask for. Returns 0, or kFailure after a
// message naming the file and the reason.
int WriteReports(const CliOptions& o, const vorbel::RunResult& run, const vorbel::PairTable& table,
                 const NamedPairs& named) {
  int status = 0;
  std::string error;
  if (!o.report.empty() &&
      !vorbel::SaveTableReport(vorbel::MakeTableReportSummary(run, o.settings.measure), table.TakeSnapshot(), o.report, &error)) {
    Say("vorbel-cli: " + error);
    status = kFailure;
  }
  if (!o.marks.empty()) {
    vorbel::ReviewMarks marks;
    std::string warning;
    bool written = marks.Load(vorbel::ReviewMarks::DefaultPath(), &error, &warning);
    if (written && !warning.empty() && !o.quiet) Say("vorbel-cli: " + warning);
    if (written) {
      const std::vector<vorbel::ReviewMarks::MarkedPair> pairs = marks.MarksOf(run.documents);
      std::FILE* out = std::fopen(o.marks.c_str(), "wb");
      if (out == nullptr) {
        error = "cannot write the marks to " + o.marks + ": " + std::strerror(errno);
        written = false;
      } else {
        WriteMarks(pairs, table, out);
        const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
        const int writeErrno = errno;
        if (std::fclose(out) != 0 || !flushed) {
          error = "cannot write the marks to " + o.marks + ": " + std::strerror(flushed ? errno : writeErrno);
          written = false;
        } else if (!o.quiet) {
          Say("vorbel-cli: " + std::to_string(pairs.size()) + (pairs.size() == 1 ? " marked pair" : " marked pairs") +
              " written to " + o.marks);
        }
      }
    }
    if (!written) {
      Say("vorbel-cli: " + error);
      status = kFailure;
    }
  }
  if (!o.pairReport.empty()) {
    const vorbel::PairReportData data = vorbel::MakePairReportData(run.documents, named.pairReport[0],
                                                                   named.pairReport[1], vorbel::GeneratedByString());
    if (!vorbel::WritePairReport(data, o.pairReport[2], &error)) {
      Say("vorbel-cli: " + error);
      status = kFailure;
    }
  }
  return status;
}

}  // namespace

int RunCli(const CliOptions& o) {
  const vorbel::RunPlan plan = vorbel::PlanRun(vorbel::Selection::Of(o.paths, o.archives, o.settings), o.settings);
  if (plan.templates.empty() && o.settings.templates.size() > plan.notices.missingTemplates.size()) {
    Say("vorbel-cli: --template: no file found in " + o.settings.templates.front());
    return kUsageError;
  }
  if (!o.quiet) {
    for (const std::string& line : plan.notices.InputWarnings()) Say("vorbel-cli: " + line);
  }
  NamedPairs named;
  if (const int status = CheckAgainstPlan(o, plan, &named)) return status;

  vorbel::RunResult run;
  if (const int status = Run(o, plan, &run)) return status;
  // An empty table would pass for "no copying found".
  if (run.documents.NumberOfPairs() == 0) {
    const int documents = run.documents.Size();
    Say("vorbel-cli: " + vorbel::RunNotices::NothingToCompareLine(
                             documents, documents > 0 ? run.documents.GetDocument(0)->GetDisplayName() : ""));
    if (run.notices.Incomplete()) Say("vorbel-cli: " + run.notices.IncompleteLine());
    return kFailure;
  }
  const std::vector<std::string>& documents = plan.documentNames;
  if (!o.pairReport.empty()) {
    if (const int status = FindAnalysed(run, o.pairReport, documents, named.pairReportFiles, named.pairReport)) {
      return status;
    }
  }
  if (!o.matches.empty()) {
    if (const int status = FindAnalysed(run, o.matches, documents, named.matchFiles, named.matches)) return status;
  }

  // Without a table to print, one of no rows (the similarity order keeps
  // only the rows of its top): the documents' names only.
  const bool needed = NeedsTable(o);
  const vorbel::PairTable table(run.documents, needed ? o.sort : vorbel::PairTable::kBySimilarity,
                                needed ? vorbel::PairTable::Filter{o.minSimilarity, o.top, o.settings.measure}
                                       : vorbel::PairTable::Filter{std::nullopt, 0, o.settings.measure});
  // Refused now, before anything is printed, rather than after minutes of
  // laying out a report that could not hold the table.
  if (!o.report.empty() && table.NumberOfRows() > vorbel::MaxTableReportRows()) {
    Say("vorbel-cli: --report: " + vorbel::TableReportTooLarge(table.NumberOfRows()) +
        ". Choose the pairs to report with --top N (N up to " + std::to_string(vorbel::MaxTableReportRows()) +
        ") or --min-similarity X. Nothing was printed or written.");
    return kFailure;
  }
  Print(o, run, table, named);
  const int status = WriteReports(o, run, table, named);
  // Said even to a quiet run: a table that lacks chosen documents must not
  // pass for a whole one.
  if (run.notices.Incomplete()) {
    Say("vorbel-cli: " + run.notices.IncompleteLine());
    if (status == 0) return kIncomplete;
  }
  return status;
}

}  // namespace vorbel_cli
