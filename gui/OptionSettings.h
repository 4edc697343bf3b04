// The modal settings dialog behind "Settings ...": shows the five settings
// held by the application object, and writes all of them back on OK. Cancel
// or the close box discards every change, a folder picked with "Browse ..."
// included.
#ifndef VORBEL_GUI_OPTIONSETTINGS_H_
#define VORBEL_GUI_OPTIONSETTINGS_H_

#include <wx/wx.h>

class OptionSettings : public wxDialog {
 public:
  // Builds the dialog from the application's current settings.
  explicit OptionSettings(wxWindow* parent);

  OptionSettings(const OptionSettings&) = delete;
  OptionSettings& operator=(const OptionSettings&) = delete;

 private:
  // Lets the user pick the destination folder; shown only, stored on OK.
  void OnBrowse(wxCommandEvent& event);
  // Stores all five settings and ends the dialog.
  void OnOk(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};

#endif  // VORBEL_GUI_OPTIONSETTINGS_H_
