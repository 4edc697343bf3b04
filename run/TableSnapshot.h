// The table of pairs at one moment, as plain values: what the table report
// prints. Taken on the thread that owns the table; the cell texts (millions
// of strings for a large class) are made later, where the report is written.
#ifndef VORBEL_RUN_TABLESNAPSHOT_H_
#define VORBEL_RUN_TABLESNAPSHOT_H_

#include <string>
#include <vector>

#include "TableReportData.h"

namespace vorbel {

struct RunResult;

// One pair of documents with its similarity.
struct PairRow {
  int document1;     // the smaller document index
  int document2;     // the larger document index
  float similarity;  // DocumentList::ComputeResemblance; NaN when neither has a trigram
};

struct TableSnapshot {
  std::vector<std::string> names;  // file name of every document, by index
  std::vector<PairRow> rows;       // in the order shown
};

// What the table report prints about run besides its rows: the counts, the
// files not analysed and the footer line.
TableReportData MakeTableReportSummary(const RunResult& run);

// Fills summary's rows from snapshot (names and similarity as the table
// shows them) and writes the table report to filename. On failure returns
// false with the reason in *error, naming the file.
bool SaveTableReport(TableReportData summary, TableSnapshot snapshot, const std::string& filename,
                     std::string* error);

}  // namespace vorbel

#endif  // VORBEL_RUN_TABLESNAPSHOT_H_
