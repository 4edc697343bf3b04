// What a pair of documents looks like when it is shown side by side, worked
// out once from one re-reading of both files: which bytes of each text are
// shared, template or unread text, which passage each shared stretch belongs
// to, where the passages lie and on which line they start, and where a
// submission's file headings go. The analysis window and the pair report both
// draw from it; each only maps byte offsets to its own positions (control
// characters, UTF-8 text) and applies its styles, so the two can never
// disagree about which text is marked.
//
// Everything here is in bytes of the compared text: the file's bytes exactly
// as the run read them, before any decoding and without headings.
#ifndef VORBEL_REPORTS_PAIRVIEW_H_
#define VORBEL_REPORTS_PAIRVIEW_H_

#include <cstddef>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "reports/PartHeadings.h"
#include "reports/Passages.h"

namespace vorbel {

// How a byte of a compared text is shown. Where several apply, the first in
// this order wins: unread, shared, template, plain.
enum class SegmentKind {
  kPlain,     // compared, but in no shared or template trigram
  kShared,    // in a trigram the two documents share: their passage's colour
  kTemplate,  // in a template's trigram and in no shared one: grey
  kUnread,    // left out by the reading although not blank (comments): never marked
};

// A stretch [begin, end) of a compared text whose bytes are all shown alike.
struct ViewSegment {
  size_t begin;
  size_t end;
  SegmentKind kind;
  // The passage (index in PairView::passages) whose shared trigrams cover
  // the stretch, the later one's where two overlap; also for an unread
  // stretch inside a passage, which a click still finds. -1 outside shared
  // trigrams, and throughout when the pair has no passages.
  int passage = -1;
  bool operator==(const ViewSegment&) const = default;
};

// Where one passage lies in one document.
struct PassagePlace {
  size_t begin;  // bytes [begin, end) of the compared text
  size_t end;
  int line;      // the line (from 1) of begin in the text as shown, headings included
};

// One document of the pair. When its file could not be read, only index,
// read and headings are set.
struct PairViewDocument {
  int index = -1;               // the document's index in the list
  bool read = false;            // the file at the document's path name could be read
  std::string bytes;            // the compared text: the file's bytes, as the run read them
  size_t firstTokenStart = 0;   // where the reading's first token starts; 0 without tokens
  // Every occurrence of a trigram shared with the other document, in reading
  // order, with its byte places (the window's trigram search marks them).
  std::vector<SharedTrigram> shared;
  // Consecutive stretches covering [0, bytes.size()); neighbours differ in
  // kind or passage.
  std::vector<ViewSegment> segments;
  std::vector<PassagePlace> places;  // one per passage of PairView::passages
  PartHeadings headings;             // a submission's file names, shown before its files' texts
};

// Both documents of a pair and the passages they share.
struct PairView {
  PairViewDocument first;   // document1: the passages' first document
  PairViewDocument second;  // document2
  // Found from both documents' shared trigrams; empty when either file
  // could not be read.
  Passages passages;
};

// Re-reads the files of document1 and document2 of list, each as the run
// read it, and works out how the pair is shown. Only reads list, so it may
// run on a worker thread while the list stays alive and unchanged.
// REQUIRES: document1 and document2 are different documents of list, and
// ComputeSimilarities has run.
PairView MakePairView(const DocumentList& list, int document1, int document2);

// The segments of a text of textEnd bytes from the parts of one re-reading:
// its shared trigrams in reading order, owners giving each one's passage
// (empty: no passages, every passage -1), the unread ranges in text order,
// and the template trigrams in reading order.
// REQUIRES: owners is empty or owners.size() == shared.size().
std::vector<ViewSegment> MakeViewSegments(const std::vector<SharedTrigram>& shared, const std::vector<int>& owners,
                                          size_t textEnd, const std::vector<TextRange>& unread,
                                          const std::vector<SharedTrigram>& templated);

}  // namespace vorbel

#endif  // VORBEL_REPORTS_PAIRVIEW_H_
