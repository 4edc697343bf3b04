// The heading lines that name a submission's files where its text is shown
// (the analysis window, the pair report). They are never compared: the
// compared text is the joined text alone, and the headings go in only for
// showing, at the parts' starts, with every position moved past them.
#ifndef VORBEL_REPORTS_PARTHEADINGS_H_
#define VORBEL_REPORTS_PARTHEADINGS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Document.h"
#include "reports/PairReportData.h"

namespace vorbel {

class PartHeadings {
 public:
  // No headings.
  PartHeadings() = default;
  // The headings of document's parts; none for a document of one file.
  explicit PartHeadings(const Document& document);

  bool Empty() const { return _lines.empty(); }

  // text (the compared text) with each part's heading line before it.
  std::string Insert(std::string_view text) const;
  // Where byte at of the compared text is in the shown text: a part's first
  // byte comes after its heading.
  size_t Shown(size_t at) const;
  // The line breaks of the headings that come before byte at of the
  // compared text in the shown text: at's line there is this many lines on.
  size_t LineBreaksBefore(size_t at) const;
  // The headings' byte ranges [begin, end) in the shown text, in order.
  std::vector<std::pair<size_t, size_t>> Ranges() const;
  // segments of the compared text as segments of the shown text: each
  // heading a plain segment of its own, a segment across a part's start
  // split around it.
  std::vector<TextSegment> Show(const std::vector<TextSegment>& segments) const;

 private:
  // Where heading k ends in the shown text.
  size_t HeadingEnd(size_t k) const;

  std::vector<size_t> _starts;       // per part: its start in the compared text
  std::vector<std::string> _lines;   // per part: its heading line, line break included
};

}  // namespace vorbel

#endif  // VORBEL_REPORTS_PARTHEADINGS_H_
