#include "SaveTableThread.h"

#include <utility>

#include "PairReportData.h"
#include "PdfTable.h"

SaveTableThread::SaveTableThread(std::string filename, vorbel::TableReportData summary, TableRows rows)
    : ReportThread(std::move(filename)), _summary(std::move(summary)), _rows(std::move(rows)) {}

bool SaveTableThread::WriteReport(std::string* error) {
  // The cell texts are made here rather than on the GUI thread: for a large
  // class that is millions of strings, and the window must stay responsive.
  const size_t count = _rows.first.size();
  _summary.rows.clear();
  _summary.rows.reserve(count);
  for (size_t r = 0; r < count; ++r) {
    _summary.rows.push_back({_rows.names[static_cast<size_t>(_rows.first[r])],
                             _rows.names[static_cast<size_t>(_rows.second[r])],
                             vorbel::FormatSimilarity(_rows.similarity[r])});
  }
  _rows = TableRows();
  return vorbel::WriteTableReport(_summary, GetFilename(), error);
}
