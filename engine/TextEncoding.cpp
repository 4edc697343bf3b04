#include "engine/TextEncoding.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/Assert.h"

namespace vorbel {
namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F; every other byte is its
// own code point.
constexpr char32_t kR = TextEncoding::kReplacementCharacter;
constexpr char32_t kWindows1252High[32] = {
    0x20AC, kR,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kR,     0x017D, kR,      //
    kR,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kR,     0x017E, 0x0178,
};

// The bytes of a text by what they say of it: every text is read through
// here before anything else, so sixteen are counted at a time where the
// processor can.
struct ByteCounts {
  size_t nul = 0;
  size_t control = 0;    // below 0x20 but NUL, white space, the end-of-file mark and escape; and DEL
  size_t printable = 0;  // the rest of ASCII
};

void CountBytesOneByOne(std::string_view bytes, ByteCounts* counts) {
  for (unsigned char byte : bytes) {
    if (byte == 0) {
      ++counts->nul;
    } else if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\v' && byte != '\f' && byte != '\r' &&
                byte != 0x1A && byte != 0x1B) ||
               byte == 0x7F) {
      ++counts->control;
    } else if (byte < 0x80) {
      ++counts->printable;
    }
  }
}

ByteCounts CountBytes(std::string_view bytes) {
  ByteCounts counts;
  size_t i = 0;
#if defined(__SSE2__)
  const auto* data = reinterpret_cast<const __m128i*>(bytes.data());
  const __m128i zero = _mm_setzero_si128();
  // The sum of the sixteen byte counters of counts.
  const auto total = [&](__m128i lanes) {
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    return static_cast<size_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  };
  while (bytes.size() - i >= 16) {
    // Byte counters, each added to at most 255 times.
    __m128i nul = zero, control = zero, ascii = zero;
    const size_t end = i + 16 * std::min<size_t>(255, (bytes.size() - i) / 16);
    for (; i < end; i += 16) {
      const __m128i v = _mm_loadu_si128(data + i / 16);
      // Compared as signed bytes: 0x80 and above are negative.
      const __m128i isAscii = _mm_cmpgt_epi8(v, _mm_set1_epi8(-1));
      const __m128i isNul = _mm_cmpeq_epi8(v, zero);
      const __m128i low = _mm_and_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), isAscii);
      const __m128i allowed = _mm_or_si128(
          _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('\t' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('\r' + 1))),
          _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x1A)), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x1B))));
      const __m128i isControl = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(allowed, isNul), low),
                                             _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
      // A true comparison is -1: subtracting it counts one.
      nul = _mm_sub_epi8(nul, isNul);
      control = _mm_sub_epi8(control, isControl);
      ascii = _mm_sub_epi8(ascii, isAscii);
    }
    const size_t nuls = total(nul), controls = total(control);
    counts.nul += nuls;
    counts.control += controls;
    counts.printable += total(ascii) - nuls - controls;
  }
#endif
  CountBytesOneByOne(bytes.substr(i), &counts);
  return counts;
}

