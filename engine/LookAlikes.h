// Letters of one script written into a word of another that look the same:
// Cyrillic "а", "о", "е" in an English word, Latin "a" in a Russian one. A
// copy disguised that way reads as new words to any reading that takes
// letters as they are encoded.
//
// A word's main script is the script most of its letters are in (the first
// letter's on a tie); letters of every other script are its minority. What
// a letter looks like is ICU's confusables data (the skeletons of UTS #39),
// never a table of our own.
#ifndef VORBEL_ENGINE_LOOKALIKES_H_
#define VORBEL_ENGINE_LOOKALIKES_H_

#include <cstddef>
#include <string>

namespace vorbel {

class LookAlikes {
 public:
  // The script of letter c as ICU numbers them (UScriptCode), or -1 for a
  // character of no script in particular (digits, marks, punctuation).
  static int ScriptOf(char32_t c);

  // Reads each minority letter of word that looks like a letter of the
  // word's main script as that letter, and returns how many it replaced.
  // A word wholly in one script is left as it is.
  static size_t Unmix(std::u32string* word);
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_LOOKALIKES_H_
