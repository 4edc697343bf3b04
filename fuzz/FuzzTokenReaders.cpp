// The token readers on arbitrary bytes. Each reader must cover the input
// exactly as its rules say: tokens in strictly increasing order, non-empty,
// inside the input, and every byte that could start a token inside one. The
// structure reading is checked in every language it knows: between its tokens
// lie only blanks and what it skipped (comments, tokens left out whole), and
// each token is its text as written, "id" for a name, or the one text of its
// kind (a loop's keyword, a comparison of order). The readers of every alphabet are checked against a
// reading of their own here, built on ICU's UTF-16 interfaces.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CCodeReader.h"
#include "engine/CodeLanguage.h"
#include "engine/LookAlikes.h"
#include "fuzz/FuzzCheck.h"
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "engine/StructureReader.h"
#include "engine/TextEncoding.h"
#include "engine/TokenReader.h"
#include "engine/UnicodeReaders.h"
#include "engine/WordReader.h"

namespace {

using vorbel::TokenReader;

struct Seen {
  int start;
  std::string text;
  int end = 0;
};

std::vector<Seen> ReadAll(TokenReader* reader, int size) {
  std::vector<Seen> tokens;
  int lastStart = -1;
  while (reader->ReadToken()) {
    const int start = reader->GetTokenStart();
    const int end = reader->GetTokenEnd();
    FUZZ_CHECK(start > lastStart, "token starts strictly increase");
    FUZZ_CHECK(start >= 0 && end <= size, "every token lies inside the input");
    FUZZ_CHECK(end > start, "every token is non-empty");
    lastStart = start;
    tokens.push_back({start, std::string(reader->GetTokenText()), end});
  }
  FUZZ_CHECK(reader->IsFinished(), "a reader that returned false is finished");
  FUZZ_CHECK(!reader->ReadToken() && !reader->ReadToken(), "a finished reader stays finished");
  return tokens;
}

void CheckSpans(const std::vector<Seen>& tokens) {
  for (const Seen& t : tokens) {
    FUZZ_CHECK(static_cast<int>(t.text.size()) == t.end - t.start, "the token's text spans start..end");
  }
}

void CheckWords(std::string_view input, const std::vector<Seen>& tokens) {
  CheckSpans(tokens);
  size_t covered = 0;  // bytes before this one are accounted for
  for (const Seen& t : tokens) {
    const size_t start = static_cast<size_t>(t.start), end = start + t.text.size();
    for (size_t i = covered; i < start; ++i) {
      FUZZ_CHECK(!TokenReader::IsLetter(static_cast<unsigned char>(input[i])), "no letter is skipped");
    }
    for (size_t i = 0; i < t.text.size(); ++i) {
      const char c = t.text[i];
      FUZZ_CHECK(c >= 'a' && c <= 'z', "word tokens are lower-case letters only");
      const char raw = input[start + i];
      FUZZ_CHECK(raw == c || raw == c - 'a' + 'A', "a word is its input, lower-cased");
    }
    FUZZ_CHECK(end == input.size() || !TokenReader::IsLetter(static_cast<unsigned char>(input[end])),
               "a word runs to the end of its letters");
    covered = end;
  }
  for (size_t i = covered; i < input.size(); ++i) {
    FUZZ_CHECK(!TokenReader::IsLetter(static_cast<unsigned char>(input[i])), "no letter after the last word");
  }
}

void CheckCode(std::string_view input, const std::vector<Seen>& tokens) {
  CheckSpans(tokens);
  size_t covered = 0;
  for (const Seen& t : tokens) {
    const size_t start = static_cast<size_t>(t.start);
    for (size_t i = covered; i < start; ++i) {
      FUZZ_CHECK(TokenReader::IsSpace(static_cast<unsigned char>(input[i])), "only white space lies between tokens");
    }
    FUZZ_CHECK(input.substr(start, t.text.size()) == t.text, "a code token is its input as written");
    const unsigned char first = static_cast<unsigned char>(t.text[0]);
    FUZZ_CHECK(!TokenReader::IsSpace(first), "no token starts with white space");
    if (vorbel::CCodeReader::IsSymbol(static_cast<char>(first))) {
      FUZZ_CHECK(t.text.size() <= 3, "symbol tokens are at most three characters");
      for (size_t k = 1; k < t.text.size(); ++k) {
        FUZZ_CHECK(vorbel::CCodeReader::IsSymbol(std::string_view(t.text).substr(0, k), t.text[k]),
                   "a symbol grows only through the multi-character table");
      }
    } else if (TokenReader::IsDigit(first)) {
      for (char c : t.text) FUZZ_CHECK(TokenReader::IsDigit(c) || c == '.', "a number is digits and dots");
    } else {
      for (size_t k = 1; k < t.text.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(t.text[k]);
        FUZZ_CHECK(TokenReader::IsLetter(c) || TokenReader::IsDigit(c) || c == '_', "a word token continues with letters, digits, _");
      }
    }
    covered = start + t.text.size();
  }
  for (size_t i = covered; i < input.size(); ++i) {
    FUZZ_CHECK(TokenReader::IsSpace(static_cast<unsigned char>(input[i])), "only white space after the last token");
  }
}

// Whether gap, the text between two tokens of the structure reading, is only
// blanks and whole comments of rules' forms (or, where strings standing alone
// are documentation, ends in one).
bool BlanksAndComments(std::string_view gap, const vorbel::LanguageRules& rules) {
  size_t i = 0;
  while (i < gap.size()) {
    const std::string_view rest = gap.substr(i);
    if (TokenReader::IsSpace(static_cast<unsigned char>(gap[i]))) {
      ++i;
    } else if ((rules.slashComments && rest.substr(0, 2) == "//") || (rules.hashComments && rest[0] == '#')) {
      const size_t line = rest.find('\n');
      if (line == std::string_view::npos) return true;
      i += line;
    } else if (rules.slashComments && rest.substr(0, 2) == "/*") {
      const size_t close = rest.find("*/", 2);
      if (close == std::string_view::npos) return true;  // runs to the end of the text
      i += close + 2;
    } else {
      // A docstring's text is not checked: it may hold anything up to its
      // closing quotes.
      const size_t quote = rest.find_first_of("\"'");
      return rules.docstrings && quote != std::string_view::npos && quote <= 2;
    }
  }
  return true;
}

void CheckStructure(std::string_view input, vorbel::CodeLanguage language, const std::vector<Seen>& tokens) {
  const vorbel::LanguageRules& rules = vorbel::RulesOf(language);
  vorbel::StructureReader reader(input, language);
  while (reader.ReadToken()) {
  }
  // What the reading skipped: comments and documentation, or a token left
  // out whole (a declaration's word, a type, a grouping brace), in order.
  const std::vector<vorbel::TextRange>& skipped = reader.Skipped();
  int last = 0;
  for (const vorbel::TextRange& r : skipped) {
    FUZZ_CHECK(r.begin >= last && r.end > r.begin && r.end <= static_cast<int>(input.size()),
               "skipped ranges are in text order, apart and inside the input");
    const std::string_view text = input.substr(r.begin, r.end - r.begin);
    bool blank = false;
    for (char c : text) blank = blank || TokenReader::IsSpace(static_cast<unsigned char>(c));
    FUZZ_CHECK(BlanksAndComments(text, rules) || (!blank && text.find_first_of("\"'`") == std::string_view::npos),
               "a skipped range is a comment or one token left out");
    last = r.end;
  }
  size_t covered = 0, next = 0;
  // The bytes from covered to end: blanks, or inside a skipped range.
  auto onlySkipped = [&](size_t end) {
    for (size_t i = covered; i < end; ++i) {
      while (next < skipped.size() && static_cast<size_t>(skipped[next].end) <= i) ++next;
      const bool inSkipped = next < skipped.size() && static_cast<size_t>(skipped[next].begin) <= i;
      if (!inSkipped && !TokenReader::IsSpace(static_cast<unsigned char>(input[i]))) return false;
    }
    return true;
  };
  std::string_view previous;  // the last token's source
  for (const Seen& t : tokens) {
    const size_t start = static_cast<size_t>(t.start), end = static_cast<size_t>(t.end);
    FUZZ_CHECK(start >= covered, "tokens do not overlap");
    FUZZ_CHECK(onlySkipped(start), "only blanks and what was skipped lie between tokens");
    const std::string_view source = input.substr(start, end - start);
    const bool name = vorbel::StructureReader::IsNameByte(static_cast<unsigned char>(source[0])) &&
                      !TokenReader::IsDigit(static_cast<unsigned char>(source[0]));
    if (name && t.text == vorbel::StructureReader::kIdentifier) {
      for (char c : source) {
        FUZZ_CHECK(vorbel::StructureReader::IsNameByte(static_cast<unsigned char>(c)), "id stands for a name");
      }
      FUZZ_CHECK(!vorbel::IsKeyword(language, source), "a keyword is not read as id");
    } else if (t.text == vorbel::StructureReader::kLoop && source != t.text) {
      FUZZ_CHECK(vorbel::RoleOf(language, source) == vorbel::WordRole::kLoop, "loop stands for a loop's keyword");
    } else if (t.text == vorbel::StructureReader::kComparison && source != t.text) {
      FUZZ_CHECK(source == ">" || source == "<=" || source == ">=", "< stands for a comparison of order");
    } else {
      FUZZ_CHECK(t.text == source, "every other token is its text as written");
      // A name kept as written is a keyword, the prefix of a literal (r".."),
      // or a member's name.
      FUZZ_CHECK(!name || vorbel::IsKeyword(language, source) ||
                     source.find_first_of("\"'") != std::string_view::npos ||
                     (!rules.memberOperator.empty() && previous == rules.memberOperator),
                 "a name is a keyword, a member or id");
    }
    previous = source;
    covered = end;
  }
  FUZZ_CHECK(onlySkipped(input.size()), "only blanks and what was skipped after the last token");
}

template <typename Reader, typename... Args>
std::vector<Seen> Both(std::string_view input, Args... args) {
  // The in-place reader sees exactly the fuzzer's buffer, so a read past its
  // end is caught by AddressSanitizer; the stream reader must agree with it.
  Reader inPlace(input, args...);
  std::vector<Seen> a = ReadAll(&inPlace, static_cast<int>(input.size()));
  std::istringstream stream{std::string(input)};
  Reader streamed(stream, args...);
  std::vector<Seen> b = ReadAll(&streamed, static_cast<int>(input.size()));
  FUZZ_CHECK(a.size() == b.size(), "stream and in-place readings agree");
  for (size_t i = 0; i < a.size(); ++i) {
    FUZZ_CHECK(a[i].start == b[i].start && a[i].end == b[i].end && a[i].text == b[i].text,
               "stream and in-place readings agree");
  }
  return a;
}

// The characters of input in the encoding the program decides on: UTF-8
// (each stray byte one U+FFFD) and Windows-1252 decoded here, any other
// encoding by the program's own decoding, whose pieces must cover the input.
struct Character {
  UChar32 code;
  size_t at, length;
};

std::vector<Character> Decode(std::string_view input) {
  using Encoding = vorbel::TextEncoding::Encoding;
  const Encoding encoding = vorbel::TextEncoding::EncodingOf(input);
  std::vector<Character> chars;
  bool utf8 = true;
  for (int32_t i = 0; i < static_cast<int32_t>(input.size()) && utf8;) {
    UChar32 c;
    U8_NEXT(input.data(), i, static_cast<int32_t>(input.size()), c);
    if (c < 0) utf8 = false;
  }
  FUZZ_CHECK(utf8 == vorbel::TextEncoding::IsValidUtf8(input), "ICU and the program agree on what is UTF-8");
  if (encoding == Encoding::kUtf8) {
    for (int32_t i = 0; i < static_cast<int32_t>(input.size());) {
      const int32_t at = i;
      UChar32 c;
      U8_NEXT(input.data(), i, static_cast<int32_t>(input.size()), c);
      if (c < 0) {
        c = 0xFFFD;
        i = at + 1;
      }
      chars.push_back({c, static_cast<size_t>(at), static_cast<size_t>(i - at)});
    }
    return chars;
  }
  if (encoding == Encoding::kWindows1252) {
    for (size_t i = 0; i < input.size(); ++i) {
      const char32_t code = vorbel::TextEncoding::DecodeWindows1252(static_cast<unsigned char>(input[i]));
      chars.push_back({static_cast<UChar32>(code), i, 1});
    }
    return chars;
  }
  for (size_t i = 0; i < input.size();) {
    char32_t code = 0;
    const int length = vorbel::TextEncoding::Decode(input, i, encoding, &code);
    FUZZ_CHECK(length >= 1 && i + static_cast<size_t>(length) <= input.size(), "a character lies inside the text");
    FUZZ_CHECK(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF), "a character is a Unicode scalar value");
    chars.push_back({static_cast<UChar32>(code), i, static_cast<size_t>(length)});
    i += static_cast<size_t>(length);
  }
  return chars;
}

