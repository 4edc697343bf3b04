// Finding words hidden from a word-by-word comparison: invisible characters
// inside words ("co\u00ADpied"), letters of another script that look the
// same ("cоpied" with a Cyrillic "о"), and full-width Latin letters. A copy
// disguised this way shares no words with its original under the letters A
// to Z, and under the letters of every alphabet only because that reading
// sees through them: either way the teacher is told, since the disguise is
// itself a finding.
#ifndef VORBEL_RUN_HIDDENWORDS_H_
#define VORBEL_RUN_HIDDENWORDS_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/DocumentList.h"
#include "run/RunNotices.h"

namespace vorbel {

// How many words of a text hide in each way (a word may count in more than
// one).
HiddenWordCounts CountHiddenWords(std::string_view text);

// The natural-language documents of list whose texts hide words, in the
// order of the documents. Each text is read again, after the run; a text of
// ASCII alone is passed over at a glance.
std::vector<DocumentWithHiddenWords> FindHiddenWords(const DocumentList& list);

}  // namespace vorbel

#endif  // VORBEL_RUN_HIDDENWORDS_H_
