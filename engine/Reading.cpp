/*
 * Turns the reading options into their lower-case words and back; matching is exact, so "ASCII"
 * gives nullopt, and a word changed in one direction must change in the other too.
 */
#include "engine/Reading.h"

namespace vorbel {

const char* LettersName(Letters letters) { return letters == Letters::kAll ? "all" : "ascii"; }

std::optional<Letters> LettersFromName(std::string_view name) {
  if (name == "ascii") return Letters::kAscii;
  if (name == "all") return Letters::kAll;
  return std::nullopt;
}

const char* CodeReadingName(CodeReading reading) { return reading == CodeReading::kStructure ? "structure" : "exact"; }

std::optional<CodeReading> CodeReadingFromName(std::string_view name) {
  if (name == "exact") return CodeReading::kExact;
  if (name == "structure") return CodeReading::kStructure;
  return std::nullopt;
}

}  // namespace vorbel
