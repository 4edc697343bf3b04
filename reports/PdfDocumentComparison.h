// The pair report: the pair's figures on the first page, then each document's
// text on pages of its own with the shared passages in bold blue.
#ifndef VORBEL_REPORTS_PDFDOCUMENTCOMPARISON_H_
#define VORBEL_REPORTS_PDFDOCUMENTCOMPARISON_H_

#include <string>

#include "PairReportData.h"
#include "PdfDocument.h"

namespace vorbel {

class PdfDocumentComparison : public PdfDocument {
 public:
  // generatedBy is the footer's line.
  explicit PdfDocumentComparison(std::string generatedBy);

  // One document on a new page: its title bar, then its body.
  void PrintDocument(int number, const PairReportDocument& document);
  // "Document <number> : <name>" on a light blue bar.
  void DocumentTitle(int number, const std::string& name);
  // The text, shared segments bold blue, then "(end of document)".
  void DocumentBody(const PairReportDocument& document);

  // The generated-by line and "Page n/N", always black.
  void Footer() override;

 private:
  std::string _generatedBy;  // footer text
};

// Lays out and writes the pair report of data to path. Returns whether the
// file was written; otherwise *error (if not null) says why in plain words and
// no file is left at path. Safe on any thread: it touches nothing but data.
bool WritePairReport(const PairReportData& data, const std::string& path, std::string* error);

}  // namespace vorbel

#endif  // VORBEL_REPORTS_PDFDOCUMENTCOMPARISON_H_
