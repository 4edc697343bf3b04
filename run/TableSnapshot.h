// The table of pairs at one moment, as plain values: what the table report
// prints. Taken on the thread that owns the table; the cell texts (millions
// of strings for a large class) are made later, where the report is written.
#ifndef VORBEL_RUN_TABLESNAPSHOT_H_
#define VORBEL_RUN_TABLESNAPSHOT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "reports/TableReportData.h"

namespace vorbel {

struct RunResult;

// The most rows one table report holds. The PDF library holds the whole
// document until it is written: a report takes about 0.93 KB of memory and
// 15 to 40 us a row on a 2-core machine, idle or shared
// (table_report_size_bench). A million rows is 0.93 GB at its peak and
// 15 to 40 s, some 22,700 pages; the 12.5 million pairs of a class of 5,000
// would need over 11 GB, beside the window's own table of them.
inline constexpr size_t kMaxTableReportRows = 1000000;

// The limit in force: kMaxTableReportRows, or the positive whole number in the
// environment variable VORBEL_MAX_REPORT_ROWS, with which tests reach the
// limit without building a million rows.
size_t MaxTableReportRows();

// Why a table of rows rows gets no whole report, in plain words: "the table
// has 12497500 pairs, more than the 1000000 one table report can hold".
std::string TableReportTooLarge(size_t rows);

// One pair of documents with its similarity.
struct PairRow {
  int document1;     // the smaller document index
  int document2;     // the larger document index
  float similarity;  // DocumentList::ComputeResemblance; NaN when neither has a trigram
};

struct TableSnapshot {
  std::vector<std::string> names;  // file name of every document, by index
  std::vector<PairRow> rows;       // in the order shown; the first rows only when cut
  std::vector<DocumentList::Shares> shares;  // per row of rows: its pair's shares
  // Per row of rows: the teacher's mark of its pair as the table's Mark
  // column says it, "" for none; or empty when no pair is marked.
  std::vector<std::string> marks;
  std::string rowsNote;            // which pairs rows are, when fewer than the run's (TableReportData::rowsNote)
};

// What the table report prints about run besides its rows: the counts, the
// files not analysed, the histogram of the scores by measure (the one that
// ordered the rows) and the footer line.
TableReportData MakeTableReportSummary(const RunResult& run, Measure measure = Measure::kSimilarity);

// Fills summary's rows from snapshot (names, similarity and shares as the
// table shows them) and writes the table report to filename. On failure returns
// false with the reason in *error, naming the file. A snapshot of more than
// MaxTableReportRows() rows is refused at once, before anything is laid out:
// take the first rows with PairTable::TakeSnapshot(maxRows) instead.
bool SaveTableReport(TableReportData summary, TableSnapshot snapshot, const std::string& filename,
                     std::string* error);

}  // namespace vorbel

#endif  // VORBEL_RUN_TABLESNAPSHOT_H_
