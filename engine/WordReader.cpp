/*
 * Scans on from the current position to the next run of ASCII letters and leaves the position just
 * after it for the following call.
 */
#include "engine/WordReader.h"

namespace vorbel {

bool WordReader::ReadToken() {
  if (_finished) return false;
  const char* const data = _input.data();
  const char* const end = data + _input.size();
  const char* p = data + _position;
  while (p < end && !IsLetter(static_cast<unsigned char>(*p))) ++p;
  if (p == end) {
    _position = static_cast<int>(p - data);
    _finished = true;
    return false;
  }
  const char* const start = p;
  do {
    ++p;
  } while (p < end && IsLetter(static_cast<unsigned char>(*p)));
  _tokenStart = static_cast<int>(start - data);
  _position = static_cast<int>(p - data);
  _tokenEnd = _position;
  _token.Assign(start, static_cast<int>(p - start), true);
  // A word touching the end is still returned; the next call reports false.
  if (p == end) _finished = true;
  return true;
}

}  // namespace vorbel
