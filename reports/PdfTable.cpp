#include "reports/PdfTable.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

namespace vorbel {
namespace {

// A summary line: lines stand 5 mm apart although each cell is 10 mm high.
void SummaryLine(PdfTable* pdf, const std::string& text) {
  pdf->Cell(50, 10, text, 0, 0, 0, 0);
  pdf->Ln(5);
}

// A sentence as summary lines, broken between words so that each fits
// across the page in the current font.
void SummaryText(PdfTable* pdf, const std::string& text) {
  constexpr double kLineWidth = 210.0 - 10.0 - 10.0 - 2.0;  // page less margins and cell padding
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && pdf->GetStringWidth(longer) > kLineWidth) {
      SummaryLine(pdf, line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty()) SummaryLine(pdf, line);
}

// Whether any text of the report needs the Unicode fonts: then all of it is
// laid out and printed in them, from the first line.
bool NeedsUnicodeFonts(const TableReportData& data) {
  const auto needs = [](const std::string& text) { return PdfDocument::NeedsUnicodeFonts(text); };
  for (const TableReportRow& row : data.rows) {
    // The figures are ASCII: only the names can need them.
    if (needs(row.name1) || needs(row.name2) || needs(row.mark)) return true;
  }
  if (needs(data.withoutTrigramsHeading) || needs(data.refusedEntriesHeading) || needs(data.hiddenWordsHeading)) {
    return true;
  }
  for (const auto* files :
       {&data.problemFiles, &data.ignoredFiles, &data.refusedEntries, &data.withoutTrigrams, &data.hiddenWords}) {
    for (const std::string& file : *files) {
      if (needs(file)) return true;
    }
  }
  return needs(data.withoutTrigramsBin.range) || needs(data.rowsNote) || needs(data.readingNote) || needs(data.archiveNote) || needs(data.templatesNote) ||
         needs(data.generatedBy);
}

// The histogram of similarities: a row per bin, its range, its pairs and a
// bar; pairs without trigrams on a row of their own below, apart from the
// bins since their 0 is no finding.
void Histogram(PdfTable* pdf, const TableReportData& data) {
  constexpr double kRow = 4.5, kRange = 28, kPairs = 22, kGap = 3, kBarWidth = 120;
  constexpr double kShortest = 0.6;  // a single pair must still show as a bar
  long long pairs = data.withoutTrigramsBin.pairs;
  for (const TableReportBin& bin : data.histogram) pairs += bin.pairs;
  pdf->SetFont("", "B", 0);
  SummaryText(pdf, std::string(data.containment ? "Containment (the larger share) of all " : "Similarities of all ") +
                       std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs") +
                       " (bars on a logarithmic scale):");
  pdf->SetFont("", "", 9);
  pdf->Ln(2);
  const auto row = [&](const TableReportBin& bin, int red, int green, int blue) {
    pdf->Cell(kRange, kRow, bin.range, 0, 0, PdfDocument::kAlignLeft, 0);
    pdf->Cell(kPairs, kRow, std::to_string(bin.pairs), 0, 0, PdfDocument::kAlignRight, 0);
    // The axis the bars stand on, then the bar: a filled cell a little lower
    // than the row, so that bars of neighbouring rows stay apart.
    pdf->Cell(kGap, kRow, "", PdfDocument::kBorderRight, 0, 0, 0);
    if (bin.pairs > 0) {
      pdf->SetFillColor(red, green, blue);
      pdf->Cell(std::max(kShortest, bin.bar * kBarWidth), kRow - 0.8, "", 0, 0, 0, 1);
    }
    pdf->Ln(kRow);
  };
  pdf->SetDrawColor(96);
  pdf->SetLineWidth(0.2);
  for (size_t k = 0; k < data.histogram.size(); ++k) {
    // The higher bins, where copying lies, stand out in a warmer colour.
    const bool high = 2 * k >= data.histogram.size();
    if (high) {
      row(data.histogram[k], 220, 70, 50);
    } else {
      row(data.histogram[k], 90, 130, 200);
    }
  }
  if (data.withoutTrigramsBin.pairs > 0) {
    pdf->Ln(1.5);
    row(data.withoutTrigramsBin, 170, 170, 170);
  }
  pdf->SetFont("", "", 11);
  pdf->SetDrawColor(0);
  pdf->SetFillColor(255);
  pdf->Ln(3);
}

}  // namespace

PdfTable::PdfTable(std::string generatedBy) : _generatedBy(std::move(generatedBy)) {}

void PdfTable::FancyTable(const std::vector<std::string>& header, const std::vector<TableReportRow>& data) {
  SetFillColor(255, 0, 0);
  SetTextColor(255);
  SetDrawColor(128, 0, 0);
  SetLineWidth(0.3);
  SetFont("", "B", 0);

  // The figures take what they need; the names the rest of the page.
  constexpr size_t kColumns = 5;
  const double widths[kColumns] = {65, 65, 22, 19, 19};
  for (size_t i = 0; i < header.size() && i < kColumns; ++i) {
    Cell(widths[i], 7, header[i], kBorderFrame, 0, kAlignCentre, 1);
  }
  Ln();

  SetFillColor(224, 235, 255);
  SetTextColor(0);
  SetFont("", "", 0);
  int fill = 0;
  for (const TableReportRow& row : data) {
    NameCell(widths[0], row.name1, fill);
    NameCell(widths[1], row.name2, fill);
    Cell(widths[2], 6, row.similarity, kBorderLeft | kBorderRight, 0, kAlignCentre, fill);
    Cell(widths[3], 6, row.share1, kBorderLeft | kBorderRight, 0, kAlignCentre, fill);
    Cell(widths[4], 6, row.share2, kBorderLeft | kBorderRight, 0, kAlignCentre, fill);
    Ln();
    if (!row.mark.empty()) MarkLine(std::accumulate(std::begin(widths), std::end(widths), 0.0), row.mark, fill);
    fill = 1 - fill;
  }
  double total = 0;
  for (double width : widths) total += width;
  Cell(total, 0, "", kBorderTop, 0, 0, 0);
}

void PdfTable::NameCell(double width, const std::string& name, int fill) {
  // A name wider than its column prints smaller rather than run into the
  // figures beside it, which a reader could then not tell apart.
  constexpr double kSize = 11, kSmallest = 6, kPadding = 2;
  double size = kSize;
  while (size > kSmallest && GetStringWidth(name) > width - kPadding) {
    size -= 0.5;
    SetFont("", "", size);
  }
  Cell(width, 6, name, kBorderLeft | kBorderRight, 0, kAlignCentre, fill);
  if (size != kSize) SetFont("", "", kSize);
}

void PdfTable::MarkLine(double width, const std::string& mark, int fill) {
  // Under its pair, in the pair's colour, smaller and slanted so that the
  // rows' figures still read as one column. A long note is cut at a word
  // with "..." rather than run off the page; the marks file keeps it whole.
  constexpr double kSize = 9, kPadding = 6;
  SetFont("", "I", kSize);
  std::string text = "Mark: " + mark;
  if (GetStringWidth(text) > width - kPadding) {
    constexpr size_t kPrefix = 6;  // "Mark: "
    while (text.size() > kPrefix && GetStringWidth(text + " ...") > width - kPadding) {
      const size_t space = text.find_last_of(' ');
      if (space != std::string::npos && space > kPrefix) {
        text.erase(space);
      } else {
        // One word wider than the page: a character at a time, never half of one.
        do text.pop_back();
        while (text.size() > kPrefix && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
      }
    }
    text += " ...";
  }
  Cell(width, 5, "    " + text, kBorderLeft | kBorderRight, 0, kAlignLeft, fill);
  Ln();
  SetFont("", "", 11);
}

void PdfTable::Footer() {
  SetY(-15);
  SetFont("Arial", "I", 9);
  WriteCell(10, _generatedBy, 0, 0);
  Cell(0, 10, "Page " + std::to_string(PageNo()) + "/{nb}", 0, 0, kAlignRight, 0);
}

bool WriteTableReport(const TableReportData& data, const std::string& path, std::string* error) {
  PdfTable pdf(data.generatedBy);
  if (NeedsUnicodeFonts(data)) pdf.UseUnicodeFonts();
  const std::vector<std::string> header = {"Document 1", "Document 2", "Similarity", "Share 1", "Share 2"};
  pdf.AliasNbPages("{nb}");
  pdf.AddPage();

  pdf.SetFont("Arial", "B", 14);
  pdf.Cell(50, 0, "");
  pdf.Cell(50, 10, "Table of Similarity Scores from Vorbel", 0, 1, 1, 0);
  pdf.SetFont("Arial", "", 11);

  SummaryLine(&pdf, "Number of documents compared: " + std::to_string(data.numberOfDocuments));
  SummaryLine(&pdf, "Number of pairs of documents: " + std::to_string(data.numberOfPairs));
  if (!data.readingNote.empty()) SummaryText(&pdf, data.readingNote);
  if (!data.archiveNote.empty()) SummaryText(&pdf, data.archiveNote);
  if (!data.templatesNote.empty()) SummaryText(&pdf, data.templatesNote);
  if (!data.rowsNote.empty()) {
    // Bold: a reader must not take part of the table for all of it.
    pdf.SetFont("", "B", 0);
    SummaryText(&pdf, data.rowsNote);
    pdf.SetFont("", "", 0);
  }
  if (!data.problemFiles.empty()) {
    SummaryLine(&pdf, "Files from which text could not be extracted:");
    for (const std::string& file : data.problemFiles) SummaryLine(&pdf, file);
  }
  if (!data.ignoredFiles.empty()) {
    SummaryLine(&pdf, "Files which were ignored, due to unknown filetypes:");
    for (const std::string& file : data.ignoredFiles) SummaryLine(&pdf, file);
  }
  if (!data.refusedEntries.empty()) {
    SummaryText(&pdf, data.refusedEntriesHeading);
    for (const std::string& entry : data.refusedEntries) SummaryText(&pdf, entry);
  }
  if (!data.withoutTrigrams.empty()) {
    SummaryText(&pdf, data.withoutTrigramsHeading);
    for (const std::string& document : data.withoutTrigrams) SummaryText(&pdf, document);
  }
  if (!data.hiddenWords.empty()) {
    SummaryText(&pdf, data.hiddenWordsHeading);
    for (const std::string& document : data.hiddenWords) SummaryText(&pdf, document);
  }
  if (data.containment) {
    SummaryText(&pdf, "Pairs are scored by containment: the larger of Share 1 and Share 2, the part of each "
                      "document's trigrams also in the other.");
  }
  pdf.Ln(5);
  if (!data.histogram.empty()) Histogram(&pdf, data);

  pdf.FancyTable(header, data.rows);
  return pdf.SaveAsFile(path, error);
}

}  // namespace vorbel
