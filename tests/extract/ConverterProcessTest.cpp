// Starting a converter: arguments untouched, the child's own working
// directory, missing programs, and a program that never ends.
#include "extract/ConverterProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/extract/ExtractTestSupport.h"
#include "tests/support/Processes.h"

namespace vorbel {
namespace {

using namespace std::chrono_literals;
using Outcome = ConverterProcess::Outcome;

// Runs small shell scripts through ConverterProcess::Run and judges it by the outcome it returns
// and by the files a script leaves in its working folder. The first test has its script dump the
// arguments, folder and input it received, and SplitOnNul turns the argument dump back into a list
// for comparison. The others cover programs that cannot start and the ways a wait can end, where a
// helper's process number comes back through a file. Each run gets a fresh ScratchFolder or shares
// one only within its test.
std::vector<std::string> SplitOnNul(const std::string& bytes) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') {
      parts.push_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  // Bytes after the last NUL are dropped, as the script ends each argument with one. "a\0\0" gives
  // "a" and "", so an empty last argument still counts.
  return parts;
}

TEST(ConverterProcessTest, PassesEveryArgumentVerbatimInTheChildsOwnFolder) {
  ScratchFolder folder;
  fs::create_directories(folder.Root() / "work");
  // printf repeats its format for each argument, and NUL is the one byte an argument cannot hold;
  // a newline would split "line\nbreak" in two. cat returns only when its input ends, so a child
  // left with an open input would run into the time limit.
  const std::string fake = WriteScript(folder, "fake",
                                       "printf '%s\\0' \"$@\" > args\n"
                                       "pwd > cwd\n"
                                       "cat > stdin-bytes\n"
                                       "echo noise; echo more noise >&2\n"
                                       "exit 3\n");
  // A shell reading these again would split at the spaces, run the touch, expand the star and drop
  // the empty one.
  const std::vector<std::string> arguments = {
      "--to=txt", "./my essay.doc", "./-x.rtf", "it's \"q\"", "$(touch pwned)", "*", "a;b|c&d", "line\nbreak",
      "\xC3\xA9ssai.pdf", ""};
  const fs::path before = fs::current_path();

  const auto result = ConverterProcess::Run(fake, arguments, folder.Path("work"), 10s);

  EXPECT_EQ(result.outcome, Outcome::Finished);
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(SplitOnNul(Slurp(folder.Path("work/args"))), arguments);
  EXPECT_EQ(Slurp(folder.Path("work/cwd")), fs::canonical(folder.Path("work")).string() + "\n");
  EXPECT_EQ(Slurp(folder.Path("work/stdin-bytes")), "");
  EXPECT_EQ(fs::current_path(), before);  // the process keeps its own folder
  EXPECT_FALSE(fs::exists(folder.Path("work/pwned")));
  // The exact list also shows that the noise on both output streams made no file here.
  EXPECT_EQ(Listing(folder.Path("work")), (std::vector<std::string>{"args", "cwd", "stdin-bytes"}));
}

TEST(ConverterProcessTest, TellsAMissingProgramFromOneThatCannotStart) {
  ScratchFolder folder;
  // Written without WriteScript's chmod, so the program exists but has no permission to run.
  const std::string notExecutable = folder.Write("plain-file", "#!/bin/sh\n");

  EXPECT_EQ(ConverterProcess::Run("vorbel-no-such-converter", {}, folder.Root().string(), 10s).outcome,
            Outcome::NotInstalled);
  EXPECT_EQ(ConverterProcess::Run(folder.Path("absent"), {}, folder.Root().string(), 10s).outcome,
            Outcome::NotInstalled);
  EXPECT_EQ(ConverterProcess::Run(notExecutable, {}, folder.Root().string(), 10s).outcome, Outcome::NotStarted);
  // A working folder that is gone is not a missing program.
  EXPECT_EQ(ConverterProcess::Run("true", {}, folder.Path("gone"), 10s).outcome, Outcome::NotStarted);
}

TEST(ConverterProcessTest, NothingItStartedOutlivesTheRun) {
  // However the wait ends, a helper the converter left in the background is
  // stopped with it.
  struct Case {
    const char* how;
    const char* script;
    std::chrono::milliseconds timeout;
    // False makes the callback ask for a stop as soon as helper-pid has content.
    bool keepWaiting;
    Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"time limit", "sleep 60 &\necho $! > helper-pid\nwait\n", 300ms, true, Outcome::TimedOut},
      {"stopped", "sleep 60 &\necho $! > helper-pid\nwait\n", 10s, false, Outcome::Stopped},
      {"own end", "sleep 60 &\necho $! > helper-pid\nexit 0\n", 10s, true, Outcome::Finished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ScratchFolder folder;
    const std::string program = WriteScript(folder, "converter", c.script);
    const std::string pidFile = folder.Path("helper-pid");
    // Stopped once the helper is known to run.
    const auto keepWaiting = [&] { return c.keepWaiting || !fs::exists(pidFile) || Slurp(pidFile).empty(); };

    const auto result = ConverterProcess::Run(program, {}, folder.Root().string(), c.timeout, keepWaiting);

    EXPECT_EQ(result.outcome, c.outcome);
    const std::string pidText = Slurp(pidFile);
    if (pidText.empty()) continue;  // stopped before it started its helper: nothing left to outlive it
    // stol stops at the newline that echo adds after the number.
    const pid_t helper = static_cast<pid_t>(std::stol(pidText));
    EXPECT_TRUE(vorbel_test::WaitUntilGone(helper)) << "the converter's helper " << helper << " still runs";
  }
}

}  // namespace
}  // namespace vorbel
