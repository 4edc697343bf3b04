#include "extract/ZipNameDecoder.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <limits>
#include <memory>
#include <optional>

#include "engine/TextEncoding.h"

namespace vorbel {

namespace {

using Encoding = TextEncoding::Encoding;

constexpr const char* kFallback = "ibm-437";

using ConverterPtr = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

ConverterPtr OpenConverter(const std::string& codePage, bool strict) {
  UErrorCode error = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(codePage.c_str(), &error), &ucnv_close);
  if (U_FAILURE(error)) return ConverterPtr(nullptr, &ucnv_close);
  if (strict) ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
  return converter;
}

// bytes decoded by converter; nothing when a strict converter meets a byte
// it cannot read.
std::optional<std::u16string> Decode(UConverter* converter, std::string_view bytes) {
  std::u16string text(bytes.size() * 2 + 1, u'\0');
  UErrorCode error = U_ZERO_ERROR;
  ucnv_resetToUnicode(converter);
  const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()),
                                       static_cast<int32_t>(text.size()), bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &error);
  if (U_FAILURE(error)) return std::nullopt;
  text.resize(static_cast<size_t>(length));
  return text;
}

// The writing systems a name keeps to within a word: Chinese, Japanese and
// Korean mix theirs freely, so they count as one.
enum class Alphabet { kNone, kLatin, kCyrillic, kGreek, kEastAsian, kOther };

Alphabet AlphabetOf(UChar32 c) {
  UErrorCode error = U_ZERO_ERROR;
  switch (uscript_getScript(c, &error)) {
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
      return Alphabet::kNone;
    case USCRIPT_LATIN:
      return Alphabet::kLatin;
    case USCRIPT_CYRILLIC:
      return Alphabet::kCyrillic;
    case USCRIPT_GREEK:
      return Alphabet::kGreek;
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL:
    case USCRIPT_BOPOMOFO:
      return Alphabet::kEastAsian;
    default:
      return Alphabet::kOther;
  }
}

// Marks between letters in ordinary names: apostrophes, dashes, the middle
// dot, the soft hyphen.
bool IsJoiner(UChar32 c) {
  return c == 0x2019 || c == 0x2018 || c == 0x2013 || c == 0x2014 || c == 0xB7 || c == 0xB4 || c == 0xAD;
}

// How unlike names text (one name, decoded) reads: each character that no
// name holds -- a control, an unassigned or private code point, box
// drawing, a symbol or digit from beyond ASCII against a letter, a letter of
// another alphabet than the one before it in the word, an accented capital
// after a small letter -- counts one. *letters and *accented count the
// letters and those beyond ASCII, for the share of accented Latin letters.
size_t Oddities(const std::u16string& text, size_t* letters, size_t* accented) {
  size_t odd = 0;
  bool previousLetter = false, previousLower = false;
  Alphabet previousAlphabet = Alphabet::kNone;
  bool pendingSymbol = false;  // a symbol beyond ASCII not after a letter: odd if one follows
  int32_t at = 0;
  const auto* units = reinterpret_cast<const UChar*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  while (at < length) {
    UChar32 c;
    U16_NEXT(units, at, length, c);
    const bool high = c >= 0x80;
    const int8_t type = u_charType(c);
    if (u_iscntrl(c) || type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE ||
        c == TextEncoding::kReplacementCharacter || (c >= 0x2500 && c <= 0x25FF)) {
      odd += 1;
      previousLetter = false;
      pendingSymbol = false;
      continue;
    }
    if (U_GET_GC_MASK(c) & U_GC_M_MASK) continue;  // a combining mark belongs to its letter
    if (u_isalpha(c)) {
      ++*letters;
      if (high) ++*accented;
      const Alphabet alphabet = AlphabetOf(c);
      if (previousLetter && alphabet != Alphabet::kNone && previousAlphabet != Alphabet::kNone &&
          alphabet != previousAlphabet) {
        ++odd;
      }
      if (high && previousLetter && previousLower && u_isupper(c)) ++odd;
      if (pendingSymbol) ++odd;
      pendingSymbol = false;
      previousLetter = true;
      previousLower = u_islower(c);
      if (alphabet != Alphabet::kNone) previousAlphabet = alphabet;
      continue;
    }
    if (high && !IsJoiner(c) && (U_GET_GC_MASK(c) & (U_GC_S_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_Z_MASK))) {
      // Against a letter on either side; once when between two.
      if (previousLetter) {
        ++odd;
      } else {
        pendingSymbol = true;
      }
      previousLetter = false;
      continue;
    }
    pendingSymbol = false;
    previousLetter = false;
    if (!high) previousAlphabet = Alphabet::kNone;
  }
  return odd;
}

