// What a window may ask of the application above it. The application hands
// these down when it makes the selection window, and each window passes them
// on to the windows it makes, so no window needs to know who made it.
#ifndef VORBEL_GUI_APPREQUESTS_H_
#define VORBEL_GUI_APPREQUESTS_H_

#include <functional>
#include <string>
#include <vector>

class wxWindow;

#include "run/RunSettings.h"

// The pages a Help button can open.
enum class HelpTopic { kSelection, kTable, kAnalysis };

struct AppRequests {
  // Show and raise the help window at topic; when it was hidden, it comes up
  // a step down from the window asking (which may be null).
  std::function<void(HelpTopic, wxWindow* asking)> showHelp;
  std::function<void()> closeHelp;          // the window whose closing ends the program is going
  // The user confirmed new settings in the Settings dialog: keep them for
  // the next start.
  std::function<void(const vorbel::RunSettings&)> saveSettings;
  // The user ranked a table by measure: the next run's table starts so, and
  // the choice is kept for the next start with the other settings.
  std::function<void(vorbel::Measure)> chooseMeasure;
  // Starts a program with an argument vector, no shell (the desktop's opener
  // on a saved file: StartDesktopOpener, which is used when this is empty).
  // False, with the reason in *error, when it cannot be started.
  std::function<bool(const std::vector<std::string>& argv, std::string* error)> startProgram;
  // The user wants to go back from a table to the selection window: a new
  // one opens with the list and settings of the table's run, ranking by
  // measure (the table's at the time). Set by the window that made the
  // table; the table closes itself after.
  std::function<void(vorbel::Measure)> newComparison;
};

#endif  // VORBEL_GUI_APPREQUESTS_H_
