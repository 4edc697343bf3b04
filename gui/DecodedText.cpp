#include "gui/DecodedText.h"

#include <string>

#include "engine/Assert.h"
#include "engine/TextEncoding.h"

namespace {

// The toolkit cuts a text at a NUL, so a NUL is shown as U+FFFD like any
// other character the pane cannot show; it is still one character.
wchar_t Displayed(char32_t code) {
  return static_cast<wchar_t>(code == 0 ? vorbel::TextEncoding::kReplacementCharacter : code);
}

}  // namespace

DecodedText::DecodedText(std::string_view bytes) : _byteCount(static_cast<int>(bytes.size())) {
  std::wstring text;
  text.reserve(bytes.size());
  const vorbel::TextEncoding::Encoding encoding = vorbel::TextEncoding::EncodingOf(bytes);
  _encoding = encoding;
  bool multiByte = false;
  for (size_t i = 0; i < bytes.size();) {
    char32_t code = 0;
    const int length = vorbel::TextEncoding::Decode(bytes, i, encoding, &code);
    if (length != 1 && !multiByte) {
      // From here on characters and bytes differ: record the map, filled
      // in for the single-byte characters before this one.
      multiByte = true;
      _characterOf.reserve(bytes.size() + 1);
      for (size_t k = 0; k < i; ++k) _characterOf.push_back(static_cast<int>(k));
    }
    if (multiByte) {
      for (int k = 0; k < length; ++k) _characterOf.push_back(static_cast<int>(text.size()));
    }
    text.push_back(Displayed(code));
    i += static_cast<size_t>(length);
  }
  if (multiByte) _characterOf.push_back(static_cast<int>(text.size()));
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
