// Token readers for letters of every alphabet.
//
// The text is decoded by the program's one rule: valid UTF-8 as UTF-8,
// anything else as Windows-1252, one character per byte. Token places stay
// byte offsets in the text, and token texts are UTF-8 whatever the file's
// encoding, so a Windows-1252 copy of a UTF-8 text reads the same.
//
// UnicodeWordReader (natural-language text): a word starts at a letter
// (general category L) and runs over letters and combining marks (M);
// characters with the property Default_Ignorable_Code_Point (soft hyphen,
// zero-width space and joiners, word joiner, ...) neither end a word nor
// count in it. It is stored in NFKC_Casefold form, so case, full-width
// forms and ligatures do not tell words apart; in a word that mixes scripts,
// letters that look like letters of the word's main script are read as
// those (LookAlikes), while a word wholly in one script stays itself. A
// letter of the Han, Hiragana or Katakana script is a word by itself; runs
// of Thai, Lao, Khmer and Myanmar, written without spaces between words, are
// split into words by ICU's dictionary word breaks. Everything else
// separates words.
//
// UnicodeCodeReader (program code): white space, symbols and numbers as in
// CCodeReader; an identifier runs over letters of any script, the digits 0-9
// and "_"; case and form are kept as written.
#ifndef VORBEL_ENGINE_UNICODEREADERS_H_
#define VORBEL_ENGINE_UNICODEREADERS_H_

#include <string>
#include <string_view>
#include <vector>

#include "engine/TextEncoding.h"
#include "engine/TokenReader.h"

namespace vorbel {

// Character classes of the readers, for code points.
struct UnicodeClasses {
  static bool IsLetter(char32_t c);
  static bool IsMark(char32_t c);
  // A letter of a script written without spaces between words (Han,
  // Hiragana, Katakana), read as a word of its own.
  static bool IsWordByItself(char32_t c);
  // The simple lower-case mapping.
  static char32_t ToLower(char32_t c);
  // Default_Ignorable_Code_Point: a character that shows as nothing.
  static bool IsIgnorable(char32_t c);
  // A character of Thai, Lao, Khmer or Myanmar, scripts written without
  // spaces between words.
  static bool IsInDictionaryScript(char32_t c);
};

// The decoding both readers share.
class UnicodeReader : public TokenReader {
 public:
  explicit UnicodeReader(std::istream& input);
  explicit UnicodeReader(std::string_view text);

 protected:
  // The character at byte position at and its length in bytes.
  // REQUIRES: at < the text's size.
  char32_t CharAt(size_t at, int* length) const;
  // The bytes [begin, end) as UTF-8.
  void AppendText(size_t begin, size_t end, std::string* out) const;

  TextEncoding::Encoding _encoding;  // how the text's bytes are read
  bool _asciiAsIs;                   // whether a byte below 0x80 where a character starts is that character
};

class UnicodeWordReader : public UnicodeReader {
 public:
  explicit UnicodeWordReader(std::istream& input) : UnicodeReader(input) {}
  explicit UnicodeWordReader(std::string_view text) : UnicodeReader(text) {}

  bool ReadToken() override;

 private:
  // The end of the word of a script written without spaces that starts at
  // start, breaking the run it is in once.
  size_t DictionaryWordEnd(size_t start);

  std::string _word;               // the word being read, UTF-8 in NFKC_Casefold form
  size_t _runEnd = 0;              // the end of the last run broken by the dictionary; 0 before any
  std::vector<size_t> _runBreaks;  // the word boundaries in that run, as byte positions, in order
};

class UnicodeCodeReader : public UnicodeReader {
 public:
  explicit UnicodeCodeReader(std::istream& input) : UnicodeReader(input) {}
  explicit UnicodeCodeReader(std::string_view text) : UnicodeReader(text) {}

  bool ReadToken() override;

 private:
  std::string _text;  // the token being read, as UTF-8
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_UNICODEREADERS_H_