// text as ValidUtf8 makes it, each control character escaped as "\xNN"
// except line breaks when keepLineBreaks.
std::string Shown(std::string_view text, bool keepLineBreaks) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Most names are printable ASCII, which stays as it is.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) return std::string(text);
  std::string out;
  out.reserve(text.size());
  char32_t code = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t length = static_cast<size_t>(TextEncoding::Decode(text, i, TextEncoding::Encoding::kUtf8, &code));
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    if (control && !(keepLineBreaks && code == '\n')) {
      out += "\\x";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else if (code == kR) {
      TextEncoding::AppendUtf8(kR, &out);
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string TextEncoding::ValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  char32_t code = 0;
  for (size_t i = 0; i < text.size();) {
    const int length = Decode(text, i, Encoding::kUtf8, &code);
    if (code == kReplacementCharacter) {
      AppendUtf8(kReplacementCharacter, &out);
    } else {
      out.append(text.substr(i, static_cast<size_t>(length)));
    }
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string TextEncoding::ShownName(std::string_view name) { return Shown(name, false); }

std::string TextEncoding::ShownLines(std::string_view text) { return Shown(text, true); }

bool TextEncoding::IsValidUtf8(std::string_view text) {
  char32_t code;
  for (size_t i = 0; i < text.size();) {
    // Most documents are nearly all ASCII; keep that path free of calls.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const int length = DecodeUtf8(text, i, &code);
    if (length == 0) return false;
    i += static_cast<size_t>(length);
  }
  return true;
}

int TextEncoding::DecodeUtf8(std::string_view text, size_t at, char32_t* code) {
  VORBEL_ASSERT(at < text.size(), "at < text.size()");
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(at);
  if (b0 < 0x80) {
    *code = b0;
    return 1;
  }
  // Overlong forms, surrogates and code points above U+10FFFF are all told
  // apart by the lead byte and the range of the second byte, which saves
  // decoding first and checking the value after.
  int length;
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {  // 0xC0 and 0xC1 only start overlong forms
    length = 2;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;   // overlong
    if (b0 == 0xED) high = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;   // overlong
    if (b0 == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() - at < static_cast<size_t>(length)) return 0;
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(at + static_cast<size_t>(k));
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  *code = value;
  return length;
}

char32_t TextEncoding::DecodeWindows1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
  return byte;
}

int TextEncoding::EncodeWindows1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  if (code == kReplacementCharacter) return -1;
  for (int k = 0; k < 32; ++k) {
    if (kWindows1252High[k] == code) return 0x80 + k;
  }
  return -1;
}

void TextEncoding::AppendUtf8(char32_t code, std::string* out) {
  VORBEL_ASSERT(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF), "code is a Unicode scalar value");
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

namespace {

using Encoding = TextEncoding::Encoding;

constexpr size_t kEncodingCount = static_cast<size_t>(Encoding::kEucKr) + 1;

// ICU's names, which are also the detector's, in the order of Encoding.
constexpr const char* kNames[kEncodingCount] = {
    "UTF-8",        "windows-1252", "UTF-16LE",   "UTF-16BE",   "UTF-32LE",   "UTF-32BE",
    "windows-1250", "windows-1251", "windows-1253", "windows-1254", "windows-1255", "windows-1256",
    "ISO-8859-2",   "ISO-8859-5",   "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9",
    "KOI8-R",       "Shift_JIS",    "EUC-JP",     "GB18030",    "Big5",       "EUC-KR",
};

// Below either, the detector is not asked or not believed.
constexpr size_t kLeastHighBytes = 4;
constexpr int kLeastConfidence = 20;

bool IsSingleByte(Encoding e) { return e >= Encoding::kWindows1250 && e <= Encoding::kKoi8R; }
bool IsEastAsian(Encoding e) { return e >= Encoding::kShiftJis; }

// The code points of every byte of each single-byte code page, made once
// with ICU's converters; U+FFFD where a page leaves a byte undefined.
using ByteTable = std::array<char32_t, 256>;
const ByteTable& SingleByteTable(Encoding encoding) {
  static const auto* const tables = [] {
    auto* all = new std::array<ByteTable, kEncodingCount>();
    for (size_t e = 0; e < kEncodingCount; ++e) {
      if (!IsSingleByte(static_cast<Encoding>(e))) continue;
      ByteTable& table = (*all)[e];
      table.fill(TextEncoding::kReplacementCharacter);
      UErrorCode error = U_ZERO_ERROR;
      UConverter* converter = ucnv_open(kNames[e], &error);
      if (U_FAILURE(error)) continue;
      ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
      for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        UChar out[4];
        error = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const int32_t n = ucnv_toUChars(converter, out, 4, &in, 1, &error);
        if (U_SUCCESS(error) && n == 1 && !U16_IS_SURROGATE(out[0]) && !(out[0] >= 0x80 && out[0] < 0xA0)) {
          table[static_cast<size_t>(byte)] = out[0];
        }
      }
      ucnv_close(converter);
    }
    return all;
  }();
  return (*tables)[static_cast<size_t>(encoding)];
}

// One converter per East Asian code page and thread: opening one costs far
// more than a character, and a converter must not be shared between
// threads. These code pages keep no state between characters.
UConverter* EastAsianConverter(Encoding encoding) {
  struct Converters {
    std::array<UConverter*, kEncodingCount> open{};
    ~Converters() {
      for (UConverter* c : open) {
        if (c != nullptr) ucnv_close(c);
      }
    }
  };
  thread_local Converters converters;
  UConverter*& converter = converters.open[static_cast<size_t>(encoding)];
  if (converter == nullptr) {
    UErrorCode error = U_ZERO_ERROR;
    converter = ucnv_open(kNames[static_cast<size_t>(encoding)], &error);
    if (U_FAILURE(error)) converter = nullptr;
  }
  return converter;
}

char32_t Unit16(std::string_view text, size_t at, bool big) {
  const auto b0 = static_cast<unsigned char>(text[at]), b1 = static_cast<unsigned char>(text[at + 1]);
  return big ? (char32_t{b0} << 8) | b1 : (char32_t{b1} << 8) | b0;
}

char32_t Unit32(std::string_view text, size_t at, bool big) {
  char32_t value = 0;
  for (size_t k = 0; k < 4; ++k) {
    const auto b = static_cast<unsigned char>(text[at + (big ? k : 3 - k)]);
    value = (value << 8) | b;
  }
  return value;
}

// Text holds these between its words; a binary file or the wrong byte order
// does not.
bool IsSeparator(char32_t c) {
  return c == ' ' || c == '\n' || c == ',' || c == '.' || c == 0x3000 || c == 0x3001 || c == 0x3002 ||
         c == 0xFF0C || c == 0xFF0E;
}

// What a text's characters would be in a wide encoding: separators, and
// characters no text holds (controls, unassigned and private code points,
// non-characters, unpaired surrogates).
struct WideTally {
  size_t characters = 0;
  size_t separators = 0;
  size_t wrong = 0;
};

void Count(char32_t c, WideTally* tally) {
  ++tally->characters;
  if (IsSeparator(c)) {
    ++tally->separators;
    return;
  }
  if (c < 0x20) {
    if (c != '\t' && c != '\r' && c != '\f') ++tally->wrong;
    return;
  }
  if (c < 0x80) return;
  const int8_t type = u_charType(static_cast<UChar32>(c));
  if (type == U_UNASSIGNED || type == U_CONTROL_CHAR || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE ||
      (c & 0xFFFE) == 0xFFFE) {
    ++tally->wrong;
  }
}

WideTally TallyWide(std::string_view bytes, Encoding encoding) {
  WideTally tally;
  char32_t code = 0;
  for (size_t at = 0; at < bytes.size() && tally.wrong == 0;) {
    at += static_cast<size_t>(TextEncoding::Decode(bytes, at, encoding, &code));
    if (code == TextEncoding::kReplacementCharacter) {
      ++tally.wrong;
    } else {
      Count(code, &tally);
    }
  }
  return tally;
}

// UTF-32 or UTF-16 (either byte order), when bytes read as one of them as
// text does: no character text never holds, and at least one separator in
// every 100 characters.
std::optional<Encoding> WideEncoding(std::string_view bytes) {
  const Encoding candidates[] = {Encoding::kUtf32Le, Encoding::kUtf32Be, Encoding::kUtf16Le, Encoding::kUtf16Be};
  std::optional<Encoding> best;
  size_t bestSeparators = 0;
  for (Encoding e : candidates) {
    const size_t unit = e == Encoding::kUtf32Le || e == Encoding::kUtf32Be ? 4 : 2;
    if (bytes.size() < unit || bytes.size() % unit != 0) continue;
    const WideTally tally = TallyWide(bytes, e);
    if (tally.wrong > 0 || tally.separators == 0 || tally.separators * 100 < tally.characters) continue;
    if (!best || tally.separators > bestSeparators) {
      best = e;
      bestSeparators = tally.separators;
    }
    if (unit == 4) return best;  // a text that is UTF-32 also passes as UTF-16
  }
  return best;
}

// The stray bytes a text nearly all UTF-8 may hold.
bool FewStrayBytes(std::string_view bytes) {
  size_t stray = 0, multiByte = 0;
  const size_t allowed = std::max<size_t>(8, bytes.size() / 1000);
  char32_t code = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const int length = TextEncoding::DecodeUtf8(bytes, i, &code);
    if (length == 0) {
      if (++stray > allowed) return false;
      ++i;
    } else {
      ++multiByte;
      i += static_cast<size_t>(length);
    }
  }
  return multiByte >= 2 * stray;
}

// Whether bytes read as Windows-1252 like a language of Western Europe:
// none of the five undefined bytes, at most a third of the letters outside
// A-Z, and no symbol or digit from above 0x7F between two letters (Polish
// in Windows-1250 reads "mia³o", "mo¿e").
bool ReadsAsWindows1252(std::string_view bytes) {
  size_t letters = 0, high = 0;
  bool previousLetter = false;
  char32_t pendingSymbol = 0;  // a high non-letter just after a letter
  for (unsigned char byte : bytes) {
    const char32_t code = TextEncoding::DecodeWindows1252(byte);
    if (code == TextEncoding::kReplacementCharacter) return false;
    const bool letter = u_isalpha(static_cast<UChar32>(code));
    if (letter) {
      ++letters;
      if (byte >= 0x80) ++high;
      if (pendingSymbol != 0) return false;
    }
    pendingSymbol = 0;
    if (!letter && byte >= 0x80 && previousLetter) {
      // Apostrophes, dashes and the middle dot stand between letters in
      // ordinary writing.
      const bool joiner = code == 0x2019 || code == 0x2018 || code == 0x2013 || code == 0x2014 || code == 0xB7 ||
                          code == 0xB4 || code == 0xAD;
      if (!joiner) pendingSymbol = code;
    }
    previousLetter = letter;
  }
  return high * 3 <= letters;
}

// How many characters of bytes read in encoding (single-byte) no text
// holds: an undefined byte or a C1 control anywhere, a symbol or digit from
// above 0x7F next to a letter ("stolic±").
size_t OddCharacters(std::string_view bytes, Encoding encoding) {
  const ByteTable& table = SingleByteTable(encoding);
  const auto isLetter = [&](size_t k) {
    return u_isalpha(static_cast<UChar32>(table[static_cast<unsigned char>(bytes[k])]));
  };
  size_t odd = 0;
  for (size_t k = 0; k < bytes.size(); ++k) {
    const auto byte = static_cast<unsigned char>(bytes[k]);
    if (byte < 0x80) continue;
    const char32_t code = table[byte];
    if (code == TextEncoding::kReplacementCharacter) {
      ++odd;
      continue;
    }
    const uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(code));
    if ((mask & (U_GC_S_MASK | U_GC_N_MASK)) == 0) continue;
    if ((k > 0 && isLetter(k - 1)) || (k + 1 < bytes.size() && isLetter(k + 1))) ++odd;
  }
  return odd;
}

