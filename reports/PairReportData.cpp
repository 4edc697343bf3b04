#include "reports/PairReportData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/Assert.h"
#include "engine/Document.h"
#include "engine/FileText.h"
#include "reports/PartHeadings.h"
#include "engine/TextEncoding.h"
#include "engine/TokenReader.h"

namespace vorbel {
namespace {

// Document d of list as it was read, with its bytes in *bytes.
PairReportDocument ReadDocument(const DocumentList& list, int d, std::string* bytes) {
  const Document* document = list.GetDocument(d);
  PairReportDocument result;
  result.pathname = document->GetPathname();
  result.originalPathname = document->GetOriginalPathname();
  result.name = document->GetDisplayName();
  result.trigramCount = list.CountTrigrams(d);
  result.textRead = ReadFileText(result.pathname, bytes);
  return result;
}

// Fills result's text and segments from the bytes of document d and its
// shared trigrams; owners (when not empty) gives each shared trigram its
// passage. The byte offsets in *places become offsets in the text.
void MakeText(const DocumentList& list, int d, std::string bytes, const std::vector<SharedTrigram>& shared,
              const std::vector<int>& owners, std::vector<size_t>* places, PairReportDocument* result) {
  const Document* document = list.GetDocument(d);
  size_t firstTokenStart = 0;
  {
    std::unique_ptr<TokenReader> reader = document->MakeReader(bytes);
    if (reader->ReadToken()) firstTokenStart = static_cast<size_t>(reader->GetTokenStart());
  }
  std::vector<TextSegment> segments = MakeSegments(shared, firstTokenStart, bytes.size(), document->UnreadRanges(bytes),
                                                   list.FindTemplateTrigrams(d, bytes));
  if (!owners.empty()) segments = AssignPassages(segments, shared, owners);

  const bool utf8 = TextEncoding::EncodingOf(bytes) == TextEncoding::Encoding::kUtf8;
  if (utf8) {
    result->text = std::move(bytes);
    // A code reading may end a token between the bytes of one character; the
    // whole character goes with the segment it starts in.
    const auto snap = [&](size_t at) {
      while (at < result->text.size() && (static_cast<unsigned char>(result->text[at]) & 0xC0) == 0x80) ++at;
      return at;
    };
    for (TextSegment& s : segments) {
      s.begin = snap(s.begin);
      s.end = snap(s.end);
    }
    for (size_t& at : *places) at = snap(at);
  } else {
    std::vector<size_t> offsets;
    result->text = TextEncoding::ToUtf8(bytes, &offsets);
    for (TextSegment& s : segments) {
      s.begin = offsets[s.begin];
      s.end = offsets[s.end];
    }
    for (size_t& at : *places) at = offsets[at];
  }
  // Snapping can empty a segment of a single partial character.
  for (const TextSegment& s : segments) {
    if (s.end > s.begin) result->segments.push_back(s);
  }
  // A submission's text is joined as UTF-8, so its offsets are still those
  // of the compared bytes here.
  const PartHeadings headings(*document);
  if (!headings.Empty() && utf8) {
    result->text = headings.Insert(result->text);
    result->segments = headings.Show(result->segments);
    for (size_t& at : *places) at = headings.Shown(at);
  }
}

// The line (from 1) of each place (in text order or not) of text.
std::vector<int> LinesOf(const std::string& text, const std::vector<size_t>& places) {
  std::vector<size_t> lineStarts;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) lineStarts.push_back(at + 1);
  std::vector<int> lines;
  for (size_t at : places) {
    lines.push_back(1 + static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), at) - lineStarts.begin()));
  }
  return lines;
}

