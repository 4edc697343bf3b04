// vorbel-cli's --letters: A to Z stays the default, every alphabet is one
// option away, and a run that meets letters outside A to Z says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"

namespace {

using vorbel_test::CliTest;
using vorbel_test::CsvRows;
using vorbel_test::Result;

// "My essay about rivers and lakes of our country." in Russian.
const std::string kRussian =
    "\xD0\x9C\xD0\xBE\xD1\x91 \xD1\x8D\xD1\x81\xD1\x81\xD0\xB5 \xD0\xBE \xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0\xD1\x85 "
    "\xD0\xB8 \xD0\xBE\xD0\xB7\xD1\x91\xD1\x80\xD0\xB0\xD1\x85 \xD0\xBD\xD0\xB0\xD1\x88\xD0\xB5\xD0\xB9 "
    "\xD1\x81\xD1\x82\xD1\x80\xD0\xB0\xD0\xBD\xD1\x8B.\n";

TEST_F(CliTest, LettersAllReadsEveryAlphabetAndTheDefaultSaysSo) {
  Write("in/ru1.txt", kRussian);
  Write("in/ru2.txt", kRussian);
  const std::string in = (_dir / "in").string();

  const Result ascii = Run({"--format", "csv", in});
  ASSERT_EQ(ascii.status, 0) << ascii.err;
  EXPECT_EQ(CsvRows(ascii.out).at(0).at(4), "0.000000");
  EXPECT_NE(ascii.err.find("(its letters are outside A\xE2\x80\x93Z)\n--letters all reads the letters of every alphabet.\n"),
            std::string::npos)
      << ascii.err;

  const Result all = Run({"--letters", "all", "--format", "csv", in});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(CsvRows(all.out).at(0).at(4), "1.000000");
  EXPECT_EQ(all.err.find("no trigrams"), std::string::npos) << all.err;

  const Result matches = Run({"--letters", "all", "--matches", "ru1.txt", "ru2.txt", in});
  EXPECT_NE(matches.out.find("\xD0\xBC\xD0\xBE\xD1\x91 \xD1\x8D\xD1\x81\xD1\x81\xD0\xB5 \xD0\xBE\n"), std::string::npos)
      << "lower-cased, in its own script: " << matches.out;

  EXPECT_EQ(Run({"--letters", "latin", in}).status, 2);

  Write("config/vorbel/settings.conf", "Letters=all\n");
  setenv("XDG_CONFIG_HOME", (_dir / "config").c_str(), 1);
  const Result saved = Run({"--use-saved-settings", "--format", "csv", "--quiet", in});
  const Result overridden = Run({"--use-saved-settings", "--letters", "ascii", "--format", "csv", "--quiet", in});
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(CsvRows(saved.out).at(0).at(4), "1.000000");
  EXPECT_EQ(CsvRows(overridden.out).at(0).at(4), "0.000000");
}

}  // namespace
