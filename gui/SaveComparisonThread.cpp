/*
 * Gathers one pair's data and writes its report, both on the worker when Entry calls WriteReport;
 * the constructor only stores the inputs.
 */
#include "gui/SaveComparisonThread.h"

#include <utility>

#include "engine/DocumentList.h"
#include "reports/PairReportData.h"
#include "reports/PdfDocumentComparison.h"

SaveComparisonThread::SaveComparisonThread(std::string filename, const vorbel::DocumentList* documentList,
                                           int document1, int document2, std::string generatedBy)
    : ReportThread(std::move(filename)),
      _documentList(documentList),
      _document1(document1),
      _document2(document2),
      _generatedBy(std::move(generatedBy)) {}

bool SaveComparisonThread::WriteReport(std::string* error) {
  // A standard exception thrown here becomes the failure's reason in Entry.
  const vorbel::PairReportData data =
      vorbel::MakePairReportData(*_documentList, _document1, _document2, _generatedBy);
  // If this fails with error left empty, Entry supplies a general reason.
  return vorbel::WritePairReport(data, GetFilename(), error);
}
