// What cannot be decoded, as the pane, the pair report and extraction see
// it: one U+FFFD at the place it stands, printed as "?" where only WinAnsi
// can be printed. If any of them drifted, a teacher would see a passage in
// the window that the filed report shows differently.
#include "gui/DecodedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextEncoding.h"
#include "extract/TextRepair.h"
#include "pdf/WinAnsi.h"

namespace vorbel_test {
namespace {

using vorbel::TextEncoding;

const std::string kReplacement = "\xef\xbf\xbd";

TEST(DecodedTextTest, UndefinedWindows1252BytesAgreeInPaneAndReport) {
  const std::string bytes = "a\x81" "b\x8d" "c\x8f" "d\x90" "e\x9d" "f \x93ok\x94";
  const auto undefined = [](unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; };

  const DecodedText pane(bytes);
  ASSERT_EQ(pane.GetEncoding(), DecodedText::Windows1252);
  const std::wstring shown = pane.GetText().ToStdWstring();
  ASSERT_EQ(shown.size(), bytes.size()) << "one character per byte";
  // The pair report converts the file to UTF-8 and prints that through the
  // core fonts; the table report prints names directly.
  std::vector<size_t> offsets;
  const std::string reportText = TextEncoding::Windows1252ToUtf8(bytes, &offsets);
  const std::string printed = vorbel::ToWinAnsi(bytes);
  ASSERT_EQ(printed.size(), bytes.size());
  EXPECT_EQ(vorbel::ToWinAnsi(reportText), printed);
  EXPECT_EQ(std::string(pane.GetText().utf8_str()), reportText);

  for (size_t i = 0; i < bytes.size(); ++i) {
    SCOPED_TRACE(i);
    const bool hole = undefined(static_cast<unsigned char>(bytes[i]));
    EXPECT_EQ(pane.StartPosition(static_cast<int>(i)), static_cast<int>(i));
    EXPECT_EQ(pane.EndPosition(static_cast<int>(i) + 1), static_cast<int>(i) + 1);
    EXPECT_EQ(shown[i] == 0xFFFD, hole);
    EXPECT_EQ(printed[i] == '?', hole);
    EXPECT_EQ(reportText.substr(offsets[i], offsets[i + 1] - offsets[i]) == kReplacement, hole);
  }
}

TEST(DecodedTextTest, ExtractionsReplacementCharacterShowsAndPrintsLikeAnUndefinedByte) {
  // UTF-16 "x", an unpaired surrogate, "y": extraction writes U+FFFD for it.
  const std::string utf16("\xff\xfex\0\x00\xd8y\0", 8);
  const std::string copy = vorbel::TextRepair::Utf16ToUtf8(utf16);
  ASSERT_EQ(copy, "x" + kReplacement + "y");

  const DecodedText pane(copy);
  EXPECT_EQ(pane.GetEncoding(), DecodedText::Utf8);
  EXPECT_EQ(pane.GetText().ToStdWstring(), std::wstring(L"x\xfffdy"));
  EXPECT_EQ(pane.EndPosition(4), 2) << "the three bytes are one character";
  EXPECT_EQ(vorbel::ToWinAnsi(copy), "x?y");
  EXPECT_EQ(vorbel::ToWinAnsi(copy), vorbel::ToWinAnsi("x\x81y"));
}

// A detected code page of one or two bytes a character: the pane shows the
// decoded text, and a byte range (a token's place) covers exactly its
// characters, as in the pair report's UTF-8.
TEST(DecodedTextTest, DetectedEncodingsShowDecodedAndPlaceExactly) {
  const struct {
    const char* what;
    std::string bytes;
    std::wstring shown;
    int tokenBegin, tokenEnd;  // the bytes of the second word
    int charBegin, charEnd;    // its characters
  } cases[] = {
      // "Привет, как дела? Всё хорошо." in Windows-1251: one byte a character.
      {"Windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2, \xea\xe0\xea \xe4\xe5\xeb\xe0? \xc2\xf1\xb8 \xf5\xee\xf0\xee\xf8\xee.",
       L"Привет, как дела? Всё хорошо.", 8, 11, 8, 11},
      // "Paris et Lyon." in UTF-16LE without a byte order mark: two bytes.
      {"UTF-16LE", std::string("P\0a\0r\0i\0s\0 \0e\0t\0 \0L\0y\0o\0n\0.\0", 28), L"Paris et Lyon.", 12, 16, 6, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DecodedText pane(c.bytes);
    EXPECT_NE(pane.GetEncoding(), DecodedText::Utf8);
    EXPECT_EQ(pane.GetText().ToStdWstring(), c.shown);
    EXPECT_EQ(pane.StartPosition(c.tokenBegin), c.charBegin);
    EXPECT_EQ(pane.EndPosition(c.tokenEnd), c.charEnd);
    std::vector<size_t> offsets;
    const std::string report = TextEncoding::ToUtf8(c.bytes, &offsets);
    EXPECT_EQ(std::string(pane.GetText().utf8_str()), report);
  }
}

}  // namespace
}  // namespace vorbel_test
