#include "reports/PdfDocumentComparison.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "reports/Passages.h"

namespace vorbel {

namespace {
constexpr int kTemplateGrey = 128;
}  // namespace

PdfDocumentComparison::PdfDocumentComparison(std::string generatedBy) : _generatedBy(std::move(generatedBy)) {}

void PdfDocumentComparison::PrintDocument(int number, const PairReportDocument& document,
                                          const PassageMarks& marks) {
  AddPage();
  DocumentTitle(number, document.name);
  DocumentBody(document, marks);
}

void PdfDocumentComparison::DocumentTitle(int number, const std::string& name) {
  SetFont("Arial", "", 12);
  SetFillColor(200, 220, 255);
  Cell(0, 6, "Document " + std::to_string(number) + " : " + name, 0, 1, 0, 1);
  Ln(4);
}

void PdfDocumentComparison::DocumentBody(const PairReportDocument& document, const PassageMarks& marks) {
  SetFont("Times", "", 12);
  if (!document.textRead) {
    // Printing nothing here would look like an empty document.
    SetFont("", "I", 0);
    WriteCell(5, "(The text of this document could not be read from " + document.pathname + ")", 0, 0);
  }
  size_t nextMark = 0;
  for (const TextSegment& segment : document.segments) {
    // The marks are drawn between pieces of the text, never inside its
    // string, so the text itself stays exactly the document's.
    size_t at = segment.begin;
    while (nextMark < marks.size() && marks[nextMark].first < segment.end) {
      const size_t markAt = std::max(marks[nextMark].first, at);
      PrintSegmentText(document, segment, at, markAt);
      const PassageRgb colour = PassageColour(marks[nextMark].second - 1);
      SetFont("", "B", 8);
      SetTextColor(colour.red, colour.green, colour.blue);
      WriteCell(5, "[" + std::to_string(marks[nextMark].second) + "]", 0, 0);
      SetFont("", "", 12);
      at = markAt;
      ++nextMark;
    }
    PrintSegmentText(document, segment, at, segment.end);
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

void PdfDocumentComparison::PrintSegmentText(const PairReportDocument& document, const TextSegment& segment,
                                             size_t begin, size_t end) {
  if (end <= begin) return;
  if (segment.shared) {
    const PassageRgb colour = PassageColour(std::max(segment.passage, 0));
    SetFont("", "B", 12);
    SetTextColor(colour.red, colour.green, colour.blue);
  } else if (segment.inTemplate) {
    // Text every student was given: neither a finding nor counted.
    SetFont("", "", 12);
    SetTextColor(kTemplateGrey);
  } else {
    SetFont("", "", 12);
    SetTextColor("BLACK");
  }
  WriteCell(5, document.text.substr(begin, end - begin), 0, 0);
}

void PdfDocumentComparison::PassageTable(const std::vector<PairReportPassage>& passages) {
  if (passages.empty()) return;
  SetFont("Arial", "B", 11);
  SetTextColor("BLACK");
  Cell(0, 8, "Passages found in both documents, longest first (" + std::to_string(passages.size()) + "):", 0, 1, 0, 0);
  constexpr double kNumber = 12, kWords = 14, kPlace = (210.0 - 20.0 - kNumber - kWords) / 2;
  SetFont("Arial", "B", 9);
  Cell(kNumber, 6, "#", 0, 0, kAlignRight, 0);
  Cell(kWords, 6, "Words", 0, 0, kAlignRight, 0);
  Cell(kPlace, 6, "  Start in Document 1", 0, 0, 0, 0);
  Cell(kPlace, 6, "  Start in Document 2", 0, 1, 0, 0);
  // A place that does not fit its column is cut between characters, with
  // "..." after it: the line number says where to look.
  const auto fit = [&](std::string text) {
    if (GetStringWidth(text) <= kPlace - 2) return text;
    while (!text.empty() && GetStringWidth(text + "...") > kPlace - 2) {
      text.pop_back();
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
      if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) text.pop_back();
    }
    return text + "...";
  };
  for (size_t k = 0; k < passages.size(); ++k) {
    const PairReportPassage& p = passages[k];
    const PassageRgb colour = PassageColour(static_cast<int>(k));
    SetFont("Arial", "B", 9);
    SetTextColor(colour.red, colour.green, colour.blue);
    Cell(kNumber, 5, "[" + std::to_string(k + 1) + "]", 0, 0, kAlignRight, 0);
    SetFont("Arial", "", 9);
    SetTextColor("BLACK");
    Cell(kWords, 5, std::to_string(p.words), 0, 0, kAlignRight, 0);
    Cell(kPlace, 5, fit("  line " + std::to_string(p.line1) + ": " + p.start1), 0, 0, 0, 0);
    Cell(kPlace, 5, fit("  line " + std::to_string(p.line2) + ": " + p.start2), 0, 1, 0, 0);
  }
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
  return needs(data.readingNote) || needs(data.similarity) || needs(data.share1) || needs(data.share2) ||
         needs(data.generatedBy);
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
      data.share1 + ".",
      data.share2 + ".",
  };
  for (const std::string& line : lines) {
    for (const std::string& piece : SplitToWidth(pdf, line)) pdf.Cell(0, 10, piece, 0, 1, 0, 0);
  }
  for (const std::string& piece : SplitWordsToWidth(pdf, data.readingNote)) pdf.Cell(0, 10, piece, 0, 1, 0, 0);
  pdf.Ln();
  pdf.Cell(0, 10, "(Text highlighted in bold/blue is duplicated in the two documents)", 0, 1, 0, 0);
  if (!data.passages.empty()) {
    pdf.Cell(0, 10, "(Each passage has its own colour, and [n] marks where passage n starts)", 0, 1, 0, 0);
  }
  if (data.withTemplates) pdf.Cell(0, 10, "(Text in grey is template text, given to every student: it is not compared)", 0, 1, 0, 0);
  pdf.PassageTable(data.passages);

  PdfDocumentComparison::PassageMarks marks1, marks2;
  for (size_t k = 0; k < data.passages.size(); ++k) {
    marks1.emplace_back(data.passages[k].begin1, static_cast<int>(k + 1));
    marks2.emplace_back(data.passages[k].begin2, static_cast<int>(k + 1));
  }
  std::stable_sort(marks1.begin(), marks1.end());
  std::stable_sort(marks2.begin(), marks2.end());
  pdf.PrintDocument(1, data.document1, marks1);
  pdf.PrintDocument(2, data.document2, marks2);
  return pdf.SaveAsFile(path, error);
}

}  // namespace vorbel
