// Whether a run's pair counters (and the table a front end holds) fit in
// the memory the machine has free, asked before any document is read: a
// class too large for one run is refused with how many documents fit,
// rather than failing after minutes of reading.
#ifndef VORBEL_RUN_MEMORYCHECK_H_
#define VORBEL_RUN_MEMORYCHECK_H_

#include <string>

#include "engine/DocumentList.h"

namespace vorbel {

// Bytes of memory the machine has available now (free, or freed at once
// when asked for); 0 when it cannot tell.
unsigned long long AvailableMemory();

// Why a run with documents documents, newDocuments of them new, is refused
// for memory, in plain words, or "" when it fits: its pair counters (with
// trigramsEach trigrams at most per document) and heldBytesPerPair for each
// pair against available bytes. *fit (when given) is set to how many
// documents fit in a run without archive.
std::string MemoryRefusal(long long newDocuments, long long documents, long long trigramsEach,
                          unsigned long long heldBytesPerPair, unsigned long long available,
                          long long* fit = nullptr);

// The most distinct trigrams a document of list can have, from the size of
// its text file: each token of running text takes at least a letter and a
// separator; in code a token can be one byte.
long long MostTrigrams(const DocumentList& list);

}  // namespace vorbel

#endif  // VORBEL_RUN_MEMORYCHECK_H_
