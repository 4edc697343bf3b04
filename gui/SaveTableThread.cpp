#include "gui/SaveTableThread.h"

#include <utility>

SaveTableThread::SaveTableThread(std::string filename, vorbel::TableReportData summary, vorbel::TableSnapshot rows)
    : ReportThread(std::move(filename)), _summary(std::move(summary)), _rows(std::move(rows)) {}

bool SaveTableThread::WriteReport(std::string* error) {
  // The cell texts are made here rather than on the GUI thread: for a large
  // class that is millions of strings, and the window must stay responsive.
  return vorbel::SaveTableReport(std::move(_summary), std::move(_rows), GetFilename(), error);
}
