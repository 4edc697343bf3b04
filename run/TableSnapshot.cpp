/*
 * Limits how many rows one table report may hold, collects what the report prints besides its
 * rows, and turns a snapshot into those rows before writing. MakeTableReportSummary reads the run
 * result; SaveTableReport needs only the finished summary and the snapshot, so it does not touch
 * the run. The same row limit serves the check and the wording of the refusal.
 */
#include "run/TableSnapshot.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "run/Distribution.h"
#include "reports/PairReportData.h"
#include "reports/PdfTable.h"
#include "run/RunAnalysis.h"
#include "engine/Assert.h"
#include "engine/TextEncoding.h"
#include "engine/Version.h"
#include "run/ZipInput.h"

namespace vorbel {

size_t MaxTableReportRows() {
  const char* text = std::getenv("VORBEL_MAX_REPORT_ROWS");
  // strtoull would skip leading spaces and accept a sign, turning "-1" into a huge limit, so the
  // first character must be a digit.
  if (text == nullptr || *text < '0' || *text > '9') return kMaxTableReportRows;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an older error would look
  // like one of its own.
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // "500" gives 500; "500x", "0" and a number too large for the type fall back to the default.
  if (errno != 0 || *end != '\0' || value == 0) return kMaxTableReportRows;
  return static_cast<size_t>(value);
}

std::string TableReportTooLarge(size_t rows) {
  return "the table has " + std::to_string(rows) + " pairs, more than the " + std::to_string(MaxTableReportRows()) +
         " one table report can hold";
}

TableReportData MakeTableReportSummary(const RunResult& run, Measure measure) {
  TableReportData summary;
  summary.numberOfDocuments = run.documents.Size();
  summary.numberOfPairs = run.documents.NumberOfPairs();
  const RunNotices& notices = run.notices;
  for (const std::string& file : notices.extraction.problemFiles) {
    summary.problemFiles.push_back(TextEncoding::ShownName(file));
  }
  for (const std::string& file : notices.extraction.ignoredFiles) {
    summary.ignoredFiles.push_back(TextEncoding::ShownName(file));
  }
  // The headings of these lists are set only when there are entries, and otherwise stay as the
  // summary was constructed.
  if (!notices.refusedEntries.empty()) {
    summary.refusedEntriesHeading = RefusedEntriesSummary(notices.refusedEntries.size());
  }
  for (const RefusedEntry& entry : notices.refusedEntries) summary.refusedEntries.push_back(DescribeRefusedEntry(entry));
  if (!notices.withoutTrigrams.empty()) {
    summary.withoutTrigramsHeading = WithoutTrigramsSummary(notices.withoutTrigrams.size());
  }
  summary.withoutTrigrams = notices.WithoutTrigramsList();
  if (!notices.hiddenWords.empty()) {
    summary.hiddenWordsHeading = HiddenWordsSummary(notices.hiddenWords.size(), notices.readThroughHiddenWords);
  }
  summary.hiddenWords = notices.HiddenWordsList();
  summary.readingNote = ReadingNote(run.documentType, run.codeReading);
  summary.archiveNote = ArchiveNote(run.documents);
  if (run.documents.NumberOfTemplates() > 0) summary.templatesNote = TemplatesNote(run.documents);
  // A run that did not complete, or has no pairs, gets no histogram; the bins stay empty.
  if (run.status == RunResult::kCompleted && run.documents.NumberOfPairs() > 0) {
    const Distribution distribution(run.documents, measure);
    summary.containment = measure == Measure::kContainment;
    const long long largest = distribution.Largest();
    // Every bar is scaled by the same largest count, so the bars can be compared with each other,
    // the one for pairs without trigrams included.
    const auto bin = [&](std::string range, long long pairs) {
      return TableReportBin{std::move(range), pairs, Distribution::BarShare(pairs, largest)};
    };
    for (int k = 0; k < Distribution::kBins; ++k) {
      summary.histogram.push_back(bin(Distribution::RangeLabel(k), distribution.Count(k)));
    }
    summary.withoutTrigramsBin = bin(kNoTrigramsLabel, distribution.WithoutTrigrams());
  }
  summary.generatedBy = GeneratedByString();
  return summary;
}

// Both structures are taken by value because they are changed and emptied here; a caller that
// moves them in avoids copying a large table.
bool SaveTableReport(TableReportData summary, TableSnapshot snapshot, const std::string& filename,
                     std::string* error) {
  // Laid out, such a table would take minutes and gigabytes before failing.
  if (snapshot.rows.size() > MaxTableReportRows()) {
    if (error != nullptr) {
      *error = "Could not write the report \"" + filename + "\": " + TableReportTooLarge(snapshot.rows.size()) + ".";
    }
    return false;
  }
  // Once per document, not per row: a row points at its names.
  for (std::string& name : snapshot.names) name = TextEncoding::ShownName(name);
  summary.rowsNote = std::move(snapshot.rowsNote);
  summary.rows.clear();
  summary.rows.reserve(snapshot.rows.size());
  // Rows, shares and marks are parallel vectors read with one index below, so a shorter one would
  // be read past its end.
  VORBEL_ASSERT(snapshot.shares.size() == snapshot.rows.size(), "a snapshot has the shares of every row");
  VORBEL_ASSERT(snapshot.marks.empty() || snapshot.marks.size() == snapshot.rows.size(),
                "a snapshot has the marks of every row or of none");
  for (size_t r = 0; r < snapshot.rows.size(); ++r) {
    const PairRow& row = snapshot.rows[r];
    // Names are copied, since one document appears in many rows, while each mark belongs to a
    // single row and can be moved out. Without marks the vector is empty and must not be indexed.
    summary.rows.push_back({snapshot.names[static_cast<size_t>(row.document1)],
                            snapshot.names[static_cast<size_t>(row.document2)], FormatSimilarity(row.similarity),
                            FormatSimilarity(snapshot.shares[r].share1), FormatSimilarity(snapshot.shares[r].share2),
                            snapshot.marks.empty() ? std::string() : std::move(snapshot.marks[r])});
  }
  snapshot = TableSnapshot();  // the rows' texts replace it; a large class needs the memory back
  return WriteTableReport(summary, filename, error);
}

}  // namespace vorbel
