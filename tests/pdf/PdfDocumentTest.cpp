/*
 * Builds PDFs through PdfDocument, saves them into a scratch folder and checks what a reader would
 * see: extracted text, word boxes and rendered colours. Drawing comes first, then SaveAsFile, and
 * only then the reading back, because the poppler tools work on the saved file. Layout is given in
 * millimetres while word boxes come back in points from the top left, so expected positions are
 * multiplied by kPt. The last two tests turn to saving itself: the reason given for a failure and
 * what is left in the folder.
 */
#include "pdf/PdfDocument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/PdfReadBack.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;
constexpr double kPt = 72.0 / 25.4;  // points per millimetre

class FooterDocument : public PdfDocument {
 public:
  // The base class calls this as a page ends, so it sets its own position and font. It sets no
  // text colour and so takes over whatever the page body used last.
  void Footer() override {
    SetY(-15);
    SetFont("Arial", "I", 9);
    WriteCell(10, "Footer line", 0, 0);
    // The total is not known while pages are still being drawn, so {nb} holds its place; a
    // three-page document must read back as "Page 2/3".
    Cell(0, 10, "Page " + std::to_string(PageNo()) + "/{nb}", 0, 0, kAlignRight, 0);
  }
};

TEST(PdfDocumentTest, PageBreaksDrawEveryFooterWithTheTotalRightAligned) {
  ScratchFolder folder;
  FooterDocument pdf;
  pdf.AliasNbPages();
  pdf.AddPage();
  pdf.SetFont("Times", "", 12);
  pdf.SetTextColor("BLUE");
  // The 100 lines fill pages of 44, 44 and 12, which gives the three pages expected below.
  for (int i = 0; i < 100; ++i) pdf.Cell(0, 6, "line " + std::to_string(i), 0, 1, 0, 0);
  const std::string path = folder.Path("breaks.pdf");
  std::string error;
  ASSERT_TRUE(pdf.SaveAsFile(path, &error)) << error;

  // 277 mm of room from 10 mm down: 44 lines of 6 mm a page.
  const auto pages = inspect::Pages(path);
  // Must stop the test on a wrong count, since pages[0] and pages[1] are indexed below.
  ASSERT_EQ(pages.size(), 3u);
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_NE(pages[p].find("Page " + std::to_string(p + 1) + "/3"), std::string::npos) << pages[p];
    EXPECT_NE(pages[p].find("Footer line"), std::string::npos);
  }
  EXPECT_NE(pages[1].find("line 44"), std::string::npos);
  EXPECT_EQ(pages[0].find("line 44"), std::string::npos);

  const auto words = inspect::Words(path);
  // Words are split at white space, so "2/3" is a word of its own, apart from "Page".
  const auto counts = inspect::Find(words, "2/3");
  ASSERT_EQ(counts.size(), 1u);
  // Right-aligned: ends one cell margin before the right margin.
  EXPECT_NEAR(counts[0].xMax, (210 - 10 - 1) * kPt, 1.5);
  // The footer is in the colour current when the page ended.
  inspect::Picture page2(path, 2);
  // Ink reads pixels without a bounds check, so the picture has to be known complete first.
  ASSERT_TRUE(page2.Ok());
  EXPECT_TRUE(inspect::IsBlue(page2.Ink(counts[0])));
}

TEST(PdfDocumentTest, WriteCellFlowsWrapsAndContinues) {
  ScratchFolder folder;
  PdfDocument pdf;
  pdf.AddPage();
  pdf.SetFont("Times", "", 12);
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
  pdf.WriteCell(5, "Start ");
  pdf.SetFont("", "B", 0);
  pdf.WriteCell(5, "bold");
  pdf.SetFont("", "", 0);
  // Both kinds of line end are in one string; each must move down exactly one line.
  pdf.WriteCell(5, " then " + longText + "\nsecond\r\nthird");
  pdf.Ln();
  pdf.WriteCell(5, std::string(200, 'x'));  // wider than a line: broken inside
  const std::string path = folder.Path("flow.pdf");
  ASSERT_TRUE(pdf.SaveAsFile(path));

  const auto words = inspect::Words(path);
  const auto start = inspect::Find(words, "Start"), bold = inspect::Find(words, "bold"),
             then = inspect::Find(words, "then");
  ASSERT_EQ(start.size(), 1u);
  ASSERT_EQ(bold.size(), 1u);
  ASSERT_EQ(then.size(), 1u);
  // Consecutive calls continue the same line, starting one cell margin in.
  EXPECT_NEAR(start[0].xMin, 11 * kPt, 1);
  EXPECT_NEAR(bold[0].yMin, start[0].yMin, 0.5);
  EXPECT_NEAR(then[0].yMin, start[0].yMin, 0.5);
  EXPECT_GT(bold[0].xMin, start[0].xMax);

  // Every word is there once, none past the right margin, lines 5 mm apart.
  double lowest = 0;
  for (int i = 0; i < 60; ++i) {
    const auto w = inspect::Find(words, "word" + std::to_string(i));
    // Find compares whole words, so "word1" does not match "word10". Exactly one hit means that
    // wrapping neither dropped nor repeated a word.
    ASSERT_EQ(w.size(), 1u) << i;
    EXPECT_LE(w[0].xMax, 200 * kPt);
    lowest = std::max(lowest, w[0].yMin);
  }
  // y grows downwards, so this holds only if the text wrapped at least once; the 1 point is
  // tolerance.
  EXPECT_GT(lowest, start[0].yMin + 5 * kPt - 1);
  const auto second = inspect::Find(words, "second"), third = inspect::Find(words, "third");
  ASSERT_EQ(second.size(), 1u);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_NEAR(second[0].xMin, 11 * kPt, 1);
  EXPECT_NEAR(third[0].yMin - second[0].yMin, 5 * kPt, 0.5);

  // The long run comes back as several words, one for each piece. Joined in the order read, they
  // must give all 200 letters, with nothing lost or added at the breaks.
  std::string xs;
  for (const auto& w : words) {
    if (w.text.find_first_not_of('x') == std::string::npos) {
      EXPECT_LE(w.xMax, 200 * kPt);
      xs += w.text;
    }
  }
  EXPECT_EQ(xs, std::string(200, 'x'));
}

