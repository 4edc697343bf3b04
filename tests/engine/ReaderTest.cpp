// How text becomes tokens: the two readers' rules, positions and the token set.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CCodeReader.h"
#include "engine/Document.h"
#include "tests/engine/ReadTokens.h"
#include "engine/Token.h"
#include "engine/TokenSet.h"
#include "engine/WordReader.h"

namespace vorbel {
namespace {

// Runs texts through the word reader and the code reader and compares the tokens, and in places
// their byte offsets, with lists written out by hand. The helper asks Document for the reader that
// belongs to a document type, so the table tests also cover that choice. ReadAll drains the reader
// and checks that it stays finished. The last tests go one level down, to the Token buffer that
// grows while characters are appended and to the TokenSet that turns token texts into numbers.
std::vector<std::string> Texts(Document::DocumentType type, const std::string& text) {
  auto reader = Document::MakeReader(type, text);
  std::vector<std::string> out;
  for (const Read& r : ReadAll(*reader)) out.push_back(r.text);
  return out;
}

using Tokens = std::vector<std::string>;

TEST(WordReaderTest, WordsAreRunsOfAsciiLettersInLowerCase) {
  const struct {
    std::string text;
    Tokens words;
  } cases[] = {
      {"Don't stop-believing 2day", {"don", "t", "stop", "believing", "day"}},
      {"caf\xc3\xa9 na\xefve", {"caf", "na", "ve"}},  // bytes from 128 up split words
      {"snake_case CamelCase x9y", {"snake", "case", "camelcase", "x", "y"}},
      {"   \t\r\n", {}},
      {"1234 !?", {}},
      {"", {}},
      {"end", {"end"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(Document::TextDocument, c.text), c.words) << c.text;
  // The length is given because a string built from the bare literal would end at the NUL byte.
  // Here the NUL splits words like any other byte that is not a letter.
  EXPECT_EQ(Texts(Document::TextDocument, std::string("a\0b", 3)), (Tokens{"a", "b"}));
}

TEST(WordReaderTest, PositionsAreByteOffsets) {
  WordReader reader(std::string_view("Hello, world: hello again"));
  EXPECT_EQ(reader.GetTokenEnd(), 0) << "a reader that has found nothing ends at 0";
  EXPECT_EQ(ReadAll(reader),
            (std::vector<Read>{{"hello", 0, 5}, {"world", 7, 12}, {"hello", 14, 19}, {"again", 20, 25}}));

  // Each curly quote takes three bytes in UTF-8. The word therefore starts at 3 and ends at 8, the
  // closing quote fills 8 to 10, the blank is at 11 and "ok" starts at 12.
  WordReader utf8(std::string_view("\xe2\x80\x9cQuote\xe2\x80\x9d ok"));
  EXPECT_EQ(ReadAll(utf8), (std::vector<Read>{{"quote", 3, 8}, {"ok", 12, 14}}));
}

// A symbol grows one character at a time for as long as the longer text is a symbol too. In
// "x<<=2" the "<<" stops before "=", because "<<=" is not one, and "a///b" gives "//" and then
// "/". Comment marks are ordinary tokens here, so the words of a comment are read as well.
TEST(CCodeReaderTest, TokensFollowTheSymbolTables) {
  const struct {
    std::string text;
    Tokens tokens;
  } cases[] = {
      {"a+=b->c;", {"a", "+=", "b", "->", "c", ";"}},
      {"x<<=2", {"x", "<<", "=", "2"}},
      {"x>>=2", {"x", ">>", "=", "2"}},
      {"i++ + ++j", {"i", "++", "+", "++", "j"}},
      {"a///b", {"a", "//", "/", "b"}},
      {"/** doc */", {"/**", "doc", "*/"}},
      {"/***/", {"/**", "*/"}},
      {"'a'", {"'a", "'"}},
      {"'\\n'", {"'", "\\n", "'"}},
      {"1..5", {"1..5"}},
      {".5", {".", "5"}},
      {"0x1F 3.14f", {"0", "x1F", "3.14", "f"}},
      {"#include <stdio.h>", {"#", "include", "<", "stdio", ".", "h", ">"}},
      {"p->*q", {"p", "->", "*", "q"}},
      {"...", {".", ".", "."}},
      {"a||b&&c|=d^=e", {"a", "||", "b", "&&", "c", "|=", "d", "^=", "e"}},
      {"!= == >= <= -- :: ## %= &= *= /= -=",
       {"!=", "==", ">=", "<=", "--", "::", "##", "%=", "&=", "*=", "/=", "-="}},
      {"$x @y `z _w \\v", {"$x", "@y", "`z", "_w", "\\v"}},
      {"s=\"hi\";", {"s", "=", "\"", "hi", "\"", ";"}},
      {"CamelCase", {"CamelCase"}},
      {"\xc3\xa9t\xc3\xa9", {"\xc3", "\xa9t", "\xc3", "\xa9"}},
      {" \t\n\v\f\r", {}},
      {"x", {"x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(Document::CodeDocument, c.text), c.tokens) << c.text;
}

TEST(CCodeReaderTest, SymbolPredicates) {
  const std::string singles = "!%/*+-=|,?.&(){}<>:;^[]\"#~";
  // All 256 byte values are tried, so a character added to or lost from the symbols shows up even
  // if no sample text uses it.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(CCodeReader::IsSymbol(static_cast<char>(c)), singles.find(static_cast<char>(c)) != std::string::npos)
        << c;
  }
  EXPECT_TRUE(CCodeReader::IsSymbol("/*", '*'));
  EXPECT_FALSE(CCodeReader::IsSymbol("/**", '/'));
  EXPECT_FALSE(CCodeReader::IsSymbol("<<", '='));
  EXPECT_FALSE(CCodeReader::IsSymbol("'", '\''));
}

TEST(TokenReaderTest, StreamConstructorReadsTheSameTokens) {
  std::istringstream stream("int main() { return 0; }");
  CCodeReader reader(stream);
  // The nine are int, main, (, ), {, return, 0, ; and }.
  EXPECT_EQ(ReadAll(reader).size(), 9u);
}

TEST(TokenTest, GrowsByDoublingAndKeepsCharacters) {
  Token token;
  EXPECT_EQ(token.Capacity(), 2);
  EXPECT_EQ(token.Length(), 0);
  // Five characters fit neither in 2 nor in 4, so doubling ends at 8.
  for (char c : std::string("abcde")) token.Append(c);
  EXPECT_EQ(token.Text(), "abcde");
  EXPECT_EQ(token.Capacity(), 8);
  token.Clear();
  EXPECT_EQ(token.Length(), 0);
  EXPECT_EQ(token.Capacity(), 8) << "the buffer is kept between tokens";
}

TEST(TokenSetTest, NumbersAreDenseInOrderOfFirstAppearance) {
  TokenSet set;
  EXPECT_EQ(set.GetIndexFor("x"), 0u);
  EXPECT_EQ(set.GetIndexFor("y"), 1u);
  EXPECT_EQ(set.GetIndexFor("x"), 0u);
  EXPECT_EQ(set.GetIndexFor("z"), 2u);
  EXPECT_EQ(set.GetStringFor(1), "y");
  EXPECT_EQ(set.GetStringFor(3), "UNKNOWN TOKEN");
  EXPECT_EQ(set.Find("z"), 2u);
  EXPECT_EQ(set.Find("w"), TokenSet::kUnknownToken);
  EXPECT_EQ(set.Size(), 3u) << "Find never adds";
  // Clearing starts the numbering afresh: "z" had number 2 and now becomes 0. Numbers kept from
  // before a Clear no longer mean the same text.
  set.Clear();
  EXPECT_EQ(set.GetStringFor(0), "UNKNOWN TOKEN");
  EXPECT_EQ(set.GetIndexFor("z"), 0u);
}

TEST(TokenSetTest, ManyTextsSurviveGrowth) {
  TokenSet set;
  // Stops at the first wrong number, since one slip would shift the numbers after it and flood the
  // output.
  for (unsigned i = 0; i < 100000; ++i) ASSERT_EQ(set.GetIndexFor("t" + std::to_string(i)), i);
  // Steps of 997 sample 101 of the texts, from early ones stored before much growth to late ones,
  // in both directions: text to number and number to text.
  for (unsigned i = 0; i < 100000; i += 997) {
    EXPECT_EQ(set.Find("t" + std::to_string(i)), i);
    EXPECT_EQ(set.GetStringFor(i), "t" + std::to_string(i));
  }
  EXPECT_EQ(set.GetIndexFor(std::string("\0", 1)), 100000u) << "a NUL byte is an ordinary character";
  EXPECT_EQ(set.Find(""), TokenSet::kUnknownToken);
}

}  // namespace
}  // namespace vorbel
