// UTF-8 and Windows-1252 as every part of the program reads and writes them.
#include "engine/TextEncoding.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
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

// utf8 saved in the code page named (by ICU's converter, as an editor would).
std::string Encoded(const std::string& utf8, const char* name) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &error);
  std::string out(static_cast<size_t>(text.length()) * 4 + 8, '\0');
  const int32_t n = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), text.getBuffer(),
                                    text.length(), &error);
  ucnv_close(converter);
  EXPECT_TRUE(U_SUCCESS(error)) << name;
  out.resize(static_cast<size_t>(n));
  return out;
}

// A sentence or two in each code page a classroom's files come in is read
// back as written; Western European texts stay Windows-1252.
TEST(TextEncodingTest, ShortTextsAreReadInTheirCodePage) {
  using E = TextEncoding::Encoding;
  const struct {
    E encoding;
    const char* text;
  } cases[] = {
      {E::kWindows1251, "Привет, как дела? Всё хорошо."},
      {E::kKoi8R, "Привет, как дела? Всё хорошо."},
      {E::kWindows1250, "Praha je hlavní a největší město České republiky. Leží na řece Vltavě."},
      {E::kIso8859_2, "Praha je hlavní a největší město České republiky. Leží na řece Vltavě."},
      {E::kWindows1250, "Warszawa jest stolicą Polski i największym miastem kraju. Leży nad Wisłą."},
      {E::kIso8859_2, "Warszawa jest stolicą Polski i największym miastem kraju. Leży nad Wisłą."},
      {E::kIso8859_7, "Η Αθήνα είναι η πρωτεύουσα της Ελλάδας και μία από τις αρχαιότερες πόλεις."},
      {E::kShiftJis, "東京は日本の首都であり、世界でも有数の大都市です。"},
      {E::kEucJp, "東京は日本の首都であり、世界でも有数の大都市です。"},
      {E::kGb18030, "北京是中华人民共和国的首都，也是全国的政治和文化中心。"},
      {E::kBig5, "臺北是臺灣最大的城市之一，擁有許多歷史悠久的建築。"},
      {E::kEucKr, "서울은 대한민국의 수도이며 가장 큰 도시입니다. 많은 사람들이 이곳에서 일합니다."},
      {E::kUtf16Le, "Москва — столица России, крупнейший город страны."},
      {E::kUtf16Be, "Paris est la capitale de la France."},
      {E::kUtf16Be, "東京は日本の首都であり、世界でも有数の大都市です。"},
      {E::kUtf32Le, "Berlin ist die Hauptstadt Deutschlands."},
      {E::kUtf32Be, "Москва — столица России."},
      {E::kWindows1252, "Die Straße ist schön und grün."},
      {E::kWindows1252, "El niño comió mañana una manzana."},
      {E::kWindows1252, "Le café était très bon ce matin-là."},
      {E::kWindows1252, "Je pense que c’est vrai — mais l’été est fini."},
  };
  for (const auto& c : cases) {
    const char* name = TextEncoding::NameOf(c.encoding);
    SCOPED_TRACE(std::string(name) + ": " + c.text);
    const std::string bytes = Encoded(c.text, name);
    EXPECT_EQ(TextEncoding::NameOf(TextEncoding::EncodingOf(bytes)), std::string(name));
    EXPECT_EQ(TextEncoding::ToUtf8(bytes), c.text);
    EXPECT_TRUE(TextEncoding::LooksLikeText(bytes));
  }
}