bool IsLetterCategory(UChar32 c) {
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER: case U_LOWERCASE_LETTER: case U_TITLECASE_LETTER: case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
      return true;
    default:
      return false;
  }
}

bool IsMarkCategory(UChar32 c) {
  const int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

bool IsAlone(UChar32 c) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(c, &error);
  return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA;
}

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

bool IsIgnorable(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT); }

bool IsInDictionaryScript(UChar32 c) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(c, &error);
  return script == USCRIPT_THAI || script == USCRIPT_LAO || script == USCRIPT_KHMER || script == USCRIPT_MYANMAR;
}

// A word's text: each letter lower-cased, NFKC_Casefold, look-alikes of
// the main script for a mixed word's minority letters.
std::string WordText(const icu::UnicodeString& word) {
  UErrorCode error = U_ZERO_ERROR;
  const icu::UnicodeString folded = icu::Normalizer2::getNFKCCasefoldInstance(error)->normalize(word, error);
  std::u32string codes;
  for (int32_t k = 0; k < folded.length(); k = folded.moveIndex32(k, 1)) {
    codes.push_back(static_cast<char32_t>(folded.char32At(k)));
  }
  vorbel::LookAlikes::Unmix(&codes);
  icu::UnicodeString unmixed;
  for (char32_t c : codes) unmixed.append(static_cast<UChar32>(c));
  return Utf8(unmixed);
}

