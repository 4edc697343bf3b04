// The modal settings dialog behind "Settings ...": shows the settings it is
// given, and on OK holds all of them as the user left them. Cancel or
// the close box discards every change, a folder picked with "Browse ..."
// included.
#ifndef VORBEL_GUI_OPTIONSETTINGS_H_
#define VORBEL_GUI_OPTIONSETTINGS_H_

#include <wx/wx.h>

#include "run/RunSettings.h"

class OptionSettings : public wxDialog {
 public:
  // Builds the dialog showing settings.
  OptionSettings(wxWindow* parent, const vorbel::RunSettings& settings);

  OptionSettings(const OptionSettings&) = delete;
  OptionSettings& operator=(const OptionSettings&) = delete;

  // The settings as the dialog was given them, or, after OK, as the user
  // left them.
  const vorbel::RunSettings& GetSettings() const { return _settings; }

  // The dialog's controls, bound to their handlers when it is made. Tests drive the
  // dialog through them as the user would.
  struct Controls {
    wxRadioBox* documentType;        // natural language or computer programs
    wxCheckBox* letters;             // letters of every alphabet
    wxCheckBox* codeReading;         // program code: compare structure, not names
    wxCheckBox* measure;             // rank pairs by the larger share (containment)
    wxStaticText* folder;            // the destination folder; changed only through browse
    wxButton* browse;                // "Browse ..."
    wxCheckBox* copyAll;             // copy all files to the destination folder
    wxCheckBox* convertAll;          // treat all files as word or rich text documents
    wxCheckBox* ignoreUnknown;       // ignore unknown file types
    wxCheckBox* submissions;         // each folder (or archive) is one submission
    wxChoice* attempts;              // a student's latest attempt, or every attempt
    wxCheckBox* cacheConvertedText;  // remember converted text
  };
  const Controls& GetControlsForTesting() const { return _controls; }

 private:
  // Lets the user pick the destination folder; shown only, stored on OK.
  void OnBrowse(wxCommandEvent& event);
  // Takes every setting from the controls and ends the dialog.
  void OnOk(wxCommandEvent& event);

  vorbel::RunSettings _settings;  // given at construction; replaced on OK
  Controls _controls{};           // owned by the dialog
};

#endif  // VORBEL_GUI_OPTIONSETTINGS_H_
