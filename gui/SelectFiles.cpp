#include "gui/SelectFiles.h"

#include <wx/dirdlg.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/statline.h>
#include <wx/wupdlock.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

#include "gui/ComparisonTableView.h"
#include "engine/FileKinds.h"
#include "gui/DocumentNamesList.h"
#include "gui/FileDialogs.h"
#include "gui/OptionSettings.h"
#include "run/PairTable.h"
#include "gui/TemplatesDialog.h"
#include "run/RunAnalysis.h"
#include "engine/TextEncoding.h"
#include "run/RunNotices.h"
#include "run/RunPlan.h"
#include "run/Selection.h"
#include "engine/Version.h"
#include "run/ZipInput.h"

namespace {

constexpr long kProgressStyle =
    wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME;

// From this many names on, the list is not drawn while a run goes on (OnRun).
constexpr int kNamesNotDrawnDuringTheRun = 1000;

// text for the toolkit, which turns a whole string that is not UTF-8 into
// nothing: a file name that is not UTF-8 shows with U+FFFD where its bad
// bytes are, and the rest of the message stays.
wxString Shown(const std::string& text) { return wxString::FromUTF8(vorbel::TextEncoding::ValidUtf8(text)); }

// Shows one of the run's notices in a message box.
void ShowNotice(const vorbel::RunNotices::Message& notice, long icon, wxWindow* parent) {
  wxMessageBox(Shown(notice.text), Shown(notice.title), wxOK | icon, parent);
}

// Asks whether the user really wants to stop the work under a progress
// dialog whose Cancel button was pressed.
bool ConfirmCancel(const wxString& question) {
  return wxMessageBox(question, "Cancelling the Progress Dialog", wxYES_NO | wxICON_QUESTION, nullptr) == wxYES;
}

// Shows a run as the window program always has: extraction under "Preparing
// Documents", the warning about files left out, then reading under "Running
// Vorbel"; a press on Cancel is confirmed before the run stops.
class DialogProgress : public vorbel::RunProgress {
 public:
  DialogProgress(wxWindow* parent, int count) : _parent(parent) {
    _dialog = std::make_unique<wxProgressDialog>("Preparing Documents",
                                                 "Please wait while extracting text and copying documents ...",
                                                 std::max(count, 1), parent, kProgressStyle);
  }

  bool Update(int done, int total, const std::string& message) override {
    // An archive among the documents turns into its files once unpacked.
    if (total > 0 && total != _dialog->GetRange()) _dialog->SetRange(total);
    _value = std::clamp(done, 0, _dialog->GetRange());
    _message = wxString::FromUTF8(message);
    return Ask("Do you really want to cancel, and return to extracting files?", done == 0);
  }

  // While a converter runs: the same value and message again, which lets the
  // dialog repaint the windows and notice a press on Cancel.
  bool KeepWaiting() override { return Ask("Do you really want to cancel, and return to extracting files?", true); }

  // Kept for the warning about files left out, which names them too.
  void Unpacked(const std::vector<vorbel::RefusedEntry>& refused) override { _refused = refused; }

  void Extracted(const vorbel::ExtractionResult& result) override {
    _dialog.reset();
    if (!result.problemFiles.empty() || !result.ignoredFiles.empty() || !result.ownReports.empty() ||
        !_refused.empty()) {
      ShowNotice(vorbel::RunNotices::LeftOutMessage(result, _refused), wxICON_INFORMATION, _parent);
    }
  }

  void StartReading(int total) override {
    // Fewer than two documents may remain after extraction; the dialog still
    // needs a range of at least one.
    _dialog = std::make_unique<wxProgressDialog>("Running Vorbel", "Please wait whilst documents are being analysed ...",
                                                 std::max(total, 1), _parent, kProgressStyle);
    _value = 0;
    _message = wxString();
  }

  bool Read(int done, int total) override {
    // The last step is shown while the similarities are computed.
    _value = std::clamp(done, 0, std::max(total - 1, 0));
    _message = wxString::Format("Please wait whilst documents are being analysed: %d of %d", done, total);
    return Ask("Do you really want to cancel, and return to selecting files?", done == 1);
  }

