#include "PdfDocumentComparison.h"

#include <utility>
#include <vector>

namespace vorbel {

namespace {
constexpr int kTemplateGrey = 128;
}  // namespace

PdfDocumentComparison::PdfDocumentComparison(std::string generatedBy) : _generatedBy(std::move(generatedBy)) {}

void PdfDocumentComparison::PrintDocument(int number, const PairReportDocument& document) {
  AddPage();
  DocumentTitle(number, document.name);
  DocumentBody(document);
}

void PdfDocumentComparison::DocumentTitle(int number, const std::string& name) {
  SetFont("Arial", "", 12);
  SetFillColor(200, 220, 255);
  Cell(0, 6, "Document " + std::to_string(number) + " : " + name, 0, 1, 0, 1);
  Ln(4);
}

void PdfDocumentComparison::DocumentBody(const PairReportDocument& document) {
  SetFont("Times", "", 12);
  if (!document.textRead) {
    // Printing nothing here would look like an empty document.
    SetFont("", "I", 0);
    WriteCell(5, "(The text of this document could not be read from " + document.pathname + ")", 0, 0);
  }
  for (const TextSegment& segment : document.segments) {
    if (segment.shared) {
      SetFont("", "B", 0);
      SetTextColor("BLUE");
    } else if (segment.inTemplate) {
      // Text every student was given: neither a finding nor counted.
      SetFont("", "", 0);
      SetTextColor(kTemplateGrey);
    } else {
      SetFont("", "", 0);
      SetTextColor("BLACK");
    }
    WriteCell(5, document.text.substr(segment.begin, segment.end - segment.begin), 0, 0);
  }
  SetTextColor("BLACK");
  // A text's own final line break has already moved to a new line: the note
  // then stands one empty line below the text, as it does after any text.
  const size_t last = document.text.find_last_not_of('\r');
  if (last == std::string::npos || document.text[last] != '\n') Ln();
  Ln();
  SetFont("", "I", 0);
  Cell(0, 5, "(end of document)", 0, 0, 0, 0);
}

void PdfDocumentComparison::Footer() {
  SetY(-15);
  SetFont("Arial", "I", 9);
  SetTextColor("BLACK");
  WriteCell(10, _generatedBy, 0, 0);
  Cell(0, 10, "Page " + std::to_string(PageNo()) + "/{nb}", 0, 0, kAlignRight, 0);
}

namespace {

// A source path too long for the line would run off the page, where it
// cannot be read: it is cut into pieces that fit, between characters.
std::vector<std::string> SplitToWidth(const PdfDocument& pdf, const std::string& line) {
  constexpr double kLineWidth = 210.0 - 10.0 - 10.0 - 2.0;  // page less margins and cell padding
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t i = 0; i < line.size();) {
    size_t next = i + 1;  // past the whole UTF-8 character
    while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
    const std::string character = line.substr(i, next - i);
    if (!piece.empty() && pdf.GetStringWidth(piece + character) > kLineWidth) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece += character;
    i = next;
  }
  pieces.push_back(piece);
  return pieces;
}

// A sentence as lines that fit, broken between words; nothing for "".
std::vector<std::string> SplitWordsToWidth(const PdfDocument& pdf, const std::string& text) {
  constexpr double kLineWidth = 210.0 - 10.0 - 10.0 - 2.0;
  std::vector<std::string> lines;
  std::string line;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!line.empty() && pdf.GetStringWidth(line + " " + word) > kLineWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = line.empty() ? word : line + " " + word;
    }
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Whether any text of the report needs the Unicode fonts: then all of it is
// laid out and printed in them, from the first line.
bool NeedsUnicodeFonts(const PairReportData& data) {
  const auto needs = [](const std::string& text) { return PdfDocument::NeedsUnicodeFonts(text); };
  for (const PairReportDocument* document : {&data.document1, &data.document2}) {
    if (needs(document->name) || needs(document->originalPathname) || needs(document->pathname) ||
        needs(document->text)) {
      return true;
    }
  }
  return needs(data.readingNote) || needs(data.similarity) || needs(data.generatedBy);
}

}  // namespace

bool WritePairReport(const PairReportData& data, const std::string& path, std::string* error) {
  PdfDocumentComparison pdf(data.generatedBy);
  if (NeedsUnicodeFonts(data)) pdf.UseUnicodeFonts();
  pdf.AliasNbPages("{nb}");
  pdf.AddPage();

  pdf.SetFont("Arial", "B", 14);
  pdf.Cell(0, 10, "Comparison of '" + data.document1.name + "' with '" + data.document2.name + "' using Vorbel", 0, 1,
           1, 0);
  pdf.SetFont("Arial", "", 11);
  const std::string lines[] = {
      "Document 1 source: " + data.document1.originalPathname,
      "Document 2 source: " + data.document2.originalPathname,
      "Number of trigrams in Document 1: " + std::to_string(data.document1.trigramCount),
      "Number of trigrams in Document 2: " + std::to_string(data.document2.trigramCount),
      "Number of common trigrams: " + std::to_string(data.commonTrigrams),
      "Similarity measure: " + data.similarity,
  };
  for (const std::string& line : lines) {
    for (const std::string& piece : SplitToWidth(pdf, line)) pdf.Cell(0, 10, piece, 0, 1, 0, 0);
  }
  for (const std::string& piece : SplitWordsToWidth(pdf, data.readingNote)) pdf.Cell(0, 10, piece, 0, 1, 0, 0);
  pdf.Ln();
  pdf.Cell(0, 10, "(Text highlighted in bold/blue is duplicated in the two documents)", 0, 1, 0, 0);
  if (data.withTemplates) pdf.Cell(0, 10, "(Text in grey is template text, given to every student: it is not compared)", 0, 1, 0, 0);

  pdf.PrintDocument(1, data.document1);
  pdf.PrintDocument(2, data.document2);
  return pdf.SaveAsFile(path, error);
}

}  // namespace vorbel
