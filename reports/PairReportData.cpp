#include "PairReportData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Assert.h"
#include "Document.h"
#include "FileText.h"
#include "PartHeadings.h"
#include "TextEncoding.h"
#include "TokenReader.h"

namespace vorbel {
namespace {

// The text of document d of list, with its segments.
PairReportDocument MakeDocument(const DocumentList& list, int d, int other) {
  const Document* document = list.GetDocument(d);
  PairReportDocument result;
  result.pathname = document->GetPathname();
  result.originalPathname = document->GetOriginalPathname();
  result.name = document->GetDisplayName();
  result.trigramCount = list.CountTrigrams(d);

  std::string bytes;
  result.textRead = ReadFileText(result.pathname, &bytes);
  if (!result.textRead) return result;

  // The reading that finds the shared trigrams works on the file's own bytes,
  // exactly as the analysis did; only then is the text made UTF-8.
  const std::vector<SharedTrigram> shared = list.FindSharedTrigrams(d, d, other, bytes);
  size_t firstTokenStart = 0;
  {
    std::unique_ptr<TokenReader> reader = document->MakeReader(bytes);
    if (reader->ReadToken()) firstTokenStart = static_cast<size_t>(reader->GetTokenStart());
  }
  std::vector<TextSegment> segments = MakeSegments(shared, firstTokenStart, bytes.size(), document->UnreadRanges(bytes),
                                                   list.FindTemplateTrigrams(d, bytes));

  const bool utf8 = TextEncoding::IsValidUtf8(bytes);
  if (utf8) {
    result.text = std::move(bytes);
    // A code reading may end a token between the bytes of one character; the
    // whole character goes with the segment it starts in.
    const auto snap = [&](size_t at) {
      while (at < result.text.size() && (static_cast<unsigned char>(result.text[at]) & 0xC0) == 0x80) ++at;
      return at;
    };
    for (TextSegment& s : segments) {
      s.begin = snap(s.begin);
      s.end = snap(s.end);
    }
  } else {
    std::vector<size_t> offsets;
    result.text = TextEncoding::Windows1252ToUtf8(bytes, &offsets);
    for (TextSegment& s : segments) {
      s.begin = offsets[s.begin];
      s.end = offsets[s.end];
    }
  }
  // Snapping can empty a segment of a single partial character.
  for (const TextSegment& s : segments) {
    if (s.end > s.begin) result.segments.push_back(s);
  }
  // A submission's text is joined as UTF-8, so its offsets are still those
  // of the compared bytes here.
  const PartHeadings headings(*document);
  if (!headings.Empty() && utf8) {
    result.text = headings.Insert(result.text);
    result.segments = headings.Show(result.segments);
  }
  return result;
}

}  // namespace

std::string FormatSimilarity(float similarity) {
  if (std::isnan(similarity)) similarity = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(similarity));
  return text;
}

std::string ExtractFileName(const std::string& pathname) {
  return std::filesystem::path(pathname).filename().string();
}

