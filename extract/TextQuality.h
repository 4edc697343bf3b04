// What a document's text is like, judged from its bytes: whether a
// converter's output is garbage rather than text, and why a text gives no
// trigram at all. Both answer a teacher's question before it is asked: a
// score of 0 or a run of nonsense trigrams with no word of why looks like a
// fault of the program, or worse, like a finding.
#ifndef VORBEL_EXTRACT_TEXTQUALITY_H_
#define VORBEL_EXTRACT_TEXTQUALITY_H_

#include <string>
#include <string_view>

#include "engine/Document.h"

namespace vorbel {

class TextQuality {
 public:
  // How the text that is read came to be.
  enum class Origin {
    kAsHandedIn,    // the student's own file (or a copy of it)
    kConverted,     // written by a converter from a word-processor or rich-text file
    kConvertedPdf,  // written by a converter from a PDF
  };

  // Whether text, a converter's output, is binary garbage rather than text:
  // at least one in ten of its characters that are not white space is a
  // control character, U+FFFD, a byte that is not UTF-8, or a "?" that does
  // not end a question (AbiWord writes "?" for each control byte it meets),
  // and there are at least 16 of them. Fed a damaged or mislabelled file,
  // AbiWord falls back to reading it as plain text and exits with success;
  // the bytes of a picture or a program come out as 20 to 90 per cent such
  // characters, while essays, even typographic ones, stay below 2 per cent.
  static bool IsGarbage(std::string_view text);

  // Why a document gives no trigram.
  enum class NoTrigrams {
    kNone,                // it gives at least one
    kNoTextLayer,         // a PDF with no text in it: a scan?
    kConvertedEmpty,      // the converter wrote an empty text
    kEmpty,               // the file handed in is empty
    kFewTokens,           // program code with fewer than three tokens
    kLettersOutsideAtoZ,  // read with A-Z only, its letters are of another alphabet
    kNoLettersAtoZ,       // read with A-Z only, it has no word
    kNoWords,             // read with every alphabet, it has no word
    kFewWords,            // fewer than three words
    kAllTemplate,         // every trigram of it is in a template
    kChanged,             // it had none when read and has some now
    kUnreadable,          // it could not be read again to tell
  };

  // The reason in plain words, as both programs and the table report give
  // it: "the PDF has no text layer (a scan?)", "its letters are outside
  // A–Z", ...; "" for kNone.
  static std::string Describe(NoTrigrams reason);

  // Why text, read as document is read, gives no trigram; kNone when it
  // gives at least one. Never kAllTemplate, kChanged or kUnreadable, which
  // only the run can tell.
  static NoTrigrams WhyNoTrigrams(std::string_view text, const Document& document, Origin origin);
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_TEXTQUALITY_H_