// The words of input, read character by character.
std::vector<Seen> ExpectedWords(const std::vector<Character>& chars) {
  std::vector<Seen> words;
  for (size_t i = 0; i < chars.size();) {
    if (!IsLetterCategory(chars[i].code)) {
      ++i;
      continue;
    }
    if (IsInDictionaryScript(chars[i].code)) {
      // The whole run of these scripts' letters and marks (ignorables
      // inside left out), broken by the dictionary.
      icu::UnicodeString run;
      std::vector<size_t> ofUnit;  // the character each UTF-16 unit of run is from
      size_t j = i, last = i;
      for (; j < chars.size(); ++j) {
        const UChar32 c = chars[j].code;
        const bool part =
            IsInDictionaryScript(c) ? IsLetterCategory(c) || IsMarkCategory(c) : IsMarkCategory(c) || IsIgnorable(c);
        if (!part) break;
        if (IsIgnorable(c)) continue;
        run.append(c);
        for (int u = 0; u < U16_LENGTH(c); ++u) ofUnit.push_back(j);
        last = j;
      }
      UErrorCode error = U_ZERO_ERROR;
      std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), error));
      breaks->setText(run);
      int32_t from = 0;
      for (int32_t b = breaks->next(); b != icu::BreakIterator::DONE; from = b, b = breaks->next()) {
        const auto unit = static_cast<size_t>(b);
        const size_t first = ofUnit[static_cast<size_t>(from)];
        const size_t end = unit < ofUnit.size() ? ofUnit[unit] : last + 1;
        const size_t lastOf = unit < ofUnit.size() ? ofUnit[unit - 1] : last;
        icu::UnicodeString word;
        for (size_t k = first; k < end; ++k) {
          if (!IsIgnorable(chars[k].code)) word.append(chars[k].code);
        }
        words.push_back({static_cast<int>(chars[first].at), WordText(word),
                         static_cast<int>(chars[lastOf].at + chars[lastOf].length)});
      }
      i = last + 1;
      continue;
    }
    size_t j = i + 1, end = i + 1;
    if (!IsAlone(chars[i].code)) {
      for (; j < chars.size(); ++j) {
        const UChar32 c = chars[j].code;
        if (IsLetterCategory(c) ? IsAlone(c) || IsInDictionaryScript(c) : !IsMarkCategory(c) && !IsIgnorable(c)) break;
        if (IsLetterCategory(c) || IsMarkCategory(c)) end = j + 1;
      }
    }
    icu::UnicodeString word;
    for (size_t k = i; k < end; ++k) {
      const UChar32 c = chars[k].code;
      if (IsLetterCategory(c)) {
        word.append(u_tolower(c));
      } else if (IsMarkCategory(c)) {
        word.append(c);
      }
    }
    words.push_back(
        {static_cast<int>(chars[i].at), WordText(word), static_cast<int>(chars[end - 1].at + chars[end - 1].length)});
    i = end;
  }
  return words;
}