// The ISO code pages the detector names have Windows siblings that differ
// in a few letters (Polish "ą" is 0xB1 in one and 0xB9 in the other): the
// one that reads with fewer odd characters, and for Polish, whose letters
// read as letters in both, Windows, which a classroom's files come from.
Encoding Sibling(std::string_view bytes, Encoding iso, const char* language) {
  Encoding windows;
  switch (iso) {
    case Encoding::kIso8859_2: windows = Encoding::kWindows1250; break;
    case Encoding::kIso8859_7: windows = Encoding::kWindows1253; break;
    case Encoding::kIso8859_9: windows = Encoding::kWindows1254; break;
    default: return iso;
  }
  const size_t isoOdd = OddCharacters(bytes, iso), windowsOdd = OddCharacters(bytes, windows);
  if (windowsOdd < isoOdd) return windows;
  if (windowsOdd == isoOdd && language != nullptr && std::string_view(language) == "pl") return windows;
  return iso;
}

// ICU's charset detector's choice for bytes among the encodings decoded
// here. western says whether the text reads as Windows-1252: then another
// encoding must be named with fair confidence, and far more surely than the
// Western ones.
Encoding Detect(std::string_view bytes, bool western) {
  // A few bytes above 0x7F say too little for a guess; the detector would
  // still make one.
  size_t high = 0;
  for (unsigned char byte : bytes) high += byte >= 0x80 ? 1 : 0;
  if (high < kLeastHighBytes) return Encoding::kWindows1252;
  UErrorCode error = U_ZERO_ERROR;
  std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&error), &ucsdet_close);
  if (U_FAILURE(error)) return Encoding::kWindows1252;
  ucsdet_setText(detector.get(), bytes.data(), static_cast<int32_t>(std::min<size_t>(bytes.size(), INT32_MAX)),
                 &error);
  int32_t count = 0;
  const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &error);
  if (U_FAILURE(error)) return Encoding::kWindows1252;
  int westernConfidence = 0;
  std::optional<Encoding> other;
  int otherConfidence = 0;
  const char* otherLanguage = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    error = U_ZERO_ERROR;
    const char* name = ucsdet_getName(matches[i], &error);
    const int confidence = ucsdet_getConfidence(matches[i], &error);
    if (U_FAILURE(error) || name == nullptr) continue;
    const std::string_view n = name;
    if (n == "ISO-8859-1" || n == "windows-1252") {
      westernConfidence = std::max(westernConfidence, confidence);
      continue;
    }
    if (other) continue;
    for (size_t e = 0; e < kEncodingCount; ++e) {
      const auto encoding = static_cast<Encoding>(e);
      // Wide encodings are told by their structure above; UTF-8 is not
      // what a text that gets here is.
      if (!IsSingleByte(encoding) && !IsEastAsian(encoding)) continue;
      if (n == kNames[e]) {
        other = encoding;
        otherConfidence = confidence;
        otherLanguage = ucsdet_getLanguage(matches[i], &error);
        break;
      }
    }
    if (other && !western) break;
  }
  if (!other || otherConfidence < kLeastConfidence) return Encoding::kWindows1252;
  if (western && (otherConfidence < 40 || otherConfidence < westernConfidence + 15)) return Encoding::kWindows1252;
  return Sibling(bytes, *other, otherLanguage);
}

}  // namespace