// How badly the names read in codePage; the largest size_t when one of
// them cannot be read in it at all.
size_t Cost(const std::string& codePage, bool latin, const std::vector<std::string_view>& names) {
  constexpr size_t kUnreadable = std::numeric_limits<size_t>::max();
  const ConverterPtr converter = OpenConverter(codePage, true);
  if (converter == nullptr) return kUnreadable;
  size_t odd = 0, letters = 0, accented = 0;
  for (std::string_view name : names) {
    const std::optional<std::u16string> text = Decode(converter.get(), name);
    if (!text) return kUnreadable;
    odd += Oddities(*text, &letters, &accented);
  }
  // Accented letters are a minority in names of the Latin alphabet; a
  // reading where they are most of the letters is some other alphabet's
  // bytes ("âîâ|ü[âg" is Japanese).
  if (latin && accented * 2 > letters) odd += accented - letters / 2;
  return odd;
}

}  // namespace

ZipNameDecoder::ZipNameDecoder(const std::vector<std::string>& rawNames) : _codePage(kFallback) {
  std::vector<std::string_view> names;
  std::string joined;
  for (const std::string& name : rawNames) {
    if (TextEncoding::IsValidUtf8(name)) continue;
    names.push_back(name);
    joined += name;
    joined += '\n';
  }
  if (names.empty()) return;

  struct Candidate {
    std::string codePage;
    bool latin;  // of the Latin alphabet
  };
  std::vector<Candidate> candidates = {{"ibm-437", true}, {"ibm-850", true}, {"ibm-866", false}};
  const Encoding detected = TextEncoding::EncodingOf(joined);
  const bool eastAsian = detected == Encoding::kShiftJis || detected == Encoding::kEucJp ||
                         detected == Encoding::kGb18030 || detected == Encoding::kBig5 ||
                         detected == Encoding::kEucKr;
  const bool singleByte = detected >= Encoding::kWindows1250 && detected <= Encoding::kKoi8R;
  if (eastAsian || singleByte) candidates.push_back({TextEncoding::NameOf(detected), false});
  candidates.push_back({"windows-1252", true});
  candidates.push_back({"windows-1251", false});
  // A few short names are too little for the detector; the commonest East
  // Asian code pages still get their chance, last.
  if (!eastAsian) {
    candidates.push_back({"Shift_JIS", false});
    candidates.push_back({"GB18030", false});
  }

  size_t best = std::numeric_limits<size_t>::max();
  for (const Candidate& candidate : candidates) {
    const size_t cost = Cost(candidate.codePage, candidate.latin, names);
    if (cost < best) {
      best = cost;
      _codePage = candidate.codePage;
    }
  }
}

std::string ZipNameDecoder::ToUtf8(std::string_view raw) const {
  if (TextEncoding::IsValidUtf8(raw)) return std::string(raw);
  std::optional<std::u16string> text;
  if (const ConverterPtr converter = OpenConverter(_codePage, false)) text = Decode(converter.get(), raw);
  std::string name;
  if (!text) {
    // No converter: each byte beyond ASCII is one unreadable character.
    for (const char c : raw) {
      const auto byte = static_cast<unsigned char>(c);
      TextEncoding::AppendUtf8(byte < 0x80 ? byte : TextEncoding::kReplacementCharacter, &name);
    }
    return name;
  }
  int32_t at = 0;
  const auto* units = reinterpret_cast<const UChar*>(text->data());
  const auto length = static_cast<int32_t>(text->size());
  while (at < length) {
    UChar32 c;
    U16_NEXT(units, at, length, c);
    // ICU writes U+001A for a byte the page leaves undefined.
    if (U_IS_SURROGATE(c) || c == 0x1A) c = static_cast<UChar32>(TextEncoding::kReplacementCharacter);
    TextEncoding::AppendUtf8(static_cast<char32_t>(c), &name);
  }
  return name;
}

}  // namespace vorbel
