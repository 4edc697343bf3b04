// The encodings a classroom's text files come in: UTF-8 (converted
// documents, new editors), Windows-1252 (older plain-text files of Western
// Europe), and the older code pages of other alphabets (Windows-1251 and
// KOI8-R for Russian, Shift_JIS for Japanese, ...) and UTF-16 or UTF-32
// saved without a byte order mark. Every part of the program that decodes,
// checks or writes a text goes through here, so a pane, a report and an
// extracted copy never disagree on what a byte means.
//
// How a text's encoding is decided (EncodingOf), in this order:
//  1. a text with NUL bytes that reads as UTF-32 or UTF-16 (either byte
//     order), with no control characters or unassigned code points and
//     with spaces or punctuation where text has them, is that;
//  2. well-formed UTF-8 is UTF-8;
//  3. UTF-8 but for a few stray bytes - at most 8, or at most 1 in every
//     1,000 bytes of a longer text, while the well-formed multi-byte
//     characters outnumber them two to one - is UTF-8, each stray byte one
//     U+FFFD: a text editor's slip does not turn a Russian essay into
//     Windows-1252 gibberish;
//  4. a text that reads as Windows-1252 like a Western European language
//     (few letters outside A-Z, no symbol inside a word, none of the five
//     undefined bytes) stays Windows-1252, unless ICU's charset detector is
//     far surer of another code page of the Latin alphabet (a Czech
//     Windows-1250 text reads as letters in Windows-1252 too);
//  5. otherwise the detector's first choice among the encodings it names
//     that are decoded here; Windows-1252 when it has none.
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
    kUtf16Le,
    kUtf16Be,
    kUtf32Le,
    kUtf32Be,
    // Single-byte code pages.
    kWindows1250,
    kWindows1251,
    kWindows1253,
    kWindows1254,
    kWindows1255,
    kWindows1256,
    kIso8859_2,
    kIso8859_5,
    kIso8859_6,
    kIso8859_7,
    kIso8859_8,
    kIso8859_9,
    kKoi8R,
    // Multi-byte code pages of East Asia.
    kShiftJis,
    kEucJp,
    kGb18030,
    kBig5,
    kEucKr,
  };

  // How the bytes of a document's text are read (the rules above). Every
  // reader, pane, report and joined text asks here, so none of them decides
  // on its own.
  static Encoding EncodingOf(std::string_view bytes);

  // The encoding's name as ICU and most editors know it: "UTF-8",
  // "windows-1251", "Shift_JIS", ...
  static const char* NameOf(Encoding encoding);

  // Whether a byte below 0x80 where a character starts is that ASCII
  // character in encoding: in all but UTF-16 and UTF-32.
  static bool KeepsAscii(Encoding encoding);

  // Whether bytes (a file's start) look like text rather than a binary
  // file. Unless they are UTF-16 or UTF-32 they are not when more than one
  // byte in 20 is a control byte (white space, the end-of-file mark and
  // escape aside), or a NUL among other bytes of which less than nine
  // tenths are printable ASCII. A stray NUL or form feed in an essay, or
  // NULs between its words, leave it text.
  static bool LooksLikeText(std::string_view bytes);

  // Decodes the character that starts at text[at] as encoding has it into
  // *code and returns its length in bytes (at least 1). A byte that starts
  // no well-formed UTF-8 sequence decodes to kReplacementCharacter alone;
  // so do a byte the code page leaves undefined, an unpaired surrogate (its
  // code unit) and a code unit cut short by the text's end (what is left).
  // REQUIRES: at < text.size(), and at is where a character starts (0, or
  // the end of the one before) for an encoding of more than one byte.
  static int Decode(std::string_view text, size_t at, Encoding encoding, char32_t* code);

  // bytes as UTF-8, decoded as EncodingOf(bytes) says (well-formed UTF-8
  // comes back unchanged). If offsets is not null it receives bytes.size() + 1
  // entries: the position in the result of each byte of bytes, and the
  // result's size last, so a byte range maps to the characters it decodes
  // to; a byte inside a multi-byte character maps to where the character
  // starts.
  static std::string ToUtf8(std::string_view bytes, std::vector<size_t>* offsets = nullptr);
  // The same for bytes read in encoding.
  static std::string ToUtf8(std::string_view bytes, Encoding encoding, std::vector<size_t>* offsets = nullptr);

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