bool TextEncoding::KeepsAscii(Encoding encoding) {
  return encoding != Encoding::kUtf16Le && encoding != Encoding::kUtf16Be && encoding != Encoding::kUtf32Le &&
         encoding != Encoding::kUtf32Be;
}

const char* TextEncoding::NameOf(Encoding encoding) { return kNames[static_cast<size_t>(encoding)]; }

TextEncoding::Encoding TextEncoding::EncodingOf(std::string_view bytes) {
  const bool nul = !bytes.empty() && std::memchr(bytes.data(), 0, bytes.size()) != nullptr;
  if (nul) {
    if (std::optional<Encoding> wide = WideEncoding(bytes)) return *wide;
  }
  if (IsValidUtf8(bytes) || FewStrayBytes(bytes)) return Encoding::kUtf8;
  const bool western = ReadsAsWindows1252(bytes);
  if (!western && !nul) {
    // UTF-16 in a script with no ASCII characters has no NUL bytes.
    if (std::optional<Encoding> wide = WideEncoding(bytes)) return *wide;
  }
  return Detect(bytes, western);
}

bool TextEncoding::LooksLikeText(std::string_view bytes) {
  const ByteCounts counts = CountBytes(bytes);
  const size_t nul = counts.nul, control = counts.control, printable = counts.printable;
  // A NUL now and then, or in place of every space, between words of plain
  // ASCII is a damaged text; NULs among bytes of every kind are a binary
  // file's.
  const bool binaryNuls = nul > 1 && nul * 20 > bytes.size() && printable * 10 < (bytes.size() - nul) * 9;
  const bool controls = control > 1 && control * 20 > bytes.size();
  if (!binaryNuls && !controls) return true;
  // UTF-16 and UTF-32 are full of NULs, and those of East Asian scripts of
  // other bytes below 0x20. bytes may be cut anywhere: the wide encodings
  // are tried on whole units.
  return WideEncoding(bytes.substr(0, bytes.size() & ~size_t{3})).has_value();
}

