// Thrown when a document's file cannot be opened for reading. The engine never
// ends the process; each front end decides what the user sees.
#ifndef VORBEL_ENGINE_INPUTFILEERROR_H_
#define VORBEL_ENGINE_INPUTFILEERROR_H_

#include <stdexcept>
#include <string>

namespace vorbel {

class InputFileError : public std::runtime_error {
 public:
  // what() is "Could not open input file " followed by path.
  explicit InputFileError(const std::string& path)
      : std::runtime_error("Could not open input file " + path), _path(path) {}

  const std::string& Path() const { return _path; }

 private:
  std::string _path;  // the path that could not be opened
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_INPUTFILEERROR_H_
