// vorbel-cli's --code-reading: the exact reading stays the default, the
// structure reading sees through renamed names and rewritten comments, and
// the window program's saved choice counts only when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"

namespace {

using vorbel_test::CliTest;
using vorbel_test::CsvRows;
using vorbel_test::Result;

// Checks how alike two small Java programs score when they differ only in names and comments,
// under each way of choosing the reading. SetUp writes both into one folder, so a run over that
// folder compares a single pair. Similarity returns that pair's score as the text printed in the
// CSV, and the tests compare these texts between runs with different options.
class CodeReadingCliTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    Write("in/Original.java",
          "public class Sum {\n  // adds up\n  public static void main(String[] args) {\n"
          "    int total = 0;\n    for (int i = 1; i <= 10; i++) total += i;\n"
          "    System.out.println(\"Total: \" + total);\n  }\n}\n");
    Write("in/Renamed.java",
          "public class Adder {\n  /* my own work */\n  public static void main(String[] argv) {\n"
          "    int acc = 0;\n    for (int k = 1; k <= 10; k++) acc += k;\n"
          "    System.out.println(\"Total: \" + acc);\n  }\n}\n");
  }

  // The similarity of the one pair, with args before the folder.
  std::string Similarity(std::vector<std::string> args) {
    for (const char* a : {"--format", "csv", "--quiet"}) args.push_back(a);
    args.push_back((_dir / "in").string());
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto rows = CsvRows(r.out);
    // The score is the fifth field. With any other number of rows the words returned match no
    // score, so an equality check against one fails and shows them.
    return rows.size() == 1 ? rows[0].at(4) : "no single pair";
  }
};

TEST_F(CodeReadingCliTest, StructureSeesThroughRenamedNamesAndExactStaysTheDefault) {
  const std::string byDefault = Similarity({});
  EXPECT_LT(std::stod(byDefault), 0.5) << byDefault;
  EXPECT_EQ(Similarity({"--code-reading", "exact"}), byDefault);
  EXPECT_EQ(Similarity({"--code-reading", "structure"}), "1.000000");

  const Result matches = Run({"--code-reading", "structure", "--matches", "Original.java", "Renamed.java", "--quiet",
                              (_dir / "in").string()});
  ASSERT_EQ(matches.status, 0) << matches.err;
  // The lines total += i and acc += k both read as id += id, since every name becomes the same
  // word.
  EXPECT_NE(matches.out.find("\nid += id\n"), std::string::npos) << matches.out;
  EXPECT_NE(matches.out.find("\"Total: \" + id"), std::string::npos) << "a literal is one token, as written";

  // An unknown reading must end with status 2 and an error that names the option.
  const Result wrong = Run({"--code-reading", "names", (_dir / "in").string()});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("--code-reading"), std::string::npos) << wrong.err;
}

TEST_F(CodeReadingCliTest, TheSavedChoiceCountsOnlyWithUseSavedSettings) {
  // The settings go outside the in folder, so they aren't compared as a document.
  Write("config/vorbel/settings.conf", "CodeReading=structure\n");
  // The child inherits this environment through fork and execv, so the variable must be set before
  // the runs and stay set until the last one.
  setenv("XDG_CONFIG_HOME", (_dir / "config").c_str(), 1);
  // The settings file is already in place for this run, so a score other than 1.000000 shows that
  // it was not applied.
  const std::string plain = Similarity({});
  const std::string saved = Similarity({"--use-saved-settings"});
  // An explicit reading wins over the saved one, so this run must score the same as the plain one.
  const std::string overridden = Similarity({"--use-saved-settings", "--code-reading", "exact"});
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_NE(plain, "1.000000");
  EXPECT_EQ(saved, "1.000000");
  EXPECT_EQ(overridden, plain);
}

}  // namespace
