// The run settings as the user left them: saved when the Settings dialog is
// confirmed, read when the window program starts. The store is the toolkit's
// per-user configuration file, $XDG_CONFIG_HOME/vorbel/settings.conf (by
// default ~/.config/vorbel/settings.conf).
#ifndef VORBEL_SETTINGS_SAVEDSETTINGS_H_
#define VORBEL_SETTINGS_SAVEDSETTINGS_H_

#include <string>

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

// Saves settings, replacing the file as a whole (never half-written). On
// failure returns false with the reason in *error.
bool SaveSettings(const RunSettings& settings, std::string* error);

}  // namespace vorbel

#endif  // VORBEL_SETTINGS_SAVEDSETTINGS_H_
