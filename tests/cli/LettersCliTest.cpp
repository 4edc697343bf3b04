// vorbel-cli's --letters: A to Z stays the default, every alphabet is one
// option away, and a run that meets letters outside A to Z says so.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/TextEncoding.h"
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

// A copy disguised so that no word reads as the original's: under the
// letters of every alphabet it scores as the copy it is; under either
// reading the run names it on standard error.
TEST_F(CliTest, DisguisedCopiesAreSeenThroughAndNamed) {
  const std::string original = "Our small river flows quietly past the old mill where the children often find smooth stones.\n";
  // Each disguise applied to every word of three letters or more.
  const auto inWords = [&](const std::string& inside) {
    const auto letter = [&](size_t k) { return k < original.size() && std::isalpha(static_cast<unsigned char>(original[k])); };
    std::string out;
    for (size_t k = 0; k < original.size(); ++k) {
      out += original[k];
      // After the second letter of a word that goes on for at least one more.
      if (k >= 1 && letter(k) && letter(k - 1) && !letter(k - 2) && letter(k + 1)) out += inside;
    }
    return out;
  };
  const auto replaced = [&](const std::vector<std::pair<char, std::string>>& pairs) {
    std::string out;
    for (char c : original) {
      std::string put(1, c);
      for (const auto& [from, to] : pairs) {
        if (c == from) put = to;
      }
      out += put;
    }
    return out;
  };
  std::string fullWidth;
  for (char c : original) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      vorbel::TextEncoding::AppendUtf8(0xFF00 + static_cast<unsigned char>(c) - 0x20, &fullWidth);
    } else {
      fullWidth += c;
    }
  }
  std::string ligatures = original;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"fl", "\uFB02"}, {"fi", "\uFB01"}}) {
    for (size_t at; (at = ligatures.find(from)) != std::string::npos;) ligatures.replace(at, 2, to);
  }
  const struct {
    const char* what;
    std::string copy;
  } cases[] = {
      {"soft hyphen", inWords("\u00AD")},
      {"zero-width space", inWords("\u200B")},
      {"word joiner", inWords("\u2060")},
      {"Cyrillic look-alikes", replaced({{'a', "\u0430"}, {'o', "\u043E"}, {'e', "\u0435"}})},
      {"full-width Latin", fullWidth},
      {"ligatures", ligatures},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(_dir / "in");
    Write("in/original.txt", original);
    Write("in/copy.txt", c.copy);
    const std::string in = (_dir / "in").string();
    const std::string named = "hidden words: " + (_dir / "in" / "copy.txt").string() + " (";

    const Result all = Run({"--letters", "all", "--format", "csv", in});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_GE(std::stod(CsvRows(all.out).at(0).at(4)), 0.95) << all.out;
    EXPECT_NE(all.err.find(named), std::string::npos) << all.err;

    const Result ascii = Run({"--format", "csv", in});
    ASSERT_EQ(ascii.status, 0) << ascii.err;
    EXPECT_NE(ascii.err.find("hide words"), std::string::npos) << ascii.err;
    EXPECT_NE(ascii.err.find(named), std::string::npos) << ascii.err;
    EXPECT_EQ(ascii.err.find("original.txt"), std::string::npos) << ascii.err;
    EXPECT_NE(ascii.err.find("--letters all reads through them."), std::string::npos) << ascii.err;
    EXPECT_EQ(Run({"--quiet", in}).err, "");
  }
}

}  // namespace
