// Byte-level repairs of text that a converter produced or a student saved,
// so that the word reader (ASCII letters only) sees the words a reader sees.
#ifndef VORBEL_EXTRACT_TEXTREPAIR_H_
#define VORBEL_EXTRACT_TEXTREPAIR_H_

#include <string>

namespace vorbel {

class TextRepair {
 public:
  // Replaces the Latin typographic ligatures U+FB00 to U+FB06 (ff, fi, fl,
  // ffi, ffl, long s + t, st) in UTF-8 text by their letters. Typeset PDFs
  // carry them and pdftotext passes them on; left alone, "different" would
  // be read as the two words "di" and "erent". Returns whether text changed.
  static bool ExpandLigatures(std::string* text);

  // Whether bytes start with a UTF-16 byte-order mark (either byte order).
  static bool HasUtf16ByteOrderMark(const std::string& bytes);

  // The UTF-8 form of UTF-16 bytes that start with a byte-order mark; the
  // mark itself is dropped. Unpaired surrogates and a trailing odd byte
  // become U+FFFD.
  // REQUIRES: HasUtf16ByteOrderMark(bytes).
  static std::string Utf16ToUtf8(const std::string& bytes);
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_TEXTREPAIR_H_
