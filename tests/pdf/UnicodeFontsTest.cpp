// Texts beyond Windows-1252 print in embedded Unicode fonts, measured in the
// fonts that print them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "pdf/PdfDocument.h"
#include "tests/support/PdfReadBack.h"
#include "tests/pdf/ScriptSamples.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

constexpr double kPt = 72.0 / 25.4;  // points per millimetre

std::string Save(PdfDocument* pdf, const ScratchFolder& folder, const std::string& name) {
  const std::string path = folder.Path(name);
  std::string error;
  EXPECT_TRUE(pdf->SaveAsFile(path, &error)) << error;
  return path;
}

TEST(UnicodeFontsTest, EveryScriptPrintsInEveryFamilyAndStyle) {
  ScratchFolder folder;
  PdfDocument pdf;
  pdf.AddPage();
  for (const char* family : {"Arial", "Times"}) {
    for (const char* style : {"", "B", "I", "BI"}) {
      pdf.SetFont(family, style, 9);
      for (const ScriptSample& sample : ScriptSamples()) pdf.Cell(0, 4, sample.text, 0, PdfDocument::kNextLine);
    }
  }
  EXPECT_TRUE(pdf.UsesUnicodeFonts());
  const std::string path = Save(&pdf, folder, "scripts.pdf");

  const std::string text = Squeezed(inspect::Text(path));
  for (const ScriptSample& sample : ScriptSamples()) {
    EXPECT_EQ(inspect::Count(text, Squeezed(sample.text)), 8u) << sample.language << "\n" << text;
  }
  // Each family and style in its own DejaVu file, the CJK characters in the
  // fallback font; all embedded, and no core font left over.
  const std::string fonts = inspect::Fonts(path);
  for (const char* name : {"DejaVuSans,Book", "DejaVuSans-Bold,", "DejaVuSans-Oblique,", "DejaVuSans-BoldOblique,",
                           "DejaVuSerif,Book", "DejaVuSerif-Bold,", "DejaVuSerif-Italic,", "DejaVuSerif-BoldItalic,",
                           "WenQuanYiMicroHei "}) {
    EXPECT_NE(fonts.find("+" + std::string(name)), std::string::npos) << name << "\n" << fonts;
  }
  EXPECT_EQ(fonts.find("Type 1"), std::string::npos) << fonts;
  EXPECT_EQ(inspect::Count(fonts, "CID TrueType      Identity-H       yes yes yes"), 9u) << fonts;
}

// Right-aligned and centred cells, GetStringWidth and WriteCell's wrapping
// all measure in the fonts that print, CJK runs in the fallback font
// included: a text measured in the core fonts would run over the margin or
// leave lines short.
TEST(UnicodeFontsTest, LayoutMeasuresWithTheFontsThatPrint) {
  ScratchFolder folder;
  PdfDocument pdf;
  pdf.AddPage();
  pdf.SetFont("Times", "B", 12);
  const std::string mixed = "Ольга 学生的中文 Ελένη";
  const double width = pdf.GetStringWidth(mixed);
  pdf.Cell(0, 10, mixed, 0, PdfDocument::kNextLine);
  pdf.Cell(0, 10, "Ωμέγα 春天", 0, PdfDocument::kNextLine, PdfDocument::kAlignRight);
  pdf.Cell(100, 10, "Центр 中心", 0, PdfDocument::kNextLine, PdfDocument::kAlignCentre);
  pdf.SetFont("Times", "", 12);
  std::string flowing;
  for (int i = 0; i < 80; ++i) flowing += (i % 3 == 0 ? "春天来了" : "Жёлтый") + std::to_string(i) + " ";
  pdf.WriteCell(5, flowing);
  const std::string path = Save(&pdf, folder, "layout.pdf");

  const auto words = inspect::Words(path);
  const auto first = inspect::Find(words, "Ольга"), last = inspect::Find(words, "Ελένη");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_NEAR(first[0].xMin, 11 * kPt, 1);
  EXPECT_NEAR(last[0].xMax - first[0].xMin, width * kPt, 1);
  const auto right = inspect::Find(words, "春天");
  ASSERT_EQ(right.size(), 1u);
  EXPECT_NEAR(right[0].xMax, 199 * kPt, 1);
  const auto left = inspect::Find(words, "Центр"), centre = inspect::Find(words, "中心");
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(centre.size(), 1u);
  EXPECT_NEAR((left[0].xMin + centre[0].xMax) / 2, 60 * kPt, 1);

  // The flowing words: all there, none past the margin, and each line as
  // full as it can be (the next line's first word would not have fitted).
  // Lines are told apart by the middle of their words' boxes: the two
  // fonts' boxes differ in height, but each line is 5 mm below the last.
  std::map<long, std::vector<inspect::Word>> lines;
  double firstMiddle = -1;
  int found = 0;
  for (const auto& w : words) {
    if (w.yMin < 38 * kPt) continue;  // the three cells above
    ++found;
    EXPECT_LE(w.xMax, 200 * kPt) << w.text;
    const double middle = (w.yMin + w.yMax) / 2;
    if (firstMiddle < 0) firstMiddle = middle;
    lines[std::lround((middle - firstMiddle) / (5 * kPt))].push_back(w);
  }
  EXPECT_EQ(found, 80);
  ASSERT_GT(lines.size(), 3u);
  const double space = pdf.GetStringWidth(" ") * kPt;
  for (auto line = lines.begin(); std::next(line) != lines.end(); ++line) {
    const inspect::Word& end = line->second.back();
    const inspect::Word& next = std::next(line)->second.front();
    EXPECT_GT(end.xMax + space + (next.xMax - next.xMin), 199 * kPt - 1) << end.text << " / " << next.text;
  }
}

