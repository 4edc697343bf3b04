// The pair report: the pair's figures on the first page, then each document's
// text on pages of its own with the shared passages in bold, each passage in
// its colour and marked with its number where it starts.
#ifndef VORBEL_REPORTS_PDFDOCUMENTCOMPARISON_H_
#define VORBEL_REPORTS_PDFDOCUMENTCOMPARISON_H_

#include <string>
#include <utility>
#include <vector>

#include "reports/PairReportData.h"
#include "pdf/PdfDocument.h"

namespace vorbel {

class PdfDocumentComparison : public PdfDocument {
 public:
  // generatedBy is the footer's line.
  explicit PdfDocumentComparison(std::string generatedBy);

  // Where a passage starts in a document's text: (byte of text, passage
  // number from 1), in text order.
  using PassageMarks = std::vector<std::pair<size_t, int>>;

  // One document on a new page: its title bar, then its body.
  void PrintDocument(int number, const PairReportDocument& document, const PassageMarks& marks = {});
  // "Document <number> : <name>" on a light blue bar.
  void DocumentTitle(int number, const std::string& name);
  // The text, shared segments bold in their passage's colour (blue without
  // passages), each mark as a small "[n]" in the passage's colour, then
  // "(end of document)".
  void DocumentBody(const PairReportDocument& document, const PassageMarks& marks = {});
  // The list of passages: number, length and where each starts in both
  // documents.
  void PassageTable(const std::vector<PairReportPassage>& passages);

  // The generated-by line and "Page n/N", always black.
  void Footer() override;

 private:
  // Text [begin, end) of segment, styled as the segment.
  void PrintSegmentText(const PairReportDocument& document, const TextSegment& segment, size_t begin, size_t end);

  std::string _generatedBy;  // footer text
};

// Lays out and writes the pair report of data to path. Returns whether the
// file was written; otherwise *error (if not null) says why in plain words and
// no file is left at path. Safe on any thread: it touches nothing but data.
bool WritePairReport(const PairReportData& data, const std::string& path, std::string* error);

}  // namespace vorbel

#endif  // VORBEL_REPORTS_PDFDOCUMENTCOMPARISON_H_
