// Conversions between the character sets a report meets: UTF-8 (converted
// documents, file names), Windows-1252 (many plain-text files) and WinAnsi, the
// encoding of the PDF core fonts (Windows-1252 in all but a few unused bytes).
#ifndef VORBEL_PDF_WINANSI_H_
#define VORBEL_PDF_WINANSI_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorbel {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// text as WinAnsi bytes: valid UTF-8 is converted character by character (a
// character WinAnsi lacks becomes "?"); anything else is taken as
// Windows-1252 already, byte for byte. A form feed (the page end of a
// converted PDF) becomes "\n"; other bytes below 32 but "\n", "\r" and "\t"
// become spaces; a zero-width byte-order mark disappears.
std::string ToWinAnsi(std::string_view text);

// Windows-1252 bytes as UTF-8; the five bytes Windows-1252 leaves undefined
// become "?". If offsets is not null it receives text.size() + 1 entries: the
// position in the result of each byte of text, and the result's size last.
std::string Windows1252ToUtf8(std::string_view text, std::vector<size_t>* offsets = nullptr);

}  // namespace vorbel

#endif  // VORBEL_PDF_WINANSI_H_