// Up to words words of text from begin, on one line, "..." when cut.
std::string FirstWords(const std::string& text, size_t begin, size_t end, int words) {
  std::string out;
  size_t at = begin;
  for (int w = 0; w < words && at < end; ++w) {
    while (at < end && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    size_t stop = at;
    while (stop < end && !std::isspace(static_cast<unsigned char>(text[stop]))) ++stop;
    if (stop == at) break;
    if (!out.empty()) out += ' ';
    out += text.substr(at, stop - at);
    at = stop;
  }
  while (at < end && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < end) out += " ...";
  return out;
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

std::vector<TextSegment> AssignPassages(const std::vector<TextSegment>& segments,
                                        const std::vector<SharedTrigram>& shared, const std::vector<int>& owners) {
  VORBEL_ASSERT(owners.size() == shared.size(), "a passage for every shared trigram");
  // The stretches each passage is seen in, in text order: a new stretch
  // starts where the passage changes, and cuts the one before it short.
  struct Stretch {
    size_t begin, end;
    int passage;
  };
  std::vector<Stretch> stretches;
  for (size_t k = 0; k < shared.size(); ++k) {
    const size_t begin = static_cast<size_t>(shared[k].start);
    const size_t end = static_cast<size_t>(shared[k].end);
    if (!stretches.empty() && stretches.back().passage == owners[k] && begin <= stretches.back().end) {
      stretches.back().end = std::max(stretches.back().end, end);
    } else {
      if (!stretches.empty()) stretches.back().end = std::min(stretches.back().end, begin);
      stretches.push_back(Stretch{begin, end, owners[k]});
    }
  }
  std::vector<TextSegment> result;
  size_t next = 0;  // the first stretch that may still meet a segment
  for (const TextSegment& s : segments) {
    if (!s.shared) {
      result.push_back(s);
      continue;
    }
    while (next < stretches.size() && stretches[next].end <= s.begin) ++next;
    size_t at = s.begin;
    for (size_t k = next; k < stretches.size() && stretches[k].begin < s.end && at < s.end; ++k) {
      // A shared segment's text before its first trigram (the text before a
      // document's first token) goes with that trigram's passage.
      const size_t end = std::min(s.end, stretches[k].end);
      if (end <= at) continue;
      TextSegment piece = s;
      piece.begin = at;
      piece.end = end;
      piece.passage = stretches[k].passage;
      if (!result.empty() && result.back().shared && result.back().passage == piece.passage &&
          result.back().end == piece.begin) {
        result.back().end = piece.end;
      } else {
        result.push_back(piece);
      }
      at = end;
    }
    if (at < s.end) {
      TextSegment rest = s;
      rest.begin = at;
      result.push_back(rest);
    }
  }
  return result;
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
  std::string bytes1, bytes2;
  data.document1 = ReadDocument(list, document1, &bytes1);
  data.document2 = ReadDocument(list, document2, &bytes2);
  // The reading that finds the shared trigrams works on the file's own bytes,
  // exactly as the analysis did; only then is the text made UTF-8.
  std::vector<SharedTrigram> shared1, shared2;
  if (data.document1.textRead) shared1 = list.FindSharedTrigrams(document1, document1, document2, bytes1);
  if (data.document2.textRead) shared2 = list.FindSharedTrigrams(document2, document1, document2, bytes2);
  Passages passages;
  if (data.document1.textRead && data.document2.textRead) passages = FindPassages(shared1, shared2);
  const size_t count = passages.passages.size();
  // Each passage's start and end on either side, as offsets that follow the
  // text into UTF-8.
  std::vector<size_t> places1, places2;
  for (const Passage& p : passages.passages) {
    places1.insert(places1.end(), {static_cast<size_t>(p.first.begin), static_cast<size_t>(p.first.end)});
    places2.insert(places2.end(), {static_cast<size_t>(p.second.begin), static_cast<size_t>(p.second.end)});
  }
  if (data.document1.textRead) {
    MakeText(list, document1, std::move(bytes1), shared1, passages.firstOwners, &places1, &data.document1);
  }
  if (data.document2.textRead) {
    MakeText(list, document2, std::move(bytes2), shared2, passages.secondOwners, &places2, &data.document2);
  }
  if (count > 0) {
    std::vector<size_t> starts1, starts2;
    for (size_t k = 0; k < count; ++k) {
      starts1.push_back(places1[2 * k]);
      starts2.push_back(places2[2 * k]);
    }
    const std::vector<int> lines1 = LinesOf(data.document1.text, starts1);
    const std::vector<int> lines2 = LinesOf(data.document2.text, starts2);
    constexpr int kShownWords = 6;
    // The passage's own words: a submission's heading inside it is shown
    // in its text but is none of them.
    const auto opening = [&](const PairReportDocument& d, size_t begin, size_t end) {
      std::string words;
      for (const TextSegment& segment : d.segments) {
        const size_t from = std::max(segment.begin, begin), to = std::min(segment.end, end);
        if (from >= to || !segment.shared) continue;
        if (!words.empty()) words += ' ';
        words += d.text.substr(from, to - from);
      }
      return FirstWords(words, 0, words.size(), kShownWords);
    };
    for (size_t k = 0; k < count; ++k) {
      data.passages.push_back(PairReportPassage{
          passages.passages[k].Words(), lines1[k], lines2[k],
          opening(data.document1, places1[2 * k], places1[2 * k + 1]),
          opening(data.document2, places2[2 * k], places2[2 * k + 1]), starts1[k], starts2[k]});
    }
  }
  data.commonTrigrams = list.CountMatches(document1, document2);
  data.similarity = FormatSimilarity(list.ComputeResemblance(document1, document2));
  const Document* document = list.GetDocument(document1);
  data.readingNote = ReadingNote(document->GetType(), document->GetCodeReading());
  data.withTemplates = list.NumberOfTemplates() > 0;
  data.generatedBy = generatedBy;
  return data;
}

}  // namespace vorbel
