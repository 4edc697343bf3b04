// The run settings as the user left them: saved when the Settings dialog is
// confirmed, read when the window program starts. The store is the toolkit's
// per-user configuration file, $XDG_CONFIG_HOME/vorbel/settings.conf (by
// default ~/.config/vorbel/settings.conf).
#ifndef VORBEL_SETTINGS_SAVEDSETTINGS_H_
#define VORBEL_SETTINGS_SAVEDSETTINGS_H_

#include <string>
#include <vector>

#include "run/RunSettings.h"

// REQUIRES (of both): the toolkit is up: in a program without an
// application object, a wxInitializer lives around the call.

namespace vorbel {

// The path of the settings file.
std::string SavedSettingsPath();

// The saved settings. A missing, unreadable or damaged store, or a value in
// it that makes no sense, gives the default for that setting: a start never
// fails because of the store.
RunSettings LoadSavedSettings();

// Saves settings, replacing the file as a whole (never half-written); what
// the window program keeps beside them (the report and document folders,
// the last list) stays as saved. On failure returns false with the reason in
// *error.
bool SaveSettings(const RunSettings& settings, std::string* error);

// The folder the window program last saved a report in, or "" when none
// was saved. Not a run setting: the command line never reads it.
std::string LoadReportFolder();
// Saves folder as the last report folder, the other settings as saved.
bool SaveReportFolder(const std::string& folder, std::string* error);

// Whether the window program's table last hid the pairs marked not copying
// (false when never saved). Not a run setting either.
bool LoadHideNotCopying();
// Saves hide as that choice, the other settings as saved.
bool SaveHideNotCopying(bool hide, std::string* error);

// How the user left the analysis window, kept beside the settings in
// windows.conf: read when a window opens, saved when one closes. Not a run
// setting.
struct AnalysisWindowLayout {
  bool sideBySide = true;     // the two documents side by side, not one above the other
  int width = 0, height = 0;  // the window's size; 0: fit to the screen
  bool maximised = false;
  int sideListWidth = 0;      // the passages' and trigrams' column; 0: as its contents ask
  double documentSplit = 0.5; // the first document's share of the documents' room
};
AnalysisWindowLayout LoadAnalysisWindowLayout();
bool SaveAnalysisWindowLayout(const AnalysisWindowLayout& layout, std::string* error);

// The window program's last list: the documents and archive documents of
// its last run, in the order chosen, so that the next start can offer it.
// Not a run setting either.
struct SavedList {
  std::vector<std::string> paths;         // the documents (files, folders, .zip files)
  std::vector<std::string> archivePaths;  // the archive documents
  bool Empty() const { return paths.empty() && archivePaths.empty(); }
};
// The last list saved, empty when none was.
SavedList LoadLastList();
// Saves list as the last list, the rest of the store as saved.
bool SaveLastList(const SavedList& list, std::string* error);

// The folder the window program's file and folder dialogs for documents
// last looked in, or "" when none was saved.
std::string LoadDocumentFolder();
// Saves folder as that folder, the rest of the store as saved.
bool SaveDocumentFolder(const std::string& folder, std::string* error);

}  // namespace vorbel

#endif  // VORBEL_SETTINGS_SAVEDSETTINGS_H_
