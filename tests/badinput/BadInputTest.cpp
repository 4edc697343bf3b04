// Messy classroom input, end to end through vorbel-cli: each kind of bad file,
// name, folder or converter ends in a correct result or a clear message, and
// never in a crash, a hang, a lost file or a false similarity.
//
// Runs that need permissions to bite run the program as an unprivileged user
// when the tests run as root (as CI does): root reads and writes anything.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/support/Files.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct Result {
  int status = -1;  // exit status, or -signal when killed
  std::string out, err;
};

struct RunOptions {
  std::string path = "/usr/local/bin:/usr/bin:/bin";  // PATH of the program
  bool unprivileged = false;  // as an ordinary user even when the tests run as root
  rlim_t fileSizeLimit = RLIM_INFINITY;  // ulimit -f, in bytes
};

using vorbel_test::Slurp;

using vorbel_test::CsvRows;

class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() /
           ("vorbel-bad-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir / "work");
    fs::create_directories(_dir / "in");
    fs::create_directories(_dir / "bin");
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& e : fs::recursive_directory_iterator(_dir, ignored)) {
      fs::permissions(e.path(), fs::perms::owner_all, ignored);
    }
    fs::remove_all(_dir, ignored);
  }

  Result Run(std::vector<std::string> args, const RunOptions& options = {}) {
    args.insert(args.begin(), vorbel_test::CliProgram());
    const bool drop = options.unprivileged && geteuid() == 0;
    if (drop) {
      // The build may lie in a folder only root can enter (a checkout under
      // mktemp -d): the ordinary user runs a copy from the scratch folder.
      const fs::path copy = _dir / "bin" / "vorbel-cli";
      fs::copy_file(vorbel_test::CliProgram(), copy, fs::copy_options::overwrite_existing);
      args[0] = copy.string();
      // The scratch folder must belong to the user the program runs as.
      for (const auto& e : fs::recursive_directory_iterator(_dir)) {
        if (lchown(e.path().c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << e.path();
      }
      if (lchown(_dir.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << _dir;
    }
    const fs::path out = _dir / "stdout", err = _dir / "stderr";
    std::string pathVariable = "PATH=" + options.path;
    const pid_t pid = fork();
    if (pid == 0) {
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      dup2(o, 1);
      dup2(e, 2);
      if (options.fileSizeLimit != RLIM_INFINITY) {
        const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (drop && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
      if (chdir((_dir / "work").c_str()) != 0) _exit(127);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      std::string home = "HOME=" + (_dir / "work").string();
      char* envp[] = {pathVariable.data(), home.data(), nullptr};
      execve(argv[0], argv.data(), envp);
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), Slurp(out), Slurp(err)};
  }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path p = _dir / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path Fixture(const std::string& fixture, const std::string& name) {
    const fs::path p = _dir / name;
    fs::create_directories(p.parent_path());
    fs::copy_file(fs::path(vorbel_test::FixturesDir()) / "extract" / fixture, p, fs::copy_options::overwrite_existing);
    return p;
  }
  // An executable shell script in the scratch bin/ folder, to stand in for a
  // converter on PATH.
  void Script(const std::string& name, const std::string& body) {
    const fs::path p = Write("bin/" + name, "#!/bin/sh\n" + body);
    fs::permissions(p, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                           fs::perms::group_read | fs::perms::others_read);
  }
  std::string In(const std::string& name = "") const { return (_dir / "in" / name).string(); }

  fs::path _dir;
};

const std::string kEssay =
    "Rivers shaped the growth of early towns. People settled where water was close, "
    "the soil was rich and boats could carry goods to distant markets.\n";
const std::string kOther =
    "Volcanoes form where plates of the crust meet and molten rock rises through cracks "
    "to the surface, building mountains over many thousands of years.\n";

std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// Files whose bytes are odd but whose words are plain: each must read exactly
// as the same essay written plainly, and unrelated texts in the same odd form
// must not look alike.
TEST_F(BadInputTest, OddBytesReadAsTheWordsAReaderSees) {
  Write("in/a-plain.txt", kEssay);
  const struct {
    const char* name;
    std::string essay, other;
  } cases[] = {
      {"cr-only", "Rivers shaped the growth\rof early towns. People settled where water was close,\rthe soil was rich "
                  "and boats could carry goods\rto distant markets.\r",
       "Volcanoes form where plates\rof the crust meet and molten rock rises through cracks\rto the surface, "
       "building mountains over\rmany thousands of years.\r"},
      {"nul-bytes", std::string("Rivers shaped the growth\0of early towns.\0\0", 42) + kEssay.substr(40),
       std::string("Volcanoes\0", 10) + kOther.substr(10)},
      {"utf16", Utf16Le(kEssay), Utf16Le(kOther)},
  };
  for (const auto& c : cases) {
    Write(std::string("in/b-") + c.name + ".txt", c.essay);
    Write(std::string("in/c-") + c.name + "-other.txt", c.other);
  }
  const Result r = Run({"--format", "csv", "--quiet", In()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::string> similarity;
  for (const auto& row : CsvRows(r.out)) similarity[row[0] + " " + row[2]] = row[4];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(similarity[std::string("a-plain.txt b-") + c.name + ".txt"], "1.000000") << r.out;
    EXPECT_EQ(similarity[std::string("b-") + c.name + ".txt c-" + c.name + "-other.txt"], "0.000000") << r.out;
  }
}

// Files that are not text at all, or have nothing in them.
TEST_F(BadInputTest, EmptyAndBinaryFilesNeverLookAlike) {
  Write("in/a.txt", kEssay);
  Write("in/b-empty.txt", "");
  Write("in/c-empty.txt", "");
  // Two different pictures renamed .txt, made by rendering the essay PDF at
  // two sizes.
  const fs::path pdf = fs::path(vorbel_test::FixturesDir()) / "extract" / "essay.pdf";
  for (const auto& [name, dpi] : {std::pair{"d-photo", "30"}, std::pair{"e-photo", "45"}}) {
    const std::string target = (_dir / "in" / name).string();
    ASSERT_EQ(std::system(("pdftoppm -png -singlefile -r " + std::string(dpi) + " '" + pdf.string() + "' '" + target +
                           "' && mv '" + target + ".png' '" + target + ".txt'").c_str()),
              0);
  }

  const Result r = Run({"--format", "csv", In()});
  ASSERT_EQ(r.status, 3) << r.err;  // the run completed, leaving files out
  EXPECT_NE(r.err.find("2 files were not converted"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("2 documents not converted: the file is not text: it is a PNG image\nnot converted: " +
                       In("d-photo.txt") + "\n"),
            std::string::npos)
      << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 3u) << r.out;  // a, b-empty, c-empty
  for (const auto& row : rows) {
    EXPECT_EQ(row[4], "0.000000") << "an empty file is like nothing, not even another empty file";
  }
}

TEST_F(BadInputTest, AHugeTextIsReadWhole) {
  // 200 MB of text ending in the essay: the essay is found at its end.
  const fs::path big = _dir / "in" / "big.txt";
  {
    std::ofstream out(big, std::ios::binary);
    const size_t megabyte = 1 << 20;
    std::string block;
    while (block.size() < megabyte) block += "lorem ipsum dolor sit amet consectetur adipiscing elit ";
    for (int i = 0; i < 200; ++i) out.write(block.data(), static_cast<std::streamsize>(megabyte));
    out << "\n" << kEssay;
  }
  Write("in/essay.txt", kEssay);
  const Result r = Run({"--format", "csv", "--quiet", In()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 1u);
  // Every trigram of the essay but the few that join it to the filler.
  EXPECT_EQ(rows[0][5], rows[0][7]) << "all of the essay's trigrams are shared";
  fs::remove(big);
}

// Names with spaces, quotes, a line break and a leading "-" reach the
// converters intact, each as exactly one argument.
TEST_F(BadInputTest, AwkwardNamesConvertAndPrint) {
  Fixture("essay.txt", "in/plain essay.txt");
  Fixture("essay.doc", "in/it's \"quoted\".doc");
  Fixture("essay.rtf", "in/line\nbreak.rtf");
  Fixture("essay.pdf", "in/-rf.pdf");
  Fixture("essay.txt", "in/-x.txt");

  const Result csv = Run({"--format", "csv", In()});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.err, "");
  // Each row says 1.000000 three times: the similarity and both shares.
  size_t figures = 0;
  for (size_t at = csv.out.find("1.000000"); at != std::string::npos; at = csv.out.find("1.000000", at + 1)) ++figures;
  EXPECT_EQ(figures, 3 * 10u) << "five copies of one essay: every pair is the same text\n" << csv.out;

  // A name as an argument that starts with "-" is taken as a file after "--";
  // in CSV it starts with a quote, or a spreadsheet would take it for a formula.
  Fixture("essay.txt", "work/-x.txt");
  const Result named = Run({"--format", "csv", "--quiet", "--", "-x.txt", In("-rf.pdf")});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.out.find("'-x.txt,'-x.txt,'-rf.pdf,"), std::string::npos) << named.out;

  // The terminal table keeps one line per pair whatever the names hold.
  const Result text = Run({"--quiet", In()});
  ASSERT_EQ(text.status, 0) << text.err;
  size_t lines = 0;
  for (char c : text.out) lines += c == '\n';
  EXPECT_EQ(lines, 11u) << text.out;
  EXPECT_NE(text.out.find("line\\x0abreak.rtf"), std::string::npos) << text.out;
}

// Files and folders the program may not read or write.
TEST_F(BadInputTest, PermissionsEndInProblemFilesOrClearFailures) {
  Write("in/a.txt", kEssay);
  Write("in/b.txt", kEssay);
  const fs::path locked = Write("in/c-locked.txt", kEssay);
  Fixture("essay.doc", "in/d.doc");
  fs::permissions(locked, fs::perms::none);
  fs::create_directories(_dir / "readonly");
  const RunOptions nobody{.unprivileged = true};

  // An unreadable document is left out and named; a read-only destination
  // folder fails only the documents that must be written there.
  fs::permissions(_dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  const Result r = Run({"--format", "csv", "--dest", (_dir / "readonly").string(), In()}, nobody);
  ASSERT_EQ(r.status, 3) << r.err;  // the run completed, leaving files out
  EXPECT_NE(r.err.find("not converted: " + locked.string() + " (the file cannot be read)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("not converted: " + In("d.doc") + " (cannot make a working folder in the destination folder"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(CsvRows(r.out).size(), 1u) << r.out;

  // A report in a read-only folder: a clear failure, the table still printed,
  // nothing left behind.
  const Result report = Run({"--format", "csv", "--report", (_dir / "readonly/t.pdf").string(), In()}, nobody);
  EXPECT_EQ(report.status, 1);
  EXPECT_NE(report.err.find("Could not write the report \"" + (_dir / "readonly/t.pdf").string() + "\": "),
            std::string::npos)
      << report.err;
  EXPECT_NE(report.err.find("permission to write there was denied"), std::string::npos) << report.err;
  EXPECT_EQ(CsvRows(report.out).size(), 3u) << report.out;
  EXPECT_TRUE(fs::is_empty(_dir / "readonly"));

  // A destination folder that cannot be made leaves out the documents that
  // need it, said once; the others are compared.
  const Result dest = Run({"--dest", (_dir / "in/a.txt/sub").string(), In()});
  EXPECT_EQ(dest.status, 3);
  EXPECT_NE(dest.err.find("not converted: " + In("d.doc") + " (cannot create the destination folder"),
            std::string::npos)
      << dest.err;
}

TEST_F(BadInputTest, AReportOverTheFileSizeLimitIsNamedNotHalfWritten) {
  Write("in/a.txt", kEssay);
  Write("in/b.txt", kOther);
  const fs::path report = _dir / "out" / "t.pdf";
  fs::create_directories(report.parent_path());
  const Result r = Run({"--quiet", "--format", "csv", "--report", report.string(), In()}, {.fileSizeLimit = 512});
  EXPECT_EQ(r.status, 1) << "killed by SIGXFSZ shows as " << -SIGXFSZ;
  EXPECT_NE(r.err.find("Could not write the report \"" + report.string() + "\": "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(report.parent_path()));
  EXPECT_EQ(CsvRows(r.out).size(), 1u) << "the table was still printed";
}

// The converters: missing from PATH, or hanging.
TEST_F(BadInputTest, MissingConvertersAreNamed) {
  Fixture("essay.doc", "in/a.doc");
  Fixture("essay.pdf", "in/b.pdf");
  Fixture("essay.txt", "in/c.txt");
  Fixture("essay.txt", "in/d.txt");
  const Result r = Run({"--format", "csv", In()}, {.path = (_dir / "bin").string()});
  ASSERT_EQ(r.status, 3) << r.err;  // the run completed, leaving files out
  EXPECT_NE(r.err.find("not converted: " + In("a.doc") + " (abiword is not installed)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("not converted: " + In("b.pdf") + " (pdftotext is not installed)"), std::string::npos) << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][4], "1.000000");
}

TEST_F(BadInputTest, AHangingConverterIsStoppedAndTheRunGoesOn) {
  // The stand-in never finishes; it notes its process id first.
  Script("abiword", "echo $$ > \"" + (_dir / "abiword.pid").string() + "\"\nexec sleep 600\n");
  Fixture("essay.doc", "in/a.doc");
  Fixture("essay.txt", "in/b.txt");
  Fixture("essay.txt", "in/c.txt");
  const Result r = Run({"--format", "csv", "--converter-timeout", "1", In()},
                       {.path = (_dir / "bin").string() + ":/usr/bin:/bin"});
  ASSERT_EQ(r.status, 3) << r.err;  // the run completed, leaving files out
  EXPECT_NE(r.err.find("not converted: " + In("a.doc") + " (abiword did not finish within 1 second)"),
            std::string::npos)
      << r.err;
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][4], "1.000000");
  const pid_t hung = std::stoi(Slurp(_dir / "abiword.pid"));
  EXPECT_NE(kill(hung, 0), 0) << "the hung converter was stopped, not left running";
}

TEST_F(BadInputTest, AFileDeletedAfterExtractionStopsTheRunWithItsName) {
  // A stand-in abiword converts, and a moment later something removes its
  // result (a cleaner, a sync client) while the slow pdftotext still runs.
  // The remover is a session of its own, which it has entered before the
  // converter ends: whatever the converter leaves running in its own group
  // is stopped with it.
  Script("abiword", "for a; do case $a in --to-name=*) out=$PWD/${a#--to-name=};; esac; done\n"
                    "echo 'the words of the document' > \"$out\"\n"
                    "setsid sh -c ': > \"$1.away\"; sleep 1; rm -f \"$1\" \"$1.away\"' sh \"$out\" >/dev/null 2>&1 &\n"
                    "while [ ! -e \"$out.away\" ]; do sleep 0.01; done\n");
  Script("pdftotext", "sleep 2; echo 'other words here' > \"$3\"\n");
  Fixture("essay.doc", "in/a.doc");
  Fixture("essay.pdf", "in/b.pdf");
  const Result r = Run({"--quiet", In()}, {.path = (_dir / "bin").string() + ":/usr/bin:/bin"});
  EXPECT_EQ(r.status, 1);
  // The run's own working folder inside the default destination.
  const std::string prefix = "Could not open input file " + (_dir / "work/VorbelAppTempFolder/run-").string();
  const size_t at = r.err.find(prefix);
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.substr(at + prefix.size() + 6, 7), "/a.txt\n") << r.err;
  EXPECT_EQ(r.out, "") << "no table from a partial reading";
}

}  // namespace
