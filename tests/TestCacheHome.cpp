// Linked into every test program: the converted-text cache of the tests
// lives under the build tree, never in the user's own cache, however the
// program is started (ctest, by hand, a sanitizer script). Tests that need a
// cache of their own set XDG_CACHE_HOME or the extractor's cache folder
// themselves.
#include <cstdlib>

namespace {

const bool kCacheHomeSet = [] { return ::setenv("XDG_CACHE_HOME", VORBEL_TEST_CACHE_HOME, 1) == 0; }();

}  // namespace
