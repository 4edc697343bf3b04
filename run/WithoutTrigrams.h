// Finding why the documents of a run that gave no trigram gave none, after
// the run: a score of 0 with no word of why looks like a fault, or a finding.
#ifndef VORBEL_RUN_WITHOUTTRIGRAMS_H_
#define VORBEL_RUN_WITHOUTTRIGRAMS_H_

#include <unordered_map>
#include <vector>

#include "engine/DocumentList.h"
#include "extract/TextExtractor.h"
#include "run/RunNotices.h"

namespace vorbel {

// The documents of list that gave no trigram, with why; actions says what
// extraction did with each document, which tells how its text came to be.
// Only those documents are read again, and only after the run: most runs
// have none.
std::vector<DocumentWithoutTrigrams> FindWithoutTrigrams(
    const DocumentList& list, const std::unordered_map<const Document*, ExtractionAction>& actions);

}  // namespace vorbel

#endif  // VORBEL_RUN_WITHOUTTRIGRAMS_H_
