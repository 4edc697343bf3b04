// The list of templates: files whose text every student was given (the
// assignment's prompt, a worksheet, starter code). Their trigrams count in no
// document. Files are added with a file selector, removed one at a time or
// all at once; the list is kept with the settings until it is cleared.
#ifndef VORBEL_GUI_TEMPLATESDIALOG_H_
#define VORBEL_GUI_TEMPLATESDIALOG_H_

#include <wx/wx.h>

#include <string>
#include <vector>

class TemplatesDialog : public wxDialog {
 public:
  // Shows templates (full paths, UTF-8), in order.
  TemplatesDialog(wxWindow* parent, const std::vector<std::string>& templates);

  TemplatesDialog(const TemplatesDialog&) = delete;
  TemplatesDialog& operator=(const TemplatesDialog&) = delete;

  // The list as it stands; what the run uses once the dialog is confirmed.
  const std::vector<std::string>& GetTemplates() const { return _templates; }
  // Appends paths not listed yet (the same file by another path counts as
  // listed), as "Add ..." does with the files chosen.
  void AddTemplates(const wxArrayString& paths);

  // The dialog's controls, bound to their handlers when it is made. Tests drive the
  // dialog through them as the user would.
  struct Controls {
    wxListBox* list;   // shows the templates
    wxButton* add;     // "Add ..."
    wxButton* remove;  // "Remove"
    wxButton* clear;   // "Clear"
  };
  const Controls& GetControlsForTesting() const { return _controls; }

 private:
  void OnAdd(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnKey(wxKeyEvent& event);
  // The list box and the buttons follow _templates.
  void ShowTemplates();

  std::vector<std::string> _templates;  // full paths, in the order added
  Controls _controls{};                  // owned by the dialog
};

#endif  // VORBEL_GUI_TEMPLATESDIALOG_H_
