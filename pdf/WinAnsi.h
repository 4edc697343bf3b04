// What a printed page makes of a text: the characters it prints, and how they
// map to WinAnsi, the encoding of the PDF core fonts (Windows-1252 with no
// glyph for control characters, the five undefined bytes or anything beyond
// the code page). Decoding and checking the input is TextEncoding's; what is
// here is only what a printed page needs on top of it.
#ifndef VORBEL_PDF_WINANSI_H_
#define VORBEL_PDF_WINANSI_H_

#include <string>
#include <string_view>

namespace vorbel {

// The characters a page prints for text, one code point each: text is
// decoded as TextEncoding reads it (Windows-1252 byte for byte, its five
// undefined bytes becoming U+FFFD). A form feed (the page end of a converted
// PDF) becomes "\n"; other controls but "\n", "\r" and "\t" become spaces,
// C1 controls U+FFFD; a zero-width byte-order mark or space disappears. The
// PDF library encodes no character beyond U+FFFF: those become U+FFFD too.
std::u32string PrintableCharacters(std::string_view text);

// The WinAnsi byte that prints code, a character from PrintableCharacters;
// "?" when WinAnsi lacks it. A few look-alikes that plain-text tools produce
// are folded (U+2010 to "-", U+2009 to " ", ...).
char WinAnsiCharacter(char32_t code);

// Whether code, a character from PrintableCharacters, prints as itself only
// in a Unicode font. U+FFFD does not count: it stands for a character that
// could not be read, and "?" says that as well.
bool NeedsUnicodeFont(char32_t code);

// Whether some character of text needs a Unicode font.
bool NeedsUnicodeFont(std::string_view text);

// text as WinAnsi bytes: WinAnsiCharacter of each of its PrintableCharacters.
std::string ToWinAnsi(std::string_view text);

}  // namespace vorbel

#endif  // VORBEL_PDF_WINANSI_H_