  void Comparing() override {
    _busy = std::make_unique<wxBusyCursor>();
    _dialog->Update(_value, "Please wait whilst computing similarities ...");
  }

  // Takes every dialog and the busy cursor down.
  void Close() {
    _dialog.reset();
    _busy.reset();
  }

 private:
  // Shows the value and takes a press on Cancel. A dialog update repaints
  // and runs the event loop on the thread that also indexes what is read,
  // which for thousands of small files would cost more than the work: unless
  // now is set, a tenth of a second passes between two updates, and ten
  // times as long as the last one took when that is more.
  bool Ask(const wxString& question, bool now = false) {
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - _shown < std::max<std::chrono::steady_clock::duration>(std::chrono::milliseconds(100),
                                                                              10 * _updateTook)) {
      return true;
    }
    _shown = time;
    const bool going = _message.empty() ? _dialog->Update(_value) : _dialog->Update(_value, _message);
    _updateTook = std::chrono::steady_clock::now() - time;
    if (going) return true;
    if (ConfirmCancel(question)) return false;
    _dialog->Resume();
    return true;
  }

  wxWindow* _parent;                           // the selection window
  std::unique_ptr<wxProgressDialog> _dialog;   // the dialog of the current stage, or null
  std::unique_ptr<wxBusyCursor> _busy;         // while the similarities are computed
  int _value = 0;                              // the value last shown
  std::chrono::steady_clock::time_point _shown;  // when the dialog was last updated
  std::chrono::steady_clock::duration _updateTook{};  // how long that update took
  wxString _message;                           // the message last shown, or empty for the dialog's own
  std::vector<vorbel::RefusedEntry> _refused;  // entries of the documents' archives that were not unpacked
};

// One entry of the file dialog's filter list for the extensions of kind:
// "name (*.a, *.b)|*.[aA];*.[bB]". The GTK file chooser compares patterns
// with case, and "E1.RTF" or "Essay.Docx" must show under their kind too.
wxString FilterEntry(const wxString& name, vorbel::FileKind kind) {
  wxString shown, patterns;
  for (const std::string& extension : vorbel::ExtensionsOf(kind)) {
    shown += (shown.empty() ? "*." : ", *.") + extension;
    patterns += patterns.empty() ? "*." : ";*.";
    for (char c : extension) {  // lower case, A-Z only
      if (c >= 'a' && c <= 'z') {
        patterns << "[" << c << static_cast<char>(c - 'a' + 'A') << "]";
      } else {
        patterns << c;
      }
    }
  }
  return name + " (" + shown + ")|" + patterns;
}

// Files and folders dropped onto the list are added as documents, as if
// chosen with "Add Documents ..." or "Add Folder ...".
class DocumentDropTarget : public wxFileDropTarget {
 public:
  explicit DocumentDropTarget(SelectFiles* window) : _window(window) {}

  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override {
    if (paths.empty()) return false;
    // Not while the drag is still being answered: a message about a file
    // already listed would otherwise come up under the desktop's drag.
    _window->CallAfter([window = _window, paths] { window->AddDocuments(paths); });
    return true;
  }

 private:
  SelectFiles* _window;  // the window whose list takes the drop; owns the list
};

}  // namespace

