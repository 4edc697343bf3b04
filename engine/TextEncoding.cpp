#include "engine/TextEncoding.h"

#include <algorithm>

#include "engine/Assert.h"

namespace vorbel {
namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F; every other byte is its
// own code point.
constexpr char32_t kR = TextEncoding::kReplacementCharacter;
constexpr char32_t kWindows1252High[32] = {
    0x20AC, kR,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kR,     0x017D, kR,      //
    kR,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kR,     0x017E, 0x0178,
};

// text as ValidUtf8 makes it, each control character escaped as "\xNN"
// except line breaks when keepLineBreaks.
std::string Shown(std::string_view text, bool keepLineBreaks) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Most names are printable ASCII, which stays as it is.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) return std::string(text);
  std::string out;
  out.reserve(text.size());
  char32_t code = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t length = static_cast<size_t>(TextEncoding::Decode(text, i, TextEncoding::Encoding::kUtf8, &code));
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    if (control && !(keepLineBreaks && code == '\n')) {
      out += "\\x";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else if (code == kR) {
      TextEncoding::AppendUtf8(kR, &out);
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string TextEncoding::ValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  char32_t code = 0;
  for (size_t i = 0; i < text.size();) {
    const int length = Decode(text, i, Encoding::kUtf8, &code);
    if (code == kReplacementCharacter) {
      AppendUtf8(kReplacementCharacter, &out);
    } else {
      out.append(text.substr(i, static_cast<size_t>(length)));
    }
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string TextEncoding::ShownName(std::string_view name) { return Shown(name, false); }

std::string TextEncoding::ShownLines(std::string_view text) { return Shown(text, true); }

bool TextEncoding::IsValidUtf8(std::string_view text) {
  char32_t code;
  for (size_t i = 0; i < text.size();) {
    // Most documents are nearly all ASCII; keep that path free of calls.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const int length = DecodeUtf8(text, i, &code);
    if (length == 0) return false;
    i += static_cast<size_t>(length);
  }
  return true;
}

int TextEncoding::DecodeUtf8(std::string_view text, size_t at, char32_t* code) {
  VORBEL_ASSERT(at < text.size(), "at < text.size()");
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(at);
  if (b0 < 0x80) {
    *code = b0;
    return 1;
  }
  // Overlong forms, surrogates and code points above U+10FFFF are all told
  // apart by the lead byte and the range of the second byte, which saves
  // decoding first and checking the value after.
  int length;
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {  // 0xC0 and 0xC1 only start overlong forms
    length = 2;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;   // overlong
    if (b0 == 0xED) high = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;   // overlong
    if (b0 == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() - at < static_cast<size_t>(length)) return 0;
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(at + static_cast<size_t>(k));
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  *code = value;
  return length;
}

char32_t TextEncoding::DecodeWindows1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
  return byte;
}

int TextEncoding::EncodeWindows1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  if (code == kReplacementCharacter) return -1;
  for (int k = 0; k < 32; ++k) {
    if (kWindows1252High[k] == code) return 0x80 + k;
  }
  return -1;
}

void TextEncoding::AppendUtf8(char32_t code, std::string* out) {
  VORBEL_ASSERT(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF), "code is a Unicode scalar value");
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

TextEncoding::Encoding TextEncoding::EncodingOf(std::string_view bytes) {
  return IsValidUtf8(bytes) ? Encoding::kUtf8 : Encoding::kWindows1252;
}

int TextEncoding::Decode(std::string_view text, size_t at, Encoding encoding, char32_t* code) {
  VORBEL_ASSERT(at < text.size(), "at < text.size()");
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    *code = byte;
    return 1;
  }
  if (encoding == Encoding::kWindows1252) {
    *code = DecodeWindows1252(byte);
    return 1;
  }
  const int length = DecodeUtf8(text, at, code);
  if (length > 0) return length;
  *code = kReplacementCharacter;
  return 1;
}

std::string TextEncoding::ToUtf8(std::string_view bytes, std::vector<size_t>* offsets) {
  if (EncodingOf(bytes) == Encoding::kWindows1252) return Windows1252ToUtf8(bytes, offsets);
  if (offsets != nullptr) {
    offsets->clear();
    offsets->reserve(bytes.size() + 1);
    char32_t code = 0;
    for (size_t i = 0; i < bytes.size();) {
      const int length = Decode(bytes, i, Encoding::kUtf8, &code);
      for (int k = 0; k < length; ++k) offsets->push_back(i);
      i += static_cast<size_t>(length);
    }
    offsets->push_back(bytes.size());
  }
  return std::string(bytes);
}

std::string TextEncoding::Windows1252ToUtf8(std::string_view text, std::vector<size_t>* offsets) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  if (offsets != nullptr) {
    offsets->clear();
    offsets->reserve(text.size() + 1);
  }
  for (unsigned char byte : text) {
    if (offsets != nullptr) offsets->push_back(out.size());
    AppendUtf8(DecodeWindows1252(byte), &out);
  }
  if (offsets != nullptr) offsets->push_back(out.size());
  return out;
}

}  // namespace vorbel
