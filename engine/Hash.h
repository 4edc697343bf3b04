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

// Hash of a byte string. Words are short, so strings of up to eight bytes
// are hashed from two overlapping loads without a loop.
inline uint64_t HashBytes(std::string_view s) {
  const char* p = s.data();
  const size_t n = s.size();
  uint64_t w;
  if (n >= 4 && n <= 8) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    w = (static_cast<uint64_t>(b) << 32) | a;
  } else if (n > 0 && n < 4) {
    w = static_cast<unsigned char>(p[0]) | (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
        (static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
  } else if (n == 0) {
    w = 0;
  } else {
    uint64_t h = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
      h ^= h >> 29;
    }
    uint64_t tail;
    std::memcpy(&tail, p + n - 8, 8);
    w = h ^ tail;
  }
  return MixBits(w ^ (n * 0xff51afd7ed558ccdULL));
}

inline uint64_t HashTrigram(uint32_t t1, uint32_t t2, uint32_t t3) {
  uint64_t a = (static_cast<uint64_t>(t1) << 32) | t2;
  return MixBits(a * 0x9e3779b97f4a7c15ULL ^ (static_cast<uint64_t>(t3) * 0xc2b2ae3d27d4eb4fULL));
}

}  // namespace vorbel

#endif  // VORBEL_ENGINE_HASH_H_
