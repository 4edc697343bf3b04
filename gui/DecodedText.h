// The bytes of a document as a text control shows them, and the way back from
// a byte offset (what the engine's readers report) to a character position
// (what the text control styles and selects).
//
// The bytes are decoded as TextEncoding decides for every part of the
// program (UTF-8, Windows-1252, a detected code page, UTF-16 without a byte
// order mark ...), so a classroom's older files are never shown empty and
// the five bytes Windows-1252 leaves undefined show as U+FFFD, as everywhere
// else. Line
// ends are kept as they are: the GTK text control counts CR LF as two
// characters, exactly as the bytes do.
#ifndef VORBEL_GUI_DECODEDTEXT_H_
#define VORBEL_GUI_DECODEDTEXT_H_

#include <wx/string.h>

#include "engine/TextEncoding.h"

#include <string_view>
#include <vector>

class DecodedText {
 public:
  using Encoding = vorbel::TextEncoding::Encoding;
  static constexpr Encoding Utf8 = Encoding::kUtf8;
  static constexpr Encoding Windows1252 = Encoding::kWindows1252;

  DecodedText() = default;
  // Decodes bytes and builds the position map.
  explicit DecodedText(std::string_view bytes);

  DecodedText(const DecodedText&) = delete;
  DecodedText& operator=(const DecodedText&) = delete;
  DecodedText(DecodedText&&) = default;
  DecodedText& operator=(DecodedText&&) = default;

  Encoding GetEncoding() const { return _encoding; }
  // The characters to show. A NUL byte becomes U+FFFD, because the toolkit
  // would cut the text at it.
  const wxString& GetText() const { return _text; }

  // Position of the character that holds byte offset (the first character
  // of a range starting there). REQUIRES: 0 <= offset <= byte count.
  int StartPosition(int offset) const;
  // Position just after the character that holds byte offset - 1 (the end of
  // a range ending there), so a range that ends inside a multi-byte character
  // still covers that whole character. REQUIRES: 0 <= offset <= byte count.
  int EndPosition(int offset) const;

  // Bytes as a display string by the same rule (for trigram texts).
  static wxString ToDisplayString(std::string_view bytes);

 private:
  Encoding _encoding = Utf8;
  wxString _text;                // the characters shown
  int _byteCount = 0;            // length of the decoded bytes
  // Character index of the character holding each byte, plus one entry for
  // the end; empty when every character is one byte (positions equal offsets).
  std::vector<int> _characterOf;
};

#endif  // VORBEL_GUI_DECODEDTEXT_H_
