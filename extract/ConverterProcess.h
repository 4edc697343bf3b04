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
    NotStarted,    // found but could not be started (not executable, no memory, ...)
    TimedOut,      // still running at the time limit; it and its children were killed
    Stopped,       // keepWaiting said to stop; it and its children were killed
  };

  struct Result {
    Outcome outcome = Outcome::NotStarted;
    int exitStatus = -1;  // the exit status when Finished by exiting; -1 when it died of a signal
    int error = 0;        // errno of a failed start
  };

  // Runs program (looked up on the search path unless it holds a "/") with
  // arguments in workingDirectory, and waits for it at most timeout. Only
  // the child's working directory is set: the calling process keeps its own,
  // which other threads may rely on. The child reads /dev/null, its output
  // and error are discarded, and it runs in a process group of its own so
  // that a timeout stops whatever it started as well. While it runs,
  // keepWaiting (if given) is called every 50 ms or so on this thread, so that
  // a window can stay responsive; when it returns false the program is
  // stopped like at the time limit.
  static Result Run(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingDirectory, std::chrono::milliseconds timeout,
                    const std::function<bool()>& keepWaiting = nullptr);
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_CONVERTERPROCESS_H_
