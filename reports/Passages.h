// The shared trigrams of a pair grouped into passages: stretches of text that
// occur, word for word, in both documents. A teacher reads a pair by its
// passages ("this paragraph of A is that paragraph of B"), not by trigrams.
//
// How passages are made, from each document's shared trigrams in reading
// order (DocumentList::FindSharedTrigrams on both texts):
//  - A run is a maximal sequence of shared trigrams that follow each other in
//    the document's trigram sequence (each starts at the previous one's second
//    token). A match is a sequence of trigrams that is a piece of a run of the
//    first document and, trigram for trigram, a piece of a run of the second.
//  - Every shared trigram occurrence of the first document belongs to exactly
//    one passage. They are assigned greedily, longest first: repeatedly the
//    longest match that starts at a not yet assigned trigram of the first
//    document and uses only unassigned ones becomes a passage (ties: the
//    earlier in the first document); its place in the second document is the
//    earliest place where that match occurs there. A trigram shared only once
//    still makes a passage of one trigram (three words).
//  - An occurrence in the second document may be the counterpart of several
//    passages (the first document copied it twice). Occurrences of the second
//    document that are the counterpart of none (the second document repeats
//    what the first has once) are then assigned the same way with the roles
//    swapped, so every shared occurrence on either side is in a passage.
// The result is exact: both places of a passage hold the same trigrams in the
// same order. Time and memory are linear in the number of shared trigram
// occurrences (a suffix automaton of the second document's runs), whatever
// the repetition.
#ifndef VORBEL_REPORTS_PASSAGES_H_
#define VORBEL_REPORTS_PASSAGES_H_

#include <vector>

#include "engine/DocumentList.h"

namespace vorbel {

// One place of a passage in one document.
struct PassageSide {
  int firstTrigram;  // index of its first trigram in that document's shared trigrams
  int begin;         // position of its first character in the re-read text
  int end;           // position just after its last character
  bool operator==(const PassageSide&) const = default;
};

struct Passage {
  PassageSide first;   // its place in the first document
  PassageSide second;  // its place in the second document
  int trigrams;        // the number of consecutive trigrams on each side, >= 1
  // The passage's length in tokens (words for prose).
  int Words() const { return trigrams + 2; }
};

struct Passages {
  // Longest first; equally long ones by their place in the first document,
  // then in the second.
  std::vector<Passage> passages;
  // For each shared trigram of the first (second) document, the index in
  // passages of the passage it is shown in: of the passages it is in, the
  // first in the list.
  std::vector<int> firstOwners;
  std::vector<int> secondOwners;
};

// A colour as red, green and blue from 0 to 255.
struct PassageRgb {
  int red, green, blue;
};

// The colour of passage k (from 0) wherever passages are shown, window and
// report alike: CountPassageColours() colours that read well on white and
// stay apart for colour-blind readers, in turn. The first is the blue that
// marks shared text where no passages are shown.
PassageRgb PassageColour(int k);
int CountPassageColours();

// The passages of a pair from the shared trigrams of the first and of the
// second document, each in reading order as FindSharedTrigrams returns them.
// REQUIRES: first and second come from the same list and pair, so every
// trigram of one occurs in the other.
Passages FindPassages(const std::vector<SharedTrigram>& first, const std::vector<SharedTrigram>& second);

}  // namespace vorbel

#endif  // VORBEL_REPORTS_PASSAGES_H_