TEST(PdfDocumentTest, PrintsNonAsciiInBothEncodings) {
  ScratchFolder folder;
  PdfDocument pdf;
  pdf.AddPage();
  pdf.SetFont("Arial", "", 11);
  pdf.Cell(0, 10, "UTF-8: caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x80\x93 5\xe2\x82\xac", 0, 1);
  // The same characters as single Windows-1252 bytes. These bytes are not valid UTF-8, so the two
  // encodings can be told apart by content.
  pdf.WriteCell(5, "1252: caf\xe9 \x93quoted\x94 \x96 5\x80");
  const std::string path = folder.Path("chars.pdf");
  ASSERT_TRUE(pdf.SaveAsFile(path));
  const std::string text = inspect::Text(path);
  EXPECT_NE(text.find("UTF-8: caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x80\x93 5\xe2\x82\xac"), std::string::npos)
      << text;
  // The extracted text is UTF-8 whichever encoding went in, so the expected characters match those
  // of the first line.
  EXPECT_NE(text.find("1252: caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x80\x93 5\xe2\x82\xac"), std::string::npos)
      << text;
  // Every character here exists in Windows-1252, so neither call may switch the document to the
  // Unicode fonts.
  EXPECT_FALSE(pdf.UsesUnicodeFonts());
}

// The PDF library keeps at most 32,767 entries in one list of the page tree;
// a table report of about 1.44 million rows needs more pages than that.
TEST(PdfDocumentTest, SavesMorePagesThanOneListOfThePageTreeHolds) {
  ScratchFolder folder;
  FooterDocument pdf;
  pdf.AliasNbPages();
  constexpr int kPages = 32768 + 10;
  for (int p = 0; p < kPages; ++p) pdf.AddPage();
  const std::string path = folder.Path("long.pdf");
  std::string error;
  ASSERT_TRUE(pdf.SaveAsFile(path, &error)) << error;
  const std::string last = std::to_string(kPages);
  // Extracts the last page only, as its footer shows both that the page can be reached and that
  // the total is right: "Page 32778/32778".
  ASSERT_TRUE(inspect::Run({"pdftotext", "-f", last, "-l", last, path, path + ".txt"}));
  const std::string text = inspect::Slurp(path + ".txt");
  EXPECT_NE(text.find("Page " + last + "/" + last), std::string::npos) << text;
}

TEST(PdfDocumentTest, FailedSaveSaysWhyAndLeavesNothing) {
  ScratchFolder folder;
  // A plain file where the second case needs a folder; the folder made next blocks the third
  // case's file name.
  folder.Write("file", "x");
  fs::create_directories(folder.Root() / "taken.pdf");
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {folder.Path("missing/report.pdf"), "the folder does not exist"},
      {folder.Path("file/report.pdf"), "not a folder"},
      {folder.Path("taken.pdf"), "a folder of that name is in the way"},
      {"", "no file name was given"},
  };
  for (const Case& c : cases) {
    PdfDocument pdf;
    pdf.AddPage();
    pdf.Cell(0, 10, "x");
    std::string error;
    EXPECT_FALSE(pdf.SaveAsFile(c.path, &error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Each message needs the common opening as well as its own reason.
    EXPECT_NE(error.find("Could not write the report"), std::string::npos) << error;
  }
  // Nothing half-written stays behind: only the two things made above.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), fs::directory_iterator()), 2);
  // The folder in the way must survive the failed save, not be replaced by a report.
  EXPECT_TRUE(fs::is_directory(folder.Root() / "taken.pdf"));
}

TEST(PdfDocumentTest, SaveReplacesAnExistingFileWhole) {
  ScratchFolder folder;
  const std::string path = folder.Write("report.pdf", "an older report");
  ::chmod(path.c_str(), 0644);
  PdfDocument pdf;
  pdf.AddPage();
  pdf.Cell(0, 10, "new report");
  std::string error;
  ASSERT_TRUE(pdf.SaveAsFile(path, &error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_NE(inspect::Text(path).find("new report"), std::string::npos);
  // Text has removed its own .txt file by now, so a second entry could only be something the save
  // left beside the report.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vorbel
