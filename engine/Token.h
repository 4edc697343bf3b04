// The text of the token being read: a growable character buffer that a token
// reader fills one character at a time and reuses for every token.
#ifndef VORBEL_ENGINE_TOKEN_H_
#define VORBEL_ENGINE_TOKEN_H_

#include <memory>
#include <string_view>

namespace vorbel {

class Token {
 public:
  Token();
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

  // Doubles the capacity, keeping the characters.
  void Grow();

  // Appends one character, growing the buffer when it is full.
  void Append(char c) {
    if (_length == _capacity) Grow();
    _buffer[_length++] = c;
  }

  // Replaces the characters by n characters from text, growing the buffer by
  // doubling until they fit; with lower, letters are stored in lower case.
  // REQUIRES: with lower, text holds only the letters A-Z and a-z.
  void Assign(const char* text, int n, bool lower) {
    while (_capacity < n) Grow();
    char* out = _buffer.get();
    if (lower) {
      for (int i = 0; i < n; ++i) out[i] = static_cast<char>(text[i] | 0x20);
    } else {
      for (int i = 0; i < n; ++i) out[i] = text[i];
    }
    _length = n;
  }

  // Forgets the characters; the buffer is kept for the next token.
  void Clear() { _length = 0; }

  int Length() const { return _length; }
  int Capacity() const { return _capacity; }
  std::string_view Text() const { return std::string_view(_buffer.get(), _length); }

 private:
  std::unique_ptr<char[]> _buffer;  // the characters; only the first _length count
  int _capacity;                    // size of _buffer; 2 for a new token
  int _length;                      // characters in use
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_TOKEN_H_
