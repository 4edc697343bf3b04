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

}  // namespace
}  // namespace vorbel_test
