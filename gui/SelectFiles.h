// The first window the user sees: collects the documents to compare, opens
// the settings dialog and the help window, and on "Run Vorbel" carries out
// the whole run (text extraction, the warning about files left out, reading
// every document under a progress dialog) and hands the result to the table
// window, after which it destroys itself.
#ifndef VORBEL_GUI_SELECTFILES_H_
#define VORBEL_GUI_SELECTFILES_H_

#include <wx/filedlg.h>
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

#include "Document.h"
#include "DocumentList.h"

class SelectFiles : public wxFrame {
 public:
  // Builds the window, not shown, with an empty list.
  SelectFiles();
  ~SelectFiles() override;

  SelectFiles(const SelectFiles&) = delete;
  SelectFiles& operator=(const SelectFiles&) = delete;

  // Appends one document per path, in order, and its file name to the list
  // shown. Duplicates are kept: the same file twice is two documents.
  void AddDocuments(const wxArrayString& paths);
  // How every document is read in the next run: TextDocument when the
  // application's type is natural language, else CodeDocument.
  vorbel::Document::DocumentType GetDocumentType() const;
  // Prepares every document for reading (conversion, copying, leaving out)
  // under the "Preparing Documents" progress dialog, and records the files it
  // could not use in the application's lists. Returns false when the user
  // cancelled; nothing is dropped from the list then.
  bool ExtractFiles();

  // The message of the warning about files not analysed, for the counts of
  // the application's two lists. reasons, when given, are why files were not
  // converted; each different one is named once, after the fixed sentences.
  static wxString MakeWarningMessage(int numProblemFiles, int numIgnoredFiles,
                                     const std::vector<std::string>& reasons = {});

  // The documents of the next run (after an extraction, without the dropped
  // ones).
  const vorbel::DocumentList& GetDocumentList() const { return *_documentList; }

 protected:
  // The paths a confirmed file dialog returns, full path names in the
  // dialog's order. A step of its own because a dialog that is answered
  // without a user (in tests) does not report its choice the native way.
  virtual wxArrayString GetChosenPaths(const wxFileDialog& dialog) const;

 private:
  void OnAdd(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnRun(wxCommandEvent& event);

  // "Clear Documents" and "Run Vorbel" follow the size of the list.
  void UpdateButtons();

  std::unique_ptr<vorbel::DocumentList> _documentList;  // the documents chosen, in order; owned until a
                                                        // completed run moves them to the table window
  std::vector<std::string> _problemReasons;  // why files were not converted, from the last extraction

  wxDECLARE_EVENT_TABLE();
};

#endif  // VORBEL_GUI_SELECTFILES_H_
