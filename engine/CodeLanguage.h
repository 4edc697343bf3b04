// How program code is read, and the languages the structure reading knows:
// each language's comment forms and keywords. Which extension is of which
// language is a column of the table of file kinds (FileKinds.h); all other
// per-language knowledge of the program lives here.
#ifndef VORBEL_ENGINE_CODELANGUAGE_H_
#define VORBEL_ENGINE_CODELANGUAGE_H_

#include <string_view>

#include "engine/Reading.h"

namespace vorbel {

enum class CodeLanguage {
  kC,
  kCpp,
  kCSharp,
  kJava,
  kJavaScript,  // also TypeScript
  kPython,
  kGo,
  kRust,
  kKotlin,
  kScala,
  kSwift,
  kObjectiveC,
  kPhp,
  kRuby,
  kOther,  // an extension of no language above: C-style comments, every list's keywords
};

// The language of the program source at path by its extension, in any case
// (FileKinds.h); kOther for a file of any other kind.
CodeLanguage CodeLanguageOf(std::string_view path);

struct LanguageRules {
  bool slashComments;   // "//" to the end of the line and "/* ... */"
  bool hashComments;    // "#" to the end of the line
  bool docstrings;      // a string standing alone as a statement is a comment (Python)
  bool multiLineQuotes;  // '...' and "..." may run over lines (else they end with their line)
  bool backquoteStrings;  // `...` is a string (JavaScript templates, Go raw strings)
  bool tripleQuotes;    // """...""" (and '''...''' where ' quotes strings) span lines
  bool verbatimStrings;  // @"..." with "" inside (C#)
};

const LanguageRules& RulesOf(CodeLanguage language);

// Whether word is a keyword (or a fixed word of the syntax, such as a
// preprocessor directive's name) of language.
bool IsKeyword(CodeLanguage language, std::string_view word);

}  // namespace vorbel

#endif  // VORBEL_ENGINE_CODELANGUAGE_H_
