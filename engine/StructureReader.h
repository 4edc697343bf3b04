// Token reader for program code that sees structure, not names: comments are
// skipped, every identifier that is not a keyword of the file's language is
// the one token "id", a string or character literal is one token holding its
// text as written, a number keeps its text, and operators and punctuation are
// tokens as written (longest first).
//
// Positions stay byte offsets of the text: a token's start and end are those
// of the characters it stands for, whatever its text.
#ifndef VORBEL_ENGINE_STRUCTUREREADER_H_
#define VORBEL_ENGINE_STRUCTUREREADER_H_

#include <string_view>
#include <vector>

#include "engine/CodeLanguage.h"
#include "engine/TokenReader.h"

namespace vorbel {

class StructureReader : public TokenReader {
 public:
  // The text every identifier that is not a keyword becomes.
  static constexpr std::string_view kIdentifier = "id";

  StructureReader(std::istream& input, CodeLanguage language);
  StructureReader(std::string_view text, CodeLanguage language);

  bool ReadToken() override;

  // What the reading has skipped so far besides blanks: the comments, and
  // strings standing alone as documentation, in text order.
  const std::vector<TextRange>& Skipped() const { return _skipped; }

  // Characters that continue an identifier: letters, digits, "_", "$" and
  // every byte from 128 up (names in other scripts, in UTF-8).
  static bool IsNameByte(unsigned char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '$' || c >= 0x80; }

 private:
  unsigned char At(int position) const {
    return static_cast<size_t>(position) < _input.size() ? static_cast<unsigned char>(_input[position]) : 0;
  }
  // Skips white space and comments; false at the end of the text.
  bool SkipToToken();
  // The end of the literal whose opening quote (or "@" of a verbatim
  // string) is at quote.
  int LiteralEnd(int quote) const;
  int NumberEnd(int start) const;
  int OperatorEnd(int start) const;
  // Whether only blanks, or a comment, follow position on its line.
  bool LineEndsAfter(int position) const;
  void Emit(int start, int end, std::string_view text);

  CodeLanguage _language;
  const LanguageRules& _rules;
  bool _lineStart = true;  // no token yet on the current line
  int _depth = 0;          // brackets open: ( [ {
  std::vector<TextRange> _skipped;  // comments and documentation skipped so far
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_STRUCTUREREADER_H_
