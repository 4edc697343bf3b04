// vorbel-cli's reports never take the place of a document or of a file that is
// not a PDF, and a name it refuses stops it before any work; options that take
// several arguments take exactly theirs, wherever the PATHs stand; numbers
// that are not numbers are named as such.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using vorbel_test::Result;
using vorbel_test::Slurp;

// Closes each refusal checked below. The tests compare standard error as a whole, so this text and
// the newline after it must match the program's to the letter.
constexpr const char* kHint = "Run 'vorbel-cli --help' for usage.";

// Everything under folder: file contents, link targets and folders, so that
// any change, however small, shows.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  // A map sorts by name, so two trees compare equal whatever order the file system lists the
  // entries in.
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    // Links are asked about first because is_directory follows a link: one that leads to a folder
    // would be recorded as a plain folder and its target lost. The iterator does not walk into
    // linked folders by default.
    if (entry.is_symlink()) {
      tree[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      // A folder gets an entry of its own, so even an empty one made by a run changes the tree.
      tree[name] = "folder";
    } else {
      tree[name] = Slurp(entry.path());
    }
  }
  return tree;
}

class ReportTargetCliTest : public vorbel_test::CliTest {};

// Shows a command line in a failure trace. Each argument is quoted, so an empty one stays visible:
// {"--report", ""} becomes '--report' ''.
std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) line += (line.empty() ? "'" : " '") + arg + "'";
  return line;
}

// The cases share one folder and one snapshot taken before the first run, so a change left by one
// case also fails those after it.
TEST_F(ReportTargetCliTest, ARefusedReportNameStopsBeforeAnyWork) {
  // Run from work/, as a teacher would in the folder holding the class.
  Write("work/subs/alice.txt", "the river made the town rich and the town grew");
  Write("work/subs/bob.txt", "the river made the town rich and then it flooded");
  Write("work/subs/carol.txt", "a market grew where the roads met");
  // It starts like a real PDF, so only its being a document of the run can be the reason to refuse
  // it.
  Write("work/subs/dave.pdf", "%PDF-1.4 dave's essay, handed in as a PDF");
  // The opposite case: not among the documents of its run, and without the %PDF- start, so the
  // name alone must not make it replaceable.
  Write("work/notes.pdf", "my own notes, which only happen to end in .pdf");
  // The target is relative to the link's own folder, work/. The link's name ends in .pdf, but it
  // leads to a document of the run, which the refusal has to notice.
  fs::create_symlink("subs/alice.txt", _dir / "work/alice-link.pdf");
  const std::map<std::string, std::string> before = Tree(_dir / "work");
  const std::string dest = (_dir / "work/dest").string();  // made by a run, so not by a refused one

  // Starts with the quote that closes the file name, so a case writes the option, an opening quote
  // and the name in front of it.
  const std::string document = "': will not write the report there, because it is one of the documents of this run";
  // Each message leaves out the program's name and the hint, which the loop adds. A --pair-report
  // takes two documents and then the report, so in the second case subs/carol.txt is the refused
  // name.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      // What a shell makes of --report subs/*.txt.
      {{"--report", "subs/alice.txt", "subs/bob.txt", "subs/carol.txt"},
       "--report 'subs/alice.txt': a report's name must end in .pdf"},
      {{"subs", "--pair-report", "alice.txt", "bob.txt", "subs/carol.txt"},
       "--pair-report 'subs/carol.txt': a report's name must end in .pdf"},
      {{"--report", "subs/dave.pdf", "subs"}, "--report 'subs/dave.pdf" + document},
      {{"--report", "subs/dave.pdf", "subs/alice.txt", "subs/dave.pdf"}, "--report 'subs/dave.pdf" + document},
      {{"--report", "subs/../subs/dave.pdf", "subs"}, "--report 'subs/../subs/dave.pdf" + document},
      {{"--report", "alice-link.pdf", "subs"}, "--report 'alice-link.pdf" + document},
      {{"--pair-report", "alice.txt", "bob.txt", (_dir / "work/subs/dave.pdf").string(), "subs"},
       "--pair-report '" + (_dir / "work/subs/dave.pdf").string() + document},
      {{"--report", "notes.pdf", "subs"},
       "--report 'notes.pdf': will not write the report there, because it is an existing file that is not a PDF"},
      {{"--report", "", "subs"}, "--report: no file name was given"},
      {{"--pair-report", "alice.txt", "bob.txt", "", "subs"}, "--pair-report: no file name was given"},
      {{"--report", "r.pdf", "--pair-report", "alice.txt", "bob.txt", "./r.pdf", "subs"},
       "--report and --pair-report both name 'r.pdf'; one report would replace the other"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--dest", dest};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = Run(args);
    SCOPED_TRACE(Joined(args));
    EXPECT_EQ(r.status, 2) << r.err;
    // Equality, not a search: a progress line or a second complaint would show that the run went
    // on after the refusal.
    EXPECT_EQ(r.err, "vorbel-cli: " + c.message + "\n" + kHint + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Tree(_dir / "work"), before) << "no report, no destination folder, every file as it was";
  }
}