SelectFiles::SelectFiles(const vorbel::RunSettings& settings, AppRequests requests)
    : wxFrame(nullptr, wxID_ANY, "Vorbel: Select document filenames for comparison", wxDefaultPosition,
              wxSize(600, 550), wxDEFAULT_FRAME_STYLE),
      _settings(settings),
      _requests(std::move(requests)) {
  Bind(wxEVT_CLOSE_WINDOW, &SelectFiles::OnClose, this);
  Centre(wxBOTH);
  const wxFont headingFont(wxFontInfo(15).Family(wxFONTFAMILY_SWISS).Bold());
  const wxFont subtitleFont(wxFontInfo(13).Family(wxFONTFAMILY_SWISS).Italic());

  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* version = new wxStaticText(this, wxID_ANY, vorbel::kVersionString);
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
  _controls.add = new wxButton(this, wxID_ANY, "Add Documents ...");
  _controls.add->SetToolTip("Use a file selector to identify files containing documents for comparison");
  addRow->Add(_controls.add, 0, wxEXPAND | wxALL, 5);
  _controls.addFolder = new wxButton(this, wxID_ANY, "Add Folder ...");
  _controls.addFolder->SetToolTip(
      "Add a folder of documents, such as a learning platform's download: every file in it and in its folders");
  addRow->Add(_controls.addFolder, 0, wxEXPAND | wxALL, 5);
  _controls.addArchive = new wxButton(this, wxID_ANY, "Add Archive ...");
  _controls.addArchive->SetToolTip(
      "Add earlier years' work or known sources: compared with the documents above, never with each other");
  addRow->Add(_controls.addArchive, 0, wxEXPAND | wxALL, 5);
  _controls.templates = new wxButton(this, wxID_ANY, "Templates ...");
  _controls.templates->SetToolTip(
      "Text every student was given (prompt, worksheet, starter code): left out of every comparison");
  addRow->Add(_controls.templates, 0, wxEXPAND | wxALL, 5);
  _controls.clear = new wxButton(this, wxID_ANY, "Clear Documents");
  _controls.clear->SetToolTip("Remove every document filename from the list");
  _controls.clear->Enable(false);
  addRow->Add(_controls.clear, 0, wxEXPAND | wxALL, 5);
  sizer->Add(addRow, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);

  sizer->Add(new wxStaticText(this, wxID_ANY,
                              "List of document filenames, to analyse for signs of copying (or drop files and "
                              "folders here):"),
             0, wxLEFT | wxTOP, 5);

  _controls.documentNames = new DocumentNamesList(this);
  _controls.documentNames->SetDropTarget(new DocumentDropTarget(this));
  sizer->Add(_controls.documentNames, 1, wxEXPAND | wxALL, 5);
  _controls.templatesLine =
      new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
  sizer->Add(_controls.templatesLine, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  _controls.remove = new wxButton(this, wxID_ANY, "&Remove");
  _controls.remove->SetToolTip("Take the selected entries off the list (or press Delete)");
  _controls.remove->Enable(false);
  listRow->Add(_controls.remove, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  listRow->AddStretchSpacer(1);
  const vorbel::SavedList last = vorbel::LoadLastList();
  const size_t lastCount = last.paths.size() + last.archivePaths.size();
  _controls.reopen = new wxButton(
      this, wxID_ANY, wxString::Format("Reopen Last List (%zu %s)", lastCount, lastCount == 1 ? "item" : "items"));
  _controls.reopen->SetToolTip(
      "Fill the list with the documents of the last run; any that no longer exist are left out");
  listRow->Add(_controls.reopen, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  // Offered, never forced: nothing is shown when no run was made before.
  _controls.reopen->Show(lastCount > 0);
  sizer->Add(listRow, 0, wxEXPAND | wxBOTTOM, 5);

  auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
  _controls.help = new wxButton(this, wxID_HELP, wxEmptyString);
  bottomRow->Add(_controls.help, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  _controls.settings = new wxButton(this, wxID_ANY, "Settings ...");
  _controls.settings->SetToolTip("Advanced users: change how Vorbel converts your files");
  bottomRow->Add(_controls.settings, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  bottomRow->AddStretchSpacer(1);
  _controls.run = new wxButton(this, wxID_ANY, "Run Vorbel");
  _controls.run->SetToolTip("Finish selecting documents, and perform comparison");
  _controls.run->Enable(false);
  bottomRow->Add(_controls.run, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  sizer->Add(bottomRow, 0, wxEXPAND | wxBOTTOM, 5);

  // The buttons are wired to their handlers directly; Help by its stock id,
  // as the toolkit's own windows do.
  _controls.add->Bind(wxEVT_BUTTON, &SelectFiles::OnAdd, this);
  _controls.addFolder->Bind(wxEVT_BUTTON, &SelectFiles::OnAddFolder, this);
  _controls.addArchive->Bind(wxEVT_BUTTON, &SelectFiles::OnAddArchive, this);
  _controls.templates->Bind(wxEVT_BUTTON, &SelectFiles::OnTemplates, this);
  _controls.clear->Bind(wxEVT_BUTTON, &SelectFiles::OnClear, this);
  _controls.settings->Bind(wxEVT_BUTTON, &SelectFiles::OnOptions, this);
  _controls.run->Bind(wxEVT_BUTTON, &SelectFiles::OnRun, this);
  _controls.remove->Bind(wxEVT_BUTTON, &SelectFiles::OnRemove, this);
  _controls.reopen->Bind(wxEVT_BUTTON, &SelectFiles::OnReopen, this);
  _controls.documentNames->Bind(wxEVT_LIST_KEY_DOWN, &SelectFiles::OnListKey, this);
  _controls.documentNames->Bind(wxEVT_CONTEXT_MENU, &SelectFiles::OnListMenu, this);
  for (const auto& type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED}) {
    _controls.documentNames->Bind(type, [this](wxListEvent& event) {
      event.Skip();
      // After the control has taken the change in.
      CallAfter([this] { UpdateButtons(); });
    });
  }
  Bind(wxEVT_BUTTON, &SelectFiles::OnHelp, this, wxID_HELP);

  // Small enough to be usable on a small screen, large enough that the
  // headings and every button stay whole (no less than the layout's own
  // least size).
  SetSizer(sizer);
  const wxSize content = ClientToWindowSize(sizer->GetMinSize());
  const int height =
      std::max(100 + 6 * version->GetBestSize().GetHeight() + addRow->GetMinSize().GetHeight(), content.GetHeight());
  const int width =
      std::max({credit->GetBestSize().GetWidth(), addRow->GetMinSize().GetWidth() + 30, content.GetWidth()});
  SetMinSize(wxSize(std::max(width, height), height));
  SetBackgroundColour(wxNullColour);
  ShowTemplates();
  UpdateButtons();
}

SelectFiles::~SelectFiles() = default;

void SelectFiles::AddDocuments(const wxArrayString& paths) {
  AddUnlisted(paths, &_paths);
  // The type follows the first document of the whole list (for an archive,
  // the first file in it), so a type chosen in the settings lasts only until
  // the next addition.
  if (!_paths.empty()) _settings.documentType = vorbel::DocumentTypeFor(vorbel::DocumentNames(_paths));
}

void SelectFiles::AddArchive(const wxArrayString& paths) { AddUnlisted(paths, &_archivePaths); }

void SelectFiles::SetList(std::vector<std::string> paths, std::vector<std::string> archivePaths) {
  _paths = std::move(paths);
  _archivePaths = std::move(archivePaths);
  ShowList();
  UpdateButtons();
}

void SelectFiles::RemoveSelected() {
  const std::vector<long> rows = _controls.documentNames->GetSelectedRows();
  if (rows.empty()) return;
  // From the last, so the earlier rows keep their places; rows run through
  // _paths, then _archivePaths.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    const size_t k = static_cast<size_t>(*row);
    if (k < _paths.size()) {
      _paths.erase(_paths.begin() + static_cast<std::ptrdiff_t>(k));
    } else if (k - _paths.size() < _archivePaths.size()) {
      _archivePaths.erase(_archivePaths.begin() + static_cast<std::ptrdiff_t>(k - _paths.size()));
    }
  }
  ShowList();
  UpdateButtons();
}

void SelectFiles::ReopenLastList() {
  if (!_paths.empty() || !_archivePaths.empty()) return;
  // Read again: a run in another window since this one was made saved its own.
  const vorbel::SavedList last = vorbel::LoadLastList();
  std::vector<std::string> gone;
  const auto existing = [&gone](const std::vector<std::string>& paths) {
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
      std::error_code error;
      if (std::filesystem::exists(path, error)) {
        kept.push_back(path);
      } else {
        gone.push_back(path);
      }
    }
    return kept;
  };
  std::vector<std::string> paths = existing(last.paths);
  std::vector<std::string> archivePaths = existing(last.archivePaths);
  SetList(std::move(paths), std::move(archivePaths));
  if (!_paths.empty()) _settings.documentType = vorbel::DocumentTypeFor(vorbel::DocumentNames(_paths));
  if (gone.empty()) return;
  wxString names;
  for (const std::string& path : gone) names += "\n" + Shown(path);
  wxMessageBox(wxString::Format("%s of the last list no longer %s, so %s left out:\n%s",
                                gone.size() == 1 ? wxString("One entry") : wxString::Format("%zu entries", gone.size()),
                                gone.size() == 1 ? "exists" : "exist", gone.size() == 1 ? "it was" : "they were",
                                names),
               "Vorbel: Entries left out", wxOK | wxICON_INFORMATION, this);
}

void SelectFiles::AddUnlisted(const wxArrayString& paths, std::vector<std::string>* to) {
  // A file is one document however often it is chosen: compared with
  // itself it would top the table as a perfect copy.
  std::vector<std::string> all = _paths;
  all.insert(all.end(), _archivePaths.begin(), _archivePaths.end());
  const size_t listed = all.size();
  for (const wxString& path : paths) all.emplace_back(path.utf8_str());
  const std::vector<std::string> unique = vorbel::OneDocumentPerFile(all);
  to->insert(to->end(), unique.begin() + static_cast<std::ptrdiff_t>(listed), unique.end());
  const size_t skipped = all.size() - unique.size();
  ShowList();
  UpdateButtons();
  if (skipped > 0) {
    wxMessageBox(skipped == 1 ? wxString("One of the files chosen is already in the list, so it was not added again.")
                              : wxString::Format("%zu of the files chosen are already in the list, so they were not "
                                                 "added again.",
                                                 skipped),
                 "Vorbel: Files already listed", wxOK | wxICON_INFORMATION, this);
  }
}

vorbel::Document::DocumentType SelectFiles::GetDocumentType() const {
  return _settings.documentType ? *_settings.documentType : vorbel::DocumentTypeFor(vorbel::DocumentNames(_paths));
}


void SelectFiles::ShowList() {
  DocumentNamesList* names = _controls.documentNames;
  wxWindowUpdateLocker frozen(names);
  names->DeleteAllItems();
  for (const std::string& path : _paths) names->InsertItem(names->GetItemCount(), ListedName(path));
  const wxColour archive = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  for (const std::string& path : _archivePaths) {
    const long item = names->InsertItem(names->GetItemCount(), ListedName(path) + vorbel::kArchiveMark);
    names->SetItemTextColour(item, archive);
  }
}

wxString SelectFiles::ListedName(const std::string& path) {
  // A folder stands for every file in it, which its own name does not say.
  std::error_code error;
  const std::filesystem::path p = std::filesystem::path(path).lexically_normal();
  const std::string name = (p.has_filename() ? p : p.parent_path()).filename().string();
  if (std::filesystem::is_directory(p, error)) return wxString::FromUTF8(name) + "/";
  return wxString::FromUTF8(name);
}

void SelectFiles::ShowTemplates() {
  wxString line = "Templates: ";
  if (_settings.templates.empty()) line += "none";
  for (size_t k = 0; k < _settings.templates.size(); ++k) {
    line += (k > 0 ? ", " : "") + wxFileName(wxString::FromUTF8(_settings.templates[k])).GetFullName();
  }
  _controls.templatesLine->SetLabel(line);
  _controls.templatesLine->SetToolTip(_settings.templates.empty()
                                          ? wxString("Text every student was given: set it with \"Templates ...\"")
                                          : line);
}

wxArrayString SelectFiles::GetChosenPaths(const wxFileDialog& dialog) const { return ChosenPaths(dialog); }

void SelectFiles::OnAdd(wxCommandEvent&) {
  const wxArrayString chosen = ChooseDocuments("Select file(s) to compare");
  if (chosen.empty()) return;
  AddDocuments(chosen);
  UpdateButtons();
}

void SelectFiles::OnAddFolder(wxCommandEvent&) {
  wxDirDialog dialog(this, "Select a folder of documents to compare", DocumentFolder(),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return;
  wxFileName holding = wxFileName::DirName(dialog.GetPath());
  if (holding.GetDirCount() > 0) holding.RemoveLastDir();
  RememberDocumentFolder(holding.GetPath());
  wxArrayString chosen;
  chosen.Add(dialog.GetPath());
  AddDocuments(chosen);
}

void SelectFiles::OnAddArchive(wxCommandEvent&) {
  const wxArrayString chosen = ChooseDocuments("Select archive file(s): earlier years' work, known sources");
  if (chosen.empty()) return;
  AddArchive(chosen);
  UpdateButtons();
}

bool SelectFiles::ShowTemplatesDialog(TemplatesDialog* dialog) { return dialog->ShowModal() == wxID_OK; }

void SelectFiles::OnTemplates(wxCommandEvent&) {
  TemplatesDialog dialog(this, _settings.templates);
  if (!ShowTemplatesDialog(&dialog)) return;
  _settings.templates = dialog.GetTemplates();
  _requests.saveSettings(_settings);
  ShowTemplates();
}

wxArrayString SelectFiles::ChooseDocuments(const wxString& title) {
  using vorbel::FileKind;
  const wxString filters = "All Files|*|" + FilterEntry("Text", FileKind::kTxt) + "|" +
                           FilterEntry("Word", FileKind::kWordProcessor) + "|" +
                           FilterEntry("Rich Text Format", FileKind::kRtf) + "|" + FilterEntry("pdf", FileKind::kPdf) +
                           "|" + FilterEntry("Web page", FileKind::kHtml) + "|" +
                           FilterEntry("Notebook", FileKind::kNotebook) + "|" +
                           FilterEntry("Program source", FileKind::kCode);
  wxFileDialog dialog(nullptr, title, DocumentFolder(), wxEmptyString, filters,
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE | wxFD_CHANGE_DIR);
  dialog.SetFilterIndex(0);
  if (dialog.ShowModal() != wxID_OK) return wxArrayString();
  const wxArrayString chosen = GetChosenPaths(dialog);
  if (!chosen.empty()) RememberDocumentFolder(wxFileName(chosen[0]).GetPath());
  return chosen;
}

void SelectFiles::OnClear(wxCommandEvent&) {
  _controls.documentNames->DeleteAllItems();
  _paths.clear();
  _archivePaths.clear();
  UpdateButtons();
}

void SelectFiles::UpdateButtons() {
  _controls.clear->Enable(!_paths.empty() || !_archivePaths.empty());
  _controls.remove->Enable(_controls.documentNames->GetSelectedItemCount() > 0);
  _controls.reopen->Enable(_paths.empty() && _archivePaths.empty());
  // A pair needs a new document, and a second one new or archive; one
  // archive of new documents is a whole class.
  // A folder or a .zip stands for a whole class, so it may run alone.
  std::error_code error;
  _controls.run->Enable(_paths.size() >= 2 || (!_paths.empty() && !_archivePaths.empty()) ||
                        (_paths.size() == 1 && (vorbel::ZipUnpacker::IsZipName(_paths[0]) ||
                                                std::filesystem::is_directory(_paths[0], error))));
}

void SelectFiles::OnOptions(wxCommandEvent&) {
  // Each press makes a fresh one from the current settings.
  OptionSettings dialog(this, _settings);
  if (dialog.ShowModal() != wxID_OK) return;
  _settings = dialog.GetSettings();
  _requests.saveSettings(_settings);
  ShowTemplates();
}

void SelectFiles::OnHelp(wxCommandEvent&) { _requests.showHelp(HelpTopic::kSelection, this); }

void SelectFiles::OnClose(wxCloseEvent&) {
  _requests.closeHelp();
  Destroy();
}

void SelectFiles::OnRemove(wxCommandEvent&) { RemoveSelected(); }

void SelectFiles::OnReopen(wxCommandEvent&) { ReopenLastList(); }

void SelectFiles::OnListKey(wxListEvent& event) {
  if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_BACK) {
    RemoveSelected();
    return;
  }
  event.Skip();
}

int SelectFiles::ChooseFromMenu(wxMenu& menu) { return GetPopupMenuSelectionFromUser(menu); }

void SelectFiles::OnListMenu(wxContextMenuEvent&) {
  wxMenu menu;
  menu.Append(wxID_REMOVE, "&Remove")->Enable(_controls.documentNames->GetSelectedItemCount() > 0);
  if (ChooseFromMenu(menu) == wxID_REMOVE) RemoveSelected();
}

AppRequests SelectFiles::TableRequests() const {
  AppRequests requests = _requests;
  requests.newComparison = [requests = _requests, settings = _settings, paths = _paths,
                            archivePaths = _archivePaths](vorbel::Measure measure) {
    vorbel::RunSettings next = settings;
    next.measure = measure;
    auto* window = new SelectFiles(next, requests);
    window->SetList(paths, archivePaths);
    window->Show(true);
  };
  return requests;
}

void SelectFiles::OnRun(wxCommandEvent&) {
  // Kept before the run, so that a run that fails can be made again from
  // the next start too. Not kept costs a reopening, nothing more. For a
  // large class writing the list takes a while, so it is written beside the
  // run's first steps, and always done before this returns (no other save
  // may meet it).
  struct ListSaved {
    std::thread saving;
    ~ListSaved() { saving.join(); }
  } listSaved{std::thread([list = vorbel::SavedList{_paths, _archivePaths}] {
    std::string error;
    vorbel::SaveLastList(list, &error);
  })};
  // The list of names lays itself out anew, name by name, whenever the
  // toolkit touches this window during the run (each progress dialog
  // disables and enables it): for a class of thousands that costs a good
  // part of a second. Nothing in it changes meanwhile, so a long list is not
  // drawn until the run comes back here (its place stays empty behind the
  // progress dialog), and never when a table replaces this window. A short
  // one costs nothing to draw and stays in sight.
  struct FrozenList {
    wxWindow* list = nullptr;
    bool thaw = true;
    ~FrozenList() {
      if (list != nullptr && thaw) list->Thaw();
    }
  } frozen;
  if (_controls.documentNames->GetItemCount() >= kNamesNotDrawnDuringTheRun) {
    frozen.list = _controls.documentNames;
    frozen.list->Freeze();
  }
  vorbel::Selection selection = vorbel::Selection::Of(_paths, _archivePaths, _settings);
  selection.documentType = GetDocumentType();
  DialogProgress progress(this, static_cast<int>(_paths.size() + _archivePaths.size() + selection.templates.size()));
  vorbel::RunOptions options;
  options.createDestinationFolder = false;
  // The table window's pair table holds no row for each pair of a large
  // class (it finds each row when shown), so only the counters are weighed.
  vorbel::RunResult run = vorbel::RunAnalysis(vorbel::PlanRun(selection, _settings), _settings, &progress, options);
  progress.Close();
  if (run.status == vorbel::RunResult::kCancelled) return;
  if (!run.notices.unlistedFolders.empty()) ShowNotice(run.notices.UnlistedFoldersMessage(), wxICON_WARNING, this);
  if (!run.notices.missingTemplates.empty()) ShowNotice(run.notices.MissingTemplatesMessage(), wxICON_WARNING, this);
  if (run.status == vorbel::RunResult::kFailed) {
    // A file went away (or became unreadable) after extraction, a template
    // has no text, or the class is too large for one run. The teacher's
    // selection is kept, as after a cancelled run, so the run can be
    // repeated once that is mended.
    ShowNotice(vorbel::RunNotices::FailureMessage(run.error, run.documentsThatFit > 0), wxICON_ERROR, this);
    return;
  }
  if (run.documents.Size() == 0 && !run.notices.AnyLeftOut()) {
    // Folders (or archives) with nothing in them: an empty table would only
    // puzzle the user.
    ShowNotice(vorbel::RunNotices::NoDocumentsMessage(), wxICON_INFORMATION, this);
    return;
  }
  if (run.documents.NumberOfPairs() == 0) {
    // One document, or none left after the files left out: no pair to show.
    const int documents = run.documents.Size();
    ShowNotice(vorbel::RunNotices::NothingToCompareMessage(
                   documents, documents > 0 ? run.documents.GetDocument(0)->GetDisplayName() : ""),
               wxICON_INFORMATION, this);
    return;
  }
  if (!run.notices.withoutTrigrams.empty()) {
    ShowNotice(run.notices.WithoutTrigramsMessage(), wxICON_INFORMATION, this);
  }
  if (!run.notices.hiddenWords.empty()) ShowNotice(run.notices.HiddenWordsMessage(), wxICON_WARNING, this);
  auto* table = new ComparisonTableView(std::move(run), TableRequests());
  // Not through OnClose: the help window must stay for the table window.
  frozen.thaw = false;
  Destroy();
  table->Show(true);
}
