// Token readers for letters of every alphabet.
//
// The text is decoded by the program's one rule: valid UTF-8 as UTF-8,
// anything else as Windows-1252, one character per byte. Token places stay
// byte offsets in the text, and token texts are UTF-8 whatever the file's
// encoding, so a Windows-1252 copy of a UTF-8 text reads the same.
//
// UnicodeWordReader (natural-language text): a word starts at a letter
// (general category L) and runs over letters and combining marks (M); it is
// stored lower-cased character by character (the simple mapping) and then in
// NFC. A letter of the Han, Hiragana or Katakana script is a word by itself.
// Everything else separates words.
//
// UnicodeCodeReader (program code): white space, symbols and numbers as in
// CCodeReader; an identifier runs over letters of any script, the digits 0-9
// and "_"; case and form are kept as written.
#ifndef VORBEL_ENGINE_UNICODEREADERS_H_
#define VORBEL_ENGINE_UNICODEREADERS_H_

#include <string>
#include <string_view>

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
};

class UnicodeWordReader : public UnicodeReader {
 public:
  explicit UnicodeWordReader(std::istream& input) : UnicodeReader(input) {}
  explicit UnicodeWordReader(std::string_view text) : UnicodeReader(text) {}

  bool ReadToken() override;

 private:
  std::string _word;  // the word being read, lower-cased UTF-8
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
