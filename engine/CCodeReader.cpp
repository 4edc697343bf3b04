#include "engine/CCodeReader.h"

#include <cstring>

namespace vorbel {

namespace {

// The one-character symbols, in the order they are tested.
constexpr char kSymbols[] = "!%/*+-=|,?.&(){}<>:;^[]\"#~";

// The multi-character symbols, in the order they are compared.
constexpr std::string_view kMultiSymbols[] = {
    "!=", "++", "--", "==", ">=", "<=",                //
    "||", "&&",                                        //
    "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=",    //
    "::", "->", "//", "<<", ">>", "##",                //
    "/*", "*/", "/**",
};

struct SymbolTable {
  bool single[256] = {};
  constexpr SymbolTable() {
    for (const char* p = kSymbols; *p != '\0'; ++p) single[static_cast<unsigned char>(*p)] = true;
  }
};
constexpr SymbolTable kTable;

}  // namespace

bool CCodeReader::IsSymbol(char c) { return kTable.single[static_cast<unsigned char>(c)]; }

bool CCodeReader::IsSymbol(std::string_view token, char c) {
  if (token.size() > 2) return false;
  char joined[3];
  std::memcpy(joined, token.data(), token.size());
  joined[token.size()] = c;
  const std::string_view candidate(joined, token.size() + 1);
  for (std::string_view symbol : kMultiSymbols) {
    if (symbol == candidate) return true;
  }
  return false;
}

bool CCodeReader::ReadToken() {
  if (_finished) return false;
  while (!AtEnd() && IsSpace(Peek())) ++_position;
  if (AtEnd()) {
    _finished = true;
    return false;
  }
  _tokenStart = _position;
  const unsigned char first = Peek();
  ++_position;
  if (IsSymbol(static_cast<char>(first))) {
    // A symbol grows only through the multi-character table, one character
    // at a time.
    while (!AtEnd() && IsSymbol(_input.substr(static_cast<size_t>(_tokenStart), static_cast<size_t>(_position - _tokenStart)),
                                static_cast<char>(Peek()))) {
      ++_position;
    }
  } else if (IsDigit(first)) {
    while (!AtEnd() && (IsDigit(Peek()) || Peek() == '.')) ++_position;
  } else {
    while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()) || Peek() == '_')) ++_position;
  }
  _tokenEnd = _position;
  _token.Assign(_input.data() + _tokenStart, _position - _tokenStart, false);
  if (AtEnd()) _finished = true;
  return true;
}

}  // namespace vorbel
