#include "tests/support/Processes.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace vorbel_test {

bool ProcessGone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  // A zombie's state in /proc/PID/stat is the "Z" after its name in brackets.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

bool WaitUntilGone(pid_t pid, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!ProcessGone(pid)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

pid_t WaitForPidFile(const char* path, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (true) {
    std::ifstream in(path);
    long pid = 0;
    // Read only once the line is whole: the writer may be half way.
    std::string line;
    if (std::getline(in, line) && !in.eof() && (pid = std::strtol(line.c_str(), nullptr, 10)) > 0) {
      return static_cast<pid_t>(pid);
    }
    if (std::chrono::steady_clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace vorbel_test
