// The table report: a title, the counts, the files left out and the whole
// table of pairs, with "Page n/N" and the generated-by line in every footer.
#ifndef VORBEL_REPORTS_PDFTABLE_H_
#define VORBEL_REPORTS_PDFTABLE_H_

#include <string>
#include <vector>

#include "pdf/PdfDocument.h"
#include "reports/TableReportData.h"

namespace vorbel {

class PdfTable : public PdfDocument {
 public:
  // generatedBy is the footer's line.
  explicit PdfTable(std::string generatedBy);

  // Draws the table from the current position: a red header row, then the
  // rows with pale blue on every second row, then a closing rule. Rows that
  // reach the page break continue on the next page without a new header row.
  void FancyTable(const std::vector<std::string>& header, const std::vector<TableReportRow>& data);

  void Footer() override;

 private:
  // One name of a row, in the table's 11-point font or, when that would not
  // fit width, as much smaller as it needs (down to 6 points).
  void NameCell(double width, const std::string& name, int fill);
  // The teacher's mark of the row above, across the table's width, in a
  // smaller slanted font.
  void MarkLine(double width, const std::string& mark, int fill);

  std::string _generatedBy;  // footer text
};

// Lays out and writes the table report of data to path. Returns whether the
// file was written; otherwise *error (if not null) says why in plain words and
// no file is left at path. Safe on any thread: it touches nothing but data.
bool WriteTableReport(const TableReportData& data, const std::string& path, std::string* error);

}  // namespace vorbel

#endif  // VORBEL_REPORTS_PDFTABLE_H_
