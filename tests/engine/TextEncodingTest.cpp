// UTF-8 and Windows-1252 as every part of the program reads and writes them.
#include "engine/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorbel {
namespace {

constexpr char32_t kMalformed = 0xFFFFFFFF;

// One character per case: either a well-formed sequence and its code point,
// or bytes that must be refused wherever they appear.
struct Utf8Case {
  const char* what;
  std::string bytes;
  char32_t code;  // kMalformed when the bytes are not UTF-8
};

const Utf8Case kUtf8Cases[] = {
    {"NUL", std::string(1, '\0'), 0x00},
    {"last one-byte", "\x7f", 0x7F},
    {"first two-byte", "\xc2\x80", 0x80},
    {"last two-byte", "\xdf\xbf", 0x7FF},
    {"first three-byte", "\xe0\xa0\x80", 0x800},
    {"just below the surrogates", "\xed\x9f\xbf", 0xD7FF},
    {"just above the surrogates", "\xee\x80\x80", 0xE000},
    {"replacement character", "\xef\xbf\xbd", 0xFFFD},
    {"last three-byte", "\xef\xbf\xbf", 0xFFFF},
    {"first four-byte", "\xf0\x90\x80\x80", 0x10000},
    {"last code point", "\xf4\x8f\xbf\xbf", 0x10FFFF},

    {"overlong slash, two bytes", "\xc0\xaf", kMalformed},
    {"overlong, lead C1", "\xc1\xbf", kMalformed},
    {"overlong, three bytes", "\xe0\x9f\xbf", kMalformed},
    {"overlong, four bytes", "\xf0\x8f\xbf\xbf", kMalformed},
    {"first surrogate", "\xed\xa0\x80", kMalformed},
    {"last surrogate", "\xed\xbf\xbf", kMalformed},
    {"U+110000", "\xf4\x90\x80\x80", kMalformed},
    {"lead byte F5", "\xf5\x80\x80\x80", kMalformed},
    {"byte FF", "\xff", kMalformed},
    {"lone continuation byte", "\x80", kMalformed},
    {"two-byte cut short", "\xc3", kMalformed},
    {"three-byte cut short", "\xe2\x82", kMalformed},
    {"four-byte cut short", "\xf0\x9f\x98", kMalformed},
    {"continuation replaced by ASCII", "\xe2\x82x", kMalformed},
    {"Windows-1252 accent", "\xe9", kMalformed},
    {"Windows-1252 undefined byte", "\x81", kMalformed},
};

TEST(TextEncodingTest, Utf8IsDecodedStrictlyAndEncodedBack) {
  for (const Utf8Case& c : kUtf8Cases) {
    SCOPED_TRACE(c.what);
    // Refusal must not depend on where the sequence stands in a text.
    const std::string embedded = "a" + c.bytes + "b";
    char32_t code = kMalformed;
    const int length = TextEncoding::DecodeUtf8(c.bytes, 0, &code);
    if (c.code == kMalformed) {
      EXPECT_EQ(length, 0);
      EXPECT_FALSE(TextEncoding::IsValidUtf8(c.bytes));
      EXPECT_FALSE(TextEncoding::IsValidUtf8(embedded));
      // Every byte of a malformed sequence is one replacement character.
      std::string replaced = "a";
      for (unsigned char b : c.bytes) replaced += b < 0x80 ? std::string(1, static_cast<char>(b)) : "\uFFFD";
      EXPECT_EQ(TextEncoding::ValidUtf8(embedded), replaced + "b");
      continue;
    }
    EXPECT_EQ(TextEncoding::ValidUtf8(embedded), embedded);
    EXPECT_EQ(length, static_cast<int>(c.bytes.size()));
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(TextEncoding::IsValidUtf8(c.bytes));
    EXPECT_TRUE(TextEncoding::IsValidUtf8(embedded));
    EXPECT_EQ(TextEncoding::DecodeUtf8(embedded, 1, &code), length);
    std::string encoded;
    TextEncoding::AppendUtf8(c.code, &encoded);
    EXPECT_EQ(encoded, c.bytes);
  }
  EXPECT_TRUE(TextEncoding::IsValidUtf8(""));
}

TEST(TextEncodingTest, ShownNamesAreValidUtf8WithEveryControlCharacterEscaped) {
  const struct {
    const char* what;
    std::string name;
    std::string shown;
  } cases[] = {
      {"plain", "Amara Rivers/essay (2).txt", "Amara Rivers/essay (2).txt"},
      {"other scripts, no-break space", "Zo\u00eb \u00a0\u2014 \u65e5\u672c.txt",
       "Zo\u00eb \u00a0\u2014 \u65e5\u672c.txt"},
      {"Latin-1 byte", "Zo\xeb.txt", "Zo\uFFFD.txt"},
      {"terminal title", "\x1b]0;owned\x07.txt", "\\x1b]0;owned\\x07.txt"},
      {"tab, carriage return, line break", "a\tb\r\nc", "a\\x09b\\x0d\\x0ac"},
      {"NUL", std::string("a\0b", 3), "a\\x00b"},
      {"DEL", "a\x7f", "a\\x7f"},
      {"C1 control (CSI)", "a\u009b2J", "a\\x9b2J"},
      {"a backslash is left alone", "a\\x1b\\", "a\\x1b\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextEncoding::ShownName(c.name), c.shown);
    EXPECT_EQ(TextEncoding::ShownName(c.shown), c.shown);
  }
  EXPECT_EQ(TextEncoding::ShownLines("not converted: \x1b[2J\xff.doc\nignored: a\r\n"),
            "not converted: \\x1b[2J\uFFFD.doc\nignored: a\\x0d\n");
}

TEST(TextEncodingTest, Windows1252DecodesEveryByteToOneCharacter) {
  const struct {
    unsigned char byte;
    char32_t code;
  } cases[] = {
      {0x00, 0x0000}, {'A', 'A'},     {0x7F, 0x007F}, {0x80, 0x20AC}, {0x85, 0x2026}, {0x93, 0x201C},
      {0x96, 0x2013}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
      // The five bytes the code page leaves undefined.
      {0x81, 0xFFFD}, {0x8D, 0xFFFD}, {0x8F, 0xFFFD}, {0x90, 0xFFFD}, {0x9D, 0xFFFD},
  };
  for (const auto& c : cases) EXPECT_EQ(TextEncoding::DecodeWindows1252(c.byte), c.code) << int(c.byte);

  // Every defined byte comes back from its character; the undefined ones
  // cannot, since their U+FFFD stands for no byte in particular.
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t code = TextEncoding::DecodeWindows1252(static_cast<unsigned char>(byte));
    const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    EXPECT_EQ(TextEncoding::EncodeWindows1252(code), undefined ? -1 : byte) << byte;
  }
  for (char32_t missing : {0x0081, 0x009D, 0x0100, 0x2010, 0x4E2D, 0x1F600}) {
    EXPECT_EQ(TextEncoding::EncodeWindows1252(missing), -1) << static_cast<unsigned>(missing);
  }
}

TEST(TextEncodingTest, Windows1252ToUtf8MapsEveryByteOffset) {
  std::vector<size_t> offsets;
  const std::string utf8 = TextEncoding::Windows1252ToUtf8("a\xe9\x93z\x81.", &offsets);
  EXPECT_EQ(utf8, "a\xc3\xa9\xe2\x80\x9cz\xef\xbf\xbd.");
  EXPECT_EQ(offsets, (std::vector<size_t>{0, 1, 3, 6, 7, 10, 11}));
  EXPECT_TRUE(TextEncoding::IsValidUtf8(utf8));

  EXPECT_EQ(TextEncoding::Windows1252ToUtf8("", &offsets), "");
  EXPECT_EQ(offsets, (std::vector<size_t>{0}));
  // Every byte of a text that is already ASCII stays where it was.
  EXPECT_EQ(TextEncoding::Windows1252ToUtf8(std::string("x\0y", 3)), std::string("x\0y", 3));
}

// Every part of the program reads a text's bytes the same way: as UTF-8 when
// they are, else as Windows-1252, both when decoding one character at a time
// and when turning the whole text into UTF-8.
TEST(TextEncodingTest, OneDecisionForEveryReader) {
  using E = TextEncoding::Encoding;
  const struct {
    std::string bytes;
    E encoding;
    std::string utf8;
    std::vector<size_t> offsets;
  } cases[] = {
      {"", E::kUtf8, "", {0}},
      {"plain", E::kUtf8, "plain", {0, 1, 2, 3, 4, 5}},
      {"caf\xc3\xa9!", E::kUtf8, "caf\xc3\xa9!", {0, 1, 2, 3, 3, 5, 6}},
      {"caf\xe9!", E::kWindows1252, "caf\xc3\xa9!", {0, 1, 2, 3, 5, 6}},
      // One byte that is not UTF-8 makes the whole text Windows-1252.
      {"\xc3\xa9\xff", E::kWindows1252, "\xc3\x83\xc2\xa9\xc3\xbf", {0, 2, 4, 6}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextEncoding::EncodingOf(c.bytes), c.encoding) << c.bytes;
    std::vector<size_t> offsets;
    EXPECT_EQ(TextEncoding::ToUtf8(c.bytes, &offsets), c.utf8) << c.bytes;
    EXPECT_EQ(offsets, c.offsets) << c.bytes;
    std::string decoded;
    char32_t code = 0;
    for (size_t i = 0; i < c.bytes.size();) {
      i += static_cast<size_t>(TextEncoding::Decode(c.bytes, i, c.encoding, &code));
      TextEncoding::AppendUtf8(code, &decoded);
    }
    EXPECT_EQ(decoded, c.utf8) << c.bytes;
  }
  // Read as UTF-8 regardless, a stray byte is one replacement character.
  char32_t code = 0;
  EXPECT_EQ(TextEncoding::Decode("\xff", 0, E::kUtf8, &code), 1);
  EXPECT_EQ(code, TextEncoding::kReplacementCharacter);
}

}  // namespace
}  // namespace vorbel
