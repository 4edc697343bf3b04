// What the PDF core fonts print for a text.
#include "WinAnsi.h"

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

}  // namespace
}  // namespace vorbel
