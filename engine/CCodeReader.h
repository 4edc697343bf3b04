// Token reader for program source in C-like languages: operators (up to three
// characters, from fixed tables), numbers (digits and full stops) and words
// (anything else up to the next character that is not a letter, digit or "_").
// Case is kept; comments and literals are tokenised like any other code.
#ifndef VORBEL_ENGINE_CCODEREADER_H_
#define VORBEL_ENGINE_CCODEREADER_H_

#include <string_view>

#include "engine/TokenReader.h"

namespace vorbel {

class CCodeReader : public TokenReader {
 public:
  explicit CCodeReader(std::istream& input) : TokenReader(input) {}
  explicit CCodeReader(std::string_view text) : TokenReader(text) {}

  bool ReadToken() override;

  // Whether c is one of the 26 one-character symbols.
  static bool IsSymbol(char c);
  // Whether token followed by c is one of the 25 multi-character symbols.
  static bool IsSymbol(std::string_view token, char c);
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_CCODEREADER_H_
