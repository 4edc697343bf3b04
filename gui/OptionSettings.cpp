#include "gui/OptionSettings.h"

#include <wx/dirdlg.h>
#include <wx/statline.h>


namespace {

constexpr int kBrowseId = 6005;
constexpr int kFolderId = 6006;
constexpr int kCopyAllId = 6007;
constexpr int kConvertAllId = 6008;
constexpr int kIgnoreUnknownId = 6009;
constexpr int kDocumentTypeId = 6010;
constexpr int kCodeReadingId = 6011;
constexpr int kLettersId = 6012;
constexpr int kCacheConvertedTextId = 6013;
constexpr int kSubmissionsId = 6014;

}  // namespace

wxBEGIN_EVENT_TABLE(OptionSettings, wxDialog)
  EVT_BUTTON(kBrowseId, OptionSettings::OnBrowse)
  EVT_BUTTON(wxID_OK, OptionSettings::OnOk)
wxEND_EVENT_TABLE()

OptionSettings::OptionSettings(wxWindow* parent, const vorbel::RunSettings& settings)
    : wxDialog(parent, wxID_ANY, "Vorbel: Settings", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      _settings(settings) {
  static const wxString choices[2] = {"Natural language (e.g. English)", "Computer programs (e.g. Java, C++, C)"};

  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* documentType = new wxRadioBox(this, kDocumentTypeId, "Document type (change if wrong)", wxDefaultPosition,
                                      wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_COLS);
  documentType->SetSelection(_settings.documentType == vorbel::Document::CodeDocument ? 1 : 0);
  sizer->Add(documentType, 0, wxEXPAND | wxALL, 5);

  auto* letters = new wxCheckBox(this, kLettersId, "Letters of every alphabet (not only A to Z)");
  letters->SetToolTip(
      "Read words in any script (Cyrillic, Greek, Chinese, ...) and letters with accents as letters; "
      "files may be UTF-8 or Windows-1252");
  letters->SetValue(_settings.letters == vorbel::Letters::kAll);
  sizer->Add(letters, 0, wxLEFT | wxRIGHT, 5);

  auto* structure = new wxCheckBox(this, kCodeReadingId, "Program code: compare structure, not names");
  structure->SetToolTip(
      "Leave out comments and read every name that is not a keyword as the same word, so that a copy "
      "with renamed variables or rewritten comments still matches its original");
  structure->SetValue(_settings.codeReading == vorbel::CodeReading::kStructure);
  sizer->Add(structure, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

  sizer->Add(new wxStaticText(this, wxID_ANY, "Destination folder for files containing extracted text:"), 0,
             wxALL, 5);

  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  // A static text, so the folder cannot be typed in: it changes only through
  // "Browse ...".
  auto* folder = new wxStaticText(this, kFolderId, wxEmptyString);
  // As text, not as a label: an "&" in a folder name is not a mnemonic.
  folder->SetLabelText(wxString::FromUTF8(_settings.destinationFolder));
  folderRow->Add(folder, 1, wxEXPAND | wxALL, 5);
  auto* browse = new wxButton(this, kBrowseId, "Browse ...");
  browse->SetToolTip("Use directory selector to choose a folder to save new files.");
  // The stretching folder text keeps it at the right edge (an alignment flag
  // along a horizontal row would be ignored, and the toolkit says so).
  folderRow->Add(browse, 0, wxRIGHT, 10);
  sizer->Add(folderRow, 0, wxEXPAND, 0);

  // The check boxes keep a margin on the right too: the longest of them sets
  // the dialog's width, and its text would otherwise touch the edge.
  auto* copyAll = new wxCheckBox(this, kCopyAllId, "Copy all files to destination folder, even if not extracting text");
  copyAll->SetToolTip("Use when extracting to your own folder, to keep all analysed documents together");
  copyAll->SetValue(_settings.copyAll);
  sizer->Add(copyAll, 0, wxLEFT | wxRIGHT | wxTOP, 5);

  auto* convertAll =
      new wxCheckBox(this, kConvertAllId, "Treat all files as if they were word or rich text (rtf) documents");
  convertAll->SetValue(_settings.convertAll);
  sizer->Add(convertAll, 0, wxLEFT | wxRIGHT, 5);

  auto* ignoreUnknown = new wxCheckBox(this, kIgnoreUnknownId, "Ignore unknown file types");
  ignoreUnknown->SetToolTip("Only analyse documents of known file type (see Help for details)");
  ignoreUnknown->SetValue(_settings.ignoreUnknown);
  sizer->Add(ignoreUnknown, 0, wxLEFT | wxRIGHT, 5);

  auto* submissions = new wxCheckBox(this, kSubmissionsId, "Each folder (or archive) is one submission");
  submissions->SetToolTip(
      "Compare each subfolder of a chosen folder or archive as one document, its files joined: a program handed in "
      "as several files is one submission (see Help for details)");
  submissions->SetValue(_settings.submissions);
  sizer->Add(submissions, 0, wxLEFT | wxRIGHT, 5);

  auto* cache = new wxCheckBox(this, kCacheConvertedTextId, "Remember converted text, so that unchanged files are "
                                                            "not converted again");
  cache->SetToolTip(
      "Keep the text of converted .doc, .docx, .odt, .rtf and .pdf files in your cache folder; running Vorbel "
      "again over the same files is then much faster, with the same results");
  cache->SetValue(_settings.cacheConvertedText);
  sizer->Add(cache, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

  sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
             wxEXPAND | wxALL, 5);

  SetSizer(sizer);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  sizer->Fit(this);
  SetMinSize(GetSize());
}

void OptionSettings::OnBrowse(wxCommandEvent&) {
  auto* folder = wxDynamicCast(FindWindow(kFolderId), wxStaticText);
  wxDirDialog dialog(this, "Select a folder in which to place files", folder->GetLabelText(),
                     wxDD_DEFAULT_STYLE);  // the default style has the new-folder button
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString chosen = dialog.GetPath();
  // A dialog that reports OK with no folder leaves the shown one as it was.
  if (chosen.empty()) return;
  folder->SetLabelText(chosen);
  Layout();
}

void OptionSettings::OnOk(wxCommandEvent&) {
  const bool text = wxDynamicCast(FindWindow(kDocumentTypeId), wxRadioBox)->GetSelection() == 0;
  _settings.documentType = text ? vorbel::Document::TextDocument : vorbel::Document::CodeDocument;
  _settings.destinationFolder = std::string(wxDynamicCast(FindWindow(kFolderId), wxStaticText)->GetLabelText().utf8_str());
  _settings.copyAll = wxDynamicCast(FindWindow(kCopyAllId), wxCheckBox)->GetValue();
  _settings.convertAll = wxDynamicCast(FindWindow(kConvertAllId), wxCheckBox)->GetValue();
  _settings.ignoreUnknown = wxDynamicCast(FindWindow(kIgnoreUnknownId), wxCheckBox)->GetValue();
  _settings.submissions = wxDynamicCast(FindWindow(kSubmissionsId), wxCheckBox)->GetValue();
  _settings.cacheConvertedText = wxDynamicCast(FindWindow(kCacheConvertedTextId), wxCheckBox)->GetValue();
  _settings.codeReading = wxDynamicCast(FindWindow(kCodeReadingId), wxCheckBox)->GetValue()
                              ? vorbel::CodeReading::kStructure
                              : vorbel::CodeReading::kExact;
  _settings.letters =
      wxDynamicCast(FindWindow(kLettersId), wxCheckBox)->GetValue() ? vorbel::Letters::kAll : vorbel::Letters::kAscii;
  // Ends a modal run, or hides a dialog that was shown without one.
  EndDialog(wxID_OK);
}
