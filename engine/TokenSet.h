// The numbering of token texts shared by all documents of one list.
//
// Texts get dense numbers from 0 in the order in which they are first met, so
// the trigram index works on integers and any number can be shown as text.
#ifndef VORBEL_ENGINE_TOKENSET_H_
#define VORBEL_ENGINE_TOKENSET_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorbel {

class TokenSet {
 public:
  // Returned by Find for a text the set does not know. No text ever gets this
  // number, so a trigram holding it is never in any index.
  static constexpr unsigned int kUnknownToken = 0xffffffffu;

  TokenSet();

  // Number of token; a text not yet in the set gets the next number.
  unsigned int GetIndexFor(std::string_view token);

  // Number of token, or kUnknownToken if the set does not know it. Never
  // changes the set, so any number of threads may call it at once as long as
  // nobody calls GetIndexFor or Clear meanwhile.
  unsigned int Find(std::string_view token) const;

  // Text with number index, or "UNKNOWN TOKEN" if no text has that number.
  std::string GetStringFor(unsigned int index) const;

  // Forgets every text; the next new text gets number 0 again.
  void Clear();

  // Number of texts known (the next number to be given).
  unsigned int Size() const { return _nextIndex; }

 private:
  size_t SlotFor(std::string_view token, uint64_t hash) const;
  void Rehash(size_t slotCount);

  // Open addressing: each slot holds a token number + 1, or 0 when empty.
  // Together with _tokenStrings it is the text -> number map.
  std::vector<uint32_t> _tokenIndices;
  std::vector<uint32_t> _slotHashes;        // upper hash bits of each slot, for cheap misses
  unsigned int _nextIndex;                  // number the next new text receives
  std::vector<std::string> _tokenStrings;   // text of each number, the inverse map
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_TOKENSET_H_
