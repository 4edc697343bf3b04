#include "WinAnsi.h"

#include <cstdint>

namespace vorbel {
namespace {

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F; 0 where undefined.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 character at text[*i]; advances *i. Returns -1 for a
// malformed sequence.
int32_t DecodeUtf8(std::string_view text, size_t* i) {
  const unsigned char c = static_cast<unsigned char>(text[*i]);
  if (c < 0x80) {
    ++*i;
    return c;
  }
  int length;
  int32_t cp;
  int32_t minimum;
  if ((c & 0xE0) == 0xC0) {
    length = 2, cp = c & 0x1F, minimum = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, cp = c & 0x0F, minimum = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, cp = c & 0x07, minimum = 0x10000;
  } else {
    return -1;
  }
  if (*i + length > text.size()) return -1;
  for (int k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[*i + k]);
    if ((next & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  *i += length;
  return cp;
}

// The WinAnsi byte for code point cp, or 0 if it has none (the caller prints
// "?"). A few look-alikes that plain-text tools produce are folded.
unsigned char WinAnsiByte(int32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int k = 0; k < 32; ++k) {
    if (kHighControls[k] == cp) return static_cast<unsigned char>(0x80 + k);
  }
  switch (cp) {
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

void AppendUtf8(int32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (DecodeUtf8(text, &i) < 0) return false;
  }
  return true;
}

std::string ToWinAnsi(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  if (!IsValidUtf8(text)) {
    for (unsigned char c : text) {
      // The five holes of Windows-1252 have no glyph either.
      const bool hole = c >= 0x80 && c <= 0x9F && kHighControls[c - 0x80] == 0;
      out.push_back(hole ? '?' : Printable(c));
    }
    return out;
  }
  size_t i = 0;
  while (i < text.size()) {
    const int32_t cp = DecodeUtf8(text, &i);
    if (cp == 0xFEFF || cp == 0x200B) continue;
    const unsigned char b = WinAnsiByte(cp);
    out.push_back(b == 0 && cp != 0 ? '?' : Printable(b));
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view text, std::vector<size_t>* offsets) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  if (offsets != nullptr) {
    offsets->clear();
    offsets->reserve(text.size() + 1);
  }
  for (unsigned char c : text) {
    if (offsets != nullptr) offsets->push_back(out.size());
    int32_t cp = c;
    if (c >= 0x80 && c <= 0x9F) cp = kHighControls[c - 0x80] != 0 ? kHighControls[c - 0x80] : '?';
    AppendUtf8(cp, &out);
  }
  if (offsets != nullptr) offsets->push_back(out.size());
  return out;
}

}  // namespace vorbel
