#include "reports/PartHeadings.h"

#include <algorithm>

#include "engine/TextEncoding.h"

namespace vorbel {

PartHeadings::PartHeadings(const Document& document) {
  for (const DocumentPart& part : document.GetParts()) {
    // A name is shown as one line of valid UTF-8 whatever the archive held,
    // so that it can never shift the text after it, and as every table
    // shows it.
    const std::string name = TextEncoding::ShownName(part.name);
    // A blank line before every heading but the first sets the files apart.
    _lines.push_back(std::string(_starts.empty() ? "" : "\n") + "=== " + name + " ===\n");
    _starts.push_back(part.start);
  }
}

std::string PartHeadings::Insert(std::string_view text) const {
  std::string shown;
  size_t at = 0;
  for (size_t k = 0; k < _starts.size(); ++k) {
    const size_t start = std::min(_starts[k], text.size());
    shown.append(text.substr(at, start - at));
    shown += _lines[k];
    at = start;
  }
  shown.append(text.substr(at));
  return shown;
}

size_t PartHeadings::Shown(size_t at) const {
  size_t shown = at;
  for (size_t k = 0; k < _starts.size() && _starts[k] <= at; ++k) shown += _lines[k].size();
  return shown;
}

size_t PartHeadings::LineBreaksBefore(size_t at) const {
  size_t breaks = 0;
  for (size_t k = 0; k < _starts.size() && _starts[k] <= at; ++k) {
    breaks += static_cast<size_t>(std::count(_lines[k].begin(), _lines[k].end(), '\n'));
  }
  return breaks;
}

size_t PartHeadings::HeadingEnd(size_t k) const {
  size_t end = _starts[k];
  for (size_t j = 0; j <= k; ++j) end += _lines[j].size();
  return end;
}

std::vector<std::pair<size_t, size_t>> PartHeadings::Ranges() const {
  std::vector<std::pair<size_t, size_t>> ranges;
  for (size_t k = 0; k < _starts.size(); ++k) {
    const size_t end = HeadingEnd(k);
    ranges.emplace_back(end - _lines[k].size(), end);
  }
  return ranges;
}

std::vector<TextSegment> PartHeadings::Show(const std::vector<TextSegment>& segments) const {
  std::vector<TextSegment> shown;
  size_t k = 0;  // the next heading to place
  for (const TextSegment& s : segments) {
    size_t begin = s.begin;
    while (k < _starts.size() && _starts[k] < s.end) {
      const size_t end = HeadingEnd(k);
      if (_starts[k] > begin) shown.push_back({Shown(begin), end - _lines[k].size(), s.shared, s.inTemplate, s.passage});
      if (_starts[k] >= begin) {
        shown.push_back({end - _lines[k].size(), end, false, false});
        begin = _starts[k];
      }
      ++k;
    }
    if (s.end > begin) {
      shown.push_back({Shown(begin), Shown(begin) + (s.end - begin), s.shared, s.inTemplate, s.passage});
    }
  }
  // Headings at the very end of the text, after the last segment.
  for (; k < _starts.size(); ++k) {
    const size_t end = HeadingEnd(k);
    shown.push_back({end - _lines[k].size(), end, false, false});
  }
  return shown;
}

}  // namespace vorbel
