#include "WordReader.h"

namespace vorbel {

bool WordReader::ReadToken() {
  if (_finished) return false;
  while (!AtEnd() && !IsLetter(Peek())) ++_position;
  if (AtEnd()) {
    _finished = true;
    return false;
  }
  _tokenStart = _position;
  _token.Clear();
  do {
    unsigned char c = Peek();
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + ('a' - 'A'));
    _token.Append(static_cast<char>(c));
    ++_position;
  } while (!AtEnd() && IsLetter(Peek()));
  if (AtEnd()) _finished = true;
  return true;
}

}  // namespace vorbel
