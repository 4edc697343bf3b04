// Telling garbage from text, and saying why a text gives no trigram.
#include "extract/TextQuality.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/extract/ExtractTestSupport.h"
#include "engine/TextEncoding.h"

namespace vorbel {
namespace {

using Origin = TextQuality::Origin;

// What AbiWord writes for a file it cannot parse: each byte read as
// Latin-1, with "?" for the control bytes.
std::string AsAbiWordReadsBinary(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    // char may be signed, and a byte such as 0x89 would then be negative, pass the test for
    // control bytes and wrongly turn into "?".
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\n' && byte != '\t') {
      text += '?';
    } else {
      // Bytes from 0x80 up become two-byte characters, 0xE9 for example C3 A9. The result is
      // therefore valid UTF-8, and its being garbage has to show in the mix of characters.
      TextEncoding::AppendUtf8(byte, &text);
    }
  }
  return text;
}

// The fixed seed gives the same bytes for a given length on each run, so a verdict near the limit
// cannot change by chance.
std::string RandomBytes(size_t n) {
  std::mt19937 random(11);
  std::string bytes(n, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

TEST(TextQualityTest, GarbageIsToldFromText) {
  const std::string essay = Slurp(Fixture("essay.txt"));
  std::string strayControls = essay + essay + essay;
  // Replaces one byte in a hundred, starting at index 10. The essay is taken three times so that
  // there are many such characters in number but few in proportion.
  for (size_t at = 10; at < strayControls.size(); at += 100) strayControls[at] = '\x07';
  std::string replaced;
  // Two U+FFFD to every four letters. The words themselves are readable, so it is the share of
  // replacement characters that has to decide.
  for (int i = 0; i < 40; ++i) replaced += "\xEF\xBF\xBD\xEF\xBF\xBD word ";
  // The rows that are no garbage each come close to a sign of it: many question marks, C1 control
  // characters (C2 93 is U+0093), or letters outside ASCII. Seven question marks alone are too
  // little to judge by, while the padded binary turns into 203 of them beside "ELF" and "main".
  const struct {
    const char* name;
    std::string text;
    bool garbage;
  } cases[] = {
      {"an essay", essay, false},
      {"questions, dialogue and smart quotes",
       "\xE2\x80\x9CWhy?\xE2\x80\x9D she asked. What? Who? (Where?) \"How?\" Really?! " + essay, false},
      {"Windows-1252 quotes read as Latin-1", "\xC2\x93quoted\xC2\x94 words and \xC2\x93more\xC2\x94 " + essay, false},
      {"a few stray control characters", strayControls, false},
      {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80, " + essay, false},
      {"a short question with no answer", "????? ??", false},
      {"nothing", "", false},
      {"random bytes as AbiWord reads them", AsAbiWordReadsBinary(RandomBytes(3000)), true},
      {"NUL-padded binary as AbiWord reads it",
       AsAbiWordReadsBinary(std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(200, '\0') + "main"), true},
      {"bytes that are not UTF-8", RandomBytes(500), true},
      {"replacement characters", replaced, true},
      {"control characters", std::string(20, '\x01') + "text", true},
  };
  for (const auto& c : cases) EXPECT_EQ(TextQuality::IsGarbage(c.text), c.garbage) << c.name;
}

TEST(TextQualityTest, WhyATextHasNoTrigrams) {
  // Holds letters and a number but no letter A to Z, so it separates "letters of another alphabet"
  // from "no letters at all".
  const std::string russian =
      "\xD0\xAD\xD1\x82\xD0\xBE \xD0\xBC\xD0\xBE\xD1\x91 \xD1\x8D\xD1\x81\xD1\x81\xD0\xB5 \xD0\xBE "
      "\xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0\xD1\x85, 2024.";
  const std::string outside = "its letters are outside A\xE2\x80\x93Z";
  const std::string scan = "the PDF has no text layer (a scan?)";
  // Several reasons can fit one text, and the rows fix which one is given. "Scanned page" has
  // fewer than three words, but from a PDF it is put down to a scan; Russian from a PDF is still
  // put down to its letters. An empty text is blamed on the file or on the conversion, depending
  // on its origin.
  const struct {
    std::string text;
    Document::DocumentType type;
    Origin origin;
    // Empty when the text does have a trigram.
    std::string reason;
    // These two have defaults so that only the rows that depend on them need to name them. The
    // commented line counts as tokens when read exactly, but for structure only "run" is left, one
    // token of the three needed.
    CodeReading reading = CodeReading::kExact;
    Letters letters = Letters::kAscii;
  } cases[] = {
      {"", Document::TextDocument, Origin::kAsHandedIn, "the file is empty"},
      {"\xEF\xBB\xBF \r\n\t", Document::TextDocument, Origin::kAsHandedIn, "the file is empty"},
      {"", Document::TextDocument, Origin::kConverted, "the converted text is empty"},
      {"\n\n", Document::CodeDocument, Origin::kConverted, "the converted text is empty"},
      {"\f", Document::TextDocument, Origin::kConvertedPdf, scan},
      {"   3\n\f", Document::TextDocument, Origin::kConvertedPdf, scan},  // only a page number
      {"Scanned page\f", Document::TextDocument, Origin::kConvertedPdf, scan},
      {russian, Document::TextDocument, Origin::kAsHandedIn, outside},
      {russian, Document::TextDocument, Origin::kConvertedPdf, outside},
      {"\xDD\xF2\xEE \xEC\xEE\xB8 \xFD\xF1\xF1\xE5", Document::TextDocument, Origin::kAsHandedIn, outside},  // CP1251
      {"Essay: " + russian, Document::TextDocument, Origin::kConverted, outside},
      {"1, 2, 3 - 42 %", Document::TextDocument, Origin::kAsHandedIn, "it has no words: no letters A\xE2\x80\x93Z"},
      {"Hello, world!", Document::TextDocument, Origin::kAsHandedIn, "it has fewer than three words"},
      {"TODO", Document::CodeDocument, Origin::kAsHandedIn, "it has fewer than three tokens"},
      // With a trigram there is nothing to explain.
      {"the quick fox", Document::TextDocument, Origin::kAsHandedIn, ""},
      {"x = 1;", Document::CodeDocument, Origin::kAsHandedIn, ""},
      {russian, Document::CodeDocument, Origin::kAsHandedIn, ""},  // code tokens are not only A-Z
      // Comments are no tokens when code is read for its structure.
      {"// x = 1;\nrun", Document::CodeDocument, Origin::kAsHandedIn, "", CodeReading::kExact},
      {"// x = 1;\nrun", Document::CodeDocument, Origin::kAsHandedIn, "it has fewer than three tokens",
       CodeReading::kStructure},
      // Read with every alphabet's letters, Russian has words; digits still do not.
      {russian, Document::TextDocument, Origin::kAsHandedIn, "", CodeReading::kExact, Letters::kAll},
      {"1, 2, 3 - 42 %", Document::TextDocument, Origin::kAsHandedIn, "it has no words", CodeReading::kExact,
       Letters::kAll},
  };
  for (const auto& c : cases) {
    // The type is passed in and the rows use both, so the .c name does not decide how a text is
    // read. The text is passed separately, so no file of that name is needed.
    Document document("submission.c", c.type);
    // Set before asking, because the same text can have trigrams under one reading or alphabet and
    // none under another.
    document.SetCodeReading(c.reading);
    document.SetLetters(c.letters);
    EXPECT_EQ(TextQuality::Describe(TextQuality::WhyNoTrigrams(c.text, document, c.origin)), c.reason)
        << "\"" << c.text << "\" as " << (c.type == Document::TextDocument ? "text" : "code");
  }
}

}  // namespace
}  // namespace vorbel
