// vorbel-cli runs that share a working folder: runs at once give the results
// of the same runs one by one, the destination folder is left as it was, and
// no run reads what another converted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/support/Processes.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using vorbel_test::CliTest;
using vorbel_test::Result;
using vorbel_test::Slurp;

std::string Rtf(const std::string& text) { return "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Times;}}\\f0 " + text + "\\par}"; }

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class RunFolderCliTest : public CliTest {
 protected:
  // Starts vorbel-cli with args in the scratch working folder, its output
  // going to files named after index; Wait collects it.
  pid_t Start(std::vector<std::string> args, int index, const std::string& path = "") {
    args.insert(args.begin(), vorbel_test::CliProgram());
    const fs::path out = _dir / ("out" + std::to_string(index)), err = _dir / ("err" + std::to_string(index));
    std::fflush(nullptr);  // nothing buffered here is written twice
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir((_dir / "work").c_str()) != 0) _exit(127);
      if (!path.empty()) setenv("PATH", path.c_str(), 1);
      if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }
  Result Wait(pid_t pid, int index) {
    int status = 0;
    waitpid(pid, &status, 0);
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(_dir / ("out" + std::to_string(index))),
                  Slurp(_dir / ("err" + std::to_string(index)))};
  }

  // Two classes whose students share file names: in one, bob copied from
  // alice; in the other, nobody copied.
  void WriteClasses() {
    Write("work/classA/alice.rtf", Rtf("Rivers carve valleys over many thousands of years and carry soil to the sea"));
    Write("work/classA/bob.rtf", Rtf("Rivers carve valleys over many thousands of years, as everyone knows well"));
    Write("work/classA/carol.txt", "Mountains rise where plates of the crust collide and fold");
    Write("work/classB/alice.rtf", Rtf("Bread needs flour water salt and yeast and a warm place to rise"));
    Write("work/classB/bob.rtf", Rtf("The printing press spread books across Europe within fifty years"));
    Write("work/classB/carol.txt", "Bees dance to tell the hive where the flowers are");
  }
};

TEST_F(RunFolderCliTest, RunsAtOnceGiveTheResultsOfRunsOneByOne) {
  WriteClasses();
  const std::vector<std::vector<std::string>> runs = {{"classA"}, {"classB"}};
  std::vector<Result> alone;
  for (const auto& args : runs) {
    alone.push_back(Run(args));
    ASSERT_EQ(alone.back().status, 0) << alone.back().err;
  }
  ASSERT_NE(alone[0].out, alone[1].out);
  // Eight at once, the two classes taking turns.
  std::vector<pid_t> pids;
  for (int i = 0; i < 8; ++i) pids.push_back(Start(runs[static_cast<size_t>(i % 2)], i));
  for (int i = 0; i < 8; ++i) {
    const Result r = Wait(pids[static_cast<size_t>(i)], i);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, alone[static_cast<size_t>(i % 2)].out) << "run " << i;
  }
  // Nothing left: the destination folder made by the first run is empty, or
  // gone when that run was the last to finish.
  const fs::path destination = _dir / "work/VorbelAppTempFolder";
  EXPECT_TRUE(!fs::exists(destination) || Entries(destination).empty());
}

