#include "TableSnapshot.h"

#include <utility>

#include "PairReportData.h"
#include "PdfTable.h"
#include "RunAnalysis.h"
#include "Version.h"

namespace vorbel {

TableReportData MakeTableReportSummary(const RunResult& run) {
  TableReportData summary;
  summary.numberOfDocuments = run.documents.Size();
  summary.numberOfPairs = run.documents.NumberOfPairs();
  summary.problemFiles = run.extraction.problemFiles;
  summary.ignoredFiles = run.extraction.ignoredFiles;
  summary.generatedBy = GeneratedByString();
  return summary;
}

bool SaveTableReport(TableReportData summary, TableSnapshot snapshot, const std::string& filename,
                     std::string* error) {
  summary.rows.clear();
  summary.rows.reserve(snapshot.rows.size());
  for (const PairRow& row : snapshot.rows) {
    summary.rows.push_back({snapshot.names[static_cast<size_t>(row.document1)],
                            snapshot.names[static_cast<size_t>(row.document2)], FormatSimilarity(row.similarity)});
  }
  snapshot = TableSnapshot();  // the rows' texts replace it; a large class needs the memory back
  return WriteTableReport(summary, filename, error);
}

}  // namespace vorbel
