#include "engine/LookAlikes.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace vorbel {

namespace {

// The skeleton of one character, as UTF-16; empty when ICU has none.
std::u16string Skeleton(const USpoofChecker* checker, char32_t c) {
  UChar in[2];
  int32_t length = 0;
  U16_APPEND_UNSAFE(in, length, static_cast<UChar32>(c));
  UChar out[32];
  UErrorCode error = U_ZERO_ERROR;
  const int32_t n = uspoof_getSkeleton(checker, 0, in, length, out, 32, &error);
  if (U_FAILURE(error)) return std::u16string();
  return std::u16string(reinterpret_cast<const char16_t*>(out), static_cast<size_t>(n));
}

// The letters of one script by their skeletons, and the minority letters
// already looked up.
struct ScriptLetters {
  std::unordered_map<std::u16string, char32_t> bySkeleton;
  std::unordered_map<char32_t, char32_t> looked;
};

class LookAlikeTable {
 public:
  LookAlikeTable() {
    UErrorCode error = U_ZERO_ERROR;
    _checker = uspoof_open(&error);
    if (U_FAILURE(error)) _checker = nullptr;
  }
  ~LookAlikeTable() {
    if (_checker != nullptr) uspoof_close(_checker);
  }

  // The letter of script that letter looks like, or letter. Mixed words
  // are rare, so one lock for all threads costs nothing worth measuring.
  char32_t InScript(char32_t letter, int script) {
    if (_checker == nullptr) return letter;
    std::lock_guard<std::mutex> lock(_mutex);
    ScriptLetters& letters = Letters(script);
    const auto known = letters.looked.find(letter);
    if (known != letters.looked.end()) return known->second;
    const auto same = letters.bySkeleton.find(Skeleton(_checker, letter));
    const char32_t found = same != letters.bySkeleton.end() ? same->second : letter;
    letters.looked.emplace(letter, found);
    return found;
  }

 private:
  // Every letter of script, by its skeleton: a letter that is its own
  // skeleton stands for it, else the first letter that has it.
  ScriptLetters& Letters(int script) {
    std::unique_ptr<ScriptLetters>& slot = _scripts[script];
    if (slot != nullptr) return *slot;
    slot = std::make_unique<ScriptLetters>();
    UErrorCode error = U_ZERO_ERROR;
    USet* set = uset_openEmpty();
    uset_applyIntPropertyValue(set, UCHAR_SCRIPT, script, &error);
    const int32_t ranges = U_SUCCESS(error) ? uset_getItemCount(set) : 0;
    for (int32_t r = 0; r < ranges; ++r) {
      UChar32 first = 0, last = 0;
      error = U_ZERO_ERROR;
      uset_getItem(set, r, &first, &last, nullptr, 0, &error);
      for (UChar32 c = first; c <= last && U_SUCCESS(error); ++c) {
        if (!u_isalpha(c)) continue;
        std::u16string skeleton = Skeleton(_checker, static_cast<char32_t>(c));
        UChar self[2];
        int32_t length = 0;
        U16_APPEND_UNSAFE(self, length, c);
        const bool prototype = skeleton == std::u16string(reinterpret_cast<const char16_t*>(self), length);
        if (prototype) {
          slot->bySkeleton[std::move(skeleton)] = static_cast<char32_t>(c);
        } else {
          slot->bySkeleton.emplace(std::move(skeleton), static_cast<char32_t>(c));
        }
      }
    }
    uset_close(set);
    return *slot;
  }

  USpoofChecker* _checker;                                // ICU's confusables data; null if it cannot open
  std::mutex _mutex;                                      // guards _scripts
  std::map<int, std::unique_ptr<ScriptLetters>> _scripts;  // built on first need, by script
};

LookAlikeTable& Table() {
  static LookAlikeTable* const table = new LookAlikeTable();
  return *table;
}

}  // namespace

int LookAlikes::ScriptOf(char32_t c) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &error);
  if (U_FAILURE(error) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN) {
    return -1;
  }
  return script;
}

size_t LookAlikes::Unmix(std::u32string* word) {
  const auto scriptOf = [](char32_t c) {
    if (c >= 0x80) return ScriptOf(c);
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? static_cast<int>(USCRIPT_LATIN) : -1;
  };
  // Few scripts meet in one word: a short list beats a map. counts[0] is
  // the first letter's script.
  struct Count {
    int script;
    size_t letters;
  };
  Count counts[4];
  size_t distinct = 0;
  for (char32_t c : *word) {
    const int script = scriptOf(c);
    if (script < 0) continue;
    size_t k = 0;
    while (k < distinct && counts[k].script != script) ++k;
    if (k == distinct) {
      if (distinct == 4) continue;
      counts[distinct++] = {script, 0};
    }
    ++counts[k].letters;
  }
  if (distinct < 2) return 0;
  size_t main = 0;
  for (size_t k = 1; k < distinct; ++k) {
    if (counts[k].letters > counts[main].letters) main = k;
  }
  size_t replaced = 0;
  for (char32_t& c : *word) {
    const int script = scriptOf(c);
    if (script < 0 || script == counts[main].script) continue;
    const char32_t same = Table().InScript(c, counts[main].script);
    if (same != c) {
      c = same;
      ++replaced;
    }
  }
  return replaced;
}

}  // namespace vorbel
