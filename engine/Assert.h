// Always-on assertions for the engine's preconditions.
//
// A broken precondition is a programming error, so these stay active in
// optimised builds too. The message quotes the condition as written in the
// second argument, which is kept short and readable ("j > i").
#ifndef VORBEL_ENGINE_ASSERT_H_
#define VORBEL_ENGINE_ASSERT_H_

namespace vorbel {

// Prints "Assertion failed: <condition> (<file>:<line>)" to standard error and
// aborts the process.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

}  // namespace vorbel

#define VORBEL_ASSERT(expr, text)                               \
  do {                                                          \
    if (!(expr)) ::vorbel::AssertionFailed(text, __FILE__, __LINE__); \
  } while (0)

#endif  // VORBEL_ENGINE_ASSERT_H_
