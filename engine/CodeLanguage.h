// How program code is read, and the languages the structure reading knows:
// each language's comment forms and keywords. Which extension is of which
// language is a column of the table of file kinds (FileKinds.h); all other
// per-language knowledge of the program lives here.
#ifndef VORBEL_ENGINE_CODELANGUAGE_H_
#define VORBEL_ENGINE_CODELANGUAGE_H_

#include <optional>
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
  bool typeFirst;       // a declaration names its type before the name it declares (C, Java, C#)
  bool braceBlocks;     // { and } only group statements (in Python and Ruby they also make data)
  std::string_view memberOperator;  // what a member of an object follows ("." or "->"); "" when
                                    // members are the program's own (C's struct fields)
  std::string_view ownObject;       // the word for the object a method runs on ("this", "self"); "" if none
};

const LanguageRules& RulesOf(CodeLanguage language);

// Whether word is a keyword (or a fixed word of the syntax, such as a
// preprocessor directive's name) of language.
bool IsKeyword(CodeLanguage language, std::string_view word);

// What a keyword does, as far as the structure reading reads forms that do
// the same alike.
enum class WordRole {
  kOther,
  kLoop,        // opens a loop (for, while, do, foreach, ...)
  kDecoration,  // says how a declaration is seen or kept, not what the code does (public, static, final, let)
  kType,        // a built-in type (int, double, boolean, ...)
};

// The role of word in language; kOther for a word that is not a keyword.
WordRole RoleOf(CodeLanguage language, std::string_view word);
// The role of word when it is a keyword of language; nullopt when not: one
// look-up for both questions.
std::optional<WordRole> KeywordRole(CodeLanguage language, std::string_view word);

}  // namespace vorbel

#endif  // VORBEL_ENGINE_CODELANGUAGE_H_
