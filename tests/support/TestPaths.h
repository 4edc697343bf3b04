// Where the tests find what they read: the fixtures beside them, the corpora
// of real documents laid beside the project, the examples, and the built
// command-line program. Kept out of the tests' own compile flags, so that a
// test compiles the same in every clone of the project.
#ifndef VORBEL_TESTS_SUPPORT_TESTPATHS_H_
#define VORBEL_TESTS_SUPPORT_TESTPATHS_H_

#include <gtest/gtest.h>

#include <string>

namespace vorbel_test {

const std::string& FixturesDir();  // tests/fixtures
const std::string& CorporaDir();   // ../shared/corpora beside the project
const std::string& ExamplesDir();  // examples
const std::string& CliProgram();   // the built vorbel-cli
const std::string& ManualPage();   // cli/vorbel-cli.1

// Whether a missing corpus fails a test rather than skipping it: in CI
// (CI=true) the corpora are always there, and a test that skipped would hide
// that it checked nothing.
bool CorpusRequired();

}  // namespace vorbel_test

// Ends a test that needs a corpus which is not there: skipped on a
// developer's machine, failed in CI. message is streamed as for GTEST_SKIP.
#define VORBEL_SKIP_WITHOUT_CORPUS(message)  \
  do {                                       \
    if (::vorbel_test::CorpusRequired()) {   \
      FAIL() << message;                     \
    } else {                                 \
      GTEST_SKIP() << message;               \
    }                                        \
  } while (false)

#endif  // VORBEL_TESTS_SUPPORT_TESTPATHS_H_
