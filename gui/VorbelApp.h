// The application object: starts the program with the settings the user
// left, makes the selection window, and keeps the one help window. Windows do
// not reach it: what they may ask of it is handed down as AppRequests.
#ifndef VORBEL_GUI_VORBELAPP_H_
#define VORBEL_GUI_VORBELAPP_H_

#include <wx/wx.h>

#include <optional>

#include "gui/AppRequests.h"
#include "run/RunSettings.h"

class HelpFrame;

class VorbelApp : public wxApp {
 public:
  // Makes the default destination folder. The saved settings are read once
  // the toolkit is up.
  VorbelApp();
  ~VorbelApp() override;

  // Builds the hidden help window and shows the selection window. Returns
  // false only when the toolkit's own start-up fails.
  bool OnInit() override;

  // The settings a new selection window starts from: the saved ones (the
  // defaults when there are none) until others are saved.
  const vorbel::RunSettings& GetSettings();
  // The requests of this application, for a window it makes.
  AppRequests MakeRequests();

  // Show the help window at topic and raise it. The help window is made if
  // there is none yet (before OnInit, or after CloseHelp), so a Help button
  // never fails.
  void ShowHelp(HelpTopic topic, wxWindow* asking = nullptr);
  // Destroys the help window; called by the window whose closing ends the
  // program, since the hidden help window would otherwise keep it alive.
  void CloseHelp();
  // The help window, or null when there is none.
  HelpFrame* GetHelpFrame() const { return _helpFrame; }
  // Keeps settings for this session and the next start; a store that cannot
  // be written is told in a message box.
  void SaveSettings(const vorbel::RunSettings& settings);

 private:
  std::optional<vorbel::RunSettings> _settings;  // as last confirmed, or as read at start; read when first asked
  HelpFrame* _helpFrame;          // the one help window; owned by the toolkit
};

wxDECLARE_APP(VorbelApp);

#endif  // VORBEL_GUI_VORBELAPP_H_
