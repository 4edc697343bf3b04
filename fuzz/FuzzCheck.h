// What every fuzz target shares: a check that stops the run with a readable
// message when an invariant breaks, and a scratch folder per process.
#ifndef VORBEL_FUZZ_FUZZCHECK_H_
#define VORBEL_FUZZ_FUZZCHECK_H_

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// libFuzzer keeps the input that makes a target abort, and the replay test
// names the seed it was on, so a message and abort() is all a target needs.
#define FUZZ_CHECK(cond, what)                                                       \
  do {                                                                               \
    if (!(cond)) {                                                                   \
      std::fprintf(stderr, "fuzz invariant broken: %s (%s:%d)\n", what, __FILE__, __LINE__); \
      std::abort();                                                                  \
    }                                                                                \
  } while (0)

namespace vorbel_fuzz {

// A folder of this process's own under the temporary folder, made on first
// use, reused by every input (removing it per input would dominate the run
// time) and removed when the process exits normally.
inline const std::filesystem::path& ScratchFolder(const char* target) {
  struct Folder {
    std::filesystem::path path;
    explicit Folder(const char* name)
        : path(std::filesystem::temp_directory_path() /
               (std::string("vorbel-fuzz-") + name + "-" + std::to_string(getpid()))) {
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder(target);
  return folder.path;
}

}  // namespace vorbel_fuzz

#endif  // VORBEL_FUZZ_FUZZCHECK_H_
