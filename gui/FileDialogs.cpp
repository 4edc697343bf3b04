#include "gui/FileDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <string>

#include "settings/SavedSettings.h"

wxString ChosenPath(const wxFileDialog& dialog) {
  const wxString path = dialog.GetPath();
  if (!path.empty()) return path;
  return wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
}

wxArrayString ChosenPaths(const wxFileDialog& dialog) {
  wxArrayString paths;
  dialog.GetPaths(paths);
  if (!paths.empty()) return paths;
  wxArrayString names;
  dialog.GetFilenames(names);
  for (const wxString& name : names) paths.Add(wxFileName(dialog.GetDirectory(), name).GetFullPath());
  return paths;
}

wxString ReportFolder() {
  const wxString last = wxString::FromUTF8(vorbel::LoadReportFolder());
  if (!last.empty() && wxFileName::DirExists(last)) return last;
  const wxString folder = wxFileName(wxStandardPaths::Get().GetDocumentsDir(), "Vorbel reports").GetFullPath();
  // When it cannot be made the dialog opens where it can; the user picks.
  if (!wxFileName::DirExists(folder)) wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
  return folder;
}

void RememberReportFolder(const wxString& folder) {
  // A folder not remembered costs the user a click next time, no report.
  std::string error;
  vorbel::SaveReportFolder(std::string(folder.utf8_str()), &error);
}

wxString DocumentFolder() {
  const wxString last = wxString::FromUTF8(vorbel::LoadDocumentFolder());
  return !last.empty() && wxFileName::DirExists(last) ? last : wxString();
}

void RememberDocumentFolder(const wxString& folder) {
  // As with the report folder: a folder not remembered costs a click.
  if (folder.empty() || folder == DocumentFolder()) return;
  std::string error;
  vorbel::SaveDocumentFolder(std::string(folder.utf8_str()), &error);
}
