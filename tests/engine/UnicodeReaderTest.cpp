// Letters of every alphabet: what the two readers make of text in any script
// and either encoding, where each token lies, and what that does to the
// scores of essays in seven languages.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CCodeReader.h"
#include "engine/Document.h"
#include "tests/engine/ReadTokens.h"
#include "tests/engine/ListBuilder.h"
#include "engine/UnicodeReaders.h"
#include "engine/WordReader.h"

namespace vorbel {
namespace {

// Keeps the words and drops their places, for tests that check only how a text is split. The reads
// come in by value, so their strings can be moved out instead of copied.
std::vector<std::string> Texts(std::vector<Read> reads) {
  std::vector<std::string> texts;
  for (Read& r : reads) texts.push_back(std::move(r.text));
  return texts;
}

TEST(UnicodeWordReaderTest, WordsInEveryScript) {
  // A \x escape takes in as many hex digits as follow it, so a literal is broken before a letter
  // such as e, B or d: "\x9F" "e" is the byte 9F and then an e, while "\x9Fe" would be a single
  // number too large for a char.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"French, precomposed", "Les \xC3\x89l\xC3\xA8ves d'\xC3\xA9t\xC3\xA9", {"les", "\xC3\xA9l\xC3\xA8ves", "d", "\xC3\xA9t\xC3\xA9"}},
      {"French, decomposed: marks join the word, then NFC", "E\xCC\x81le\xCC\x80ves", {"\xC3\xA9l\xC3\xA8ves"}},
      {"German: case folded, so \xC3\x9F is ss", "Stra\xC3\x9F" "e \xC3\x9C" "BER", {"strasse", "\xC3\xBC" "ber"}},
      {"Polish", "\xC5\x81\xC3\xB3" "d\xC5\xBA", {"\xC5\x82\xC3\xB3" "d\xC5\xBA"}},
      {"Russian", "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0, \xD0\xB4\xD0\xBE\xD0\xBC!",
       {"\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0", "\xD0\xB4\xD0\xBE\xD0\xBC"}},
      // Simple lower-case mapping: no final sigma, dotted capital I to i.
      {"Greek", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", {"\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x83"}},
      {"Turkish", "\xC4\xB0stanbul", {"istanbul"}},
      {"Chinese: each letter a word", "\xE6\x88\x91\xE7\x88\xB1\xE4\xBD\xA0", {"\xE6\x88\x91", "\xE7\x88\xB1", "\xE4\xBD\xA0"}},
      {"Japanese: kana and kanji alone, Latin runs", "\xE6\x9D\xB1\xE3\x81\xAFTokyo\xE3\x82\xBF",
       {"\xE6\x9D\xB1", "\xE3\x81\xAF", "tokyo", "\xE3\x82\xBF"}},
      {"a mark after a Han letter separates", "\xE4\xB8\xAD\xCC\x81\xE6\x96\x87", {"\xE4\xB8\xAD", "\xE6\x96\x87"}},
      {"digits, punctuation, marks alone separate", "abc123def \xCC\x81xyz_q", {"abc", "def", "xyz", "q"}},
      {"no letter at all", "123 \xE2\x80\x94 !?", {}},
      {"Thai: words split by the dictionary", "สวัสดีครับ ฉันชอบกินข้าว", {"สวัสดี", "ครับ", "ฉัน", "ชอบ", "กิน", "ข้าว"}},
      {"Lao", "ສະບາຍດີ", {"ສະບາຍດີ"}},
      {"Latin ends where Thai begins", "abcกิน", {"abc", "กิน"}},
  };
  // EXPECT_EQ lets the loop go on after a failure, so the row's description goes into the message
  // to tell the rows apart.
  for (const auto& c : cases) EXPECT_EQ(Texts(ReadAll(UnicodeWordReader(c.text))), c.words) << c.what;
}

// Words disguised so as to read as new words: each reads as the word it
// hides, and its place covers what is shown, invisible characters inside
// it too.
TEST(UnicodeWordReaderTest, HiddenWordsReadAsTheWordsTheyHide) {
  // Places are byte offsets into the UTF-8 text, the end exclusive. In the first row U+00AD takes
  // two bytes: co, the hyphen and pied make 2 + 2 + 4 = 8, the space is byte 8, and te, hyphen, xt
  // fill 9 to 15. The last soft hyphen, bytes 15 and 16, stays outside the word. U+200B and U+2060
  // take three bytes each, hence the ends 9 and 17 in the second row.
  const struct {
    const char* what;
    std::string text;
    std::vector<Read> words;
  } cases[] = {
      {"soft hyphens", "co\u00ADpied te\u00ADxt\u00AD.", {{"copied", 0, 8}, {"text", 9, 15}}},
      {"zero-width space and word joiner", "co\u200Bpied te\u2060xt", {{"copied", 0, 9}, {"text", 10, 17}}},
      {"an ignorable before or after a word is no part of it", "\u200Bcopied\u200B text",
       {{"copied", 3, 9}, {"text", 13, 17}}},
      {"Cyrillic look-alikes in an English word", "c\u043Epi\u0435d", {{"copied", 0, 8}}},
      {"Latin look-alikes in a Russian word", "\u043Co\u0441\u043A\u0432a", {{"\u043C\u043E\u0441\u043A\u0432\u0430", 0, 10}}},
      {"a word wholly in one script stays itself", "\u0441\u043E\u0440", {{"\u0441\u043E\u0440", 0, 6}}},
      {"full-width Latin", "\uFF23\uFF4F\uFF50\uFF59", {{"copy", 0, 12}}},
      {"ligatures", "\uFB01nd \uFB02ows", {{"find", 0, 5}, {"flows", 6, 12}}},
  };
  // The whole Read is compared, so a word that is spelt rightly but placed wrongly fails too.
  for (const auto& c : cases) EXPECT_EQ(ReadAll(UnicodeWordReader(c.text)), c.words) << c.what;
}

// A place counts the bytes of the text as given, not those of the UTF-8 word that comes out. The
// accented e is two bytes in the first text and one in the second, so the first word ends at 5 or
// at 4 though it reads the same.
TEST(UnicodeWordReaderTest, PlacesAreByteOffsetsInEitherEncoding) {
  // UTF-8: two bytes per accented letter.
  EXPECT_EQ(ReadAll(UnicodeWordReader("caf\xC3\xA9 ol\xC3\xA9")),
            (std::vector<Read>{{"caf\xC3\xA9", 0, 5}, {"ol\xC3\xA9", 6, 10}}));
  // Not UTF-8, so Windows-1252: one byte per letter, the same words.
  EXPECT_EQ(ReadAll(UnicodeWordReader("caf\xE9 ol\xE9")),
            (std::vector<Read>{{"caf\xC3\xA9", 0, 4}, {"ol\xC3\xA9", 5, 8}}));
  // A byte-order mark is skipped in UTF-8; in a Windows-1252 file its first
  // byte is the letter i with diaeresis.
  EXPECT_EQ(ReadAll(UnicodeWordReader("\xEF\xBB\xBFword")), (std::vector<Read>{{"word", 3, 7}}));
  // The lone E9 at the end is not valid UTF-8, and it settles the encoding of the whole text, the
  // first bytes included. EF is then a letter at 0 to 1, BB and BF are punctuation that separates,
  // and word keeps its place at 3.
  EXPECT_EQ(ReadAll(UnicodeWordReader("\xEF\xBB\xBFword \xE9")),
            (std::vector<Read>{{"\xC3\xAF", 0, 1}, {"word", 3, 7}, {"\xC3\xA9", 8, 9}}));
  // A stream reads as the text in place.
  std::istringstream stream("\xD0\xB4\xD0\xBE\xD0\xBC x");
  // Three Cyrillic letters of two bytes each end at 6, the space is byte 6, and x lies at 7 to 8.
  EXPECT_EQ(ReadAll(UnicodeWordReader(stream)), (std::vector<Read>{{"\xD0\xB4\xD0\xBE\xD0\xBC", 0, 6}, {"x", 7, 8}}));
}

TEST(UnicodeCodeReaderTest, NamesInAnyScriptKeepTheirCaseAndForm) {
  // In these rows an underscore and digits stay inside a name, 1.5 is one token, and an operator
  // has at most two characters: +=, -> and << are single tokens, but <<= comes out as << and then
  // =. The arrow U+2192 ends the letter before it and takes in the x after it.
  const struct {
    std::string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"Gr\xC3\xB6\xC3\x9F" "e = ma\xC3\x9F_2 + 1.5;", {"Gr\xC3\xB6\xC3\x9F" "e", "=", "ma\xC3\x9F_2", "+", "1.5", ";"}},
      {"\xCF\x80\xE2\x86\x92x", {"\xCF\x80", "\xE2\x86\x92x"}},  // any other character starts a word
      {"E\xCC\x81t\xC3\xA9", {"E", "\xCC\x81t\xC3\xA9"}},          // no NFC; a mark is no letter
      {"caf\xE9=1", {"caf\xC3\xA9", "=", "1"}},                     // Windows-1252, as UTF-8
      {"a+=b->c; x<<=2", {"a", "+=", "b", "->", "c", ";", "x", "<<", "=", "2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(ReadAll(UnicodeCodeReader(c.text))), c.tokens) << c.text;
}

TEST(UnicodeReadersTest, AsciiTextReadsAsWithTheLettersAToZ) {
  // One line with an apostrophe, a hyphen, digits next to letters, operators, a comment, quotes, a
  // tab and a newline. Both comparisons cover the places as well as the words, so on ASCII the
  // Unicode readers must cut at exactly the same bytes as the plain ones.
  const std::string text = "Hello, world: don't stop-believing 2day\n  int x_1 = y->z[3.14]; /** doc */ 'a' \"s\"\t";
  EXPECT_EQ(ReadAll(UnicodeWordReader(text)), ReadAll(WordReader(text)));
  EXPECT_EQ(ReadAll(UnicodeCodeReader(text)), ReadAll(CCodeReader(text)));
}

// Per language: an essay, an unrelated essay, and the unrelated essay with a
// paragraph copied from the first.
struct Essays {
  // Used only in failure messages; the documents are never told their language.
  const char* language;
  // The paragraph has to be a verbatim part of the essay, and other should share no run of three
  // words with either, or the bounds checked in the test no longer hold.
  std::string essay, other, paragraph;
};

// Each paragraph is the last sentence of its essay. The test wants more than three trigrams from
// it, and n words give at most n - 2, so a new entry needs six words or more; the Greek one has
// exactly six and gives four. In Chinese and Japanese text each letter counts as a word.
const Essays kEssays[] = {
    {"ru",
     "\xD0\xA0\xD0\xB5\xD0\xBA\xD0\xB8 \xD0\xBD\xD0\xB0\xD1\x88\xD0\xB5\xD0\xB9 \xD1\x81\xD1\x82\xD1\x80\xD0\xB0\xD0\xBD\xD1\x8B "
     "\xD0\xB4\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5 \xD0\xB8 \xD1\x88\xD0\xB8\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB8\xD0\xB5. "
     "\xD0\x92\xD0\xB5\xD1\x81\xD0\xBD\xD0\xBE\xD0\xB9 \xD0\xBE\xD0\xBD\xD0\xB8 \xD0\xB7\xD0\xB0\xD0\xBB\xD0\xB8\xD0\xB2\xD0\xB0\xD1\x8E\xD1\x82 \xD0\xBB\xD1\x83\xD0\xB3\xD0\xB0 \xD0\xB8 \xD0\xBF\xD0\xBE\xD0\xBB\xD1\x8F \xD0\xB2\xD0\xBE\xD0\xBA\xD1\x80\xD1\x83\xD0\xB3 \xD0\xB4\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBD\xD0\xB8.",
     "\xD0\x9C\xD0\xBE\xD0\xB9 \xD0\xB4\xD0\xB5\xD0\xB4\xD1\x83\xD1\x88\xD0\xBA\xD0\xB0 \xD0\xB6\xD0\xB8\xD0\xB2\xD1\x91\xD1\x82 "
     "\xD0\xB2 \xD0\xB4\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBD\xD0\xB5 \xD0\xB8 \xD0\xB4\xD0\xB5\xD1\x80\xD0\xB6\xD0\xB8\xD1\x82 "
     "\xD0\xBF\xD1\x87\xD1\x91\xD0\xBB.",
     "\xD0\x92\xD0\xB5\xD1\x81\xD0\xBD\xD0\xBE\xD0\xB9 \xD0\xBE\xD0\xBD\xD0\xB8 \xD0\xB7\xD0\xB0\xD0\xBB\xD0\xB8\xD0\xB2\xD0\xB0\xD1\x8E\xD1\x82 \xD0\xBB\xD1\x83\xD0\xB3\xD0\xB0 \xD0\xB8 \xD0\xBF\xD0\xBE\xD0\xBB\xD1\x8F \xD0\xB2\xD0\xBE\xD0\xBA\xD1\x80\xD1\x83\xD0\xB3 \xD0\xB4\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBD\xD0\xB8."},
    {"el",
     "\xCE\x97 \xCE\xB8\xCE\xAC\xCE\xBB\xCE\xB1\xCF\x83\xCF\x83\xCE\xB1 \xCE\xB5\xCE\xAF\xCE\xBD\xCE\xB1\xCE\xB9 "
     "\xCE\xB3\xCE\xB1\xCE\xBB\xCE\xAC\xCE\xB6\xCE\xB9\xCE\xB1 \xCF\x84\xCE\xBF \xCE\xBA\xCE\xB1\xCE\xBB\xCE\xBF\xCE\xBA\xCE\xB1\xCE\xAF\xCF\x81\xCE\xB9. "
     "\xCE\x9F\xCE\xB9 \xCF\x88\xCE\xB1\xCF\x81\xCE\xAC\xCE\xB4\xCE\xB5\xCF\x82 \xCE\xB2\xCE\xB3\xCE\xB1\xCE\xAF\xCE\xBD\xCE\xBF\xCF\x85\xCE\xBD "
     "\xCE\xBD\xCF\x89\xCF\x81\xCE\xAF\xCF\x82 \xCF\x84\xCE\xBF \xCF\x80\xCF\x81\xCF\x89\xCE\xAF.",
     "\xCE\xA4\xCE\xBF \xCF\x83\xCF\x87\xCE\xBF\xCE\xBB\xCE\xB5\xCE\xAF\xCE\xBF \xCE\xBC\xCE\xB1\xCF\x82 \xCE\xAD\xCF\x87\xCE\xB5\xCE\xB9 "
     "\xCE\xBC\xCE\xB5\xCE\xB3\xCE\xAC\xCE\xBB\xCE\xB7 \xCE\xB2\xCE\xB9\xCE\xB2\xCE\xBB\xCE\xB9\xCE\xBF\xCE\xB8\xCE\xAE\xCE\xBA\xCE\xB7.",
     "\xCE\x9F\xCE\xB9 \xCF\x88\xCE\xB1\xCF\x81\xCE\xAC\xCE\xB4\xCE\xB5\xCF\x82 \xCE\xB2\xCE\xB3\xCE\xB1\xCE\xAF\xCE\xBD\xCE\xBF\xCF\x85\xCE\xBD "
     "\xCE\xBD\xCF\x89\xCF\x81\xCE\xAF\xCF\x82 \xCF\x84\xCE\xBF \xCF\x80\xCF\x81\xCF\x89\xCE\xAF."},
    {"pl",
     "Zim\xC4\x85 jezioro zamarza i dzieci je\xC5\xBC" "d\xC5\xBC\xC4\x85 na \xC5\x82y\xC5\xBCwach. "
     "Wieczorem wszyscy pij\xC4\x85 gor\xC4\x85" "c\xC4\x85 herbat\xC4\x99 z sokiem.",
     "M\xC3\xB3j brat lubi gra\xC4\x87 w pi\xC5\x82k\xC4\x99 no\xC5\xBCn\xC4\x85 po szkole.",
     "Wieczorem wszyscy pij\xC4\x85 gor\xC4\x85" "c\xC4\x85 herbat\xC4\x99 z sokiem."},
    {"fr",
     "Les \xC3\xA9l\xC3\xA8ves arrivent \xC3\xA0 l'\xC3\xA9" "cole tr\xC3\xA8s t\xC3\xB4t. "
     "Apr\xC3\xA8s la r\xC3\xA9" "cr\xC3\xA9" "ation, ils \xC3\xA9tudient l'histoire de la r\xC3\xA9gion.",
     "Mon p\xC3\xA8re pr\xC3\xA9pare un g\xC3\xA2teau pour la f\xC3\xAAte de No\xC3\xABl.",
     "Apr\xC3\xA8s la r\xC3\xA9" "cr\xC3\xA9" "ation, ils \xC3\xA9tudient l'histoire de la r\xC3\xA9gion."},
    {"de",
     "Die Stra\xC3\x9F" "en unserer Stadt sind im Winter gef\xC3\xA4hrlich. "
     "\xC3\x9C" "berall liegt Schnee, und die Kinder bauen gro\xC3\x9F" "e Schneem\xC3\xA4nner.",
     "Meine Gro\xC3\x9Fmutter erz\xC3\xA4hlt gern M\xC3\xA4rchen \xC3\xBC" "ber K\xC3\xB6nige.",
     "\xC3\x9C" "berall liegt Schnee, und die Kinder bauen gro\xC3\x9F" "e Schneem\xC3\xA4nner."},
    {"zh",
     "\xE6\x88\x91\xE4\xBB\xAC\xE7\x9A\x84\xE5\xAD\xA6\xE6\xA0\xA1\xE5\xBE\x88\xE5\xA4\xA7\xE3\x80\x82"
     "\xE6\x98\xA5\xE5\xA4\xA9\xE7\x9A\x84\xE6\x97\xB6\xE5\x80\x99\xE8\x8A\xB1\xE5\x9B\xAD\xE9\x87\x8C\xE5\xBC\x80\xE6\xBB\xA1\xE4\xBA\x86\xE8\x8A\xB1\xE3\x80\x82",
     "\xE7\x88\xB8\xE7\x88\xB8\xE6\xAF\x8F\xE5\xA4\xA9\xE5\x9D\x90\xE5\x85\xAC\xE5\x85\xB1\xE6\xB1\xBD\xE8\xBD\xA6\xE4\xB8\x8A\xE7\x8F\xAD\xE3\x80\x82",
     "\xE6\x98\xA5\xE5\xA4\xA9\xE7\x9A\x84\xE6\x97\xB6\xE5\x80\x99\xE8\x8A\xB1\xE5\x9B\xAD\xE9\x87\x8C\xE5\xBC\x80\xE6\xBB\xA1\xE4\xBA\x86\xE8\x8A\xB1\xE3\x80\x82"},
    {"ja",
     "\xE7\xA7\x81\xE3\x81\xAE\xE7\x94\xBA\xE3\x81\xAB\xE3\x81\xAF\xE5\xB7\x9D\xE3\x81\x8C\xE3\x81\x82\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82"
     "\xE5\xA4\x8F\xE3\x81\xAB\xE3\x81\xAF\xE5\xAD\x90\xE4\xBE\x9B\xE3\x81\x9F\xE3\x81\xA1\xE3\x81\x8C\xE5\xB7\x9D\xE3\x81\xA7\xE6\xB3\xB3\xE3\x81\x8E\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82",
     "\xE5\x85\x84\xE3\x81\xAF\xE6\xAF\x8E\xE6\x9C\x9D\xE3\x83\x91\xE3\x83\xB3\xE3\x82\x92\xE9\xA3\x9F\xE3\x81\xB9\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82",
     "\xE5\xA4\x8F\xE3\x81\xAB\xE3\x81\xAF\xE5\xAD\x90\xE4\xBE\x9B\xE3\x81\x9F\xE3\x81\xA1\xE3\x81\x8C\xE5\xB7\x9D\xE3\x81\xA7\xE6\xB3\xB3\xE3\x81\x8E\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82"},
};

// Documents 0 and 1 hold the same essay, 2 the unrelated one, and 3 is 2 with the paragraph added.
// Pair 0 and 1 must therefore score full marks, 0 and 2 next to nothing, and 0 and 3 something
// clearly in between.
TEST(UnicodeWordReaderTest, EssaysInSevenLanguagesScoreTheirCopying) {
  for (const Essays& e : kEssays) {
    // The file names e0.txt to e3.txt come back for each language, so each gets a folder of its
    // own. It is declared before the lists and so outlives them.
    ScratchFolder folder;
    const std::string texts[] = {e.essay, e.essay, e.other, e.other + "\n\n" + e.paragraph};
    DocumentList list;
    for (int i = 0; i < 4; ++i) {
      auto document = std::make_unique<Document>(folder.Write("e" + std::to_string(i) + ".txt", texts[i]),
                                                 Document::TextDocument);
      // The letters are chosen while the test still owns the document: after the move below, the
      // pointer is null.
      document->SetLetters(Letters::kAll);
      list.AddDocument(std::move(document));
    }
    ReadAndCompare(&list);
    EXPECT_EQ(list.ComputeResemblance(0, 1), 1.0f) << e.language << ": identical copies";
    EXPECT_LT(list.ComputeResemblance(0, 2), 0.05f) << e.language << ": unrelated essays";
    // Every trigram of the copied paragraph is shared, and nothing else.
    DocumentList paragraph;
    // The paragraph is read in a list of its own, with the same letters, to learn how many
    // trigrams it holds. Documents 0 and 3 must share at least that many.
    auto alone = std::make_unique<Document>(folder.Write("p.txt", e.paragraph), Document::TextDocument);
    alone->SetLetters(Letters::kAll);
    paragraph.AddDocument(std::move(alone));
    ReadAndCompare(&paragraph);
    EXPECT_GE(list.CountMatches(0, 3), paragraph.CountTrigrams(0)) << e.language << ": the copied paragraph";
    // Guards the check above, which would pass for a paragraph without a single trigram, since no
    // count is below zero.
    EXPECT_GT(paragraph.CountTrigrams(0), 3) << e.language;
    // In Polish, for instance, texts of 15 and 16 words share the five trigrams of the seven-word
    // sentence; the trigrams that run across the join are found in document 3 alone.
    EXPECT_GT(list.ComputeResemblance(0, 3), 0.2f) << e.language;
  }
}

TEST(UnicodeWordReaderTest, AWindows1252CopyOfAUtf8TextIsTheSameText) {
  ScratchFolder folder;
  const std::string utf8 = "Les \xC3\xA9l\xC3\xA8ves \xC3\xA9tudient \xC3\xA0 l'\xC3\xA9" "cole, o\xC3\xB9 l'\xC5\x93uvre "
                           "de No\xC3\xABl pla\xC3\xAEt \xE2\x80\x94 \xC2\xAB tr\xC3\xA8s \xC2\xBB.";
  // The same sentence with one byte for each character. The bytes 9C and 97, the oe ligature and
  // the long dash, are control codes in ISO 8859-1, so the texts agree only when the file is read
  // as Windows-1252 proper.
  const std::string cp1252 = "Les \xE9l\xE8ves \xE9tudient \xE0 l'\xE9" "cole, o\xF9 l'\x9Cuvre "
                             "de No\xEBl pla\xEEt \x97 \xAB tr\xE8s \xBB.";
  // The two files must also agree under the letters A to Z, although an accented letter is two
  // bytes in one of them and a single byte in the other.
  for (Letters letters : {Letters::kAll, Letters::kAscii}) {
    DocumentList list;
    for (const std::string* text : {&utf8, &cp1252}) {
      // The address tells which text this is. The names must differ, because both files are
      // written before either document is compared.
      auto document = std::make_unique<Document>(folder.Write(text == &utf8 ? "u.txt" : "w.txt", *text),
                                                 Document::TextDocument);
      document->SetLetters(letters);
      list.AddDocument(std::move(document));
    }
    ReadAndCompare(&list);
    EXPECT_EQ(list.ComputeResemblance(0, 1), 1.0f) << LettersName(letters);
    // The expected trigram has accented letters inside its words, so it is looked for only under
    // the letters of every alphabet.
    if (letters == Letters::kAll) {
      std::vector<std::string> trigrams;
      list.CollectMatchingTrigrams(0, 1, &trigrams);
      EXPECT_NE(std::find(trigrams.begin(), trigrams.end(), "les \xC3\xA9l\xC3\xA8ves \xC3\xA9tudient"), trigrams.end());
      // Thirteen words, with l' and the word after it counted apart, give 13 - 2 = 11 trigrams.
      // The dash and the quotation marks add none.
      EXPECT_EQ(list.CountTrigrams(0), 11);
    }
  }
}

// A Russian essay saved in another encoding, or with a stray byte, is the
// same essay under the letters of every alphabet.
TEST(UnicodeWordReaderTest, CopiesInOtherEncodingsAreTheSameText) {
  ScratchFolder folder;
  const std::string utf8 =
      "\u041C\u043E\u0451 \u044D\u0441\u0441\u0435 \u043E \u0440\u0435\u043A\u0430\u0445 \u0438 "
      "\u043E\u0437\u0451\u0440\u0430\u0445 \u043D\u0430\u0448\u0435\u0439 \u0441\u0442\u0440\u0430\u043D\u044B, "
      "\u0433\u0434\u0435 \u043C\u044B \u0436\u0438\u0432\u0451\u043C \u0438 \u0443\u0447\u0438\u043C\u0441\u044F.\n";
  // Goes from UTF-8 to ICU's UTF-16 and from there to the named encoding. ICU calls do nothing
  // once the error code holds a failure, so one check at the end covers both opening and
  // converting.
  const auto encoded = [&](const char* name) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &error);
    // Four bytes for each UTF-16 unit is ample: the encodings used below need one or two. The call
    // returns the length it wrote, and resize cuts the buffer to that.
    std::string out(static_cast<size_t>(text.length()) * 4, '\0');
    out.resize(static_cast<size_t>(ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                                   text.getBuffer(), text.length(), &error)));
    ucnv_close(converter);
    // EXPECT, not ASSERT: the fatal kind returns without a value and cannot stand in a function
    // that returns a string.
    EXPECT_TRUE(U_SUCCESS(error)) << name;
    return out;
  };
  // The byte FF never occurs in UTF-8, so the last copy is invalid as a whole, yet it must still
  // be read as the Russian text and not as Windows-1252. The UTF-16LE copy has zero bytes, for
  // example after each space, which std::string carries along.
  const struct {
    const char* what;
    std::string bytes;
  } copies[] = {
      {"windows-1251", encoded("windows-1251")},
      {"KOI8-R", encoded("KOI8-R")},
      {"UTF-16LE without a byte order mark", encoded("UTF-16LE")},
      {"a stray byte at the end", utf8 + "\xff"},
  };
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.what);
    DocumentList list;
    for (const std::string* text : {&utf8, &copy.bytes}) {
      auto document = std::make_unique<Document>(folder.Write(text == &utf8 ? "u.txt" : "c.txt", *text),
                                                 Document::TextDocument);
      document->SetLetters(Letters::kAll);
      list.AddDocument(std::move(document));
    }
    ReadAndCompare(&list);
    // Thirteen words make 11 trigrams. The count shows that the original was read as words, so the
    // full score below cannot come from two empty documents.
    EXPECT_EQ(list.CountTrigrams(0), 11);
    EXPECT_EQ(list.ComputeResemblance(0, 1), 1.0f);
  }
}

}  // namespace
}  // namespace vorbel
