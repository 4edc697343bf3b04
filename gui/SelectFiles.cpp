#include "SelectFiles.h"

#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/statline.h>
#include <wx/utils.h>

#include <algorithm>

#include "ComparisonTableView.h"
#include "FileKind.h"
#include "InputFileError.h"
#include "MyListCtrl.h"
#include "OptionSettings.h"
#include "TextExtractor.h"
#include "VorbelApp.h"

namespace {

constexpr int kAddId = 6000;
constexpr int kClearId = 6003;
constexpr int kRunId = 6004;
constexpr int kFileListId = 6011;
constexpr int kSettingsId = 6019;

constexpr long kProgressStyle =
    wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME;

// Asks whether the user really wants to stop the work under a progress
// dialog whose Cancel button was pressed.
bool ConfirmCancel(const wxString& question) {
  return wxMessageBox(question, "Cancelling the Progress Dialog", wxYES_NO | wxICON_QUESTION, nullptr) == wxYES;
}

// Drives the "Preparing Documents" dialog for the extraction library, and
// asks before letting a press on Cancel stop it.
class DialogProgress : public vorbel::ExtractionProgress {
 public:
  explicit DialogProgress(wxProgressDialog* dialog) : _dialog(dialog) {}

  bool Update(int done, int total, const std::string& message) override {
    (void)total;  // the dialog's range was set from the same count
    _value = std::clamp(done, 0, _dialog->GetRange());
    _message = wxString::FromUTF8(message);
    return Ask();
  }

  // While a converter runs: the same value and message again, which lets the
  // dialog repaint the windows and notice a press on Cancel.
  bool KeepWaiting() override { return Ask(); }

 private:
  bool Ask() {
    if (_dialog->Update(_value, _message)) return true;
    if (ConfirmCancel("Do you really want to cancel, and return to extracting files?")) return false;
    _dialog->Resume();
    return true;
  }

  wxProgressDialog* _dialog;  // the dialog shown; owned by the caller
  int _value = 0;             // the value last shown
  wxString _message;          // the message last shown
};

}  // namespace

wxBEGIN_EVENT_TABLE(SelectFiles, wxFrame)
  EVT_BUTTON(kAddId, SelectFiles::OnAdd)
  EVT_BUTTON(kClearId, SelectFiles::OnClear)
  EVT_BUTTON(kSettingsId, SelectFiles::OnOptions)
  EVT_BUTTON(wxID_HELP, SelectFiles::OnHelp)
  EVT_CLOSE(SelectFiles::OnClose)
  EVT_BUTTON(kRunId, SelectFiles::OnRun)
wxEND_EVENT_TABLE()

