// Watching processes that a test did not start itself: a converter started
// by the program under test, a helper started by that converter.
#ifndef VORBEL_TESTS_SUPPORT_PROCESSES_H_
#define VORBEL_TESTS_SUPPORT_PROCESSES_H_

#include <sys/types.h>

#include <chrono>

namespace vorbel_test {

// Whether pid runs nothing any more: it is gone, or killed and waiting to
// be reaped by whoever is its parent now.
bool ProcessGone(pid_t pid);

// Polls ProcessGone until it holds or deadline has passed; returns its
// last answer. The deadline is generous: the check is that the process
// goes, not how fast.
bool WaitUntilGone(pid_t pid, std::chrono::milliseconds deadline = std::chrono::seconds(20));

// The first number in the file at path, polled for until deadline (a
// process writes it when it starts); -1 when none came.
pid_t WaitForPidFile(const char* path, std::chrono::milliseconds deadline = std::chrono::seconds(20));

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_SUPPORT_PROCESSES_H_
