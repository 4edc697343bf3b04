#include "engine/UnicodeReaders.h"

#include <unicode/brkiter.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>

#include "engine/CCodeReader.h"
#include "engine/LookAlikes.h"
#include "engine/TextEncoding.h"

namespace vorbel {

namespace {

const icu::Normalizer2* NfkcCasefold() {
  static const icu::Normalizer2* const instance = [] {
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFKCCasefoldInstance(error);
    return U_SUCCESS(error) ? n : nullptr;
  }();
  return instance;
}

// word (UTF-8, not all ASCII) in NFKC_Casefold form, in place: case, width,
// ligatures and compatibility forms no longer tell words apart. The reader
// lower-cases each letter first (the simple mapping), which keeps a
// Turkish "İ" the "i" it reads as, rather than "i" and a dot above.
void ToNfkcCasefold(std::string* word) {
  const icu::Normalizer2* n = NfkcCasefold();
  if (n == nullptr) return;
  UErrorCode error = U_ZERO_ERROR;
  if (n->isNormalizedUTF8(*word, error) || U_FAILURE(error)) return;
  std::string normal;
  icu::StringByteSink<std::string> sink(&normal);
  error = U_ZERO_ERROR;
  n->normalizeUTF8(0, *word, sink, nullptr, error);
  if (U_SUCCESS(error)) word->swap(normal);
}

// word (UTF-8) with the minority letters of a word of mixed scripts read as
// the look-alikes of its main script, in place.
void Unmix(std::string* word) {
  std::u32string codes;
  codes.reserve(word->size());
  char32_t code = 0;
  for (size_t i = 0; i < word->size();) {
    i += static_cast<size_t>(TextEncoding::Decode(*word, i, TextEncoding::Encoding::kUtf8, &code));
    codes.push_back(code);
  }
  if (LookAlikes::Unmix(&codes) == 0) return;
  word->clear();
  for (char32_t c : codes) TextEncoding::AppendUtf8(c, word);
}

// One dictionary word break iterator per thread: making one loads the
// dictionaries' data, and an iterator must not be shared between threads.
icu::BreakIterator* WordBreaks() {
  thread_local std::unique_ptr<icu::BreakIterator> breaks = [] {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), error));
    if (U_FAILURE(error)) made.reset();
    return made;
  }();
  return breaks.get();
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

bool UnicodeClasses::IsIgnorable(char32_t c) {
  return c >= 0xAD && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool UnicodeClasses::IsInDictionaryScript(char32_t c) {
  // Thai starts at U+0E00, Myanmar ends at U+109F, Khmer at U+19FF; the
  // extensions of Myanmar lie at U+A9E0 and U+AA60.
  if (c < 0x0E00 || c > 0xAA7F) return false;
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &error);
  return U_SUCCESS(error) &&
         (script == USCRIPT_THAI || script == USCRIPT_LAO || script == USCRIPT_KHMER || script == USCRIPT_MYANMAR);
}

char32_t UnicodeClasses::ToLower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c | 0x20 : c;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

UnicodeReader::UnicodeReader(std::istream& input)
    : TokenReader(input),
      _encoding(TextEncoding::EncodingOf(_input)),
      _asciiAsIs(TextEncoding::KeepsAscii(_encoding)) {}

UnicodeReader::UnicodeReader(std::string_view text)
    : TokenReader(text), _encoding(TextEncoding::EncodingOf(_input)), _asciiAsIs(TextEncoding::KeepsAscii(_encoding)) {}

char32_t UnicodeReader::CharAt(size_t at, int* length) const {
  const unsigned char byte = static_cast<unsigned char>(_input[at]);
  *length = 1;
  if (byte < 0x80 && _asciiAsIs) return byte;
  char32_t code = TextEncoding::kReplacementCharacter;
  *length = TextEncoding::Decode(_input, at, _encoding, &code);
  return code;
}

