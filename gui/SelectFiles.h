// The first window the user sees: collects the documents to compare, opens
// the settings dialog and the help window, and on "Run Vorbel" carries out
// the run under progress dialogs (with the warning about files left out in
// between, and one about documents without trigrams at the end) and hands
// its result to a new table window, after which it destroys itself. A run that is cancelled or fails leaves the list as it was.
// The table's "New comparison ..." opens a new one with the same list and
// settings. The list of every run is kept for the next start, which offers
// it ("Reopen Last List"); entries of the list can be selected and removed.
#ifndef VORBEL_GUI_SELECTFILES_H_
#define VORBEL_GUI_SELECTFILES_H_

#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/AppRequests.h"
#include "engine/Document.h"
#include "run/RunSettings.h"
#include "extract/ZipUnpacker.h"
#include "settings/SavedSettings.h"

class DocumentNamesList;
class TemplatesDialog;

class SelectFiles : public wxFrame {
 public:
  // Builds the window, not shown, with an empty list, starting from settings.
  SelectFiles(const vorbel::RunSettings& settings, AppRequests requests);
  ~SelectFiles() override;

  SelectFiles(const SelectFiles&) = delete;
  SelectFiles& operator=(const SelectFiles&) = delete;

  // Appends one document per path, in order, and its file name to the list
  // shown; a folder stands for every file in it (walked at the run), a
  // .zip for every file in the archive. A file already listed is not added
  // again, and the user is told. The
  // reading type becomes that of the list's first document, whatever the
  // settings said.
  void AddDocuments(const wxArrayString& paths);
  // Appends one archive document per path not listed yet (earlier years'
  // work, known sources: compared with the new documents only). They are
  // listed after the new documents, marked "(archive)".
  void AddArchive(const wxArrayString& paths);
  // Replaces the list by paths and archivePaths as a run left them (no
  // duplicates among them), the settings unchanged: going back from a table.
  void SetList(std::vector<std::string> paths, std::vector<std::string> archivePaths);
  // Takes the selected entries off the list; nothing when none is selected.
  void RemoveSelected();
  // Fills the empty list with the last run's list, as saved, leaving out
  // (and naming in a message box) the entries that no longer exist. The
  // reading type is decided anew, as for an addition.
  void ReopenLastList();
  // The paths of the next run, in the order added.
  const std::vector<std::string>& GetPaths() const { return _paths; }
  const std::vector<std::string>& GetArchivePaths() const { return _archivePaths; }
  // The settings of the next run.
  const vorbel::RunSettings& GetSettings() const { return _settings; }
  // How every document is read in the next run.
  vorbel::Document::DocumentType GetDocumentType() const;

  // The window's controls, bound to their handlers when it is made. Tests drive the
  // window through them as the user would.
  struct Controls {
    wxButton* add;                     // "Add Documents ..."
    wxButton* addFolder;               // "Add Folder ..."
    wxButton* addArchive;              // "Add Archive ..."
    wxButton* templates;               // "Templates ..."
    wxButton* clear;                   // "Clear Documents"
    wxButton* remove;                  // "Remove": the selected entries
    wxButton* reopen;                  // "Reopen Last List (n items)"; hidden when no list was saved
    DocumentNamesList* documentNames;  // the file names of the documents chosen; takes files dropped on it
    wxStaticText* templatesLine;       // names the templates of the next run
    wxButton* help;                    // "Help"
    wxButton* settings;                // "Settings ..."
    wxButton* run;                     // "Run Vorbel"
  };
  const Controls& GetControlsForTesting() const { return _controls; }

 protected:
  // The paths a confirmed file dialog returns, full path names in the
  // dialog's order. A step of its own because a dialog that is answered
  // without a user (in tests) does not report its choice the native way.
  virtual wxArrayString GetChosenPaths(const wxFileDialog& dialog) const;
  // Shows the templates dialog; returns whether it was confirmed. A step of
  // its own so that tests can fill the dialog.
  virtual bool ShowTemplatesDialog(TemplatesDialog* dialog);
  // Shows menu at the pointer and returns the id chosen, or wxID_NONE. A
  // step of its own because a popup menu waits for a real click.
  virtual int ChooseFromMenu(wxMenu& menu);

 private:
  void OnAdd(wxCommandEvent& event);
  void OnAddFolder(wxCommandEvent& event);
  void OnAddArchive(wxCommandEvent& event);
  void OnTemplates(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnRun(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void OnReopen(wxCommandEvent& event);
  void OnListKey(wxListEvent& event);
  void OnListMenu(wxContextMenuEvent& event);

  // "Clear Documents" and "Run Vorbel" follow the size of the list.
  void UpdateButtons();
  // Appends paths that are not listed yet to *to; says how many were.
  void AddUnlisted(const wxArrayString& paths, std::vector<std::string>* to);
  // How path is named in the list: its file name, or a folder's name and "/".
  static wxString ListedName(const std::string& path);
  // The list control shows _paths, then _archivePaths.
  void ShowList();
  // The line under the list names the templates of the next run.
  void ShowTemplates();
  // The file dialog for documents; returns the files chosen, or none.
  wxArrayString ChooseDocuments(const wxString& title);
  // The requests a table made by this window's run is given: these, and a
  // way back to a selection window like this one.
  AppRequests TableRequests() const;

  std::vector<std::string> _paths;  // the documents chosen, in order (UTF-8)
  std::vector<std::string> _archivePaths;  // the archive documents chosen, in order (UTF-8)
  vorbel::RunSettings _settings;    // the settings of the next run
  AppRequests _requests;            // what this window and those it makes may ask of the application
  Controls _controls{};             // owned by the window tree
};

#endif  // VORBEL_GUI_SELECTFILES_H_
