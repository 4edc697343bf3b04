// Token reader for program code that sees structure, not names: comments are
// skipped, every identifier that is not a keyword of the file's language is
// the one token "id", a string or character literal is one token holding its
// text as written, a number keeps its text, and operators and punctuation are
// tokens as written (longest first).
//
// Forms that copies exchange freely for one another read alike, by the rules
// of the file's language (CodeLanguage.h):
// - a member's name after an object ("in.nextInt", "s.length") keeps its text:
//   it is the library's, which a copy cannot rename; a member of the own
//   object ("this.total") is the program's own name, so "id";
// - every loop keyword is the one token "loop";
// - "<", ">", "<=" and ">=" are all "<": a comparison turned round or negated
//   reads the same;
// - left out: words that only decorate a declaration (public, static, final,
//   void, let, ...), braces where they only group statements, and the type
//   that opens a declaration ("int", "String[]", "List<Integer>" before the
//   declared name), so "int i = 0" reads as "i = 0" and a declaration moved
//   away from its first assignment changes little.
//
// Positions stay byte offsets of the text: a token's start and end are those
// of the characters it stands for, whatever its text. What is left out is
// skipped like a comment.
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
  // The text of every loop keyword, and of every order comparison.
  static constexpr std::string_view kLoop = "loop";
  static constexpr std::string_view kComparison = "<";

  StructureReader(std::istream& input, CodeLanguage language);
  StructureReader(std::string_view text, CodeLanguage language);

  bool ReadToken() override;

  // What the reading has skipped so far besides blanks: the comments, strings
  // standing alone as documentation, and the tokens left out, in text order.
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

  // A token as the text has it, before the forms are made alike.
  struct Piece {
    int start;
    int end;
    std::string_view text;  // as written
    bool name;              // an identifier that is not a keyword
    bool member;            // a name after the member operator, not of the own object
    WordRole role;          // a keyword's role; kOther for any other piece
  };
  // Reads the next piece; false at the end of the text.
  bool ReadPiece(Piece* piece);
  // The piece k places ahead of the next one to read; nullptr past the end.
  const Piece* Ahead(size_t k) { return _next + k < _ahead.size() ? &_ahead[_next + k] : ReadAhead(k); }
  const Piece* ReadAhead(size_t k);  // Ahead, reading the pieces not read yet
  bool AheadIs(size_t k, std::string_view text) {
    const Piece* piece = Ahead(k);
    return piece != nullptr && piece->text == text;
  }
  // How many pieces from the next one make the type that opens a
  // declaration (the declared name follows); 0 when they make none.
  size_t DeclarationTypeLength();
  // Leaves the next n pieces out. REQUIRES: n pieces are ahead.
  void LeaveOut(size_t n);
  void Skip(TextRange range);  // adds range to _skipped in text order
  // Makes the next piece, which is piece, the token read, with text.
  void Emit(const Piece& piece, std::string_view text);

  CodeLanguage _language;
  const LanguageRules& _rules;
  bool _lineStart = true;  // no token yet on the current line
  int _depth = 0;          // brackets open: ( [ {
  std::vector<TextRange> _skipped;  // comments, documentation and pieces left out so far
  std::vector<Piece> _ahead;        // pieces read, in text order
  size_t _next = 0;                 // the first piece of _ahead not yet made a token or left out
  std::string_view _last;           // the text of the last piece read
  std::string_view _beforeLast;     // the text of the piece read before it
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_STRUCTUREREADER_H_
