/*
 * Repairs text at the byte level: spells out Latin ligatures in UTF-8 text, and turns UTF-16 bytes
 * into UTF-8. The two repairs are independent. The UTF-16 conversion asserts that a byte order
 * mark is there, so HasUtf16ByteOrderMark has to be asked first.
 */
#include "extract/TextRepair.h"

#include "engine/Assert.h"
#include "engine/TextEncoding.h"

namespace vorbel {

bool TextRepair::ExpandLigatures(std::string* text) {
  // U+FB00..U+FB06 are EF AC 80..86 in UTF-8.
  static const char* const kLetters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
  // Spares text without ligatures the copy. Other characters begin with these two bytes too, so a
  // hit does not yet mean a change.
  if (text->find("\xEF\xAC") == std::string::npos) return false;
  std::string out;
  out.reserve(text->size() + 16);
  bool changed = false;
  for (size_t i = 0; i < text->size();) {
    // Stays 0 when fewer than three bytes are left, so a sequence cut off at the end is copied as
    // it is.
    const unsigned char b2 = i + 2 < text->size() ? static_cast<unsigned char>((*text)[i + 2]) : 0;
    if ((*text)[i] == '\xEF' && i + 2 < text->size() && (*text)[i + 1] == '\xAC' && b2 >= 0x80 && b2 <= 0x86) {
      out += kLetters[b2 - 0x80];
      i += 3;
      changed = true;
    } else {
      out.push_back((*text)[i]);
      ++i;
    }
  }
  if (changed) text->swap(out);
  return changed;
}

bool TextRepair::HasUtf16ByteOrderMark(const std::string& bytes) {
  if (bytes.size() < 2) return false;
  const unsigned char a = static_cast<unsigned char>(bytes[0]);
  const unsigned char b = static_cast<unsigned char>(bytes[1]);
  return (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF);
}

std::string TextRepair::Utf16ToUtf8(const std::string& bytes) {
  VORBEL_ASSERT(HasUtf16ByteOrderMark(bytes), "HasUtf16ByteOrderMark(bytes)");
  const bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
  // Reads bytes i and i + 1 unchecked; callers make sure both exist.
  auto unit = [&](size_t i) -> char32_t {
    const char32_t lo = static_cast<unsigned char>(bytes[i + (little ? 0 : 1)]);
    const char32_t hi = static_cast<unsigned char>(bytes[i + (little ? 1 : 0)]);
    return (hi << 8) | lo;
  };
  std::string out;
  out.reserve(bytes.size());
  size_t i = 2;
  while (i + 1 < bytes.size()) {
    const char32_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const char32_t v = unit(i);
        if (v >= 0xDC00 && v <= 0xDFFF) {
          i += 2;
          // For the pair D83D DE00 this gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
          TextEncoding::AppendUtf8(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00), &out);
          continue;
        }
      }
      // The unit after a lone high surrogate is not consumed; the next round reads it by itself.
      TextEncoding::AppendUtf8(TextEncoding::kReplacementCharacter, &out);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      TextEncoding::AppendUtf8(TextEncoding::kReplacementCharacter, &out);
    } else {
      TextEncoding::AppendUtf8(u, &out);
    }
  }
  // An odd byte left at the end becomes one replacement character.
  if (i < bytes.size()) TextEncoding::AppendUtf8(TextEncoding::kReplacementCharacter, &out);
  return out;
}

}  // namespace vorbel
