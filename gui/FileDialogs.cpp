#include "gui/FileDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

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
