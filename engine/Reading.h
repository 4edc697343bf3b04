// The choices of how documents are read, beyond their type: which letters
// make words, and how program code is tokenised. Each has a name for the
// command line and the settings store.
#ifndef VORBEL_ENGINE_READING_H_
#define VORBEL_ENGINE_READING_H_

#include <optional>
#include <string_view>

namespace vorbel {

// ascii: letters are A to Z and a to z, every byte from 128 up separates.
// all: letters of every alphabet, in UTF-8 or Windows-1252 files.
enum class Letters { kAscii = 0, kAll = 1 };

// exact: every identifier, comment word and literal piece is a token as
// written. structure: comments are dropped, identifiers that are not
// keywords become one token (members of library objects keep their names), a
// literal is one token, and forms that do the same read alike
// (StructureReader.h).
enum class CodeReading { kExact = 0, kStructure = 1 };

// "ascii" / "all" and "exact" / "structure", and back; nullopt for any
// other word.
const char* LettersName(Letters letters);
std::optional<Letters> LettersFromName(std::string_view name);
const char* CodeReadingName(CodeReading reading);
std::optional<CodeReading> CodeReadingFromName(std::string_view name);

}  // namespace vorbel

#endif  // VORBEL_ENGINE_READING_H_
