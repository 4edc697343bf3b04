/*
 * Reads program code in two stages that share one queue. ReadPiece cuts the text at _position into
 * raw pieces and marks names, members and keyword roles, while SkipToToken passes blanks and
 * records comments. ReadToken then takes pieces from the front of the queue and either emits each
 * one, often under a common text, or leaves it out. Recognising a declaration's type needs
 * look-ahead, so scanning may be well past the piece being decided; state such as _depth and _last
 * therefore belongs to the scanning end, and _next to the deciding end.
 */
#include "engine/StructureReader.h"

#include <cstddef>

namespace vorbel {

namespace {

// Operators of more than one character, read longest first. Comment openers
// never get here in languages where they open comments.
constexpr std::string_view kOperators4[] = {">>>="};
constexpr std::string_view kOperators3[] = {">>>", "<<=", ">>=", "===", "!==", "**=", "//=", "...",
                                            "->*", "<=>", "?\?=", "&&=", "||="};
constexpr std::string_view kOperators2[] = {"!=", "++", "--", "==", ">=", "<=", "||", "&&", "+=", "-=", "*=",
                                            "/=", "%=", "&=", "|=", "^=", "::", "->", "<<", ">>", "##", "=>",
                                            "**", "??", "?.", ":=", "..", "//"};

// OperatorEnd tests an operator's second character with this, so an operator added to the tables
// above is found only if its second character is listed here.
bool IsOperatorByte(unsigned char c) {
  switch (c) {
    case '!': case '%': case '&': case '*': case '+': case '-': case '.': case '/': case ':':
    case '<': case '=': case '>': case '?': case '^': case '|': case '#':
      return true;
    default:
      return false;
  }
}

bool IsQuote(unsigned char c) { return c == '"' || c == '\''; }

// Letters that may stand right before a quote as part of a literal: Python's
// r"", b"", f"", u"" and their pairs, C and C++'s L"", u"", U"", u8"".
bool IsStringPrefix(std::string_view word) {
  // The longest prefix accepted has two letters, as in u8"" or rb"". A word starting with "8" does
  // not get here, since ReadPiece takes digits as numbers first.
  if (word.size() > 2) return false;
  for (char c : word) {
    switch (c) {
      case 'r': case 'R': case 'b': case 'B': case 'f': case 'F': case 'u': case 'U': case 'L': case '8':
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

StructureReader::StructureReader(std::istream& input, CodeLanguage language)
    : TokenReader(input), _language(language), _rules(RulesOf(language)) {}

StructureReader::StructureReader(std::string_view text, CodeLanguage language)
    : TokenReader(text), _language(language), _rules(RulesOf(language)) {}

bool StructureReader::SkipToToken() {
  const int size = static_cast<int>(_input.size());
  while (_position < size) {
    const unsigned char c = Peek();
    if (IsSpace(c)) {
      if (c == '\n') _lineStart = true;
      ++_position;
    } else if ((_rules.slashComments && c == '/' && At(_position + 1) == '/') || (_rules.hashComments && c == '#')) {
      const int start = _position;
      while (_position < size && Peek() != '\n') ++_position;
      // The line break stays unread, so the blank branch sees it next and sets _lineStart.
      _skipped.push_back({start, _position});
    } else if (_rules.slashComments && c == '/' && At(_position + 1) == '*') {
      const int start = _position;
      const size_t close = _input.find("*/", static_cast<size_t>(_position) + 2);
      _position = close == std::string_view::npos ? size : static_cast<int>(close) + 2;
      _skipped.push_back({start, _position});
    } else {
      return true;
    }
  }
  return false;
}

int StructureReader::LiteralEnd(int quote) const {
  const int size = static_cast<int>(_input.size());
  if (_input[quote] == '@') {
    // C#'s verbatim string: no escapes, "" is a quote, lines may break.
    for (int p = quote + 2; p < size; ++p) {
      if (_input[p] != '"') continue;
      // For @"a""b" the quote at 3 is followed by another, so both are passed; the quote at 6 is
      // not, and the end is 7.
      if (At(p + 1) != '"') return p + 1;
      ++p;
    }
    return size;
  }
  const char q = _input[quote];
  // Tested before the single-quote case, which would read the first two of three quotes as an
  // empty literal.
  if (q != '`' && _rules.tripleQuotes && At(quote + 1) == q && At(quote + 2) == q) {
    const std::string_view closing(_input.data() + quote, 3);
    for (int p = quote + 3; p < size; ++p) {
      if (_input[p] == '\\') {
        ++p;
      } else if (_input.substr(static_cast<size_t>(p), 3) == closing) {
        return p + 3;
      }
    }
    return size;
  }
  const bool lines = q == '`' || _rules.multiLineQuotes;
  for (int p = quote + 1; p < size; ++p) {
    const char c = _input[p];
    if (c == '\\') {
      // Passing the escaped character keeps \" from closing the literal, and lets a backslash
      // before a line break carry the literal onto the next line.
      ++p;
    } else if (c == q) {
      return p + 1;
    } else if (c == '\n' && !lines) {
      return p;  // an unclosed literal ends with its line
    }
  }
  return size;
}

// Takes suffixes, hex digits and points along with the number. "1e-5" is one piece, as the sign
// follows "e" and precedes a digit; "2-1" stops at the sign.
int StructureReader::NumberEnd(int start) const {
  const int size = static_cast<int>(_input.size());
  int p = start + 1;
  while (p < size) {
    const unsigned char c = static_cast<unsigned char>(_input[p]);
    const unsigned char before = static_cast<unsigned char>(_input[p - 1]);
    if (IsLetter(c) || IsDigit(c) || c == '_' || c == '.') {
      ++p;
    } else if ((c == '+' || c == '-') && (before == 'e' || before == 'E') && IsDigit(At(p + 1))) {
      ++p;  // an exponent's sign
    } else {
      break;
    }
  }
  return p;
}

int StructureReader::OperatorEnd(int start) const {
  // Most punctuation ends here without a table search. The tables below must be tried from longest
  // to shortest, or ">>>=" would be cut as ">>" and ">=".
  if (!IsOperatorByte(At(start + 1))) return start + 1;
  const std::string_view rest = _input.substr(static_cast<size_t>(start));
  for (std::string_view op : kOperators4) {
    if (rest.substr(0, 4) == op) return start + 4;
  }
  for (std::string_view op : kOperators3) {
    if (rest.substr(0, 3) == op) return start + 3;
  }
  for (std::string_view op : kOperators2) {
    if (rest.substr(0, 2) == op) return start + 2;
  }
  return start + 1;
}

bool StructureReader::LineEndsAfter(int position) const {
  const int size = static_cast<int>(_input.size());
  while (position < size && (_input[position] == ' ' || _input[position] == '\t' || _input[position] == '\r')) {
    ++position;
  }
  // A semicolon ends the statement as a line break does, so a documentation string may be followed
  // by one.
  return position == size || _input[position] == '\n' || _input[position] == ';' ||
         (_rules.hashComments && _input[position] == '#');
}

bool StructureReader::ReadPiece(Piece* piece) {
  while (SkipToToken()) {
    const int start = _position;
    const unsigned char c = Peek();
    int end;
    bool literal = false;
    bool name = false;
    std::optional<WordRole> keyword;
    if (IsQuote(c) || (c == '`' && _rules.backquoteStrings) ||
        (c == '@' && _rules.verbatimStrings && At(start + 1) == '"')) {
      end = LiteralEnd(start);
      literal = true;
    } else if (IsDigit(c) || (c == '.' && IsDigit(At(start + 1)))) {
      // Digits are tested before names because IsNameByte accepts digits too.
      end = NumberEnd(start);
    } else if (IsNameByte(c)) {
      end = start + 1;
      while (static_cast<size_t>(end) < _input.size() && IsNameByte(static_cast<unsigned char>(_input[end]))) ++end;
      const std::string_view word = _input.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
      if (IsQuote(At(end)) && IsStringPrefix(word)) {
        // The scan restarts at the quote, but the piece still begins at the prefix, so rb"x" is
        // one literal.
        end = LiteralEnd(end);
        literal = true;
      } else {
        keyword = KeywordRole(_language, word);
        name = !keyword.has_value();
      }
    } else {
      end = OperatorEnd(start);
      if (c == '(' || c == '[' || c == '{') ++_depth;
      // An unmatched closing bracket leaves the depth at zero, so it cannot spoil the
      // documentation test for the text after it.
      if ((c == ')' || c == ']' || c == '}') && _depth > 0) --_depth;
    }
    // Inside brackets a string alone on its line is an argument or element, so it is kept; hence
    // the depth test.
    if (literal && _rules.docstrings && _lineStart && _depth == 0 && LineEndsAfter(end)) {
      // A string standing alone as a statement documents the code around it.
      Skip({start, end});
      _position = end;
      continue;
    }
    const std::string_view text = _input.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    // With "." as operator and "this" as own object, "this.in.nextInt" makes "in" a plain name,
    // since "this" stands before the point, and "nextInt" a member, since "in" does.
    const bool member = name && !_rules.memberOperator.empty() && _last == _rules.memberOperator &&
                        (_rules.ownObject.empty() || _beforeLast != _rules.ownObject);
    *piece = {start, end, text, name, member, keyword.value_or(WordRole::kOther)};
    _beforeLast = _last;
    _last = text;
    _position = end;
    _lineStart = false;
    return true;
  }
  return false;
}

// The returned pointer holds only until the next call that reads ahead: erasing and push_back both
// move pieces.
const StructureReader::Piece* StructureReader::ReadAhead(size_t k) {
  // Drop the pieces already made tokens or left out; looking ahead is short,
  // so only a few pieces move.
  if (_next == _ahead.size() || _next >= 256) {
    _ahead.erase(_ahead.begin(), _ahead.begin() + static_cast<std::ptrdiff_t>(_next));
    _next = 0;
  }
  while (_ahead.size() <= _next + k) {
    Piece piece;
    if (!ReadPiece(&piece)) return nullptr;
    _ahead.push_back(piece);
  }
  return &_ahead[_next + k];
}

size_t StructureReader::DeclarationTypeLength() {
  // A type is a built-in type's words or a name, then any <arguments>, []
  // pairs and, after a built-in type or arguments, * and &. Only a name right
  // after it shows that it opens a declaration: "Scanner in", "int[] v",
  // "List<int> xs". A qualified type ("java.util.Scanner in") keeps its
  // qualifiers and itself, as a member's name.
  // A longer run of such pieces is no type a program writes, and looking
  // that far ahead at every piece of one would take quadratic time.
  constexpr size_t kLongest = 64;
  auto isType = [](const Piece& p) { return p.role == WordRole::kType; };
  const Piece* first = Ahead(0);
  if (first == nullptr || !(first->name ? !first->member : isType(*first))) return 0;
  size_t k = 1;
  // After a plain name, "*" may be a multiplication: "a * b" must not lose "a" as a type.
  bool pointerMayFollow = !first->name;
  if (!first->name) {
    while (k < kLongest && Ahead(k) != nullptr && isType(*Ahead(k))) ++k;
  }
  if (AheadIs(k, "<")) {
    int open = 0;
    for (const Piece* p; k < kLongest && (p = Ahead(k)) != nullptr; ++k) {
      if (p->text == "<") {
        ++open;
      } else if (p->text == ">" || p->text == ">>") {
        // ">>" closes two levels. In "Map<String, List<Integer>> m" it brings open from 2 to 0 at
        // piece 7, so the type is 8 pieces long. In "i < n;" the semicolon ends the attempt
        // instead.
        open -= static_cast<int>(p->text.size());
      } else if (!(p->name || isType(*p) || p->text == "," || p->text == "." || p->text == "::" || p->text == "?" ||
                   p->text == "[" || p->text == "]" || p->text == "*" || p->text == "&")) {
        return 0;
      }
      if (open <= 0) break;
    }
    // Open is above zero when the text or the limit ended the run, and below zero when ">>" closed
    // more than was opened, as in "a < b >> c".
    if (open != 0) return 0;
    ++k;
    pointerMayFollow = true;
  }
  while (k < kLongest && AheadIs(k, "[") && AheadIs(k + 1, "]")) k += 2;
  while (k < kLongest && pointerMayFollow &&
         (AheadIs(k, "*") || AheadIs(k, "**") || AheadIs(k, "&") || AheadIs(k, "&&"))) {
    ++k;
  }
  const Piece* declared = Ahead(k);
  return declared != nullptr && declared->name && !declared->member ? k : 0;
}

void StructureReader::LeaveOut(size_t n) {
  for (size_t i = 0; i < n; ++i, ++_next) Skip({_ahead[_next].start, _ahead[_next].end});
}

void StructureReader::Skip(TextRange range) {
  // Pieces are left out after the comments that reading ahead passed.
  auto at = _skipped.end();
  while (at != _skipped.begin() && (at - 1)->begin > range.begin) --at;
  _skipped.insert(at, range);
}

void StructureReader::Emit(const Piece& piece, std::string_view text) {
  _tokenStart = piece.start;
  _tokenEnd = piece.end;
  _token.Assign(text.data(), static_cast<int>(text.size()), false);
  ++_next;
}

bool StructureReader::ReadToken() {
  if (_finished) return false;
  while (const Piece* next = Ahead(0)) {
    // A copy, because DeclarationTypeLength may read ahead and move the queue under the pointer.
    const Piece piece = *next;
    if (piece.name) {
      if (_rules.typeFirst) {
        if (const size_t type = DeclarationTypeLength()) {
          LeaveOut(type);
          // The declared name is now at the front and goes through the same tests on the next
          // round.
          continue;
        }
      }
      Emit(piece, piece.member ? piece.text : kIdentifier);
      return true;
    }
    // ReadPiece has already counted the brace in _depth, so leaving it out here does not upset the
    // nesting.
    if (_rules.braceBlocks && (piece.text == "{" || piece.text == "}")) {
      LeaveOut(1);
      continue;
    }
    switch (piece.role) {
      case WordRole::kDecoration:
        LeaveOut(1);
        continue;
      case WordRole::kType:
        if (const size_t type = _rules.typeFirst ? DeclarationTypeLength() : 0) {
          LeaveOut(type);
          continue;
        }
        // A type word that opens no declaration, such as the one in the cast "(int) x", is emitted
        // as written.
        break;
      case WordRole::kLoop:
        Emit(piece, kLoop);
        return true;
      case WordRole::kOther:
        break;
    }
    const std::string_view t = piece.text;
    Emit(piece, t == "<" || t == ">" || t == "<=" || t == ">=" ? kComparison : t);
    return true;
  }
  _finished = true;
  return false;
}

}  // namespace vorbel
