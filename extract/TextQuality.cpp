/*
 * Judges text by its bytes: whether a converter's output is garbage, and why a text yields no
 * trigram. The garbage test walks the text once, counting suspicious characters against all that
 * are not white space. The trigram test first lets the document's own reader try for three tokens,
 * and only when that fails counts kinds of bytes to choose a reason, which a separate switch turns
 * into words. No state is kept between calls.
 */
#include "extract/TextQuality.h"

#include "engine/TextEncoding.h"

namespace vorbel {

namespace {

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A question mark in text is followed by a space, the end, or closing
// punctuation; in AbiWord's rendering of binary bytes it is followed by
// anything.
bool EndsAQuestion(std::string_view text, size_t after) {
  if (after >= text.size()) return true;
  const unsigned char next = static_cast<unsigned char>(text[after]);
  return IsSpace(next) || next == '"' || next == '\'' || next == ')' || next == ']' || next == '}' || next == '!' ||
         next >= 0x80;  // a closing quotation mark or guillemet
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Sixteen garbage characters among 160 are enough, since 16 * 10 >= 160, but among 161 they are
// not. The floor of 16 keeps a short text with a few odd characters from being condemned, and an
// empty text is not garbage.
bool TextQuality::IsGarbage(std::string_view text) {
  size_t characters = 0, garbage = 0;
  for (size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    char32_t code = byte;
    int length = 1;
    if (byte >= 0x80) {
      length = TextEncoding::DecodeUtf8(text, at, &code);
      if (length == 0) {
        // Not UTF-8: one byte of garbage.
        ++characters;
        ++garbage;
        ++at;
        continue;
      }
    }
    // Moves past the character before it is judged, so that at is already the index EndsAQuestion
    // needs.
    at += static_cast<size_t>(length);
    if (code < 0x80 && IsSpace(static_cast<unsigned char>(code))) continue;
    ++characters;
    // The range 0x80 to 0x9F is met here only as decoded UTF-8; a stray byte of that value was
    // counted above.
    const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
    if (control || code == TextEncoding::kReplacementCharacter || (code == '?' && !EndsAQuestion(text, at))) {
      ++garbage;
    }
  }
  return garbage >= 16 && garbage * 10 >= characters;
}

std::string TextQuality::Describe(NoTrigrams reason) {
  switch (reason) {
    case NoTrigrams::kNone: break;
    case NoTrigrams::kNoTextLayer: return "the PDF has no text layer (a scan?)";
    case NoTrigrams::kConvertedEmpty: return "the converted text is empty";
    case NoTrigrams::kEmpty: return "the file is empty";
    case NoTrigrams::kFewTokens: return "it has fewer than three tokens";
    case NoTrigrams::kLettersOutsideAtoZ: return "its letters are outside A\xE2\x80\x93Z";
    case NoTrigrams::kNoLettersAtoZ: return "it has no words: no letters A\xE2\x80\x93Z";
    case NoTrigrams::kNoWords: return "it has no words";
    case NoTrigrams::kFewWords: return "it has fewer than three words";
    case NoTrigrams::kAllTemplate: return "every trigram of it is in a template";
    case NoTrigrams::kChanged: return "the file changed while it was read";
    case NoTrigrams::kUnreadable: return "the file cannot be read";
  }
  return std::string();
}

TextQuality::NoTrigrams TextQuality::WhyNoTrigrams(std::string_view text, const Document& document, Origin origin) {
  size_t tokens = 0;
  // Stops at the third token, so a long text is not read to its end.
  for (auto reader = document.MakeReader(text); tokens < 3 && reader->ReadToken();) ++tokens;
  if (tokens >= 3) return NoTrigrams::kNone;

  // Without this the mark's three bytes would count as high bytes, and a file holding nothing else
  // would not be reported as empty.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  size_t asciiLetters = 0, highBytes = 0, other = 0;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (IsAsciiLetter(byte)) {
      ++asciiLetters;
    } else if (byte >= 0x80) {
      ++highBytes;
    } else if (!IsSpace(byte)) {
      ++other;
    }
  }
  // Form feeds count as white space, so a PDF's converted text made only of page breaks ends up
  // here.
  if (asciiLetters + highBytes + other == 0) {
    switch (origin) {
      case Origin::kConvertedPdf: return NoTrigrams::kNoTextLayer;
      case Origin::kConverted: return NoTrigrams::kConvertedEmpty;
      case Origin::kAsHandedIn: return NoTrigrams::kEmpty;
    }
  }
  if (!document.IsTextType()) return NoTrigrams::kFewTokens;
  // The word reader sees only A-Z and a-z: Cyrillic, Greek, Arabic or Chinese
  // text is nothing but separators to it, in UTF-8 and in the old 8-bit code
  // pages alike.
  const bool ascii = document.GetLetters() == Letters::kAscii;
  if (ascii && highBytes > asciiLetters) return NoTrigrams::kLettersOutsideAtoZ;
  // A PDF that yields fewer than three words, say a lone page number, is treated like one without
  // text.
  if (origin == Origin::kConvertedPdf) return NoTrigrams::kNoTextLayer;
  if (tokens == 0) return ascii ? NoTrigrams::kNoLettersAtoZ : NoTrigrams::kNoWords;
  return NoTrigrams::kFewWords;
}

}  // namespace vorbel
