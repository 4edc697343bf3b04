// A one-line progress bar on standard error: count, percentage, rate and time
// left, redrawn in place. Silent when standard error is not a terminal.
#ifndef VORBEL_CLI_PROGRESSBAR_H_
#define VORBEL_CLI_PROGRESSBAR_H_

#include <chrono>
#include <string>

#include "run/RunProgress.h"

namespace vorbel_cli {

class ProgressBar : public vorbel::RunProgress {
 public:
  // enabled false makes every call do nothing.
  explicit ProgressBar(bool enabled);
  ~ProgressBar() override;

  // Starts a new stage ("Extracting", "Reading") of total steps.
  void Start(const std::string& stage, int total);
  // done steps of the stage are complete.
  void Show(int done);
  // Clears the line.
  void Finish();

  // As extraction's progress: shows done of total; never cancels.
  bool Update(int done, int total, const std::string& message) override;
  // Reading: a stage of its own; never cancels.
  void StartReading(int total) override;
  bool Read(int done, int total) override;
  void Comparing() override { Finish(); }

 private:
  bool _enabled;                                 // standard error is a terminal and not --quiet
  std::string _stage;                            // the current stage's name
  int _total = 0;                                // steps of the current stage
  std::chrono::steady_clock::time_point _start;  // when the stage started
  std::chrono::steady_clock::time_point _drawn;  // when the line was last drawn
  bool _visible = false;                         // a line is on the screen
};

}  // namespace vorbel_cli

#endif  // VORBEL_CLI_PROGRESSBAR_H_
