/*
 * Reads a file whole, in binary mode so that no byte is translated.
 */
#include "tests/support/Files.h"

#include <fstream>
#include <iterator>

namespace vorbel_test {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vorbel_test
