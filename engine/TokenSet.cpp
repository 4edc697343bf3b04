/*
 * Numbers texts through a linearly probed hash table, and turns numbers back into texts through a
 * vector. GetIndexFor and Find both rely on SlotFor, which yields the slot holding the text or the
 * empty slot where it belongs. Texts are never removed singly, so a probe may stop at the first
 * empty slot.
 */
#include "engine/TokenSet.h"

#include "engine/Hash.h"

namespace vorbel {

namespace {
// Must be a power of two, as hash & (size - 1) picks the slot.
constexpr size_t kInitialSlots = 1024;
}

TokenSet::TokenSet() : _tokenIndices(kInitialSlots, 0), _slotHashes(kInitialSlots, 0), _nextIndex(0) {}

size_t TokenSet::SlotFor(std::string_view token, uint64_t hash) const {
  const size_t mask = _tokenIndices.size() - 1;
  const uint32_t tag = static_cast<uint32_t>(hash >> 32);
  size_t slot = static_cast<size_t>(hash) & mask;
  while (true) {
    const uint32_t entry = _tokenIndices[slot];
    if (entry == 0) return slot;
    // Tags can collide, so the text comparison decides.
    if (_slotHashes[slot] == tag && _tokenStrings[entry - 1] == token) return slot;
    slot = (slot + 1) & mask;
  }
}

unsigned int TokenSet::GetIndexFor(std::string_view token) {
  const uint64_t hash = HashBytes(token);
  size_t slot = SlotFor(token, hash);
  if (_tokenIndices[slot] != 0) return _tokenIndices[slot] - 1;

  const unsigned int index = _nextIndex++;
  _tokenStrings.emplace_back(token);
  _tokenIndices[slot] = index + 1;
  _slotHashes[slot] = static_cast<uint32_t>(hash >> 32);
  // Keeps at least half the slots empty, so SlotFor's loop ends: the 513th text gives 1026 > 1024
  // and doubles the table to 2048.
  if (static_cast<size_t>(_nextIndex) * 2 > _tokenIndices.size()) Rehash(_tokenIndices.size() * 2);
  return index;
}

unsigned int TokenSet::Find(std::string_view token) const {
  const uint32_t entry = _tokenIndices[SlotFor(token, HashBytes(token))];
  return entry == 0 ? kUnknownToken : entry - 1;
}

std::string TokenSet::GetStringFor(unsigned int index) const {
  if (index >= _nextIndex) return "UNKNOWN TOKEN";
  return _tokenStrings[index];
}

void TokenSet::Clear() {
  _tokenIndices.assign(kInitialSlots, 0);
  _slotHashes.assign(kInitialSlots, 0);
  _tokenStrings.clear();
  _nextIndex = 0;
}

void TokenSet::Rehash(size_t slotCount) {
  _tokenIndices.assign(slotCount, 0);
  _slotHashes.assign(slotCount, 0);
  const size_t mask = slotCount - 1;
  // Stored texts are distinct, so the first empty slot serves without comparing.
  for (unsigned int i = 0; i < _nextIndex; ++i) {
    const uint64_t hash = HashBytes(_tokenStrings[i]);
    size_t slot = static_cast<size_t>(hash) & mask;
    while (_tokenIndices[slot] != 0) slot = (slot + 1) & mask;
    _tokenIndices[slot] = i + 1;
    _slotHashes[slot] = static_cast<uint32_t>(hash >> 32);
  }
}

}  // namespace vorbel
