// An append-only array stored in fixed-size blocks. Growing it never copies
// or doubles what is there, so a large index costs little more than its
// contents, also at its peak.
#ifndef VORBEL_ENGINE_CHUNKEDVECTOR_H_
#define VORBEL_ENGINE_CHUNKEDVECTOR_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/PopulatedAllocator.h"

namespace vorbel {

template <typename T>
class ChunkedVector {
 public:
  static constexpr size_t kBlockBits = 16;
  static constexpr size_t kBlockSize = size_t{1} << kBlockBits;

  size_t size() const { return _size; }

  void push_back(const T& value) {
    if ((_size & (kBlockSize - 1)) == 0) _blocks.push_back(Block(_allocator.allocate(kBlockSize), Release{}));
    _blocks.back()[_size & (kBlockSize - 1)] = value;
    ++_size;
  }

  T& operator[](size_t i) { return _blocks[i >> kBlockBits][i & (kBlockSize - 1)]; }
  const T& operator[](size_t i) const { return _blocks[i >> kBlockBits][i & (kBlockSize - 1)]; }

  // Empties the array and frees its blocks.
  void clear() {
    _blocks.clear();
    _blocks.shrink_to_fit();
    _size = 0;
  }

 private:
  // Blocks come with their pages present (see PopulatedAllocator).
  struct Release {
    void operator()(T* block) const { PopulatedAllocator<T>().deallocate(block, kBlockSize); }
  };
  using Block = std::unique_ptr<T[], Release>;

  PopulatedAllocator<T> _allocator;
  std::vector<Block> _blocks;  // full blocks, then the one being filled
  size_t _size = 0;                           // elements in use
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_CHUNKEDVECTOR_H_
