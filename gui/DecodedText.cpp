#include "DecodedText.h"

#include <string>

#include "Assert.h"

namespace {

// Windows-1252 code points of bytes 0x80 to 0x9F. The five bytes the code
// page leaves undefined keep their own value (C1 controls), as Windows does,
// so every byte is still exactly one character.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr wchar_t kReplacement = 0xFFFD;

wchar_t FromWindows1252(unsigned char byte) {
  if (byte == 0) return kReplacement;
  if (byte >= 0x80 && byte < 0xA0) return static_cast<wchar_t>(kWindows1252High[byte - 0x80]);
  return static_cast<wchar_t>(byte);
}

// Length of the well-formed UTF-8 sequence at bytes[i], or 0 if there is none.
int SequenceLength(std::string_view bytes, size_t i, char32_t* code) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char b0 = at(i);
  if (b0 < 0x80) {
    *code = b0;
    return 1;
  }
  int length;
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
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
  if (i + static_cast<size_t>(length) > bytes.size()) return 0;
  for (int k = 1; k < length; ++k) {
    const unsigned char b = at(i + static_cast<size_t>(k));
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  *code = value;
  return length;
}

}  // namespace

bool DecodedText::IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  char32_t code;
  while (i < bytes.size()) {
    // ASCII runs are the common case; skip them a byte at a time cheaply.
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const int length = SequenceLength(bytes, i, &code);
    if (length == 0) return false;
    i += static_cast<size_t>(length);
  }
  return true;
}

DecodedText::DecodedText(std::string_view bytes) : _byteCount(static_cast<int>(bytes.size())) {
  std::wstring text;
  text.reserve(bytes.size());
  _encoding = IsValidUtf8(bytes) ? Utf8 : Windows1252;
  if (_encoding == Windows1252) {
    for (unsigned char byte : bytes) text.push_back(FromWindows1252(byte));
  } else {
    bool multiByte = false;
    for (size_t i = 0; i < bytes.size();) {
      char32_t code;
      const int length = SequenceLength(bytes, i, &code);
      if (length > 1 && !multiByte) {
        // From here on characters and bytes differ: record the map, filled
        // in for the single-byte characters before this one.
        multiByte = true;
        _characterOf.reserve(bytes.size() + 1);
        for (size_t k = 0; k < i; ++k) _characterOf.push_back(static_cast<int>(k));
      }
      if (multiByte) {
        for (int k = 0; k < length; ++k) _characterOf.push_back(static_cast<int>(text.size()));
      }
      text.push_back(code == 0 ? kReplacement : static_cast<wchar_t>(code));
      i += static_cast<size_t>(length);
    }
    if (multiByte) _characterOf.push_back(static_cast<int>(text.size()));
  }
  _text = wxString(text);
}

int DecodedText::StartPosition(int offset) const {
  VORBEL_ASSERT(offset >= 0 && offset <= _byteCount, "offset >= 0 && offset <= _byteCount");
  if (_characterOf.empty()) return offset;
  return _characterOf[static_cast<size_t>(offset)];
}

int DecodedText::EndPosition(int offset) const {
  VORBEL_ASSERT(offset >= 0 && offset <= _byteCount, "offset >= 0 && offset <= _byteCount");
  if (_characterOf.empty() || offset == 0) return offset;
  // The character of the range's last byte, and the one after it.
  return _characterOf[static_cast<size_t>(offset) - 1] + 1;
}

wxString DecodedText::ToDisplayString(std::string_view bytes) { return DecodedText(bytes).GetText(); }
