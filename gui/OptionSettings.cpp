/*
 * Works on its own copy of the settings: the constructor loads the controls from it, and OnOk
 * reads them back into it. In between, the user's edits live in the controls alone, and OnBrowse
 * changes just the folder label. That is why leaving by any way other than OK needs no undo step.
 * The caller fetches the result through GetSettings once the dialog has ended.
 */
#include "gui/OptionSettings.h"

#include <wx/dirdlg.h>
#include <wx/statline.h>

#include <string>

#include "engine/FileKinds.h"

// Rows are added to the sizer from top to bottom, and the order in which controls are created is
// also their Tab order, so a new control should be created where it is shown. Each control is a
// child of the dialog, which destroys it; the pointers in _controls must not be deleted.
OptionSettings::OptionSettings(wxWindow* parent, const vorbel::RunSettings& settings)
    : wxDialog(parent, wxID_ANY, "Vorbel: Settings", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      _settings(settings) {
  // The positions carry meaning: 0 is text and 1 is code, in SetSelection below and again in OnOk.
  // Swapping the strings alone would store the opposite of what the user picked.
  static const wxString choices[2] = {"Natural language (e.g. English)", "Computer programs (e.g. Java, C++, C)"};

  auto* sizer = new wxBoxSizer(wxVERTICAL);

  _controls.documentType = new wxRadioBox(this, wxID_ANY, "Document type (change if wrong)", wxDefaultPosition,
                                          wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_COLS);
  _controls.documentType->SetSelection(_settings.documentType == vorbel::Document::CodeDocument ? 1 : 0);
  sizer->Add(_controls.documentType, 0, wxEXPAND | wxALL, 5);

  _controls.letters = new wxCheckBox(this, wxID_ANY, "Letters of every alphabet (not only A to Z)");
  _controls.letters->SetToolTip(
      "Read words in any script (Cyrillic, Greek, Chinese, ...) and letters with accents as letters; "
      "files may be UTF-8 or Windows-1252");
  // This box and the next two each stand for a choice between two named values. Ticked means the
  // value compared with here; OnOk writes kAscii, kExact or kSimilarity when the box is not
  // ticked.
  _controls.letters->SetValue(_settings.letters == vorbel::Letters::kAll);
  sizer->Add(_controls.letters, 0, wxLEFT | wxRIGHT, 5);

  _controls.codeReading = new wxCheckBox(this, wxID_ANY, "Program code: compare structure, not names");
  _controls.codeReading->SetToolTip(
      "Leave out comments and read every name that is not a keyword as the same word, so that a copy "
      "with renamed variables or rewritten comments still matches its original");
  _controls.codeReading->SetValue(_settings.codeReading == vorbel::CodeReading::kStructure);
  sizer->Add(_controls.codeReading, 0, wxLEFT | wxRIGHT, 5);

  _controls.measure = new wxCheckBox(this, wxID_ANY, "Rank pairs by the larger share, not the similarity");
  _controls.measure->SetToolTip(
      "Rank, filter and group pairs by how much of the shorter document is found in the other, so that a short "
      "copy of part of a long text ranks as high as a whole copy; the table can switch with one click");
  _controls.measure->SetValue(_settings.measure == vorbel::Measure::kContainment);
  sizer->Add(_controls.measure, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

  sizer->Add(new wxStaticText(this, wxID_ANY, "Destination folder for files containing extracted text:"), 0,
             wxALL, 5);

  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  // A static text, so the folder cannot be typed in: it changes only through
  // "Browse ...".
  _controls.folder = new wxStaticText(this, wxID_ANY, wxEmptyString);
  // As text, not as a label: an "&" in a folder name is not a mnemonic.
  _controls.folder->SetLabelText(wxString::FromUTF8(_settings.destinationFolder));
  folderRow->Add(_controls.folder, 1, wxEXPAND | wxALL, 5);
  _controls.browse = new wxButton(this, wxID_ANY, "Browse ...");
  _controls.browse->SetToolTip("Use directory selector to choose a folder to save new files.");
  // The stretching folder text keeps it at the right edge (an alignment flag
  // along a horizontal row would be ignored, and the toolkit says so).
  folderRow->Add(_controls.browse, 0, wxRIGHT, 10);
  sizer->Add(folderRow, 0, wxEXPAND, 0);

  // The check boxes keep a margin on the right too: the longest of them sets
  // the dialog's width, and its text would otherwise touch the edge.
  _controls.copyAll =
      new wxCheckBox(this, wxID_ANY, "Copy all files to destination folder, even if not extracting text");
  _controls.copyAll->SetToolTip("Use when extracting to your own folder, to keep all analysed documents together");
  _controls.copyAll->SetValue(_settings.copyAll);
  sizer->Add(_controls.copyAll, 0, wxLEFT | wxRIGHT | wxTOP, 5);

  _controls.convertAll =
      new wxCheckBox(this, wxID_ANY, "Treat all files as if they were word or rich text (rtf) documents");
  _controls.convertAll->SetValue(_settings.convertAll);
  sizer->Add(_controls.convertAll, 0, wxLEFT | wxRIGHT, 5);

  _controls.ignoreUnknown = new wxCheckBox(this, wxID_ANY, "Ignore unknown file types");
  _controls.ignoreUnknown->SetToolTip("Only analyse documents of known file type (see Help for details)");
  _controls.ignoreUnknown->SetValue(_settings.ignoreUnknown);
  sizer->Add(_controls.ignoreUnknown, 0, wxLEFT | wxRIGHT, 5);

  _controls.submissions = new wxCheckBox(this, wxID_ANY, "Each folder (or archive) is one submission");
  _controls.submissions->SetToolTip(
      "Compare each student of a class download as one document, the student's files joined: a folder per student, "
      "or files named by the learning platform for their student (see Help for details)");
  _controls.submissions->SetValue(_settings.submissions);
  // Which attempts, beside the submissions: both are about what a class
  // download's students handed in.
  auto* submissionsRow = new wxBoxSizer(wxHORIZONTAL);
  // Neither control enables or disables the other; OnOk stores both as they stand.
  submissionsRow->Add(_controls.submissions, 0, wxALIGN_CENTER_VERTICAL);
  submissionsRow->AddSpacer(10);
  // The order matters here too: index 0 is the latest attempt and 1 is every attempt, both for
  // SetSelection below and for OnOk.
  const wxString attemptChoices[] = {"Latest attempt of each student", "Every attempt"};
  _controls.attempts = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, attemptChoices);
  _controls.attempts->SetToolTip(
      "Where a class download holds several attempts of a student: compare the latest only, or each attempt as a "
      "document of its own (two attempts of one student are never paired)");
  _controls.attempts->SetSelection(_settings.attempts == vorbel::Attempts::kAll ? 1 : 0);
  submissionsRow->Add(_controls.attempts, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(submissionsRow, 0, wxLEFT | wxRIGHT, 5);

  _controls.cacheConvertedText =
      new wxCheckBox(this, wxID_ANY, "Remember converted text, so that unchanged files are not converted again");
  // The file types are asked of the engine rather than spelled out, so this tip follows whatever
  // the engine says of its two converters.
  const std::string converted = vorbel::DescribeExtensions(vorbel::Converter::kAbiWord) + " and " +
                                vorbel::DescribeExtensions(vorbel::Converter::kPdfToText);
  _controls.cacheConvertedText->SetToolTip(
      wxString::FromUTF8("Keep the text of converted " + converted +
                         " files in your cache folder; running Vorbel again over the same files is then much faster, "
                         "with the same results"));
  _controls.cacheConvertedText->SetValue(_settings.cacheConvertedText);
  sizer->Add(_controls.cacheConvertedText, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

  sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
             wxEXPAND | wxALL, 5);

  // From here the dialog owns the sizer. The button row can still be added afterwards, because the
  // dialog holds this same sizer and not a copy.
  SetSizer(sizer);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  // Fit must come before SetMinSize: it sizes the dialog to its contents, and that size then
  // becomes the smallest the user can drag it to. The other way round, the limit would be taken
  // from the size before fitting.
  sizer->Fit(this);
  SetMinSize(GetSize());

  // OK by its stock id, which the dialog's own keys (Enter) send as well.
  _controls.browse->Bind(wxEVT_BUTTON, &OptionSettings::OnBrowse, this);
  Bind(wxEVT_BUTTON, &OptionSettings::OnOk, this, wxID_OK);
}

// Starts the picker at the folder on the label and writes the choice back to the label. The label
// is the only place a picked folder is kept until OnOk reads it.
void OptionSettings::OnBrowse(wxCommandEvent&) {
  // GetLabelText undoes the escaping done by SetLabelText: a folder "R&D" is held as the label
  // "R&&D" and comes back as "R&D". Plain GetLabel would return the doubled form.
  wxDirDialog dialog(this, "Select a folder in which to place files", _controls.folder->GetLabelText(),
                     wxDD_DEFAULT_STYLE);  // the default style has the new-folder button
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString chosen = dialog.GetPath();
  // A dialog that reports OK with no folder leaves the shown one as it was.
  if (chosen.empty()) return;
  _controls.folder->SetLabelText(chosen);
  // A static text may resize itself to fit a new label. Laying out again gives it the width its
  // row has to offer and keeps the button in place.
  Layout();
}

// The reverse of the constructor: a new option needs a line in both, or its control would show a
// value that OK then drops. Fields of _settings without a control keep what they were given. The
// event is not skipped, so the dialog's default OK handling does not run and this method has to
// end the dialog itself.
void OptionSettings::OnOk(wxCommandEvent&) {
  const bool text = _controls.documentType->GetSelection() == 0;
  _settings.documentType = text ? vorbel::Document::TextDocument : vorbel::Document::CodeDocument;
  // UTF-8 on the way out matches FromUTF8 in the constructor, so accented or non-Latin folder
  // names survive the round trip.
  _settings.destinationFolder = std::string(_controls.folder->GetLabelText().utf8_str());
  _settings.copyAll = _controls.copyAll->GetValue();
  _settings.convertAll = _controls.convertAll->GetValue();
  _settings.ignoreUnknown = _controls.ignoreUnknown->GetValue();
  _settings.submissions = _controls.submissions->GetValue();
  // Anything but index 1 counts as the latest attempt, including the -1 a choice reports when
  // nothing is selected.
  _settings.attempts = _controls.attempts->GetSelection() == 1 ? vorbel::Attempts::kAll : vorbel::Attempts::kLatest;
  _settings.cacheConvertedText = _controls.cacheConvertedText->GetValue();
  _settings.codeReading =
      _controls.codeReading->GetValue() ? vorbel::CodeReading::kStructure : vorbel::CodeReading::kExact;
  _settings.letters = _controls.letters->GetValue() ? vorbel::Letters::kAll : vorbel::Letters::kAscii;
  _settings.measure = _controls.measure->GetValue() ? vorbel::Measure::kContainment : vorbel::Measure::kSimilarity;
  // Ends a modal run, or hides a dialog that was shown without one.
  EndDialog(wxID_OK);
}