int TextEncoding::Decode(std::string_view text, size_t at, Encoding encoding, char32_t* code) {
  VORBEL_ASSERT(at < text.size(), "at < text.size()");
  const auto byte = static_cast<unsigned char>(text[at]);
  switch (encoding) {
    case Encoding::kUtf8: {
      if (byte < 0x80) {
        *code = byte;
        return 1;
      }
      const int length = DecodeUtf8(text, at, code);
      if (length > 0) return length;
      *code = kReplacementCharacter;
      return 1;
    }
    case Encoding::kWindows1252:
      *code = DecodeWindows1252(byte);
      return 1;
    case Encoding::kUtf16Le:
    case Encoding::kUtf16Be: {
      const bool big = encoding == Encoding::kUtf16Be;
      if (text.size() - at < 2) {
        *code = kReplacementCharacter;
        return static_cast<int>(text.size() - at);
      }
      const char32_t unit = Unit16(text, at, big);
      if (unit < 0xD800 || unit > 0xDFFF) {
        *code = unit;
        return 2;
      }
      if (unit <= 0xDBFF && text.size() - at >= 4) {
        const char32_t low = Unit16(text, at + 2, big);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          *code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          return 4;
        }
      }
      *code = kReplacementCharacter;
      return 2;
    }
    case Encoding::kUtf32Le:
    case Encoding::kUtf32Be: {
      if (text.size() - at < 4) {
        *code = kReplacementCharacter;
        return static_cast<int>(text.size() - at);
      }
      const char32_t value = Unit32(text, at, encoding == Encoding::kUtf32Be);
      *code = value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) ? kReplacementCharacter : value;
      return 4;
    }
    default:
      break;
  }
  if (IsSingleByte(encoding)) {
    *code = SingleByteTable(encoding)[byte];
    return 1;
  }
  // East Asian code pages keep ASCII as it is.
  if (byte < 0x80) {
    *code = byte;
    return 1;
  }
  *code = kReplacementCharacter;
  UConverter* converter = EastAsianConverter(encoding);
  if (converter == nullptr) return 1;
  ucnv_resetToUnicode(converter);
  const char* source = text.data() + at;
  // A character of these code pages is at most 4 bytes long.
  const char* const limit = text.data() + std::min(text.size(), at + 4);
  UErrorCode error = U_ZERO_ERROR;
  const UChar32 c = ucnv_getNextUChar(converter, &source, limit, &error);
  const int length = static_cast<int>(source - (text.data() + at));
  if (U_FAILURE(error) || length <= 0) return 1;
  if (c >= 0 && c <= 0x10FFFF && !U_IS_SURROGATE(c) && c != 0x1A) *code = static_cast<char32_t>(c);
  return length;
}

