// Small, fast hash functions for the engine's open-addressing tables.
#ifndef VORBEL_ENGINE_HASH_H_
#define VORBEL_ENGINE_HASH_H_

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorbel {

inline uint64_t MixBits(uint64_t x) {
  x ^= x >> 32;
  x *= 0xd6e8feb86659fd93ULL;
  x ^= x >> 32;
  x *= 0xd6e8feb86659fd93ULL;
  x ^= x >> 32;
  return x;
}

// Hash of a byte string; reads eight bytes at a time.
inline uint64_t HashBytes(std::string_view s) {
  const char* p = s.data();
  size_t n = s.size();
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ (n * 0xff51afd7ed558ccdULL);
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = MixBits(h ^ w) + 0x2545f4914f6cdd1dULL;
    p += 8;
    n -= 8;
  }
  if (n > 0) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = MixBits(h ^ w);
  }
  return h;
}

inline uint64_t HashTrigram(uint32_t t1, uint32_t t2, uint32_t t3) {
  uint64_t a = (static_cast<uint64_t>(t1) << 32) | t2;
  return MixBits(a * 0x9e3779b97f4a7c15ULL ^ (static_cast<uint64_t>(t3) * 0xc2b2ae3d27d4eb4fULL));
}

}  // namespace vorbel

#endif  // VORBEL_ENGINE_HASH_H_
