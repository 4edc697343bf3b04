// Document reading end to end on arbitrary files: a list of two to four
// documents is read from disk and compared, and every figure is checked
// against an independent count of the readers' trigrams. A document that
// starts with a UTF-16 byte-order mark is also re-encoded as extraction does.
//
// Input: one byte of flags (bit 0: code, bits 1-2: extra documents, bit 3: one
// more text, the first, is a template, bit 4: the last document is archive),
// then the texts separated by the byte 0x01.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Document.h"
#include "engine/DocumentList.h"
#include "fuzz/FuzzCheck.h"
#include "engine/TextEncoding.h"
#include "extract/TextRepair.h"

namespace {

using vorbel::Document;
using vorbel::DocumentList;
using Trigram = std::tuple<std::string, std::string, std::string>;

// The trigrams of text as the reader of type yields them, with repetitions.
std::vector<Trigram> ReferenceTrigrams(Document::DocumentType type, const std::string& text) {
  std::unique_ptr<vorbel::TokenReader> reader = Document::MakeReader(type, text);
  std::vector<std::string> tokens;
  while (reader->ReadToken()) tokens.emplace_back(reader->GetTokenText());
  std::vector<Trigram> trigrams;
  for (size_t i = 0; i + 2 < tokens.size(); ++i) trigrams.emplace_back(tokens[i], tokens[i + 1], tokens[i + 2]);
  return trigrams;
}

void CheckUtf16(const std::string& bytes) {
  if (!vorbel::TextRepair::HasUtf16ByteOrderMark(bytes)) return;
  const std::string utf8 = vorbel::TextRepair::Utf16ToUtf8(bytes);
  FUZZ_CHECK(vorbel::TextEncoding::IsValidUtf8(utf8), "UTF-16 re-encodes to valid UTF-8");
  // ASCII code units keep their letters, so the words of an ASCII-only
  // UTF-16 text are those of the same text in one byte per letter.
  const bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
  std::string ascii;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned char lo = static_cast<unsigned char>(bytes[i + (little ? 0 : 1)]);
    const unsigned char hi = static_cast<unsigned char>(bytes[i + (little ? 1 : 0)]);
    if (hi != 0 || lo >= 0x80) return;
    ascii.push_back(static_cast<char>(lo));
  }
  if (bytes.size() % 2 != 0) return;
  FUZZ_CHECK(utf8 == ascii, "ASCII in UTF-16 becomes the same ASCII");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Document::DocumentType type = (data[0] & 1) ? Document::CodeDocument : Document::TextDocument;
  const bool withTemplate = (data[0] & 0x08) != 0;
  const bool lastArchive = (data[0] & 0x10) != 0;
  const size_t wanted = 2 + ((data[0] >> 1) & 3) + (withTemplate ? 1 : 0);
  std::vector<std::string> texts(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0x01 && texts.size() < wanted) {
      texts.emplace_back();
    } else {
      texts.back().push_back(static_cast<char>(data[i]));
    }
  }
  while (texts.size() < wanted) texts.emplace_back();

  const auto& folder = vorbel_fuzz::ScratchFolder("document");
  DocumentList list;
  DocumentList threaded;
  std::set<Trigram> given;  // the template's trigrams, which no count includes
  if (withTemplate) {
    const std::string path = (folder / "template.txt").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << texts.front();
    list.AddTemplate(std::make_unique<Document>(path, type));
    threaded.AddTemplate(std::make_unique<Document>(path, type));
    for (const Trigram& t : ReferenceTrigrams(type, texts.front())) given.insert(t);
    texts.erase(texts.begin());
  }
  for (size_t d = 0; d < texts.size(); ++d) {
    const std::string path = (folder / ("d" + std::to_string(d) + ".txt")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << texts[d];
    list.AddDocument(std::make_unique<Document>(path, type));
    threaded.AddDocument(std::make_unique<Document>(path, type));
    CheckUtf16(texts[d]);
  }
  const int n = list.Size();
  if (lastArchive) {
    list.GetDocument(n - 1)->SetArchive(true);
    threaded.GetDocument(n - 1)->SetArchive(true);
  }
  const int fresh = lastArchive ? n - 1 : n;
  for (int i = 0; i < n; ++i) list.ReadDocument(i);
  list.ComputeSimilarities();

  // The second thread's reading gives the same list.
  FUZZ_CHECK(threaded.ReadDocuments(nullptr), "an uncancelled reading completes");
  threaded.ComputeSimilarities();

  std::vector<std::vector<Trigram>> occurrences(static_cast<size_t>(n));
  std::vector<std::set<Trigram>> distinct(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    occurrences[static_cast<size_t>(i)] = ReferenceTrigrams(type, texts[static_cast<size_t>(i)]);
    for (const Trigram& t : occurrences[static_cast<size_t>(i)]) {
      if (given.count(t) == 0) distinct[static_cast<size_t>(i)].insert(t);
    }
    FUZZ_CHECK(list.CountTrigrams(i) == static_cast<int>(distinct[static_cast<size_t>(i)].size()),
               "a document's trigram count is its number of distinct trigrams");
    FUZZ_CHECK(threaded.CountTrigrams(i) == list.CountTrigrams(i), "threaded reading counts the same");
    size_t templated = 0;
    for (const Trigram& t : occurrences[static_cast<size_t>(i)]) templated += given.count(t);
    FUZZ_CHECK(list.FindTemplateTrigrams(i, texts[static_cast<size_t>(i)]).size() == templated,
               "every occurrence of a template trigram is found");
  }

  FUZZ_CHECK(list.CountTemplateTrigrams() == static_cast<long long>(given.size()), "the template's trigrams are all known");
  FUZZ_CHECK(list.NumberOfPairs() == static_cast<long long>(fresh) * (n - 1) - static_cast<long long>(fresh) * (fresh - 1) / 2,
             "every pair with a new document, and no other");
  for (int i = 0; i < fresh; ++i) {
    for (int j = i + 1; j < n; ++j) {
      std::set<std::string> common;
      for (const Trigram& t : distinct[static_cast<size_t>(i)]) {
        if (distinct[static_cast<size_t>(j)].count(t)) {
          common.insert(std::get<0>(t) + " " + std::get<1>(t) + " " + std::get<2>(t));
        }
      }
      const int m = list.CountMatches(i, j);
      FUZZ_CHECK(m == static_cast<int>(common.size()), "shared trigrams are counted exactly");
      FUZZ_CHECK(threaded.CountMatches(i, j) == m, "threaded reading counts the same pairs");
      const float r = list.ComputeResemblance(i, j);
      const int u = list.CountTrigrams(i) + list.CountTrigrams(j) - m;
      if (u == 0) {
        FUZZ_CHECK(std::isnan(r), "no trigrams at all: no similarity");
      } else {
        FUZZ_CHECK(r == static_cast<float>(m) / static_cast<float>(u), "similarity is shared over all");
        FUZZ_CHECK(r >= 0 && r <= 1, "similarity lies in [0, 1]");
      }
      std::vector<std::string> collected;
      list.CollectMatchingTrigrams(i, j, &collected);
      FUZZ_CHECK(std::set<std::string>(collected.begin(), collected.end()) == common && collected.size() == common.size(),
                 "the collected trigrams are the shared ones, once each");

      // Re-reading for highlighting marks every occurrence of a shared
      // trigram, inside the text, and nothing else.
      for (int d : {i, j}) {
        const std::string& text = texts[static_cast<size_t>(d)];
        const std::vector<vorbel::SharedTrigram> found = list.FindSharedTrigrams(d, i, j, text);
        size_t expected = 0;
        for (const Trigram& t : occurrences[static_cast<size_t>(d)]) {
          expected += common.count(std::get<0>(t) + " " + std::get<1>(t) + " " + std::get<2>(t));
        }
        FUZZ_CHECK(found.size() == expected, "every occurrence of a shared trigram is found");
        int lastStart = -1;
        for (const vorbel::SharedTrigram& s : found) {
          FUZZ_CHECK(s.start > lastStart, "shared places come in reading order");
          FUZZ_CHECK(s.start >= 0 && s.start < s.secondStart && s.secondStart < s.end &&
                         s.end <= static_cast<int>(text.size()),
                     "a shared place lies inside the text");
          FUZZ_CHECK(list.MakeTrigramString(s.t1, s.t2, s.t3) != "", "a shared trigram has a text");
          lastStart = s.start;
        }

        // The document's own cursor over a caller's stream sees the same.
        Document* document = list.GetDocument(d);
        std::istringstream stream(text);
        document->StartInput(stream, list.GetTokenSet());
        size_t marked = 0;
        while (document->ReadTrigram(list.GetTokenSet())) {
          FUZZ_CHECK(document->GetTrigramStart() < document->GetTrigramStart(1) &&
                         document->GetTrigramStart(1) < document->GetTrigramStart(2) &&
                         document->GetTrigramEnd() <= static_cast<int>(text.size()),
                     "the cursor's positions lie inside the text");
          if (list.IsMatchingTrigram(document->GetToken(0), document->GetToken(1), document->GetToken(2), i, j)) {
            ++marked;
          }
        }
        document->CloseInput();
        FUZZ_CHECK(marked == expected, "the cursor marks what FindSharedTrigrams finds");
      }
    }
  }
  return 0;
}
