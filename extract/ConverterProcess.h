// Runs one outside converter program to its end, or stops it when it takes
// too long. The program is started directly (never through a shell), so each
// argument reaches it exactly as given, whatever characters it holds.
#ifndef VORBEL_EXTRACT_CONVERTERPROCESS_H_
#define VORBEL_EXTRACT_CONVERTERPROCESS_H_

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vorbel {

class ConverterProcess {
 public:
  enum class Outcome {
    Finished,      // the program ended by itself; exitStatus says how
    NotInstalled,  // no such program on the search path
    NotStarted,    // found but could not be started (not executable, no memory, no working folder, ...)
    TimedOut,      // still running at the time limit; it and its group were killed
    Stopped,       // keepWaiting said to stop; it and its group were killed
  };

  struct Result {
    Outcome outcome = Outcome::NotStarted;
    int exitStatus = -1;  // the exit status when Finished by exiting; -1 when it died of a signal
    int error = 0;        // errno of a failed start (NotInstalled, NotStarted)
  };

  // Runs program (looked up on the search path unless it holds a "/") with
  // arguments in workingDirectory, and waits for it at most timeout. Only
  // the child's working directory is set: the calling process keeps its own,
  // which other threads may rely on. The child reads /dev/null, its output
  // and error are discarded, and it runs in a process group of its own.
  // However the wait ends (the program's own end, the time limit, a stop,
  // an exception from keepWaiting), that whole group is killed, so nothing
  // the program started outlives the call. The program itself is killed by
  // the system when the calling thread dies, however it dies (a kill -9 of
  // the whole process included); the calling thread cannot end before the
  // call does. While it runs, keepWaiting (if given) is called every 50 ms
  // or so on this thread, so that a window can stay responsive; when it
  // returns false the program is stopped like at the time limit.
  static Result Run(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingDirectory, std::chrono::milliseconds timeout,
                    const std::function<bool()>& keepWaiting = nullptr);
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_CONVERTERPROCESS_H_