// The tokens of input read as code with names in any script.
std::vector<Seen> ExpectedCode(std::string_view input, const std::vector<Character>& chars) {
  std::vector<Seen> tokens;
  for (size_t i = 0; i < chars.size();) {
    const UChar32 c = chars[i].code;
    if (c < 0x80 && TokenReader::IsSpace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    if (c < 0x80 && vorbel::CCodeReader::IsSymbol(static_cast<char>(c))) {
      // Symbols are the A-to-Z reader's, byte for byte.
      vorbel::CCodeReader symbol(input.substr(chars[i].at));
      symbol.ReadToken();
      j = i + static_cast<size_t>(symbol.GetTokenEnd());
    } else if (c >= '0' && c <= '9') {
      while (j < chars.size() && ((chars[j].code >= '0' && chars[j].code <= '9') || chars[j].code == '.')) ++j;
    } else {
      while (j < chars.size() && (IsLetterCategory(chars[j].code) || (chars[j].code >= '0' && chars[j].code <= '9') ||
                                  chars[j].code == '_')) {
        ++j;
      }
    }
    icu::UnicodeString text;
    for (size_t k = i; k < j; ++k) text.append(chars[k].code);
    tokens.push_back({static_cast<int>(chars[i].at), Utf8(text), static_cast<int>(chars[j - 1].at + chars[j - 1].length)});
    i = j;
  }
  return tokens;
}

void CheckSame(const std::vector<Seen>& read, const std::vector<Seen>& expected, const char* what) {
  FUZZ_CHECK(read.size() == expected.size(), what);
  for (size_t i = 0; i < read.size(); ++i) {
    FUZZ_CHECK(read[i].start == expected[i].start && read[i].end == expected[i].end && read[i].text == expected[i].text,
               what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckWords(input, Both<vorbel::WordReader>(input));
  CheckCode(input, Both<vorbel::CCodeReader>(input));
  for (int l = 0; l <= static_cast<int>(vorbel::CodeLanguage::kOther); ++l) {
    const auto language = static_cast<vorbel::CodeLanguage>(l);
    CheckStructure(input, language, Both<vorbel::StructureReader>(input, language));
  }
  const std::vector<Character> chars = Decode(input);
  CheckSame(Both<vorbel::UnicodeWordReader>(input), ExpectedWords(chars), "words of every alphabet as counted here");
  // Code is written in encodings that keep ASCII as it is; in UTF-16 or
  // UTF-32 it is only checked to be read within the rules above.
  if (vorbel::TextEncoding::KeepsAscii(vorbel::TextEncoding::EncodingOf(input))) {
    CheckSame(Both<vorbel::UnicodeCodeReader>(input), ExpectedCode(input, chars),
              "code of every alphabet as counted here");
  } else {
    Both<vorbel::UnicodeCodeReader>(input);
  }
  return 0;
}
