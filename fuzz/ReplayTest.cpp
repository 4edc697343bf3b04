// Replays a fuzz target's seed corpus through the target itself, so that the
// ordinary g++ build checks every seed (and every input a fuzzing run found
// to break an invariant, once added to the seeds) without libFuzzer. A broken invariant aborts with its message; the
// seed being replayed is named on standard error first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The target's seed folder, from a one-line source of the target's own
// (fuzz/CMakeLists.txt), so that this file is compiled once for every target.
extern const char kFuzzCorpus[];

namespace {

namespace fs = std::filesystem;

TEST(FuzzSeeds, EverySeedKeepsTheInvariants) {
  const fs::path corpus(kFuzzCorpus);
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
  std::vector<fs::path> seeds;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  }
  std::sort(seeds.begin(), seeds.end());
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << corpus;
  for (const fs::path& seed : seeds) {
    std::ifstream in(seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An exact-size copy, so that a read past the end is caught by the
    // sanitizer build as it would be under libFuzzer.
    std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    std::fprintf(stderr, "replaying %s\n", seed.filename().c_str());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
  }
  std::printf("%zu seeds replayed\n", seeds.size());
}

}  // namespace
