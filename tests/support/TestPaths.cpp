/*
 * Hands out paths fixed at compile time by macros the build must define. Each string is built on
 * first call and lives until exit, so the references stay valid.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <cstring>

namespace vorbel_test {

const std::string& FixturesDir() {
  static const std::string path = VORBEL_FIXTURES;
  return path;
}

const std::string& CorporaDir() {
  static const std::string path = VORBEL_CORPORA;
  return path;
}

const std::string& ExamplesDir() {
  static const std::string path = VORBEL_EXAMPLES;
  return path;
}

const std::string& CliProgram() {
  static const std::string path = VORBEL_CLI;
  return path;
}

const std::string& ManualPage() {
  static const std::string path = VORBEL_MANUAL_PAGE;
  return path;
}

bool CorpusRequired() {
  const char* ci = std::getenv("CI");
  // Only the exact text "true" counts; "1" or "TRUE" does not.
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

}  // namespace vorbel_test
