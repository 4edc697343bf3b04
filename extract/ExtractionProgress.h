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

  // Called every 50 ms or so while a converter works on the current
  // document, so that a window can repaint and take a press on Cancel.
  // Returns false when the user has asked to cancel and confirmed it; the
  // converter is then stopped, the document keeps its path name, and the run
  // stops as after Update returned false.
  virtual bool KeepWaiting() { return true; }
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_EXTRACTIONPROGRESS_H_
