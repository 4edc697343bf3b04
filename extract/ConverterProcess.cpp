#include "extract/ConverterProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace vorbel {
namespace {

// What the child reports through its error pipe when it cannot become the
// converter. Nothing is written when the program starts: the pipe closes on
// the exec.
struct ChildFailure {
  int stage;  // kSetUpFailed or kExecFailed
  int error;  // errno
};
constexpr int kSetUpFailed = 1;  // before the exec: the working folder, /dev/null
constexpr int kExecFailed = 2;   // the exec itself, for every place the program was looked for

// The files the child tries to start, in order, as the C library's path
// search would: program itself when it holds a "/" (from the working
// folder, where the child starts), else program in each folder of PATH, an
// empty folder meaning the working folder.
std::vector<std::string> Candidates(const std::string& program) {
  if (program.find('/') != std::string::npos) return {program};
  std::vector<std::string> candidates;
  if (program.empty()) return candidates;
  const char* searchPath = std::getenv("PATH");
  const std::string folders = searchPath != nullptr ? searchPath : "/bin:/usr/bin";
  size_t start = 0;
  while (true) {
    const size_t colon = folders.find(':', start);
    const std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    candidates.push_back((folder.empty() ? "." : folder) + "/" + program);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return candidates;
}

void Report(int fd, int stage, int error) {
  const ChildFailure failure{stage, error};
  // Nothing can be done about a failed write here: the parent then sees an
  // exit status of 127 and no report, and takes it for a program that failed.
  [[maybe_unused]] const ssize_t written = ::write(fd, &failure, sizeof failure);
}

// The child between fork and exec. The host may have other threads, so only
// async-signal-safe calls are made here, on what the parent prepared.
[[noreturn]] void BecomeConverter(pid_t parent, int reportFd, const char* workingDirectory,
                                  const std::vector<const char*>& candidates, char* const* argv) {
  // A group of its own, so that stopping the converter stops whatever it
  // started as well.
  ::setpgid(0, 0);
  // Dies with the program that runs it, also when that program is killed
  // outright and nothing of it can clean up. The parent may already have
  // died before this was set: then no signal comes, so the child ends here.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);

  // Default dispositions and an empty mask, whatever the host set. The
  // parent blocked every signal around the fork so that none of its
  // handlers runs in here.
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &byDefault, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  // The converters talk on stdout and stderr (AbiWord prints parser noise
  // for every RTF file); none of it is used, and a pipe nobody reads could
  // fill and stall the child.
  const int devNull = ::open("/dev/null", O_RDWR);
  if (devNull < 0 || ::dup2(devNull, 0) < 0 || ::dup2(devNull, 1) < 0 || ::dup2(devNull, 2) < 0) {
    Report(reportFd, kSetUpFailed, errno);
    ::_exit(127);
  }
  if (devNull > 2) ::close(devNull);
  // Descriptors the host program opened without close-on-exec (the window
  // toolkit, report files being written) are none of the converter's
  // business. They close at the exec, like the report pipe.
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    struct rlimit limit;
    const rlim_t last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? std::min<rlim_t>(limit.rlim_cur, 1 << 20) : 1024;
    for (rlim_t fd = 3; fd < last; ++fd) ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
  }
  if (::chdir(workingDirectory) != 0) {
    Report(reportFd, kSetUpFailed, errno);
    ::_exit(127);
  }

  // As the C library's path search: a folder where the program is missing
  // or not allowed is passed over; if it was found somewhere but not
  // allowed, that is the failure.
  int error = ENOENT;
  bool denied = false;
  for (const char* candidate : candidates) {
    ::execve(candidate, argv, environ);
    error = errno;
    if (error == EACCES) {
      denied = true;
    } else if (error != ENOENT && error != ENOTDIR && error != ESTALE && error != ENODEV && error != ETIMEDOUT) {
      break;
    }
  }
  Report(reportFd, kExecFailed, denied && (error == ENOENT || error == ENOTDIR) ? EACCES : error);
  ::_exit(127);
}

// Waits for pid without giving up; returns its wait status.
int WaitBlocking(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// A started converter and its process group. Whatever ends the wait (its
// own end, the time limit, a cancel, an exception thrown by keepWaiting),
// the group is killed and the converter reaped, so no helper it started
// runs on unsupervised.
class ConverterGroup {
 public:
  explicit ConverterGroup(pid_t pid) : _pid(pid) {}
  ~ConverterGroup() {
    if (_pid > 0) KillAndReap();
  }
  ConverterGroup(const ConverterGroup&) = delete;
  ConverterGroup& operator=(const ConverterGroup&) = delete;

  // Kills the whole group and reaps the converter; returns its wait status.
  // The converter is reaped last, so while the group is killed its number
  // cannot have gone to an unrelated process.
  int KillAndReap() {
    ::kill(-_pid, SIGKILL);
    const int status = WaitBlocking(_pid);
    _pid = -1;
    return status;
  }

  // Forgets the converter, which someone else has reaped.
  void Release() { _pid = -1; }

 private:
  pid_t _pid;  // the converter, leader of its group; -1 once reaped
};

}  // namespace

ConverterProcess::Result ConverterProcess::Run(const std::string& program, const std::vector<std::string>& arguments,
                                               const std::string& workingDirectory,
                                               std::chrono::milliseconds timeout,
                                               const std::function<bool()>& keepWaiting) {
  Result result;

  // Everything the child needs is made here: it may not allocate.
  const std::vector<std::string> candidateNames = Candidates(program);
  std::vector<const char*> candidates;
  for (const std::string& c : candidateNames) candidates.push_back(c.c_str());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    result.error = errno;
    return result;
  }
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) BecomeConverter(parent, report[1], workingDirectory.c_str(), candidates, argv.data());
  const int forkError = errno;
  // Set from here too, so that the group exists before the parent could
  // ever signal it; fails harmlessly once the child has done it and started.
  if (pid > 0) ::setpgid(pid, pid);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    result.error = forkError;
    return result;
  }

  ConverterGroup group(pid);
  ChildFailure failure{};
  ssize_t got = 0;
  while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    group.KillAndReap();
    result.outcome = failure.stage == kExecFailed && failure.error == ENOENT ? Outcome::NotInstalled
                                                                              : Outcome::NotStarted;
    result.error = failure.error;
    return result;
  }

  // Poll rather than block: the wait must end at the time limit, and a
  // signal-based wait would disturb the host program's own SIGCHLD handling.
  // WNOWAIT leaves an ended converter unreaped until its group is killed.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(2);
  while (true) {
    siginfo_t info = {};
    const int done = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (done == 0 && info.si_pid == pid) {
      const int status = group.KillAndReap();
      result.outcome = Outcome::Finished;
      result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return result;
    }
    if (done < 0 && errno != EINTR) {
      // Someone else reaped it (a host that waits for every child): it has
      // ended, how is unknown, and its number may already be another's.
      group.Release();
      result.outcome = Outcome::Finished;
      return result;
    }
    if (keepWaiting && !keepWaiting()) {
      group.KillAndReap();
      result.outcome = Outcome::Stopped;
      return result;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }

  group.KillAndReap();
  result.outcome = Outcome::TimedOut;
  return result;
}

}  // namespace vorbel
