// The two encodings a classroom's text files come in: UTF-8 (converted
// documents, new editors) and Windows-1252 (older plain-text files). Every
// part of the program that decodes, checks or writes either one goes
// through here, so a pane, a report and an extracted copy never disagree on
// what a byte means.
//
// Windows-1252 leaves five bytes undefined: 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
// They decode to U+FFFD, the replacement character, everywhere: a reader
// sees that something was there and could not be read, where a C1 control
// would show as nothing (or a stray box) and "?" would pass for punctuation
// the student typed. Each still decodes to exactly one character, so a
// position in the text stays exactly one per byte. Where only WinAnsi can
// be printed (the PDF core fonts), U+FFFD has no glyph and prints as "?".
#ifndef VORBEL_ENGINE_TEXTENCODING_H_
#define VORBEL_ENGINE_TEXTENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorbel {

class TextEncoding {
 public:
  // What an undecodable byte or code unit becomes.
  static constexpr char32_t kReplacementCharacter = 0xFFFD;

  // The encodings a document's bytes are read in.
  enum class Encoding {
    kUtf8,
    kWindows1252,
  };

  // How the bytes of a document's text are read: UTF-8 when they are
  // well-formed UTF-8, otherwise Windows-1252. Every reader, pane, report
  // and joined text asks here, so none of them decides on its own.
  static Encoding EncodingOf(std::string_view bytes);

  // Decodes the character that starts at text[at] as encoding has it into
  // *code and returns its length in bytes (at least 1). A byte that starts
  // no well-formed UTF-8 sequence decodes to kReplacementCharacter alone.
  // REQUIRES: at < text.size().
  static int Decode(std::string_view text, size_t at, Encoding encoding, char32_t* code);

  // bytes as UTF-8, decoded as EncodingOf(bytes) says (UTF-8 comes back
  // unchanged). If offsets is not null it receives bytes.size() + 1
  // entries: the position in the result of each byte of bytes, and the
  // result's size last, so a byte range maps to the characters it decodes
  // to; a byte inside a UTF-8 sequence maps to where its sequence starts.
  static std::string ToUtf8(std::string_view bytes, std::vector<size_t>* offsets = nullptr);

  // Whether text is well-formed UTF-8: no overlong forms, no surrogates,
  // nothing above U+10FFFF, no sequence cut short.
  static bool IsValidUtf8(std::string_view text);

  // text as well-formed UTF-8: each byte that starts no well-formed sequence
  // becomes kReplacementCharacter, the rest stays as it is. For names, which
  // are bytes: one that is not UTF-8 is not taken as Windows-1252 (a name
  // is too short to tell), so that every output shows it the same way.
  static std::string ValidUtf8(std::string_view text);

  // A name (a file name, a path, a name shown in a table) as any reader may
  // be shown it: ValidUtf8, then each control character -- U+0000 to
  // U+001F, U+007F and U+0080 to U+009F -- written as a backslash, "x" and
  // two lower-case hex digits ("\x1b" for ESC, "\x0a" for a line break).
  // Students choose their file names; printed raw, one could move a
  // terminal's cursor, retitle it, hide the lines above or start a row of
  // its own. A backslash stays as it is, so the result is its own
  // ShownName.
  static std::string ShownName(std::string_view name);

  // ShownName for a text of several lines that are the program's own (a
  // message naming files): its line breaks stay, and so does everything
  // ShownName leaves.
  static std::string ShownLines(std::string_view text);

  // Decodes the UTF-8 sequence that starts at text[at] into *code. Returns
  // its length in bytes (1 to 4), or 0 if no well-formed sequence starts
  // there (*code is then left alone).
  // REQUIRES: at < text.size().
  static int DecodeUtf8(std::string_view text, size_t at, char32_t* code);

  // The code point of a Windows-1252 byte; kReplacementCharacter for the
  // five undefined bytes.
  static char32_t DecodeWindows1252(unsigned char byte);

  // The Windows-1252 byte of code point code, or -1 if the code page has
  // none. U+FFFD has none: an undefined byte does not survive a round trip.
  static int EncodeWindows1252(char32_t code);

  // Appends code as UTF-8 to *out.
  // REQUIRES: code is at most U+10FFFF and not a surrogate.
  static void AppendUtf8(char32_t code, std::string* out);

  // Windows-1252 bytes as UTF-8. If offsets is not null it receives
  // text.size() + 1 entries: the position in the result of each byte of
  // text, and the result's size last, so a byte range of text maps to the
  // range of the characters it decodes to.
  static std::string Windows1252ToUtf8(std::string_view text, std::vector<size_t>* offsets = nullptr);
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_TEXTENCODING_H_
