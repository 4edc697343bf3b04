// Ligatures in converted text, and UTF-16 text files.
#include "extract/TextRepair.h"

#include <gtest/gtest.h>

#include <string>

namespace vorbel {
namespace {

TEST(TextRepairTest, ExpandsTypographicLigatures) {
  std::string text = "The di\uFB00erent e\uFB00ects \uFB01rst \uFB02ood o\uFB03cial a\uFB04uent \uFB05\uFB06.";
  EXPECT_TRUE(TextRepair::ExpandLigatures(&text));
  EXPECT_EQ(text, "The different effects first flood official affluent stst.");

  std::string plain = "caf\u00E9 \uFB07 \xEF\xAC";  // other letters, a neighbour, a cut-off sequence
  const std::string before = plain;
  EXPECT_FALSE(TextRepair::ExpandLigatures(&plain));
  EXPECT_EQ(plain, before);
}

TEST(TextRepairTest, DecodesUtf16InBothByteOrders) {
  // "Café 𝄞" then an unpaired high surrogate, then a stray odd byte.
  const std::string le("\xFF\xFE" "C\0a\0f\0\xE9\0 \0\x34\xD8\x1E\xDD\x00\xD8!\0\x41", 21);
  const std::string be("\xFE\xFF" "\0C\0a\0f\0\xE9\0 \xD8\x34\xDD\x1E\xD8\x00\0!\x41", 21);
  const std::string expected = "Caf\u00E9 \U0001D11E\uFFFD!\uFFFD";
  for (const std::string& bytes : {le, be}) {
    ASSERT_TRUE(TextRepair::HasUtf16ByteOrderMark(bytes));
    EXPECT_EQ(TextRepair::Utf16ToUtf8(bytes), expected);
  }
  EXPECT_FALSE(TextRepair::HasUtf16ByteOrderMark("\xEF\xBB\xBFplain"));
  EXPECT_FALSE(TextRepair::HasUtf16ByteOrderMark("\xFF"));
}

}  // namespace
}  // namespace vorbel
