#include "reports/PairView.h"

#include <algorithm>
#include <memory>

#include "engine/Assert.h"
#include "engine/Document.h"
#include "engine/FileText.h"
#include "engine/TokenReader.h"

namespace vorbel {
namespace {

// A byte range with the passage shown there.
struct Covered {
  size_t begin, end;
  int passage;
};

// Where each passage is seen, in text order and apart: overlapping and
// touching trigrams of one passage make one range, and where trigrams of two
// passages overlap, the later one's passage is seen.
std::vector<Covered> CoveredRanges(const std::vector<SharedTrigram>& shared, const std::vector<int>& owners) {
  std::vector<Covered> covered;
  for (size_t k = 0; k < shared.size(); ++k) {
    const size_t begin = static_cast<size_t>(shared[k].start);
    const size_t end = static_cast<size_t>(shared[k].end);
    const int passage = owners.empty() ? -1 : owners[k];
    if (!covered.empty() && covered.back().passage == passage && begin <= covered.back().end) {
      covered.back().end = std::max(covered.back().end, end);
    } else {
      // Trigrams start one token apart, so the range cut short keeps its start.
      if (!covered.empty()) covered.back().end = std::min(covered.back().end, begin);
      covered.push_back(Covered{begin, end, passage});
    }
  }
  return covered;
}

// The spans of ranges (in text order), overlapping and touching ones joined.
template <typename Range, typename Begin, typename End>
std::vector<Covered> Joined(const std::vector<Range>& ranges, Begin begin, End end) {
  std::vector<Covered> joined;
  for (const Range& r : ranges) {
    const size_t b = static_cast<size_t>(begin(r)), e = static_cast<size_t>(end(r));
    if (!joined.empty() && b <= joined.back().end) {
      joined.back().end = std::max(joined.back().end, e);
    } else {
      joined.push_back(Covered{b, e, -1});
    }
  }
  return joined;
}

// Whether [at, ...) lies in ranges[*next], moving *next past the ranges that
// end at or before at. Ranges are apart and in text order; at only grows.
bool Inside(const std::vector<Covered>& ranges, size_t at, size_t* next) {
  while (*next < ranges.size() && ranges[*next].end <= at) ++*next;
  return *next < ranges.size() && ranges[*next].begin <= at;
}

// The first token's start in bytes as document reads it; 0 without tokens.
size_t FirstTokenStart(const Document& document, const std::string& bytes) {
  std::unique_ptr<TokenReader> reader = document.MakeReader(bytes);
  return reader->ReadToken() ? static_cast<size_t>(reader->GetTokenStart()) : 0;
}

// Reads the file of document d of list into *side, with its trigrams shared
// with other.
void ReadSide(const DocumentList& list, int d, int other, PairViewDocument* side) {
  const Document* document = list.GetDocument(d);
  side->index = d;
  side->headings = PartHeadings(*document);
  side->read = ReadFileText(document->GetPathname(), &side->bytes);
  // The reading that finds the shared trigrams works on the file's own
  // bytes, exactly as the analysis did.
  if (side->read) side->shared = list.FindSharedTrigrams(d, d, other, side->bytes);
}

// Fills the rest of a side that was read: its segments, owners giving each
// shared trigram its passage (empty without passages), and the place of each
// passage, which place picks from a passage.
template <typename Place>
void CompleteSide(const DocumentList& list, const Passages& passages, const std::vector<int>& owners, Place place,
                  PairViewDocument* side) {
  if (!side->read) return;
  const Document* document = list.GetDocument(side->index);
  side->firstTokenStart = FirstTokenStart(*document, side->bytes);
  side->segments = MakeViewSegments(side->shared, owners, side->bytes.size(), document->UnreadRanges(side->bytes),
                                    list.FindTemplateTrigrams(side->index, side->bytes));
  std::vector<size_t> lineStarts;  // where each line after the first begins
  for (size_t at = side->bytes.find('\n'); at != std::string::npos; at = side->bytes.find('\n', at + 1)) {
    lineStarts.push_back(at + 1);
  }
  for (const Passage& p : passages.passages) {
    const PassageSide& s = place(p);
    const size_t begin = static_cast<size_t>(s.begin);
    const auto breaks = std::upper_bound(lineStarts.begin(), lineStarts.end(), begin) - lineStarts.begin();
    side->places.push_back(PassagePlace{
        begin, static_cast<size_t>(s.end), 1 + static_cast<int>(breaks + side->headings.LineBreaksBefore(begin))});
  }
}

}  // namespace

std::vector<ViewSegment> MakeViewSegments(const std::vector<SharedTrigram>& shared, const std::vector<int>& owners,
                                          size_t textEnd, const std::vector<TextRange>& unread,
                                          const std::vector<SharedTrigram>& templated) {
  VORBEL_ASSERT(owners.empty() || owners.size() == shared.size(), "owners.empty() || owners.size() == shared.size()");
  const std::vector<Covered> covered = CoveredRanges(shared, owners);
  const std::vector<Covered> given = Joined(
      templated, [](const SharedTrigram& t) { return t.start; }, [](const SharedTrigram& t) { return t.end; });
  const std::vector<Covered> skipped =
      Joined(unread, [](const TextRange& r) { return r.begin; }, [](const TextRange& r) { return r.end; });

  // Every range starts and ends at a cut, so between two cuts each byte is
  // shown alike.
  std::vector<size_t> cuts = {0, textEnd};
  for (const std::vector<Covered>* ranges : {&covered, &given, &skipped}) {
    for (const Covered& r : *ranges) {
      cuts.push_back(std::min(r.begin, textEnd));
      cuts.push_back(std::min(r.end, textEnd));
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  std::vector<ViewSegment> segments;
  size_t nextCovered = 0, nextGiven = 0, nextSkipped = 0;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const size_t begin = cuts[k], end = cuts[k + 1];
    const bool isShared = Inside(covered, begin, &nextCovered);
    const bool isTemplate = Inside(given, begin, &nextGiven);
    const bool isUnread = Inside(skipped, begin, &nextSkipped);
    // A comment inside a passage was not compared; shared text counts,
    // template text every student was given does not.
    const SegmentKind kind = isUnread     ? SegmentKind::kUnread
                             : isShared   ? SegmentKind::kShared
                             : isTemplate ? SegmentKind::kTemplate
                                          : SegmentKind::kPlain;
    const int passage = isShared ? covered[nextCovered].passage : -1;
    if (!segments.empty() && segments.back().kind == kind && segments.back().passage == passage) {
      segments.back().end = end;
    } else {
      segments.push_back(ViewSegment{begin, end, kind, passage});
    }
  }
  return segments;
}

PairView MakePairView(const DocumentList& list, int document1, int document2) {
  VORBEL_ASSERT(0 <= document1 && document1 < list.Size() && 0 <= document2 && document2 < list.Size() &&
                    document1 != document2,
                "document1 and document2 are different documents of list");
  PairView view;
  ReadSide(list, document1, document2, &view.first);
  ReadSide(list, document2, document1, &view.second);
  if (view.first.read && view.second.read) view.passages = FindPassages(view.first.shared, view.second.shared);
  CompleteSide(list, view.passages, view.passages.firstOwners, [](const Passage& p) { return p.first; }, &view.first);
  CompleteSide(list, view.passages, view.passages.secondOwners, [](const Passage& p) { return p.second; },
               &view.second);
  return view;
}

}  // namespace vorbel
