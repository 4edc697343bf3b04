// What a page prints for a text, in the core fonts and beyond.
#include "pdf/WinAnsi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorbel {
namespace {

TEST(WinAnsiTest, PrintsEachCharacterAsTheReaderSeesIt) {
  struct Case {
    const char* what;
    std::string input;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"ASCII", "plain text\n", "plain text\n"},
      {"UTF-8 accents, quotes, dash, euro", "caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d \xe2\x80\x93 \xe2\x82\xac",
       "caf\xe9 \x93q\x94 \x96 \x80"},
      {"UTF-8 character WinAnsi lacks", "\xe4\xb8\xad x \xf0\x9f\x98\x80", "? x ?"},
      {"Windows-1252 bytes kept", "caf\xe9 \x93q\x94 \x85", "caf\xe9 \x93q\x94 \x85"},
      // The five undefined bytes decode to U+FFFD, which has no glyph.
      {"Windows-1252 holes", "a\x81z\x8d\x8f\x90\x9d\x80", "a?z????\x80"},
      {"replacement character", "a\xef\xbf\xbdz", "a?z"},
      {"UTF-8 overlong form is not UTF-8", "\xc0\xaf", "\xc0\xaf"},
      {"byte-order mark dropped", "\xef\xbb\xbfHello", "Hello"},
      {"control bytes, form feed", std::string("a\x01\tb\fc\r\n", 8), "a \tb\nc\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToWinAnsi(c.input), c.expected) << c.what;
}

// Whether a text needs the Unicode fonts decides a whole report's fonts: a
// false "yes" embeds fonts in a report that did without, a false "no"
// prints question marks.
TEST(WinAnsiTest, OnlyCharactersBeyondWinAnsiNeedAUnicodeFont) {
  struct Case {
    const char* what;
    std::string input;
    bool needs;
  };
  const std::vector<Case> cases = {
      {"ASCII", "plain text\n", false},
      {"UTF-8 within Windows-1252", "caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d \xe2\x80\x93 \xe2\x82\xac \xc5\x92", false},
      {"look-alikes WinAnsi folds", "\xe2\x80\x90 \xe2\x80\x89 \xe2\x88\x92", false},
      {"Windows-1252 bytes, holes too", "caf\xe9 \x93q\x94 \x81", false},
      {"replacement character", "a\xef\xbf\xbdz", false},
      {"C1 control", "a\xc2\x85z", false},
      {"beyond U+FFFF", "smile \xf0\x9f\x98\x80", false},
      {"Cyrillic", "caf\xc3\xa9 \xd0\x96", true},
      {"Polish", "\xc5\x81\xc3\xb3" "d\xc5\xba", true},
      {"Greek", "\xce\xb1", true},
      {"Chinese", "\xe4\xb8\xad", true},
  };
  for (const Case& c : cases) EXPECT_EQ(NeedsUnicodeFont(c.input), c.needs) << c.what;
}

TEST(WinAnsiTest, PrintableCharactersKeepEveryScript) {
  EXPECT_EQ(PrintableCharacters("\xef\xbb\xbf\xd0\x96\xe4\xb8\xad\fa\x01\xc2\x85\xf0\x9f\x98\x80\xe2\x80\x90"),
            std::u32string(U"\u0416\u4E2D\na \uFFFD\uFFFD\u2010"));
  EXPECT_EQ(PrintableCharacters("caf\xe9 \x81"), std::u32string(U"caf\u00E9 \uFFFD"));
}

}  // namespace
}  // namespace vorbel
