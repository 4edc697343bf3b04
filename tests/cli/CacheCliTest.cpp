// vorbel-cli and the converted-text cache: a second run over the same files
// converts nothing and prints the same table; --no-cache (or the window
// program's saved setting) converts every time and keeps nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/cli/CliTestSupport.h"

namespace {

using vorbel_test::CliTest;
using vorbel_test::CsvRows;
using vorbel_test::Result;
using vorbel_test::Slurp;

TEST_F(CliTest, ASecondRunConvertsNothingUnlessNoCache) {
  // A stand-in for AbiWord, first on the search path, that counts its runs
  // and writes the file's own words.
  const std::filesystem::path abiword =
      Write("bin/abiword", "#!/bin/sh\necho run >> '" + (_dir / "runs").string() +
                               "'\ncat \"$4\" > \"${2#--to-name=}\"\n");
  std::filesystem::permissions(abiword, std::filesystem::perms::owner_all);
  Write("work/essays/a.rtf", "rivers carve valleys over many thousands of years\n");
  Write("work/essays/b.rtf", "rivers carve valleys over many thousands of years and more\n");
  Write("work/essays/c.txt", "mountains rise where plates collide\n");
  const auto runs = [&] {
    const std::string text = Slurp(_dir / "runs");
    return std::count(text.begin(), text.end(), '\n');
  };
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((_dir / "bin").string() + ":" + path).c_str(), 1);

  const Result first = Run({"--no-cache", "--format", "csv", "essays"});
  EXPECT_EQ(runs(), 2);
  EXPECT_EQ(Run({"--no-cache", "--format", "csv", "essays"}).out, first.out);
  EXPECT_EQ(runs(), 4) << "--no-cache neither reads nor keeps";
  EXPECT_EQ(Run({"--format", "csv", "essays"}).out, first.out);
  EXPECT_EQ(runs(), 6);
  EXPECT_EQ(Run({"--format", "csv", "essays"}).out, first.out);
  EXPECT_EQ(runs(), 6) << "the second run with the cache converts nothing";

  Write("config/vorbel/settings.conf", "CacheConvertedText=0\n");
  setenv("XDG_CONFIG_HOME", (_dir / "config").c_str(), 1);
  EXPECT_EQ(Run({"--use-saved-settings", "--format", "csv", "essays"}).out, first.out);
  unsetenv("XDG_CONFIG_HOME");
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(runs(), 8) << "the window program's setting turns it off too";
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(CsvRows(first.out).at(0).at(4), "0.750000") << "the converted words were read";
}

}  // namespace