// Offsets map each byte of a code page of more than one byte per character
// to where its character starts in the UTF-8, as the panes and reports need
// to highlight exactly.
TEST(TextEncodingTest, OffsetsOfWideAndEastAsianCodePages) {
  using E = TextEncoding::Encoding;
  std::vector<size_t> offsets;
  // "東京 is big." in Shift_JIS: two 2-byte characters, then ASCII.
  const std::string sjis = Encoded("東京 is big.", "Shift_JIS");
  EXPECT_EQ(TextEncoding::ToUtf8(sjis, E::kShiftJis, &offsets), "東京 is big.");
  EXPECT_EQ(offsets, (std::vector<size_t>{0, 0, 3, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  // UTF-16LE with a character outside the BMP (a surrogate pair), an
  // unpaired surrogate and an odd byte at the end.
  const std::string utf16("a\0\x3d\xd8\x00\xde\x00\xd8" "b\0!", 11);
  EXPECT_EQ(TextEncoding::ToUtf8(utf16, E::kUtf16Le, &offsets), "a\xf0\x9f\x98\x80\xef\xbf\xbd" "b\xef\xbf\xbd");
  EXPECT_EQ(offsets, (std::vector<size_t>{0, 0, 1, 1, 1, 1, 5, 5, 8, 8, 9, 12}));
}

// A text in UTF-8 with a few stray bytes (an editor's slip, a cut file) is
// still UTF-8, each stray byte one U+FFFD; a text with many is not.
TEST(TextEncodingTest, StrayBytesInUtf8) {
  using E = TextEncoding::Encoding;
  std::string russian;
  for (int k = 0; k < 40; ++k) russian += "Москва — столица России. ";
  const struct {
    const char* what;
    std::string bytes;
    E encoding;
  } cases[] = {
      {"one stray byte at the end", russian + "\xff", E::kUtf8},
      {"eight stray bytes", russian + "\xff\xfe\xc3\x80\x80\xe9\xe9\xe9\xe9", E::kUtf8},
      {"Windows-1251: every letter a stray byte", Encoded("Москва — столица России.", "windows-1251"), E::kWindows1251},
      {"an accent or two, no UTF-8 at all", "Die Stra\xdf" "e ist sch\xf6n.", E::kWindows1252},
      {"UTF-8 outnumbered by stray bytes", "caf\xc3\xa9 \xe9t\xe9 na\xefve", E::kWindows1252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const E encoding = TextEncoding::EncodingOf(c.bytes);
    EXPECT_EQ(TextEncoding::NameOf(encoding), std::string(TextEncoding::NameOf(c.encoding)));
    if (c.encoding != E::kUtf8) continue;
    const std::string utf8 = TextEncoding::ToUtf8(c.bytes);
    EXPECT_TRUE(TextEncoding::IsValidUtf8(utf8));
    EXPECT_EQ(utf8.substr(0, russian.size()), russian);
  }
  const std::string mended = TextEncoding::ToUtf8(russian + "\xff");
  EXPECT_EQ(mended, russian + "\xef\xbf\xbd");
}

// Text, also in UTF-16 whose bytes are NULs and control bytes, against
// binary files.
TEST(TextEncodingTest, TextIsToldFromBinaryFiles) {
  std::string random;
  unsigned state = 12345;
  for (int k = 0; k < 4096; ++k) {
    state = state * 1103515245u + 12345u;
    random.push_back(static_cast<char>(state >> 16));
  }
  std::string essay;
  for (int k = 0; k < 50; ++k) essay += "The river runs to the sea.\r\n\f";
  // Every byte of a literal with NULs inside, and not its terminator.
  const auto Bytes = [](const auto& literal) { return std::string(literal, sizeof literal - 1); };
  const struct {
    const char* what;
    std::string bytes;
    bool text;
  } cases[] = {
      {"an essay with form feeds", essay, true},
      {"an essay with one stray NUL", essay + std::string(1, '\0') + essay, true},
      {"UTF-16LE English", Encoded(essay, "UTF-16LE"), true},
      {"UTF-16BE Japanese", Encoded("東京は日本の首都であり、世界でも有数の大都市です。", "UTF-16BE"), true},
      {"UTF-32LE", Encoded(essay, "UTF-32LE"), true},
      {"random bytes", random, false},
      {"NULs between words", Bytes("one\0\0two\0\0three\0\0four"), true},
      {"NULs among bytes of every kind", Bytes("\xb8\0\0\0\xff\xfe\x90\0main\0\0\x48\x89\xe5\0\xc3\0\0\0"), false},
      {"mostly control bytes", "\x01\x02\x03\x04 ab \x05\x06\x07\x08\x0e\x0f", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TextEncoding::LooksLikeText(c.bytes), c.text) << c.what;
}

// One control byte in 20 is still text, one more is not, whichever control
// bytes they are and wherever they stand: at lengths around the blocks the
// bytes are counted in, with white space, the end-of-file mark, escape and
// bytes above ASCII among them, none of which counts.
TEST(TextEncodingTest, TheControlByteLimitIsExactAtEveryLength) {
  std::string controls;
  for (int b = 1; b < 0x20; ++b) {
    if ((b < '\t' || b > '\r') && b != 0x1A && b != 0x1B) controls.push_back(static_cast<char>(b));
  }
  controls.push_back('\x7F');
  const std::string harmless = "ab \t\n\v\f\r\x1A\x1B\x80\xC3\xA9\xFF";
  unsigned state = 99;
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 8; };
  for (const size_t length : {40, 60, 4080, 4100, 8180, 20000}) {
    for (const bool oneMore : {false, true}) {
      std::string bytes;
      for (size_t k = 0; k < length; ++k) bytes.push_back(harmless[next() % harmless.size()]);
      // Distinct places, the last byte among them.
      std::vector<size_t> places = {length - 1};
      while (places.size() < length / 20 + (oneMore ? 1 : 0)) {
        const size_t at = next() % length;
        if (std::find(places.begin(), places.end(), at) == places.end()) places.push_back(at);
      }
      for (size_t k = 0; k < places.size(); ++k) bytes[places[k]] = controls[k % controls.size()];
      EXPECT_EQ(TextEncoding::LooksLikeText(bytes), !oneMore) << length << (oneMore ? " one control byte more" : "");
    }
  }
}

}  // namespace
}  // namespace vorbel
