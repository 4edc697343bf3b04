// Small file helpers every test folder uses.
#ifndef VORBEL_TESTS_SUPPORT_FILES_H_
#define VORBEL_TESTS_SUPPORT_FILES_H_

#include <filesystem>
#include <string>

namespace vorbel_test {

// The whole file at path as bytes; "" when it cannot be read.
std::string Slurp(const std::filesystem::path& path);

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_SUPPORT_FILES_H_
