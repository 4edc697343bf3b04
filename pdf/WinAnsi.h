// WinAnsi, the encoding of the PDF core fonts: Windows-1252 with no glyph for
// control characters, the five undefined bytes or anything beyond the code
// page. Decoding and checking the input is TextEncoding's; what is here is
// only what a printed page needs on top of it.
#ifndef VORBEL_PDF_WINANSI_H_
#define VORBEL_PDF_WINANSI_H_

#include <string>
#include <string_view>

namespace vorbel {

// text as WinAnsi bytes: valid UTF-8 is converted character by character (a
// character WinAnsi lacks becomes "?"); anything else is taken as
// Windows-1252, byte for byte, its five undefined bytes becoming "?" as
// their U+FFFD would. A form feed (the page end of a converted PDF) becomes
// "\n"; other bytes below 32 but "\n", "\r" and "\t" become spaces; a
// zero-width byte-order mark disappears.
std::string ToWinAnsi(std::string_view text);

}  // namespace vorbel

#endif  // VORBEL_PDF_WINANSI_H_
