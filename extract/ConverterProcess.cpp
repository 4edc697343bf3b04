#include "extract/ConverterProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace vorbel {
namespace {

// Owns the spawn attributes and file actions for one start.
class SpawnSetup {
 public:
  SpawnSetup() {
    _actionsOk = posix_spawn_file_actions_init(&_actions) == 0;
    _attrOk = posix_spawnattr_init(&_attr) == 0;
  }
  ~SpawnSetup() {
    if (_actionsOk) posix_spawn_file_actions_destroy(&_actions);
    if (_attrOk) posix_spawnattr_destroy(&_attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Returns 0 or an errno value.
  int Prepare(const std::string& workingDirectory) {
    if (!_actionsOk || !_attrOk) return ENOMEM;
    int rc = 0;
    // The converters talk on stdout and stderr (AbiWord prints parser noise
    // for every RTF file); none of it is used, and a pipe nobody reads could
    // fill and stall the child.
    if ((rc = posix_spawn_file_actions_addopen(&_actions, 0, "/dev/null", O_RDONLY, 0)) != 0) return rc;
    if ((rc = posix_spawn_file_actions_addopen(&_actions, 1, "/dev/null", O_WRONLY, 0)) != 0) return rc;
    if ((rc = posix_spawn_file_actions_adddup2(&_actions, 1, 2)) != 0) return rc;
    // Descriptors the host program opened without close-on-exec (the window
    // toolkit, report files being written) are none of the converter's business.
    if ((rc = posix_spawn_file_actions_addclosefrom_np(&_actions, 3)) != 0) return rc;
    if ((rc = posix_spawn_file_actions_addchdir_np(&_actions, workingDirectory.c_str())) != 0) return rc;

    // Own process group, so a timeout can stop helpers the converter started;
    // default signal dispositions and an empty mask, whatever the host set.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    if ((rc = posix_spawnattr_setpgroup(&_attr, 0)) != 0) return rc;
    if ((rc = posix_spawnattr_setsigmask(&_attr, &none)) != 0) return rc;
    if ((rc = posix_spawnattr_setsigdefault(&_attr, &all)) != 0) return rc;
    return posix_spawnattr_setflags(&_attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

  const posix_spawn_file_actions_t* Actions() const { return &_actions; }
  const posix_spawnattr_t* Attributes() const { return &_attr; }

 private:
  posix_spawn_file_actions_t _actions;  // redirections and working directory of the child
  posix_spawnattr_t _attr;              // process group and signal set-up of the child
  bool _actionsOk = false;              // _actions was initialised
  bool _attrOk = false;                 // _attr was initialised
};

// Waits for pid without giving up; returns its wait status.
int WaitBlocking(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

ConverterProcess::Result ConverterProcess::Run(const std::string& program, const std::vector<std::string>& arguments,
                                               const std::string& workingDirectory,
                                               std::chrono::milliseconds timeout,
                                               const std::function<bool()>& keepWaiting) {
  Result result;
  SpawnSetup setup;
  if (const int rc = setup.Prepare(workingDirectory); rc != 0) {
    result.outcome = Outcome::NotStarted;
    result.error = rc;
    return result;
  }

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, program.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ);
  if (rc != 0) {
    // A missing working directory fails the start with the same ENOENT as a
    // missing program; only the latter means "not installed".
    struct stat st;
    const bool folderThere = ::stat(workingDirectory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    result.outcome = rc == ENOENT && folderThere ? Outcome::NotInstalled : Outcome::NotStarted;
    result.error = rc;
    return result;
  }

  // Poll rather than block: the wait must end at the time limit, and a
  // signal-based wait would disturb the host program's own SIGCHLD handling.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(2);
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.outcome = Outcome::Finished;
      result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return result;
    }
    if (done < 0 && errno != EINTR) {
      // Someone else reaped it (a host that waits for every child): it has
      // ended, how is unknown.
      result.outcome = Outcome::Finished;
      return result;
    }
    if (keepWaiting && !keepWaiting()) {
      ::kill(-pid, SIGKILL);
      WaitBlocking(pid);
      result.outcome = Outcome::Stopped;
      return result;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }

  ::kill(-pid, SIGKILL);
  WaitBlocking(pid);
  result.outcome = Outcome::TimedOut;
  return result;
}

}  // namespace vorbel
