#include "run/HiddenWords.h"

#include <unicode/uscript.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileText.h"
#include "engine/LookAlikes.h"
#include "engine/TextEncoding.h"
#include "engine/Threads.h"
#include "engine/UnicodeReaders.h"

namespace vorbel {

namespace {

// Letters that stand for ASCII letters in another form: full-width Latin
// ("ｃｏｐｙ") and the Latin ligatures ("ﬁ", "ﬂ"). Converted texts have their
// ligatures spelt out already, so one left is typed on purpose.
bool IsWideOrJoined(char32_t c) {
  return (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xFB00 && c <= 0xFB06);
}

// Whether an invisible character after letter c hides a word. Scripts
// written without spaces (Thai) mark word ends with a zero-width space, and
// Persian and the scripts of India shape letters with zero-width joiners:
// there they are writing, not disguise.
bool HidesAfter(char32_t c) {
  if (c < 0x80) return true;
  const int script = LookAlikes::ScriptOf(c);
  return script == USCRIPT_LATIN || script == USCRIPT_CYRILLIC || script == USCRIPT_GREEK;
}

// Whether text is ASCII without a NUL byte, as most essays are: eight bytes
// looked at at a time.
bool PlainAscii(std::string_view text) {
  if (std::memchr(text.data(), 0, text.size()) != nullptr) return false;
  uint64_t any = 0;
  size_t i = 0;
  for (; text.size() - i >= 8; i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    any |= word;
  }
  for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
  return (any & 0x8080808080808080ull) == 0;
}

}  // namespace

HiddenWordCounts CountHiddenWords(std::string_view text) {
  HiddenWordCounts counts;
  if (PlainAscii(text)) return counts;

  const TextEncoding::Encoding encoding = TextEncoding::EncodingOf(text);
  std::u32string word;
  bool ignorable = false, wideOrJoined = false;
  // A word's letters and marks; an ignorable character counts only when a
  // letter follows it in the same word.
  bool pendingIgnorable = false;
  const auto endWord = [&] {
    if (!word.empty()) {
      counts.invisible += ignorable ? 1 : 0;
      counts.wideOrJoined += wideOrJoined ? 1 : 0;
      counts.lookAlike += LookAlikes::Unmix(&word) > 0 ? 1 : 0;
    }
    word.clear();
    ignorable = wideOrJoined = pendingIgnorable = false;
  };
  char32_t c = 0;
  for (size_t i = 0; i < text.size();) {
    i += static_cast<size_t>(TextEncoding::Decode(text, i, encoding, &c));
    if (UnicodeClasses::IsLetter(c) || (!word.empty() && UnicodeClasses::IsMark(c))) {
      word.push_back(c);
      ignorable = ignorable || pendingIgnorable;
      wideOrJoined = wideOrJoined || IsWideOrJoined(c);
    } else if (!word.empty() && UnicodeClasses::IsIgnorable(c)) {
      pendingIgnorable = pendingIgnorable || HidesAfter(word.back());
    } else {
      endWord();
    }
  }
  endWord();
  return counts;
}

std::vector<DocumentWithHiddenWords> FindHiddenWords(const DocumentList& list) {
  // Each text is read again from its file: on several threads for a large
  // class, each taking every so-many document, and gathered in list order.
  const int n = list.Size();
  const size_t threads = ThreadsFor(n >= 64);
  std::vector<std::optional<HiddenWordCounts>> counted(static_cast<size_t>(n));
  const auto work = [&](size_t t) {
    std::string text;
    for (size_t i = t; i < counted.size(); i += threads) {
      const Document* document = list.GetDocument(static_cast<int>(i));
      if (document->GetType() != Document::TextDocument) continue;
      if (!ReadFileText(document->GetPathname(), &text)) continue;
      const HiddenWordCounts counts = CountHiddenWords(text);
      if (counts.Any()) counted[i] = counts;
    }
  };
  RunOnThreads(threads, work);
  std::vector<DocumentWithHiddenWords> found;
  for (int i = 0; i < n; ++i) {
    if (counted[static_cast<size_t>(i)]) {
      found.push_back({i, list.GetDocument(i)->GetOriginalPathname(), *counted[static_cast<size_t>(i)]});
    }
  }
  return found;
}

}  // namespace vorbel
