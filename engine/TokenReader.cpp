/*
 * Sets a reader at the start of its text, held or borrowed.
 */
#include "engine/TokenReader.h"

#include <iterator>

namespace vorbel {

// _input views _ownedText, so _ownedText must stay declared, and thus initialized, before it.
TokenReader::TokenReader(std::istream& input)
    : _ownedText(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()),
      _input(_ownedText),
      _position(0),
      _tokenStart(0),
      _tokenEnd(0),
      _finished(false) {}

TokenReader::TokenReader(std::string_view text)
    : _input(text), _position(0), _tokenStart(0), _tokenEnd(0), _finished(false) {}

TokenReader::~TokenReader() = default;

}  // namespace vorbel
