#include "reports/PairReportData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/Assert.h"
#include "engine/Document.h"
#include "engine/TextEncoding.h"
#include "reports/PairView.h"
#include "reports/PartHeadings.h"

namespace vorbel {
namespace {

// Document d of list as the report names it; read says whether its file
// could be read.
PairReportDocument DescribeDocument(const DocumentList& list, int d, bool read) {
  const Document* document = list.GetDocument(d);
  PairReportDocument result;
  result.pathname = TextEncoding::ShownName(document->GetPathname());
  result.originalPathname = TextEncoding::ShownName(document->GetOriginalPathname());
  result.name = TextEncoding::ShownName(document->GetDisplayName());
  result.trigramCount = list.CountTrigrams(d);
  result.textRead = read;
  return result;
}

// Appends [begin, end) to segments, joined to the last segment when that
// ends there and prints alike.
void AddSegment(std::vector<TextSegment>* segments, size_t begin, size_t end, bool shared, bool inTemplate,
                int passage) {
  if (end <= begin) return;
  if (!segments->empty()) {
    TextSegment& last = segments->back();
    if (last.shared == shared && last.inTemplate == inTemplate && last.passage == passage && last.end == begin) {
      last.end = end;
      return;
    }
  }
  segments->push_back(TextSegment{begin, end, shared, inTemplate, passage});
}

// A document's view segments as the report prints them: unread text plain,
// and the text before the first token, up to leadingEnd, shared with the
// first trigram, in leadingPassage where it runs into that trigram (where a
// comment cuts it off, in no passage). The window leaves that text plain; a
// report reader sees a copied opening start where its line does.
std::vector<TextSegment> PrintedSegments(const std::vector<ViewSegment>& segments, size_t leadingEnd,
                                         int leadingPassage) {
  std::vector<TextSegment> printed;
  for (const ViewSegment& s : segments) {
    switch (s.kind) {
      case SegmentKind::kShared:
        AddSegment(&printed, s.begin, s.end, true, false, s.passage);
        break;
      case SegmentKind::kTemplate:
        AddSegment(&printed, s.begin, s.end, false, true, -1);
        break;
      case SegmentKind::kUnread:
        AddSegment(&printed, s.begin, s.end, false, false, -1);
        break;
      case SegmentKind::kPlain: {
        const size_t leading = std::clamp(leadingEnd, s.begin, s.end);
        AddSegment(&printed, s.begin, leading, true, false, leading == leadingEnd ? leadingPassage : -1);
        AddSegment(&printed, leading, s.end, false, false, -1);
        break;
      }
    }
  }
  return printed;
}

// Where the text before the first token ends when the report prints it with
// the document's first trigram: when that trigram is shared; else 0.
size_t LeadingEnd(const std::vector<SharedTrigram>& shared, size_t firstTokenStart) {
  return !shared.empty() && static_cast<size_t>(shared.front().start) == firstTokenStart ? firstTokenStart : 0;
}

// Fills result's text and segments from side, a document of the view that
// was read (its bytes are moved out); owners (when not empty) gives each
// shared trigram its passage. The byte offsets in *places become offsets in
// the text, and the lines in *lines (of the text as the view shows it) lines
// of the text as printed.
void MakeText(PairViewDocument* side, const std::vector<int>& owners, std::vector<size_t>* places,
              std::vector<int>* lines, PairReportDocument* result) {
  const int leadingPassage = owners.empty() ? -1 : owners.front();
  std::vector<TextSegment> segments =
      PrintedSegments(side->segments, LeadingEnd(side->shared, side->firstTokenStart), leadingPassage);
  std::string bytes = std::move(side->bytes);

  // Well-formed UTF-8 prints as it is; every other text (stray bytes too)
  // is decoded first.
  const bool utf8 =
      TextEncoding::EncodingOf(bytes) == TextEncoding::Encoding::kUtf8 && TextEncoding::IsValidUtf8(bytes);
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
    result->text = TextEncoding::ToUtf8(bytes, TextEncoding::EncodingOf(bytes), &offsets);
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
  const PartHeadings& headings = side->headings;
  if (headings.Empty()) return;
  if (utf8) {
    result->text = headings.Insert(result->text);
    result->segments = headings.Show(result->segments);
    for (size_t& at : *places) at = headings.Shown(at);
  } else {
    // Only a joined file changed since the run gets here: it prints without
    // headings, so their lines are not counted either.
    for (size_t k = 0; k < lines->size(); ++k) {
      (*lines)[k] -= static_cast<int>(headings.LineBreaksBefore(side->places[k].begin));
    }
  }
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

std::string ShareSentence(float share, int of, int in) {
  const std::string document = "Document " + std::to_string(of), other = "Document " + std::to_string(in);
  if (std::isnan(share)) return document + " has no trigrams, so none of it can be in " + other;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.1f%%", static_cast<double>(share) * 100.0);
  return std::string(percent) + " of the trigrams of " + document + " are also in " + other;
}

std::string ExtractFileName(const std::string& pathname) {
  return std::filesystem::path(pathname).filename().string();
}

std::vector<TextSegment> MakeSegments(const std::vector<SharedTrigram>& shared, size_t firstTokenStart,
                                      size_t textEnd, const std::vector<TextRange>& unread,
                                      const std::vector<SharedTrigram>& templated) {
  return PrintedSegments(MakeViewSegments(shared, {}, textEnd, unread, templated), LeadingEnd(shared, firstTokenStart),
                         -1);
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
  PairView view = MakePairView(list, document1, document2);
  PairReportData data;
  data.document1 = DescribeDocument(list, document1, view.first.read);
  data.document2 = DescribeDocument(list, document2, view.second.read);
  const size_t count = view.passages.passages.size();
  // Each passage's start and end on either side, as offsets that follow the
  // text into UTF-8, and the line of its start.
  std::vector<size_t> places1, places2;
  std::vector<int> lines1, lines2;
  for (size_t k = 0; k < count; ++k) {
    const PassagePlace& p1 = view.first.places[k];
    const PassagePlace& p2 = view.second.places[k];
    places1.insert(places1.end(), {p1.begin, p1.end});
    places2.insert(places2.end(), {p2.begin, p2.end});
    lines1.push_back(p1.line);
    lines2.push_back(p2.line);
  }
  if (view.first.read) MakeText(&view.first, view.passages.firstOwners, &places1, &lines1, &data.document1);
  if (view.second.read) MakeText(&view.second, view.passages.secondOwners, &places2, &lines2, &data.document2);
  if (count > 0) {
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
          view.passages.passages[k].Words(), lines1[k], lines2[k],
          opening(data.document1, places1[2 * k], places1[2 * k + 1]),
          opening(data.document2, places2[2 * k], places2[2 * k + 1]), places1[2 * k], places2[2 * k]});
    }
  }
  data.commonTrigrams = list.CountMatches(document1, document2);
  data.similarity = FormatSimilarity(list.ComputeResemblance(document1, document2));
  const DocumentList::Shares shares = list.ComputeShares(document1, document2);
  data.share1 = ShareSentence(shares.share1, 1, 2);
  data.share2 = ShareSentence(shares.share2, 2, 1);
  const Document* document = list.GetDocument(document1);
  data.readingNote = ReadingNote(document->GetType(), document->GetCodeReading());
  data.withTemplates = list.NumberOfTemplates() > 0;
  data.generatedBy = generatedBy;
  return data;
}

}  // namespace vorbel