TEST_F(ReportTargetCliTest, AReportReplacesOnlyAPdfAndItsNameEndsInPdfInAnyCase) {
  Write("work/subs/alice.txt", "the river made the town rich and the town grew");
  Write("work/subs/bob.txt", "the river made the town rich and then it flooded");
  // Only 27 bytes, far below the size asked of the new report further down.
  Write("work/old.pdf", "%PDF-1.4 last week's report");
  Write("work/empty.pdf", "");
  // The pair report takes alice.txt, bob.txt and old.pdf; the two paths after them are the
  // documents.
  const Result r = Run({"--quiet", "--report", "TABLE.PDF", "--pair-report", "alice.txt", "bob.txt", "old.pdf",
                        "subs/alice.txt", "subs/bob.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  // rfind with position 0 can match only at the very start, so this asks whether the file begins
  // with %PDF-.
  EXPECT_EQ(Slurp(_dir / "work/TABLE.PDF").rfind("%PDF-", 0), 0u);
  const std::string replaced = Slurp(_dir / "work/old.pdf");
  EXPECT_EQ(replaced.rfind("%PDF-", 0), 0u);
  // The old file began with %PDF- too, so only the size tells that it was replaced.
  EXPECT_GT(replaced.size(), 1000u) << "the pair report, not last week's";

  const Result empty = Run({"--quiet", "--report", "empty.pdf", "subs"});
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_EQ(Slurp(_dir / "work/empty.pdf").rfind("%PDF-", 0), 0u) << "an empty file holds nothing to lose";
}

TEST_F(ReportTargetCliTest, OptionsTakeTheirOwnArgumentsWhereverPathsStandAndNumbersAreChecked) {
  Write("work/a/a.txt", "the cat sat on the mat and then it slept");
  Write("work/a/b.txt", "the cat sat on the mat and then it ran away");
  // Kept in a second folder so that the cases can put an option before, between and after two
  // PATHs.
  Write("work/other/c.txt", "nothing in common with the others here at all");
  // The same run given in a form that has always worked.
  const std::string table = Run({"a", "other"}).out;
  const std::string matches = Run({"a", "other", "--matches", "a.txt", "b.txt"}).out;
  // If c.txt were missing here, an equal table below would not prove that the second PATH was
  // read.
  ASSERT_NE(table.find("c.txt"), std::string::npos) << table;
  ASSERT_NE(matches, "");

  const struct {
    std::vector<std::string> args;
    int status;
    // Empty for a run that succeeds; the search for it below then matches at once and checks
    // nothing.
    std::string message;       // in standard error
    // Points at table or matches above, which outlive the loop; null leaves the output unchecked,
    // as for the run whose --top is too large for 64 bits but still accepted.
    const std::string* out;    // the expected standard output, when it is checked
    // Every case that writes a report uses a name of its own, so a file left by an earlier case
    // cannot pass for this one's.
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
      // The search above would allow other text around the message; a refusal must say this and
      // nothing more.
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
