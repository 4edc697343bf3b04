// Token reader for natural-language text: a token is a maximal run of the
// letters A-Z and a-z, stored in lower case. Everything else separates words.
#ifndef VORBEL_ENGINE_WORDREADER_H_
#define VORBEL_ENGINE_WORDREADER_H_

#include "engine/TokenReader.h"

namespace vorbel {

class WordReader : public TokenReader {
 public:
  explicit WordReader(std::istream& input) : TokenReader(input) {}
  explicit WordReader(std::string_view text) : TokenReader(text) {}

  bool ReadToken() override;
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_WORDREADER_H_
