// How a run ends, as a script sees it: the exit status says whether every
// chosen document is in the table, and a partial table is said to be one even
// to a quiet run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"

namespace vorbel_test {
namespace {

class RunEndsCliTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    Write("class/a.txt", "the quick brown fox jumps over the lazy dog again and again\n");
    Write("class/b.txt", "the quick brown fox jumps over the lazy dog once more today\n");
    // A file where a folder should be: no working folder can be made there.
    Write("blocked", "not a folder\n");
  }

  // Two rich-text files, which need the destination folder to be converted.
  void AddRichText() {
    Write("class/c.rtf", "{\\rtf1 the quick brown fox}\n");
    Write("class/d.rtf", "{\\rtf1 jumps over the lazy dog}\n");
  }

  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(RunEndsCliTest, ExitStatusAndMessageForEachEnd) {
  const std::string incomplete = "vorbel-cli: the table is incomplete: 2 chosen documents could not be analysed\n";
  const std::string cause = "2 documents not converted: cannot create the destination folder ";
  struct Case {
    std::string what;
    bool richText;
    std::vector<std::string> options;
    int status;
    std::vector<std::string> saidOnce;  // each on standard error exactly once
    bool quietError;                    // standard error holds nothing but the incomplete line
  };
  const std::vector<Case> cases = {
      {"every document analysed", false, {}, 0, {}, false},
      {"a destination no document needs", false, {"--dest", "../blocked/x"}, 0, {}, false},
      {"documents left out", true, {"--dest", "../blocked/x"}, 3, {incomplete, cause}, false},
      {"documents left out, quietly", true, {"--dest", "../blocked/x", "-q"}, 3, {incomplete}, true},
      {"left out, histogram", true, {"--dest", "../blocked/x", "--histogram"}, 3, {incomplete}, false},
      {"left out, groups", true, {"--dest", "../blocked/x", "--groups", "0.5", "-q"}, 3, {incomplete}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(_dir / "class/c.rtf");
    fs::remove(_dir / "class/d.rtf");
    if (c.richText) AddRichText();
    std::vector<std::string> args = c.options;
    args.push_back((_dir / "class").string());
    const Result r = Run(args);
    EXPECT_EQ(c.status, r.status) << r.err;
    // The documents that could be analysed are still compared.
    if (c.options.size() < 3) {
      EXPECT_NE(r.out.find("a.txt"), std::string::npos) << r.out;
    }
    for (const std::string& line : c.saidOnce) EXPECT_EQ(1, Count(r.err, line)) << r.err;
    if (c.status == 0) {
      EXPECT_EQ(std::string::npos, r.err.find("incomplete")) << r.err;
    }
    if (c.quietError) {
      EXPECT_EQ(incomplete, r.err);
    }
  }
}

TEST_F(RunEndsCliTest, NothingToCompareIsAFailureThatSaysSo) {
  Write("empty/notes.png", "not a document");
  Write("one/essay.txt", "the quick brown fox jumps over the lazy dog\n");
  Write("one/c.rtf", "{\\rtf1 the quick brown fox}\n");
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{(_dir / "empty").string()}, "vorbel-cli: nothing to compare: no document was found in what was given\n"},
      {{"-q", (_dir / "one").string(), "--dest", "../blocked/x"},
       "vorbel-cli: nothing to compare: only one document was found (essay.txt); a comparison needs two\n"
       "vorbel-cli: the table is incomplete: 1 chosen document could not be analysed\n"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(RunEndsCliTest, ASavedTemplateThatIsGoneIsNamedAndLeftOut) {
  const fs::path config = _dir / "config";
  Write("config/vorbel/settings.conf", "Submissions=1\n[Templates]\n1=" + (_dir / "gone.txt").string() + "\n");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const Result r = Run({"--use-saved-settings", "--no-submissions", (_dir / "class").string()});
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(r.err.find("the template " + (_dir / "gone.txt").string() + " no longer exists"), std::string::npos)
      << r.err;
  // --no-submissions won over the saved setting: both files are documents.
  EXPECT_NE(r.out.find("b.txt"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vorbel_test
