#include "engine/UnicodeReaders.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "engine/CCodeReader.h"
#include "engine/TextEncoding.h"

namespace vorbel {

namespace {

const icu::Normalizer2* Nfc() {
  static const icu::Normalizer2* const nfc = [] {
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(error);
    return U_SUCCESS(error) ? instance : nullptr;
  }();
  return nfc;
}

// word in NFC, in place.
void ToNfc(std::string* word) {
  bool ascii = true;
  for (char c : *word) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  const icu::Normalizer2* nfc = Nfc();
  if (ascii || nfc == nullptr) return;
  UErrorCode error = U_ZERO_ERROR;
  if (nfc->isNormalizedUTF8(*word, error) || U_FAILURE(error)) return;
  std::string normal;
  icu::StringByteSink<std::string> sink(&normal);
  error = U_ZERO_ERROR;
  nfc->normalizeUTF8(0, *word, sink, nullptr, error);
  if (U_SUCCESS(error)) word->swap(normal);
}

}  // namespace

bool UnicodeClasses::IsLetter(char32_t c) {
  if (c < 0x80) return TokenReader::IsLetter(static_cast<unsigned char>(c));
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_L_MASK) != 0;
}

bool UnicodeClasses::IsMark(char32_t c) {
  return c >= 0x300 && (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

bool UnicodeClasses::IsWordByItself(char32_t c) {
  // Every letter of the three scripts lies above U+2E80.
  if (c < 0x2E80) return false;
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &error);
  return U_SUCCESS(error) && (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA);
}

char32_t UnicodeClasses::ToLower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c | 0x20 : c;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

UnicodeReader::UnicodeReader(std::istream& input) : TokenReader(input), _encoding(TextEncoding::EncodingOf(_input)) {}

UnicodeReader::UnicodeReader(std::string_view text) : TokenReader(text), _encoding(TextEncoding::EncodingOf(_input)) {}

char32_t UnicodeReader::CharAt(size_t at, int* length) const {
  const unsigned char byte = static_cast<unsigned char>(_input[at]);
  *length = 1;
  if (byte < 0x80) return byte;
  char32_t code = TextEncoding::kReplacementCharacter;
  *length = TextEncoding::Decode(_input, at, _encoding, &code);
  return code;
}

void UnicodeReader::AppendText(size_t begin, size_t end, std::string* out) const {
  if (_encoding == TextEncoding::Encoding::kUtf8) {
    out->append(_input.data() + begin, end - begin);
    return;
  }
  for (size_t i = begin; i < end; ++i) {
    const unsigned char byte = static_cast<unsigned char>(_input[i]);
    if (byte < 0x80) {
      out->push_back(static_cast<char>(byte));
    } else {
      TextEncoding::AppendUtf8(TextEncoding::DecodeWindows1252(byte), out);
    }
  }
}

bool UnicodeWordReader::ReadToken() {
  if (_finished) return false;
  const size_t size = _input.size();
  size_t p = static_cast<size_t>(_position);
  int length = 1;
  char32_t c = 0;
  while (p < size) {
    c = CharAt(p, &length);
    if (UnicodeClasses::IsLetter(c)) break;
    p += static_cast<size_t>(length);
  }
  if (p >= size) {
    _position = static_cast<int>(size);
    _finished = true;
    return false;
  }
  const size_t start = p;
  _word.clear();
  TextEncoding::AppendUtf8(UnicodeClasses::ToLower(c), &_word);
  p += static_cast<size_t>(length);
  if (!UnicodeClasses::IsWordByItself(c)) {
    while (p < size) {
      c = CharAt(p, &length);
      if (UnicodeClasses::IsLetter(c)) {
        if (UnicodeClasses::IsWordByItself(c)) break;
        TextEncoding::AppendUtf8(UnicodeClasses::ToLower(c), &_word);
      } else if (UnicodeClasses::IsMark(c)) {
        TextEncoding::AppendUtf8(c, &_word);
      } else {
        break;
      }
      p += static_cast<size_t>(length);
    }
  }
  ToNfc(&_word);
  _tokenStart = static_cast<int>(start);
  _tokenEnd = _position = static_cast<int>(p);
  _token.Assign(_word.data(), static_cast<int>(_word.size()), false);
  if (p == size) _finished = true;
  return true;
}

bool UnicodeCodeReader::ReadToken() {
  if (_finished) return false;
  while (!AtEnd() && IsSpace(Peek())) ++_position;
  if (AtEnd()) {
    _finished = true;
    return false;
  }
  const size_t size = _input.size();
  const size_t start = static_cast<size_t>(_position);
  size_t p = start;
  const unsigned char first = Peek();
  if (first < 0x80 && CCodeReader::IsSymbol(static_cast<char>(first))) {
    ++p;
    while (p < size && CCodeReader::IsSymbol(_input.substr(start, p - start), _input[p])) ++p;
  } else if (IsDigit(first)) {
    ++p;
    while (p < size && (IsDigit(static_cast<unsigned char>(_input[p])) || _input[p] == '.')) ++p;
  } else {
    // A word: whatever character starts it, then letters of any script,
    // digits and "_".
    int length = 1;
    CharAt(p, &length);
    p += static_cast<size_t>(length);
    while (p < size) {
      const char32_t c = CharAt(p, &length);
      if (!(UnicodeClasses::IsLetter(c) || (c >= '0' && c <= '9') || c == '_')) break;
      p += static_cast<size_t>(length);
    }
  }
  _text.clear();
  AppendText(start, p, &_text);
  _tokenStart = static_cast<int>(start);
  _tokenEnd = _position = static_cast<int>(p);
  _token.Assign(_text.data(), static_cast<int>(_text.size()), false);
  if (p == size) _finished = true;
  return true;
}

}  // namespace vorbel
