#include "PdfTable.h"

#include <utility>

namespace vorbel {
namespace {

// A summary line: lines stand 5 mm apart although each cell is 10 mm high.
void SummaryLine(PdfTable* pdf, const std::string& text) {
  pdf->Cell(50, 10, text, 0, 0, 0, 0);
  pdf->Ln(5);
}

}  // namespace

PdfTable::PdfTable(std::string generatedBy) : _generatedBy(std::move(generatedBy)) {}

void PdfTable::FancyTable(const std::vector<std::string>& header, const std::vector<TableReportRow>& data) {
  SetFillColor(255, 0, 0);
  SetTextColor(255);
  SetDrawColor(128, 0, 0);
  SetLineWidth(0.3);
  SetFont("", "B", 0);

  const double widths[3] = {75, 75, 40};
  for (size_t i = 0; i < header.size() && i < 3; ++i) Cell(widths[i], 7, header[i], kBorderFrame, 0, kAlignCentre, 1);
  Ln();

  SetFillColor(224, 235, 255);
  SetTextColor(0);
  SetFont("", "", 0);
  int fill = 0;
  for (const TableReportRow& row : data) {
    Cell(widths[0], 6, row.name1, kBorderLeft | kBorderRight, 0, kAlignCentre, fill);
    Cell(widths[1], 6, row.name2, kBorderLeft | kBorderRight, 0, kAlignCentre, fill);
    Cell(widths[2], 6, row.similarity, kBorderLeft | kBorderRight, 0, kAlignCentre, fill);
    Ln();
    fill = 1 - fill;
  }
  Cell(widths[0] + widths[1] + widths[2], 0, "", kBorderTop, 0, 0, 0);
}

void PdfTable::Footer() {
  SetY(-15);
  SetFont("Arial", "I", 9);
  WriteCell(10, _generatedBy, 0, 0);
  Cell(0, 10, "Page " + std::to_string(PageNo()) + "/{nb}", 0, 0, kAlignRight, 0);
}

bool WriteTableReport(const TableReportData& data, const std::string& path, std::string* error) {
  PdfTable pdf(data.generatedBy);
  const std::vector<std::string> header = {"Document 1", "Document 2", "Similarity"};
  pdf.AliasNbPages("{nb}");
  pdf.AddPage();

  pdf.SetFont("Arial", "B", 14);
  pdf.Cell(50, 0, "");
  pdf.Cell(50, 10, "Table of Similarity Scores from Vorbel", 0, 1, 1, 0);
  pdf.SetFont("Arial", "", 11);

  SummaryLine(&pdf, "Number of documents compared: " + std::to_string(data.numberOfDocuments));
  SummaryLine(&pdf, "Number of pairs of documents: " + std::to_string(data.numberOfPairs));
  if (!data.problemFiles.empty()) {
    SummaryLine(&pdf, "Files from which text could not be extracted:");
    for (const std::string& file : data.problemFiles) SummaryLine(&pdf, file);
  }
  if (!data.ignoredFiles.empty()) {
    SummaryLine(&pdf, "Files which were ignored, due to unknown filetypes:");
    for (const std::string& file : data.ignoredFiles) SummaryLine(&pdf, file);
  }
  pdf.Ln(5);

  pdf.FancyTable(header, data.rows);
  return pdf.SaveAsFile(path, error);
}

}  // namespace vorbel
