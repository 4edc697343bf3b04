#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace vorbel {

void AssertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace vorbel
