// An allocator for the engine's large arrays that maps their memory with all
// pages present from the start.
//
// Touching fresh memory one page at a time costs a page fault per 4 KB, and
// on virtual machines a fault is expensive: filling a new 32 MB table took
// longer than hashing every trigram that went into it. Asking the kernel for
// the pages in one call (MAP_POPULATE) costs a small fraction of that. Small
// arrays come from the ordinary heap.
#ifndef VORBEL_ENGINE_POPULATEDALLOCATOR_H_
#define VORBEL_ENGINE_POPULATEDALLOCATOR_H_

#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <vector>

namespace vorbel {

template <typename T>
class PopulatedAllocator {
 public:
  using value_type = T;
  // Arrays from this size up are mapped directly.
  static constexpr size_t kMappedBytes = size_t{1} << 20;

  PopulatedAllocator() = default;
  template <typename U>
  PopulatedAllocator(const PopulatedAllocator<U>&) {}

  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes) return static_cast<T*>(::operator new(bytes));
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
  }

  void deallocate(T* p, size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes) {
      ::operator delete(p);
    } else {
      ::munmap(p, bytes);
    }
  }

  template <typename U>
  bool operator==(const PopulatedAllocator<U>&) const {
    return true;
  }
};

// A vector whose large buffers come with their pages present.
template <typename T>
using PopulatedVector = std::vector<T, PopulatedAllocator<T>>;

}  // namespace vorbel

#endif  // VORBEL_ENGINE_POPULATEDALLOCATOR_H_
