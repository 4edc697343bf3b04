#include "pdf/WinAnsi.h"

#include "engine/TextEncoding.h"

namespace vorbel {
namespace {

// The WinAnsi byte for code point code, or 0 if it has none.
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

// Control characters have no glyph in any font; a page shows them as spaces.
char32_t Printable(char32_t code) {
  if (code == '\f') return '\n';
  if (code < 0x20 && code != '\n' && code != '\r' && code != '\t') return ' ';
  if ((code >= 0x80 && code < 0xA0) || code > 0xFFFF) return TextEncoding::kReplacementCharacter;
  return code;
}

}  // namespace

std::u32string PrintableCharacters(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const TextEncoding::Encoding encoding = TextEncoding::EncodingOf(text);
  if (encoding == TextEncoding::Encoding::kWindows1252) {
    for (unsigned char c : text) out.push_back(Printable(TextEncoding::DecodeWindows1252(c)));
    return out;
  }
  char32_t code = 0;
  for (size_t i = 0; i < text.size();) {
    i += static_cast<size_t>(TextEncoding::Decode(text, i, encoding, &code));
    if (code == 0xFEFF || code == 0x200B) continue;
    out.push_back(Printable(code));
  }
  return out;
}

char WinAnsiCharacter(char32_t code) {
  // Printable characters are never NUL, so 0 can only mean "none".
  const unsigned char byte = WinAnsiByte(code);
  return static_cast<char>(byte == 0 ? '?' : byte);
}

bool NeedsUnicodeFont(char32_t code) {
  return code != TextEncoding::kReplacementCharacter && WinAnsiByte(code) == 0;
}

bool NeedsUnicodeFont(std::string_view text) {
  // Windows-1252 text (not UTF-8) decodes to characters WinAnsi has, U+FFFD
  // aside, and plain ASCII needs no decoding at all.
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) return false;
  const TextEncoding::Encoding encoding = TextEncoding::EncodingOf(text);
  if (encoding == TextEncoding::Encoding::kWindows1252) return false;
  char32_t code = 0;
  for (size_t i = 0; i < text.size();) {
    i += static_cast<size_t>(TextEncoding::Decode(text, i, encoding, &code));
    if (code != 0xFEFF && code != 0x200B && NeedsUnicodeFont(Printable(code))) return true;
  }
  return false;
}

std::string ToWinAnsi(std::string_view text) {
  std::string out;
  const std::u32string characters = PrintableCharacters(text);
  out.reserve(characters.size());
  for (char32_t code : characters) out.push_back(WinAnsiCharacter(code));
  return out;
}

}  // namespace vorbel
