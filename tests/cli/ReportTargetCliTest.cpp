// vorbel-cli's reports never take the place of a document or of a file that is
// not a PDF, and a name it refuses stops it before any work; options that take
// several arguments take exactly theirs, wherever the PATHs stand; numbers
// that are not numbers are named as such.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using vorbel_test::Result;
using vorbel_test::Slurp;

constexpr const char* kHint = "Run 'vorbel-cli --help' for usage.";

class ReportTargetCliTest : public vorbel_test::CliTest {};

std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) line += (line.empty() ? "'" : " '") + arg + "'";
  return line;
}

TEST_F(ReportTargetCliTest, OptionsTakeTheirOwnArgumentsWhereverPathsStandAndNumbersAreChecked) {
  Write("work/a/a.txt", "the cat sat on the mat and then it slept");
  Write("work/a/b.txt", "the cat sat on the mat and then it ran away");
  Write("work/other/c.txt", "nothing in common with the others here at all");
  // The same run given in a form that has always worked.
  const std::string table = Run({"a", "other"}).out;
  const std::string matches = Run({"a", "other", "--matches", "a.txt", "b.txt"}).out;
  ASSERT_NE(table.find("c.txt"), std::string::npos) << table;
  ASSERT_NE(matches, "");

  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;       // in standard error
    const std::string* out;    // the expected standard output, when it is checked
    const char* written;       // a report that must exist afterwards
  } cases[] = {
      {{"--pair-report", "a.txt", "b.txt", "ab1.pdf", "a", "other"}, 0, "", &table, "ab1.pdf"},
      {{"a", "--pair-report", "a.txt", "b.txt", "ab2.pdf", "other"}, 0, "", &table, "ab2.pdf"},
      {{"a", "other", "--pair-report", "a.txt", "b.txt", "ab3.pdf"}, 0, "", &table, "ab3.pdf"},
      {{"--matches", "a.txt", "b.txt", "a", "other"}, 0, "", &matches, nullptr},
      {{"a", "--matches", "a.txt", "b.txt", "other"}, 0, "", &matches, nullptr},
      {{"--report", "t.pdf", "--matches", "a.txt", "b.txt", "a", "other"}, 0, "", &matches, "t.pdf"},
      {{"--min-similarity", "+0.25", "--top", "99999999999999999999", "--converter-timeout", "86400", "a", "other"},
       0, "", nullptr, nullptr},
      {{"--min-similarity", "nan", "a"}, 2, "--min-similarity: 'nan' is not a number", nullptr, nullptr},
      {{"--min-similarity", "0,5", "a"}, 2, "--min-similarity: '0,5' is not a number", nullptr, nullptr},
      {{"--min-similarity", "inf", "a"}, 2, "--min-similarity: 'inf' is not a number", nullptr, nullptr},
      {{"--min-similarity", "0x1p-1", "a"}, 2, "--min-similarity: '0x1p-1' is not a number", nullptr, nullptr},
      {{"--min-similarity", "", "a"}, 2, "--min-similarity: '' is not a number", nullptr, nullptr},
      {{"--min-similarity", "1.5", "a"}, 2, "--min-similarity: '1.5' is not between 0 and 1", nullptr, nullptr},
      {{"--min-similarity", "-0.1", "a"}, 2, "--min-similarity: '-0.1' is not between 0 and 1", nullptr, nullptr},
      {{"--top", "1.5", "a"}, 2, "--top: '1.5' is not a whole number", nullptr, nullptr},
      {{"--top", "ten", "a"}, 2, "--top: 'ten' is not a whole number", nullptr, nullptr},
      {{"--top", "-1", "a"}, 2, "--top: '-1' is less than 0", nullptr, nullptr},
      {{"--converter-timeout", "5s", "a"}, 2, "--converter-timeout: '5s' is not a whole number", nullptr, nullptr},
      {{"--converter-timeout", "0", "a"}, 2, "--converter-timeout: '0' is not between 1 and 86400", nullptr, nullptr},
      {{"--report", "", "a"}, 2, "--report: no file name was given", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    if (c.status == 2) {
      EXPECT_EQ(r.err, "vorbel-cli: " + c.message + "\n" + kHint + "\n");
      EXPECT_EQ(r.out, "");
    }
    if (c.out != nullptr) {
      EXPECT_EQ(r.out, *c.out);
    }
    if (c.written != nullptr) {
      EXPECT_EQ(Slurp(_dir / "work" / c.written).rfind("%PDF-", 0), 0u) << c.written;
    }
  }
}

}  // namespace
