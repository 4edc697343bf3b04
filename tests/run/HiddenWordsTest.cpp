// Words hidden from a word-by-word comparison, counted in a text: the
// disguises a copy may wear, and genuine writing that must not pass for one.
#include "run/HiddenWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

TEST(HiddenWordsTest, DisguisesAreCountedAndGenuineWritingIsNot) {
  const struct {
    const char* what;
    std::string text;
    size_t invisible, lookAlike, wideOrJoined;
  } cases[] = {
      {"soft hyphens", "The ri\u00ADver ru\u00ADns to the sea\u00AD.", 2, 0, 0},
      {"zero-width spaces and word joiners", "The ri\u200Bver ru\u2060ns", 2, 0, 0},
      {"Cyrillic look-alikes", "Th\u0435 riv\u0435r runs t\u043E the sea", 0, 3, 0},
      {"full-width Latin", "\uFF34\uFF48\uFF45 river", 0, 0, 1},
      {"ligatures", "\uFB01nd the \uFB02ow", 0, 0, 2},
      {"ASCII", "The river runs to the sea.", 0, 0, 0},
      {"French and German", "L'\u00E9t\u00E9 \u00E0 Stra\u00DFe, na\u00EFve", 0, 0, 0},
      {"Russian", "\u041C\u043E\u0441\u043A\u0432\u0430 \u2014 \u0441\u0442\u043E\u043B\u0438\u0446\u0430", 0, 0, 0},
      {"an invisible character between words", "river\u200B runs \u00ADto", 0, 0, 0},
      {"Thai words parted by zero-width spaces", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u200B\u0E04\u0E23\u0E31\u0E1A", 0, 0, 0},
      {"Persian with a zero-width non-joiner", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", 0, 0, 0},
      {"Windows-1252", "Caf\xE9 \x93quoted\x94 na\xEFve", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HiddenWordCounts counts = CountHiddenWords(c.text);
    EXPECT_EQ(counts.invisible, c.invisible);
    EXPECT_EQ(counts.lookAlike, c.lookAlike);
    EXPECT_EQ(counts.wideOrJoined, c.wideOrJoined);
  }
}

// A class large enough to be searched on several threads: the documents
// hiding words are found in the list's order, with their indices and counts,
// and code and unreadable files are passed over.
TEST(HiddenWordsTest, AClassIsSearchedInItsOrder) {
  ScratchFolder folder;
  DocumentList list;
  std::vector<int> hiding;
  for (int i = 0; i < 150; ++i) {
    const bool hides = i % 7 == 3;
    const bool code = i == 10;  // hides, but code is not searched
    std::string text = "The river runs to the sea number " + std::to_string(i);
    if (hides || code) text += " with a s\u00ADoft hyphen and \u0441\u043E\u0440ied";
    auto document = std::make_unique<Document>(folder.Write("d" + std::to_string(i) + ".txt", text),
                                               code ? Document::CodeDocument : Document::TextDocument);
    if (hides && !code) hiding.push_back(i);
    list.AddDocument(std::move(document));
  }
  // One gone since it was read.
  std::filesystem::remove(list.GetDocument(17)->GetPathname());
  hiding.erase(std::remove(hiding.begin(), hiding.end(), 17), hiding.end());

  const std::vector<DocumentWithHiddenWords> found = FindHiddenWords(list);
  std::vector<int> indices;
  for (const DocumentWithHiddenWords& d : found) {
    indices.push_back(d.index);
    EXPECT_EQ(d.path, list.GetDocument(d.index)->GetOriginalPathname());
    EXPECT_EQ(d.counts.invisible, 1u);
    EXPECT_EQ(d.counts.lookAlike, 1u);
  }
  EXPECT_EQ(indices, hiding);
}

}  // namespace
}  // namespace vorbel
