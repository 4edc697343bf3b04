/*
 * Allocates a token's character buffer and doubles it on request.
 */
#include "engine/Token.h"

#include <cstring>

namespace vorbel {

Token::Token() : _buffer(new char[2]), _capacity(2), _length(0) {}

void Token::Grow() {
  std::unique_ptr<char[]> bigger(new char[static_cast<size_t>(_capacity) * 2]);
  // Must precede the move, which frees the old characters.
  std::memcpy(bigger.get(), _buffer.get(), static_cast<size_t>(_length));
  _buffer = std::move(bigger);
  _capacity *= 2;
}

}  // namespace vorbel
