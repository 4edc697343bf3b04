// Both token readers on arbitrary bytes. Each reader must cover the input
// exactly as its rules say: tokens in strictly increasing order, non-empty,
// inside the input, and every byte that could start a token inside one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CCodeReader.h"
#include "FuzzCheck.h"
#include "TokenReader.h"
#include "WordReader.h"

namespace {

using vorbel::TokenReader;

struct Seen {
  int start;
  std::string text;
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
    FUZZ_CHECK(static_cast<int>(reader->GetTokenText().size()) == end - start, "the token's text spans start..end");
    lastStart = start;
    tokens.push_back({start, std::string(reader->GetTokenText())});
  }
  FUZZ_CHECK(reader->IsFinished(), "a reader that returned false is finished");
  FUZZ_CHECK(!reader->ReadToken() && !reader->ReadToken(), "a finished reader stays finished");
  return tokens;
}

void CheckWords(std::string_view input, const std::vector<Seen>& tokens) {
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

template <typename Reader>
std::vector<Seen> Both(std::string_view input) {
  // The in-place reader sees exactly the fuzzer's buffer, so a read past its
  // end is caught by AddressSanitizer; the stream reader must agree with it.
  Reader inPlace(input);
  std::vector<Seen> a = ReadAll(&inPlace, static_cast<int>(input.size()));
  std::istringstream stream{std::string(input)};
  Reader streamed(stream);
  std::vector<Seen> b = ReadAll(&streamed, static_cast<int>(input.size()));
  FUZZ_CHECK(a.size() == b.size(), "stream and in-place readings agree");
  for (size_t i = 0; i < a.size(); ++i) {
    FUZZ_CHECK(a[i].start == b[i].start && a[i].text == b[i].text, "stream and in-place readings agree");
  }
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckWords(input, Both<vorbel::WordReader>(input));
  CheckCode(input, Both<vorbel::CCodeReader>(input));
  return 0;
}
