// What a confirmed file dialog chose, as full paths, for every window that
// asks for files. A dialog that is answered without a user (a modal hook in
// the tests) leaves GetPath() and GetPaths() empty on GTK while its folder and
// file names are right, so both helpers fall back on those.
#ifndef VORBEL_GUI_FILEDIALOGS_H_
#define VORBEL_GUI_FILEDIALOGS_H_

#include <wx/arrstr.h>
#include <wx/string.h>

class wxFileDialog;

// The whole path chosen in a dialog for one file (a save dialog). GetPath()
// comes first because only it keeps a name typed with a folder in it
// ("../marked/r.pdf"): the folder the dialog shows and the last component
// would put the file beside the wrong files.
wxString ChosenPath(const wxFileDialog& dialog);

// The full paths chosen in a dialog for several files, in the dialog's order.
wxArrayString ChosenPaths(const wxFileDialog& dialog);

#endif  // VORBEL_GUI_FILEDIALOGS_H_
