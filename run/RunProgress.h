// How a run tells its front end how far it has got, and learns that the user
// wants to stop. The window program's progress dialogs and the command line's
// progress bar implement it, so both drive the same run.
#ifndef VORBEL_RUN_RUNPROGRESS_H_
#define VORBEL_RUN_RUNPROGRESS_H_

#include <vector>

#include "extract/ExtractionProgress.h"
#include "extract/TextExtractor.h"
#include "extract/ZipUnpacker.h"

namespace vorbel {

// Archives among the input are unpacked first (Update before each, then
// Unpacked); extraction comes next and reports through the
// ExtractionProgress calls (Update before each document, KeepWaiting while a
// converter runs); then Extracted, then reading through StartReading and
// Read, then Comparing.
class RunProgress : public ExtractionProgress {
 public:
  // The input's archives are unpacked; refused holds the entries left out
  // of them, with why (often none). Called only when the input held an
  // archive, before extraction, so the front end can name them with the
  // files extraction leaves out.
  virtual void Unpacked(const std::vector<RefusedEntry>& refused) { (void)refused; }
  // Extraction has ended without a cancel; result names the files left out.
  // Called before any document is read, so the front end can warn about them
  // while the run is still young.
  virtual void Extracted(const ExtractionResult& result) { (void)result; }
  // total documents are about to be read.
  virtual void StartReading(int total) { (void)total; }
  // done of total documents have been read (done counts from 1). Returns
  // false when the user has asked to cancel and confirmed it; the run then
  // stops before the next document.
  virtual bool Read(int done, int total) = 0;
  // Every document is read; the pair counts are being computed.
  virtual void Comparing() {}
};

}  // namespace vorbel

#endif  // VORBEL_RUN_RUNPROGRESS_H_
