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

  _list = new wxListBox(this, kListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
  _list->Bind(wxEVT_KEY_DOWN, &TemplatesDialog::OnKey, this);
  sizer->Add(_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* add = new wxButton(this, kAddId, "&Add ...");
  add->SetToolTip("Choose files whose text every student was given");
  row->Add(add, 0, wxALL, 4);
  auto* remove = new wxButton(this, kRemoveId, "&Remove");
  remove->SetToolTip("Take the selected templates off the list (the Delete key does the same)");
  row->Add(remove, 0, wxALL, 4);
  auto* clear = new wxButton(this, kClearId, "C&lear");
  clear->SetToolTip("Take every template off the list");
  row->Add(clear, 0, wxALL, 4);
  sizer->Add(row, 0, wxLEFT | wxRIGHT, 4);
  sizer->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);

  Bind(wxEVT_BUTTON, &TemplatesDialog::OnAdd, this, kAddId);
  Bind(wxEVT_BUTTON, &TemplatesDialog::OnRemove, this, kRemoveId);
  Bind(wxEVT_BUTTON, &TemplatesDialog::OnClear, this, kClearId);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowTemplates(); }, kListId);
  ShowTemplates();
  add->SetFocus();
}

void TemplatesDialog::AddTemplates(const wxArrayString& paths) {
  std::vector<std::string> all = _templates;
  for (const wxString& path : paths) all.emplace_back(path.utf8_str());
  _templates = vorbel::OneDocumentPerFile(all);
  ShowTemplates();
}

void TemplatesDialog::OnAdd(wxCommandEvent&) {
  wxFileDialog dialog(this, "Select the template file(s)", wxEmptyString, wxEmptyString, "All Files|*",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  if (dialog.ShowModal() != wxID_OK) return;
  AddTemplates(ChosenPaths(dialog));
}

void TemplatesDialog::OnRemove(wxCommandEvent&) {
  wxArrayInt selected;
  _list->GetSelections(selected);
  // From the last, so the earlier positions stay right.
  for (size_t k = selected.size(); k > 0; --k) {
    _templates.erase(_templates.begin() + selected[k - 1]);
  }
  ShowTemplates();
}

void TemplatesDialog::OnClear(wxCommandEvent&) {
  _templates.clear();
  ShowTemplates();
}

void TemplatesDialog::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_BACK) {
    wxCommandEvent remove;
    OnRemove(remove);
    return;
  }
  event.Skip();
}

void TemplatesDialog::ShowTemplates() {
  wxArrayInt selected;
  _list->GetSelections(selected);
  wxArrayString shown;
  for (const std::string& path : _templates) shown.Add(wxString::FromUTF8(path));
  if (_list->GetStrings() != shown) _list->Set(shown);
  _list->GetSelections(selected);
  FindWindow(kRemoveId)->Enable(!selected.empty());
  FindWindow(kClearId)->Enable(!_templates.empty());
}
