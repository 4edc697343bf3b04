/*
 * Edits a private copy of the list of template paths, so the vector passed in stays as it was and
 * the caller reads the result from GetTemplates. Handlers change _templates first and then call
 * ShowTemplates, which brings the list box and the buttons into line with it. Rows are shown in
 * the vector's order, so a selected row number is also an index into _templates; sorting the list
 * box would break removal.
 */
#include "gui/TemplatesDialog.h"

#include <wx/filename.h>

#include "gui/FileDialogs.h"
#include "run/RunAnalysis.h"

TemplatesDialog::TemplatesDialog(wxWindow* parent, const std::vector<std::string>& templates)
    : wxDialog(parent, wxID_ANY, "Vorbel: Templates", wxDefaultPosition, wxSize(560, 380),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      _templates(templates) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* intro = new wxStaticText(
      this, wxID_ANY,
      "Templates hold text every student was given: the assignment's prompt, a worksheet's questions, "
      "starter code. Their trigrams count in no document, and their text is shown grey.");
  intro->Wrap(520);
  sizer->Add(intro, 0, wxALL, 8);

  _controls.list =
      new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
  sizer->Add(_controls.list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  _controls.add = new wxButton(this, wxID_ANY, "&Add ...");
  _controls.add->SetToolTip("Choose files whose text every student was given");
  row->Add(_controls.add, 0, wxALL, 4);
  _controls.remove = new wxButton(this, wxID_ANY, "&Remove");
  _controls.remove->SetToolTip("Take the selected templates off the list (the Delete key does the same)");
  row->Add(_controls.remove, 0, wxALL, 4);
  _controls.clear = new wxButton(this, wxID_ANY, "C&lear");
  _controls.clear->SetToolTip("Take every template off the list");
  row->Add(_controls.clear, 0, wxALL, 4);
  sizer->Add(row, 0, wxLEFT | wxRIGHT, 4);
  sizer->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);

  _controls.list->Bind(wxEVT_KEY_DOWN, &TemplatesDialog::OnKey, this);
  // A selection changes no path, but it decides whether "Remove" is enabled.
  _controls.list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowTemplates(); });
  _controls.add->Bind(wxEVT_BUTTON, &TemplatesDialog::OnAdd, this);
  _controls.remove->Bind(wxEVT_BUTTON, &TemplatesDialog::OnRemove, this);
  _controls.clear->Bind(wxEVT_BUTTON, &TemplatesDialog::OnClear, this);
  // Must come after all controls are made, since it fills the list box and sets two of the
  // buttons.
  ShowTemplates();
  _controls.add->SetFocus();
}

void TemplatesDialog::AddTemplates(const wxArrayString& paths) {
  std::vector<std::string> all = _templates;
  for (const wxString& path : paths) all.emplace_back(path.utf8_str());
  // The whole list is passed, not just the additions, so that a new path is compared with those
  // already listed too.
  _templates = vorbel::OneDocumentPerFile(all);
  ShowTemplates();
}

void TemplatesDialog::OnAdd(wxCommandEvent&) {
  wxFileDialog dialog(this, "Select the template file(s)", DocumentFolder(), wxEmptyString, "All Files|*",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxArrayString chosen = ChosenPaths(dialog);
  // An empty choice has no first element to take the folder from.
  if (!chosen.empty()) RememberDocumentFolder(wxFileName(chosen[0]).GetPath());
  AddTemplates(chosen);
}

void TemplatesDialog::OnRemove(wxCommandEvent&) {
  wxArrayInt selected;
  _controls.list->GetSelections(selected);
  // From the last, so the earlier positions stay right.
  for (size_t k = selected.size(); k > 0; --k) {
    // With rows 1 and 3 selected, 3 goes first and 1 still fits; the other way round, old row 3
    // would have moved to 2. k runs one above the index because an unsigned counter can't drop
    // below zero to end the loop.
    _templates.erase(_templates.begin() + selected[k - 1]);
  }
  ShowTemplates();
}

void TemplatesDialog::OnClear(wxCommandEvent&) {
  _templates.clear();
  ShowTemplates();
}

// The keys work even while "Remove" is disabled; with nothing selected, OnRemove's loop simply
// doesn't run.
void TemplatesDialog::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_BACK) {
    wxCommandEvent remove;
    OnRemove(remove);
    return;
  }
  // Other keys, such as the arrows, must still reach the list box.
  event.Skip();
}

void TemplatesDialog::ShowTemplates() {
  wxArrayInt selected;
  _controls.list->GetSelections(selected);
  wxArrayString shown;
  for (const std::string& path : _templates) shown.Add(wxString::FromUTF8(path));
  // Set drops the selection. This method also runs on each selection event, when the texts are
  // unchanged, and refilling then would undo the user's click.
  if (_controls.list->GetStrings() != shown) _controls.list->Set(shown);
  // Read after the possible refill, so that "Remove" follows the selection as it is now.
  _controls.list->GetSelections(selected);
  _controls.remove->Enable(!selected.empty());
  _controls.clear->Enable(!_templates.empty());
}