// Shared passages are bold: in DejaVu from its bold files, in the CJK
// font (which has no bold) by stroking the outlines too.
TEST(UnicodeFontsTest, BoldIsBoldInEveryScript) {
  ScratchFolder folder;
  PdfDocument pdf;
  pdf.AddPage();
  const std::vector<std::string> samples = {"Жёлтый", "中文作文", "ひらがな"};
  for (const char* style : {"", "B"}) {
    pdf.SetFont("Times", style, 14);
    pdf.SetTextColor(style[0] == 'B' ? "BLUE" : "BLACK");
    for (const std::string& s : samples) pdf.Cell(0, 10, s, 0, PdfDocument::kNextLine);
  }
  const std::string path = Save(&pdf, folder, "bold.pdf");
  const auto words = inspect::Words(path);
  inspect::Picture page(path, 1);
  ASSERT_TRUE(page.Ok());
  for (const std::string& s : samples) {
    const auto found = inspect::Find(words, s);
    ASSERT_EQ(found.size(), 2u) << s;
    int ink[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      for (double y = found[k].yMin; y < found[k].yMax; y += 0.5) {
        for (double x = found[k].xMin; x < found[k].xMax; x += 0.5) {
          const inspect::Rgb c = page.At(x, y);
          ink[k] += (c.r + c.g + c.b) < 3 * 160;
        }
      }
    }
    EXPECT_TRUE(inspect::IsBlack(page.Ink(found[0]))) << s;
    EXPECT_TRUE(inspect::IsBlue(page.Ink(found[1]))) << s;
    EXPECT_GT(ink[1], ink[0] * 1.2) << s << ": regular " << ink[0] << ", bold " << ink[1];
  }
}

// Many glyphs are built from others, some from glyphs that are built from
// others again; every level must be embedded, whichever character came first.
TEST(UnicodeFontsTest, GlyphsBuiltFromOtherGlyphsPrintWhole) {
  ScratchFolder folder;
  PdfDocument pdf;
  pdf.AddPage();
  pdf.SetFont("Times", "", 24);
  // Epsilon with tonos first: it is built on epsilon, which is built on
  // the open e.
  pdf.Cell(0, 12, "Ελένη γράφει ε", 0, PdfDocument::kNextLine);
  const std::string path = Save(&pdf, folder, "parts.pdf");
  const auto words = inspect::Words(path);
  inspect::Picture page(path, 1);
  ASSERT_TRUE(page.Ok());
  const auto epsilon = inspect::Find(words, "ε");
  ASSERT_EQ(epsilon.size(), 1u);
  EXPECT_TRUE(inspect::IsBlack(page.Ink(epsilon[0])));
}

// Without a word from the caller, the first text that needs the Unicode
// fonts switches the document; what was printed before stays as it was.
TEST(UnicodeFontsTest, TheFirstTextThatNeedsThemSwitchesTheDocument) {
  ScratchFolder folder;
  PdfDocument pdf;
  pdf.AddPage();
  pdf.SetFont("Arial", "", 12);
  pdf.Cell(0, 10, "Caf\xc3\xa9 before", 0, PdfDocument::kNextLine);
  EXPECT_FALSE(pdf.UsesUnicodeFonts());
  EXPECT_GT(pdf.GetStringWidth("Ж"), 0);
  EXPECT_TRUE(pdf.UsesUnicodeFonts());
  pdf.Cell(0, 10, "Caf\xc3\xa9 after", 0, PdfDocument::kNextLine);
  const std::string path = Save(&pdf, folder, "switch.pdf");
  const std::string text = inspect::Text(path);
  EXPECT_NE(text.find("Caf\xc3\xa9 before"), std::string::npos) << text;
  EXPECT_NE(text.find("Caf\xc3\xa9 after"), std::string::npos) << text;
  const std::string fonts = inspect::Fonts(path);
  EXPECT_NE(fonts.find("Helvetica "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSans,Book"), std::string::npos) << fonts;
}

}  // namespace
}  // namespace vorbel
