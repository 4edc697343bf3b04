// Abstract token reader: turns a character stream into tokens, one per call
// of ReadToken, and reports where in the stream each token lies.
//
// Positions are byte offsets from the start of the text. Character classes are
// the C library's in the "C" locale: bytes 128 to 255 belong to no class.
#ifndef VORBEL_ENGINE_TOKENREADER_H_
#define VORBEL_ENGINE_TOKENREADER_H_

#include <istream>
#include <string>
#include <string_view>

#include "engine/Token.h"
#include "engine/TokenSet.h"

namespace vorbel {

// The bytes [begin, end) of a text.
struct TextRange {
  int begin;
  int end;
  bool operator==(const TextRange&) const = default;
};

class TokenReader {
 public:
  // Reads the whole stream up front; a read error ends the text like its end.
  explicit TokenReader(std::istream& input);
  // Reads text in place.
  // REQUIRES: text outlives the reader.
  explicit TokenReader(std::string_view text);
  virtual ~TokenReader();

  TokenReader(const TokenReader&) = delete;
  TokenReader& operator=(const TokenReader&) = delete;

  // Reads the next token into the token buffer and sets its start. Returns
  // false, reading nothing, when there is no further token.
  virtual bool ReadToken() = 0;

  bool IsFinished() const { return _finished; }
  int GetTokenStart() const { return _tokenStart; }
  // Position just after the last token read; 0 before any token. A token's
  // text may differ from the characters it stands for, so this need not be
  // its start plus its length.
  int GetTokenEnd() const { return _tokenEnd; }
  std::string_view GetTokenText() const { return _token.Text(); }

  // Number of the current token's text in tokenSet, entering it if new.
  unsigned int GetToken(TokenSet* tokenSet) { return tokenSet->GetIndexFor(_token.Text()); }
  // Number of the current token's text, or TokenSet::kUnknownToken; never
  // changes tokenSet.
  unsigned int FindToken(const TokenSet& tokenSet) const { return tokenSet.Find(_token.Text()); }

  // Character classes of the "C" locale.
  static bool IsLetter(unsigned char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
  static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
  static bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

 protected:
  bool AtEnd() const { return static_cast<size_t>(_position) >= _input.size(); }
  unsigned char Peek() const { return static_cast<unsigned char>(_input[_position]); }

  std::string _ownedText;   // the stream's bytes, when built from a stream
  std::string_view _input;  // the text read; not owned unless it views _ownedText
  int _position;            // position of the next character, from 0
  Token _token;             // the text of the last token read
  int _tokenStart;          // position of the first character of the last token
  int _tokenEnd;            // position just after the last character of the last token
  bool _finished;           // set once the text is exhausted
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_TOKENREADER_H_