TEST_F(RunFolderCliTest, TheDestinationFolderIsLeftAsItWasUnlessKept) {
  WriteClasses();
  // The user's own notes in the folder named as destination.
  Write("work/mydocs/alice.txt", "my notes");
  Write("work/mydocs/bob.rtf", Rtf("my letter"));
  Result r = Run({"--dest", "mydocs", "--copy-all", "classA"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Entries(_dir / "work/mydocs"), (std::set<std::string>{"alice.txt", "bob.rtf"}));
  EXPECT_EQ(Slurp(_dir / "work/mydocs/alice.txt"), "my notes");
  EXPECT_EQ(Slurp(_dir / "work/mydocs/bob.rtf"), Rtf("my letter"));
  // A destination folder the run made goes too.
  r = Run({"--dest", "fresh/out", "classA"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(_dir / "work/fresh"));

  r = Run({"--dest", "mydocs", "--keep-converted", "classA"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::set<std::string> after = Entries(_dir / "work/mydocs");
  ASSERT_EQ(after.size(), 3u);
  std::string kept;
  for (const std::string& name : after) {
    if (name != "alice.txt" && name != "bob.rtf") kept = name;
  }
  ASSERT_TRUE(fs::is_directory(_dir / "work/mydocs" / kept)) << kept;
  EXPECT_TRUE(fs::exists(_dir / "work/mydocs" / kept / "alice.txt")) << "the converted text";
  EXPECT_NE(r.err.find("kept in "), std::string::npos) << r.err;

  // A later run over the whole tree never takes a kept text for a document.
  r = Run({"--dest", "elsewhere", "."});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find(kept), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("1.000000"), std::string::npos) << r.out;
}

TEST_F(RunFolderCliTest, AFileGivenTwiceIsOneDocument) {
  Write("work/subs/alice.txt", "Rivers carve valleys over many thousands of years");
  Write("work/subs/late/carol.txt", "Mountains rise where plates of the crust collide");
  Write("work/subs/bob.txt", "Rivers carve valleys over many thousands of days");
  fs::create_symlink(_dir / "work/subs/bob.txt", _dir / "work/bob-link.txt");
  const Result r = Run({"--format", "csv", "subs", "subs/late", "subs/alice.txt", "./subs/bob.txt", "bob-link.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("1.000000"), std::string::npos) << r.out;
  // Three documents, three pairs, a header line.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << r.out;
  EXPECT_NE(r.err.find("3 files were given more than once"), std::string::npos) << r.err;
}

TEST_F(RunFolderCliTest, ARunFromAboveNeverReadsAnEarlierRunsTexts) {
  WriteClasses();
  // An earlier version left its converted texts beside the class.
  Write("work/classA/VorbelAppTempFolder/alice.txt",
        "Rivers carve valleys over many thousands of years and carry soil to the sea");
  const Result r = Run({"--format", "csv", "classA"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("VorbelAppTempFolder"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("1.000000"), std::string::npos) << r.out;
}

TEST_F(RunFolderCliTest, AnInterruptedRunRemovesItsFolder) {
  // A converter that would take far too long.
  const fs::path abiword = Write("bin/abiword", "#!/bin/sh\nsleep 60\n");
  fs::permissions(abiword, fs::perms::owner_all);
  Write("work/in/a.rtf", Rtf("one two three four"));
  Write("work/in/b.txt", "one two three four");
  const fs::path destination = _dir / "work/VorbelAppTempFolder";
  fs::create_directories(destination);
  const pid_t pid = Start({"--quiet", "in"}, 0, (_dir / "bin").string() + ":/usr/bin:/bin");
  // Interrupted once the converter has started, that is once the run folder
  // holds its working copy.
  bool started = false;
  for (int i = 0; i < 400 && !started; ++i) {
    usleep(50 * 1000);
    for (const std::string& run : Entries(destination)) started |= fs::exists(destination / run / "a.rtf");
  }
  EXPECT_TRUE(started);
  kill(pid, SIGINT);
  const Result r = Wait(pid, 0);
  EXPECT_EQ(r.status, 130) << r.err;
  EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Entries(destination).empty());
}

TEST_F(RunFolderCliTest, NoConverterOutlivesItsRun) {
  // A converter that hangs, and says who it is.
  const fs::path pidFile = _dir / "converter-pid";
  const fs::path abiword = Write("bin/abiword", "#!/bin/sh\necho $$ > '" + pidFile.string() + "'\nexec sleep 60\n");
  fs::permissions(abiword, fs::perms::owner_all);
  Write("work/in/a.rtf", Rtf("one two three four"));
  Write("work/in/b.txt", "one two three four");
  const fs::path destination = _dir / "work/VorbelAppTempFolder";
  fs::create_directories(destination);
  // A closed terminal and a termination request cancel like Ctrl-C; a kill
  // that nothing can catch still takes the converter with the program.
  struct Case {
    int signal;
    int status;      // -1: killed by the signal
    bool cancelled;  // ended as a cancel: said so, and removed its folder
  };
  for (const Case& c : {Case{SIGHUP, 129, true}, Case{SIGTERM, 143, true}, Case{SIGKILL, -1, false}}) {
    SCOPED_TRACE(strsignal(c.signal));
    fs::remove(pidFile);
    const pid_t pid = Start({"--quiet", "in"}, 0, (_dir / "bin").string() + ":/usr/bin:/bin");
    const pid_t converter = vorbel_test::WaitForPidFile(pidFile.c_str());
    ASSERT_GT(converter, 0) << "the converter never started";
    kill(pid, c.signal);
    const Result r = Wait(pid, 0);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(vorbel_test::WaitUntilGone(converter)) << "the converter " << converter << " still runs";
    if (c.cancelled) {
      EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
      EXPECT_TRUE(Entries(destination).empty());
    }
    if (!vorbel_test::ProcessGone(converter)) kill(converter, SIGKILL);
  }
}

}  // namespace
