// How an extraction run reports progress and learns that the user cancelled.
// The window's progress dialog and the command line's progress bar both
// implement it, so they drive the same extraction code.
#ifndef VORBEL_EXTRACT_EXTRACTIONPROGRESS_H_
#define VORBEL_EXTRACT_EXTRACTIONPROGRESS_H_

#include <string>

namespace vorbel {

class ExtractionProgress {
 public:
  virtual ~ExtractionProgress() = default;

  // Called before document `done` of `total` is processed (done counts from
  // 0), with the message to show. Returns false when the user has asked to
  // cancel and confirmed it; the run then stops at once.
  virtual bool Update(int done, int total, const std::string& message) = 0;
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_EXTRACTIONPROGRESS_H_
