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

// The folder a report's save dialog opens in: the one the last report was
// saved in, while it exists; else "Vorbel reports" in the user's documents
// folder, made when needed. Never the documents' own folders, where a report
// would sit among the next run's documents.
wxString ReportFolder();

// Keeps folder as the one the next report's dialog opens in, across starts.
void RememberReportFolder(const wxString& folder);

// The folder the dialogs that choose documents, folders of documents,
// archives and templates open in: the one the user last looked in there,
// across starts, while it exists; else "", the toolkit's own choice. Apart
// from the report folder, which never sits among the documents.
wxString DocumentFolder();

// Keeps folder as the one those dialogs open in next: for files, the folder
// they are in; for a folder chosen, the folder holding it, so that the
// next week's folder beside it is one click away.
void RememberDocumentFolder(const wxString& folder);

#endif  // VORBEL_GUI_FILEDIALOGS_H_