void UnicodeReader::AppendText(size_t begin, size_t end, std::string* out) const {
  for (size_t i = begin; i < end;) {
    const unsigned char byte = static_cast<unsigned char>(_input[i]);
    if (byte < 0x80 && _asciiAsIs) {
      out->push_back(static_cast<char>(byte));
      ++i;
      continue;
    }
    int length = 1;
    const char32_t code = CharAt(i, &length);
    TextEncoding::AppendUtf8(code, out);
    i += static_cast<size_t>(length);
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
  bool ascii = true;
  size_t end;
  if (c >= 0x0E00 && UnicodeClasses::IsInDictionaryScript(c)) {
    end = DictionaryWordEnd(start);
    ascii = false;
    for (size_t q = start; q < end; q += static_cast<size_t>(length)) {
      c = CharAt(q, &length);
      if (!UnicodeClasses::IsIgnorable(c)) TextEncoding::AppendUtf8(c, &_word);
    }
  } else {
    TextEncoding::AppendUtf8(UnicodeClasses::ToLower(c), &_word);
    ascii = c < 0x80;
    p += static_cast<size_t>(length);
    end = p;
    if (!UnicodeClasses::IsWordByItself(c)) {
      // Characters that are ignorable (soft hyphens, zero-width spaces and
      // joiners) neither end a word nor count in it: the word ends after
      // its last letter or mark.
      while (p < size) {
        c = CharAt(p, &length);
        if (c < 0x80) {
          if (!TokenReader::IsLetter(static_cast<unsigned char>(c))) break;
          _word.push_back(static_cast<char>(c));
        } else if (UnicodeClasses::IsLetter(c)) {
          if (UnicodeClasses::IsWordByItself(c) || UnicodeClasses::IsInDictionaryScript(c)) break;
          TextEncoding::AppendUtf8(UnicodeClasses::ToLower(c), &_word);
          ascii = false;
        } else if (UnicodeClasses::IsMark(c)) {
          TextEncoding::AppendUtf8(c, &_word);
          ascii = false;
        } else if (UnicodeClasses::IsIgnorable(c)) {
          p += static_cast<size_t>(length);
          continue;
        } else {
          break;
        }
        p += static_cast<size_t>(length);
        end = p;
      }
    }
  }
  if (ascii) {
    for (char& ch : _word) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch | 0x20 : ch);
  } else {
    ToNfkcCasefold(&_word);
    Unmix(&_word);
  }
  _tokenStart = static_cast<int>(start);
  _tokenEnd = _position = static_cast<int>(end);
  _token.Assign(_word.data(), static_cast<int>(_word.size()), false);
  if (end == size) _finished = true;
  return true;
}

size_t UnicodeWordReader::DictionaryWordEnd(size_t start) {
  if (start < _runEnd) {
    // Within the run already broken: its next boundary.
    for (size_t boundary : _runBreaks) {
      if (boundary > start) return boundary;
    }
    return _runEnd;
  }
  // The run of letters and marks of these scripts from start, as UTF-16,
  // with the byte position just after the character of each UTF-16 unit: a
  // word ends after its last character, not at the ignorable ones that may
  // follow it.
  icu::UnicodeString run;
  std::vector<size_t> ends;
  size_t p = start;
  int length = 1;
  size_t end = start;
  while (p < _input.size()) {
    const char32_t c = CharAt(p, &length);
    const bool part = UnicodeClasses::IsInDictionaryScript(c)
                          ? UnicodeClasses::IsLetter(c) || UnicodeClasses::IsMark(c)
                          : UnicodeClasses::IsMark(c) || UnicodeClasses::IsIgnorable(c);
    if (!part) break;
    if (!UnicodeClasses::IsIgnorable(c)) {
      end = p + static_cast<size_t>(length);
      ends.push_back(end);
      if (c > 0xFFFF) ends.push_back(end);
      run.append(static_cast<UChar32>(c));
    }
    p += static_cast<size_t>(length);
  }
  _runEnd = end;
  _runBreaks.clear();
  icu::BreakIterator* breaks = WordBreaks();
  if (breaks != nullptr) {
    breaks->setText(run);
    for (int32_t b = breaks->next(); b != icu::BreakIterator::DONE; b = breaks->next()) {
      if (b > 0) _runBreaks.push_back(ends[static_cast<size_t>(b) - 1]);
    }
  }
  for (size_t boundary : _runBreaks) {
    if (boundary > start) return boundary;
  }
  return _runEnd;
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
