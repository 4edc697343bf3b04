// The application object: starts the program, and holds what every window
// shares while it runs: the settings, the lists of files a run could not use,
// the help window, the cascade of analysis-window positions and the version
// texts. Every window reaches it through wxGetApp().
#ifndef VORBEL_GUI_VORBELAPP_H_
#define VORBEL_GUI_VORBELAPP_H_

#include <wx/wx.h>

#include "ExtractionSettings.h"

class HelpFrame;

class VorbelApp : public wxApp {
 public:
  VorbelApp();
  ~VorbelApp() override;

  bool OnInit() override;

  wxString GetVersionString() const;
  wxString GetGeneratedByString() const;

  void ShowSelectionHelp();
  void ShowTableHelp();
  void ShowComparisonHelp();
  void CloseHelp();

  bool IsTextType() const { return _textType; }
  void SetTextType(bool textType) { _textType = textType; }
  wxString GetExtractFolder() const { return _extractFolder; }
  void SetExtractFolder(wxString folder) { _extractFolder = folder; }
  bool GetCopyAll() const { return _copyAll; }
  void SetCopyAll(bool copyAll) { _copyAll = copyAll; }
  bool GetConvertAll() const { return _convertAll; }
  void SetConvertAll(bool convertAll) { _convertAll = convertAll; }
  bool GetIgnoreUnknown() const { return _ignoreUnknown; }
  void SetIgnoreUnknown(bool ignoreUnknown) { _ignoreUnknown = ignoreUnknown; }
  // The four extraction settings in the form the extraction library takes.
  vorbel::ExtractionSettings GetExtractionSettings() const;

  void AddProblemFile(wxString path) { _problemFiles.Add(path); }
  void AddIgnoredFile(wxString path) { _ignoredFiles.Add(path); }
  bool HasProblemFiles() const { return !_problemFiles.IsEmpty(); }
  bool HasIgnoredFiles() const { return !_ignoredFiles.IsEmpty(); }
  int NumProblemFiles() const { return static_cast<int>(_problemFiles.GetCount()); }
  int NumIgnoredFiles() const { return static_cast<int>(_ignoredFiles.GetCount()); }
  wxString GetProblemFile(int i) const { return _problemFiles[static_cast<size_t>(i)]; }
  wxString GetIgnoredFile(int i) const { return _ignoredFiles[static_cast<size_t>(i)]; }

  // Where a new window of the given size goes; advances the cascade.
  wxPoint GetNextFramePosition(int width, int height);

 private:
  wxArrayString _problemFiles;  // original paths whose text was not produced
  wxArrayString _ignoredFiles;  // original paths left out for their type
  HelpFrame* _helpFrame;        // the one help window; owned by the toolkit
  wxString _extractFolder;      // destination folder for extracted and copied files
  bool _textType;               // documents are natural-language text (else code)
  bool _copyAll;                // copy files that need no conversion as well
  bool _convertAll;             // treat every file as a word-processor file
  bool _ignoreUnknown;          // leave out files of unknown type
  wxPoint _nextFramePosition;   // where the next analysis window goes
};

wxDECLARE_APP(VorbelApp);

#endif  // VORBEL_GUI_VORBELAPP_H_