std::string TextEncoding::ToUtf8(std::string_view bytes, std::vector<size_t>* offsets) {
  if (IsValidUtf8(bytes) && (bytes.empty() || std::memchr(bytes.data(), 0, bytes.size()) == nullptr)) {
    return ToUtf8(bytes, Encoding::kUtf8, offsets);
  }
  return ToUtf8(bytes, EncodingOf(bytes), offsets);
}

std::string TextEncoding::ToUtf8(std::string_view bytes, Encoding encoding, std::vector<size_t>* offsets) {
  if (encoding == Encoding::kWindows1252) return Windows1252ToUtf8(bytes, offsets);
  const bool asIs = encoding == Encoding::kUtf8 && IsValidUtf8(bytes);
  if (asIs && offsets == nullptr) return std::string(bytes);
  std::string out;
  if (!asIs) out.reserve(bytes.size() + bytes.size() / 4);
  if (offsets != nullptr) {
    offsets->clear();
    offsets->reserve(bytes.size() + 1);
  }
  char32_t code = 0;
  for (size_t i = 0; i < bytes.size();) {
    const int length = Decode(bytes, i, encoding, &code);
    if (offsets != nullptr) {
      for (int k = 0; k < length; ++k) offsets->push_back(asIs ? i : out.size());
    }
    if (!asIs) AppendUtf8(code, &out);
    i += static_cast<size_t>(length);
  }
  if (offsets != nullptr) offsets->push_back(asIs ? bytes.size() : out.size());
  return asIs ? std::string(bytes) : out;
}

std::string TextEncoding::Windows1252ToUtf8(std::string_view text, std::vector<size_t>* offsets) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  if (offsets != nullptr) {
    offsets->clear();
    offsets->reserve(text.size() + 1);
  }
  for (unsigned char byte : text) {
    if (offsets != nullptr) offsets->push_back(out.size());
    AppendUtf8(DecodeWindows1252(byte), &out);
  }
  if (offsets != nullptr) offsets->push_back(out.size());
  return out;
}

}  // namespace vorbel