SelectFiles::SelectFiles()
    : wxFrame(nullptr, wxID_ANY, "Vorbel: Select document filenames for comparison", wxDefaultPosition,
              wxSize(600, 550), wxDEFAULT_FRAME_STYLE),
      _documentList(std::make_unique<vorbel::DocumentList>()) {
  Centre(wxBOTH);
  const wxFont headingFont(wxFontInfo(15).Family(wxFONTFAMILY_SWISS).Bold());
  const wxFont subtitleFont(wxFontInfo(13).Family(wxFONTFAMILY_SWISS).Italic());

  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* version = new wxStaticText(this, wxID_ANY, wxGetApp().GetVersionString());
  version->SetFont(headingFont);
  sizer->Add(version, 0, wxALIGN_CENTRE | wxALL, 5);

  auto* subtitle = new wxStaticText(this, wxID_ANY, "A Copy Detection Tool");
  subtitle->SetFont(subtitleFont);
  sizer->Add(subtitle, 0, wxALIGN_CENTRE | wxALL, 5);

  auto* credit = new wxStaticText(this, wxID_ANY, "Written for teachers by the Vorbel developers");
  sizer->Add(credit, 0, wxALIGN_CENTRE | wxALL, 5);

  sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

  auto* addRow = new wxBoxSizer(wxHORIZONTAL);
  auto* add = new wxButton(this, kAddId, "Add Documents ...");
  add->SetToolTip("Use a file selector to identify files containing documents for comparison");
  addRow->Add(add, 0, wxEXPAND | wxALL, 5);
  auto* clear = new wxButton(this, kClearId, "Clear Documents");
  clear->SetToolTip("Remove every document filename from the list");
  clear->Enable(false);
  addRow->Add(clear, 0, wxEXPAND | wxALL, 5);
  sizer->Add(addRow, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);

  sizer->Add(new wxStaticText(this, wxID_ANY, "List of document filenames, to analyse for signs of copying:"), 0,
             wxLEFT | wxTOP, 5);

  auto* fileList = new MyListCtrl(this, kFileListId, wxDefaultPosition, wxDefaultSize,
                                  wxLC_LIST | wxLC_SINGLE_SEL | wxBORDER_SIMPLE);
  sizer->Add(fileList, 1, wxEXPAND | wxALL, 5);

  auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
  bottomRow->Add(new wxButton(this, wxID_HELP, wxEmptyString), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  auto* settings = new wxButton(this, kSettingsId, "Settings ...");
  settings->SetToolTip("Advanced users: change how Vorbel converts your files");
  bottomRow->Add(settings, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  bottomRow->AddStretchSpacer(1);
  auto* run = new wxButton(this, kRunId, "Run Vorbel");
  run->SetToolTip("Finish selecting documents, and perform comparison");
  run->Enable(false);
  bottomRow->Add(run, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  sizer->Add(bottomRow, 0, wxEXPAND | wxBOTTOM, 5);

  // Small enough to be usable on a small screen, large enough that the
  // headings and every button stay whole.
  const int height = 100 + 5 * version->GetBestSize().GetHeight() + addRow->GetMinSize().GetHeight();
  const int width = std::max(credit->GetBestSize().GetWidth(), addRow->GetMinSize().GetWidth() + 30);
  SetMinSize(wxSize(std::max(width, height), height));

  SetSizer(sizer);
  SetBackgroundColour(wxNullColour);
}

// The list is not deleted with the window when a run has handed its
// documents on: a unique_ptr to the emptied list is all that is left.
SelectFiles::~SelectFiles() = default;

void SelectFiles::AddDocuments(const wxArrayString& paths) {
  auto* fileList = wxDynamicCast(FindWindow(kFileListId), wxListCtrl);
  for (const wxString& path : paths) {
    fileList->InsertItem(fileList->GetItemCount(), wxFileName(path).GetFullName());
    _documentList->AddDocument(
        std::make_unique<vorbel::Document>(std::string(path.ToUTF8()), vorbel::Document::TextDocument));
  }
}

vorbel::Document::DocumentType SelectFiles::GetDocumentType() const {
  return wxGetApp().IsTextType() ? vorbel::Document::TextDocument : vorbel::Document::CodeDocument;
}

bool SelectFiles::ExtractFiles() {
  const int count = _documentList->Size();
  wxProgressDialog dialog("Preparing Documents", "Please wait while extracting text and copying documents ...",
                          std::max(count, 1), this, kProgressStyle);
  DialogProgress progress(&dialog);
  vorbel::TextExtractor extractor(wxGetApp().GetExtractionSettings());
  const vorbel::ExtractionResult result = extractor.ExtractFiles(_documentList.get(), &progress);

  // Also after a cancel: what was met so far stays recorded.
  VorbelApp& app = wxGetApp();
  for (const std::string& path : result.problemFiles) app.AddProblemFile(wxString::FromUTF8(path));
  for (const std::string& path : result.ignoredFiles) app.AddIgnoredFile(wxString::FromUTF8(path));
  _problemReasons = result.problemReasons;
  return result.completed;
}

wxString SelectFiles::MakeWarningMessage(int numProblemFiles, int numIgnoredFiles,
                                         const std::vector<std::string>& reasons) {
  wxString message = wxString::FromUTF8(vorbel::NotAnalysedSummary(static_cast<size_t>(std::max(numProblemFiles, 0)),
                                                                   static_cast<size_t>(std::max(numIgnoredFiles, 0))));
  message +=
      "\nMore details of the files affected can be found in the report, which you can create from the next "
      "window - the 'Comparison' display.";

  // A count alone leaves the user guessing when the cause is on their side
  // (a converter that is not installed, a folder that cannot be written).
  std::vector<std::string> named;
  for (const std::string& reason : reasons) {
    if (!reason.empty() && std::find(named.begin(), named.end(), reason) == named.end()) named.push_back(reason);
  }
  if (!named.empty()) {
    message += "\n\nWhy files were not converted:";
    for (const std::string& reason : named) message += "\n- " + wxString::FromUTF8(reason);
  }
  return message;
}

wxArrayString SelectFiles::GetChosenPaths(const wxFileDialog& dialog) const {
  wxArrayString paths;
  dialog.GetPaths(paths);
  if (!paths.empty()) return paths;
  wxArrayString names;
  dialog.GetFilenames(names);
  for (const wxString& name : names) paths.Add(wxFileName(dialog.GetDirectory(), name).GetFullPath());
  return paths;
}

void SelectFiles::OnAdd(wxCommandEvent&) {
  wxFileDialog dialog(nullptr, "Select file(s) to compare", wxEmptyString, wxEmptyString,
                      "All Files|*|Text (*.txt)|*.txt|Word (*.doc)|*.doc|Rich Text Format (*.rtf)|*.rtf|"
                      "pdf (*.pdf)|*.pdf|C++ (*.cpp)|*.cpp|C (*.c)|*.c|Header (*.h)|*.h|Java (*.java)|*.java",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE | wxFD_CHANGE_DIR);
  dialog.SetFilterIndex(0);
  if (dialog.ShowModal() != wxID_OK) return;
  AddDocuments(GetChosenPaths(dialog));
  // The type follows the first document of the whole list, so a type chosen
  // in the settings lasts only until the next addition.
  if (_documentList->Size() > 0) wxGetApp().SetTextType(!vorbel::IsCodeType(_documentList->GetDocument(0)->GetPathname()));
  UpdateButtons();
}

void SelectFiles::OnClear(wxCommandEvent&) {
  wxDynamicCast(FindWindow(kFileListId), wxListCtrl)->DeleteAllItems();
  _documentList->Clear();
  UpdateButtons();
}

void SelectFiles::UpdateButtons() {
  FindWindow(kClearId)->Enable(_documentList->Size() > 0);
  FindWindow(kRunId)->Enable(_documentList->Size() >= 2);
}

void SelectFiles::OnOptions(wxCommandEvent&) {
  // A child of this window, so it goes with it; each press makes a fresh one
  // from the current settings.
  auto* settings = new OptionSettings(this);
  settings->ShowModal();
}

void SelectFiles::OnHelp(wxCommandEvent&) { wxGetApp().ShowSelectionHelp(); }

void SelectFiles::OnClose(wxCloseEvent&) {
  wxGetApp().CloseHelp();
  Destroy();
}

void SelectFiles::OnRun(wxCommandEvent&) {
  if (!ExtractFiles()) return;

  VorbelApp& app = wxGetApp();
  if (app.HasProblemFiles() || app.HasIgnoredFiles()) {
    wxMessageBox(MakeWarningMessage(app.NumProblemFiles(), app.NumIgnoredFiles(), _problemReasons),
                 "Warning: Some files not analysed", wxOK | wxICON_INFORMATION, this);
  }

  const int count = _documentList->Size();
  // Fewer than two documents may remain after extraction; the dialog still
  // needs a range of at least one.
  auto progress = std::make_unique<wxProgressDialog>(
      "Running Vorbel", "Please wait whilst documents are being analysed ...", std::max(count, 1), this,
      kProgressStyle);
  _documentList->ResetReading();
  for (int i = 0; i < count; ++i) {
    if (!progress->Update(i)) {
      if (ConfirmCancel("Do you really want to cancel, and return to selecting files?")) return;
      progress->Resume();
    }
    _documentList->GetDocument(i)->SetType(GetDocumentType());
    try {
      _documentList->ReadDocument(i);
    } catch (const vorbel::InputFileError& error) {
      // The file went away (or became unreadable) after extraction. The
      // teacher's selection is kept, as after a cancelled run, so the run
      // can be repeated once the file is back.
      progress.reset();
      wxMessageBox(wxString::FromUTF8(error.what()) +
                       "\n\nThe analysis was stopped. The list of documents is unchanged.",
                   "Vorbel: Could not read a document", wxOK | wxICON_ERROR, this);
      return;
    }
  }

  auto* table = new ComparisonTableView();
  {
    wxBusyCursor busy;
    progress->Update(std::max(count - 1, 0), "Please wait whilst computing similarities ...");
    table->SetDocumentList(*_documentList);
  }
  progress.reset();
  // Not through OnClose: the help window must stay for the table window.
  Destroy();
  table->Show(true);
}
