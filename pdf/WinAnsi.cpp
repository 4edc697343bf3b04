#include "WinAnsi.h"

#include "TextEncoding.h"

namespace vorbel {
namespace {

// The WinAnsi byte for code point code, or 0 if it has none (the caller
// prints "?"). A few look-alikes that plain-text tools produce are folded.
unsigned char WinAnsiByte(char32_t code) {
  const int byte = TextEncoding::EncodeWindows1252(code);
  if (byte >= 0) return static_cast<unsigned char>(byte);
  switch (code) {
    case 0x2010: case 0x2011: case 0x2212: return '-';
    case 0x2002: case 0x2003: case 0x2009: case 0x202F: return ' ';
    case 0x2032: return '\'';
    case 0x2033: return '"';
    default: return 0;
  }
}

// Control bytes have no glyph in the core fonts; a page shows them as spaces.
char Printable(unsigned char c) {
  if (c == '\f') return '\n';
  if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return ' ';
  return static_cast<char>(c);
}

// What a page prints for one decoded character; code 0 (a NUL) is a control
// like any other, not a missing glyph.
void AppendPrintable(char32_t code, std::string* out) {
  const unsigned char b = WinAnsiByte(code);
  out->push_back(b == 0 && code != 0 ? '?' : Printable(b));
}

}  // namespace

std::string ToWinAnsi(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  if (!TextEncoding::IsValidUtf8(text)) {
    for (unsigned char c : text) AppendPrintable(TextEncoding::DecodeWindows1252(c), &out);
    return out;
  }
  char32_t code = 0;
  for (size_t i = 0; i < text.size();) {
    i += static_cast<size_t>(TextEncoding::DecodeUtf8(text, i, &code));
    if (code == 0xFEFF || code == 0x200B) continue;
    AppendPrintable(code, &out);
  }
  return out;
}

}  // namespace vorbel