namespace {

// Appends [begin, end) of one kind to segments, joined to the last segment
// when that is of the same kind and ends there.
void AddSegment(std::vector<TextSegment>* segments, size_t begin, size_t end, bool shared, bool inTemplate) {
  if (end <= begin) return;
  if (!segments->empty() && segments->back().shared == shared && segments->back().inTemplate == inTemplate &&
      segments->back().end == begin) {
    segments->back().end = end;
  } else {
    segments->push_back(TextSegment{begin, end, shared, inTemplate});
  }
}

// The spans of trigrams in reading order, overlapping ones joined, as ranges
// in text order.
std::vector<TextRange> JoinSpans(const std::vector<SharedTrigram>& trigrams) {
  std::vector<TextRange> ranges;
  for (const SharedTrigram& t : trigrams) {
    if (!ranges.empty() && t.start <= ranges.back().end) {
      ranges.back().end = std::max(ranges.back().end, t.end);
    } else {
      ranges.push_back(TextRange{t.start, t.end});
    }
  }
  return ranges;
}

// segments, with the parts of those select picks that fall in ranges (in
// text order) of the kind (shared, inTemplate) instead.
template <typename Select>
std::vector<TextSegment> Overlay(const std::vector<TextSegment>& segments, const std::vector<TextRange>& ranges,
                                 Select select, bool shared, bool inTemplate) {
  std::vector<TextSegment> result;
  size_t next = 0;  // the first range that may still meet a segment
  for (const TextSegment& s : segments) {
    if (!select(s)) {
      AddSegment(&result, s.begin, s.end, s.shared, s.inTemplate);
      continue;
    }
    size_t at = s.begin;
    while (next < ranges.size() && static_cast<size_t>(ranges[next].end) <= at) ++next;
    for (size_t k = next; k < ranges.size() && static_cast<size_t>(ranges[k].begin) < s.end; ++k) {
      const size_t begin = std::max(at, static_cast<size_t>(ranges[k].begin));
      const size_t end = std::min(s.end, static_cast<size_t>(ranges[k].end));
      AddSegment(&result, at, begin, s.shared, s.inTemplate);
      AddSegment(&result, begin, end, shared, inTemplate);
      at = std::max(at, end);
    }
    AddSegment(&result, at, s.end, s.shared, s.inTemplate);
  }
  return result;
}

}  // namespace

std::vector<TextSegment> MakeSegments(const std::vector<SharedTrigram>& shared, size_t firstTokenStart,
                                      size_t textEnd, const std::vector<TextRange>& unread,
                                      const std::vector<SharedTrigram>& templated) {
  std::vector<TextSegment> segments;
  const auto add = [&](size_t begin, size_t end, bool isShared) { AddSegment(&segments, begin, end, isShared, false); };
  size_t printed = 0;  // the text before this position is in segments
  for (const SharedTrigram& t : shared) {
    const size_t start = static_cast<size_t>(t.start);
    const size_t end = static_cast<size_t>(t.end);
    if (start == firstTokenStart) {
      // The document's first trigram: the text before its first token goes with it.
      add(0, end, true);
    } else if (printed < start) {
      add(printed, start, false);
      add(start, end, true);
    } else {
      add(printed, end, true);
    }
    if (end > printed) printed = end;
  }
  // Whatever follows the last shared passage is printed too, also what comes
  // after the last token (closing punctuation, numbers a text reading skips,
  // a reference list): a report that silently drops text misquotes it.
  add(printed, textEnd, false);
  // Text every student was given, where it is not part of a shared passage.
  if (!templated.empty()) {
    segments = Overlay(segments, JoinSpans(templated), [](const TextSegment& s) { return !s.shared; }, false, true);
  }
  // A comment inside a passage was not compared: it prints plain.
  if (!unread.empty()) {
    segments = Overlay(segments, unread, [](const TextSegment& s) { return s.shared || s.inTemplate; }, false, false);
  }
  return segments;
}

std::string ReadingNote(Document::DocumentType type, CodeReading reading) {
  if (type != Document::CodeDocument || reading != CodeReading::kStructure) return std::string();
  return "Program code compared by its structure: comments left out, every name that is not a keyword "
         "read as \"id\", each literal as one token.";
}

PairReportData MakePairReportData(const DocumentList& list, int document1, int document2,
                                  const std::string& generatedBy) {
  VORBEL_ASSERT(0 <= document1 && document1 < document2 && document2 < list.Size(),
                "0 <= document1 < document2 < Size()");
  PairReportData data;
  data.document1 = MakeDocument(list, document1, document2);
  data.document2 = MakeDocument(list, document2, document1);
  data.commonTrigrams = list.CountMatches(document1, document2);
  data.similarity = FormatSimilarity(list.ComputeResemblance(document1, document2));
  const Document* document = list.GetDocument(document1);
  data.readingNote = ReadingNote(document->GetType(), document->GetCodeReading());
  data.withTemplates = list.NumberOfTemplates() > 0;
  data.generatedBy = generatedBy;
  return data;
}

}  // namespace vorbel
