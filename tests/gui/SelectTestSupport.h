// Helpers for the tests of the selection window, the run, the settings and
// the help window: a selection window whose file dialog reports a chosen set
// of names, acting on progress dialogs as they appear, waiting for a window
// to be gone, and real documents from the corpora.
#ifndef VORBEL_TESTS_GUI_SELECTTESTSUPPORT_H_
#define VORBEL_TESTS_GUI_SELECTTESTSUPPORT_H_

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/dirdlg.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/gui/GuiTestSupport.h"
#include "gui/SelectFiles.h"
#include "gui/VorbelApp.h"
#include "tests/support/TestPaths.h"

namespace vorbel_test {

// A selection window whose file dialog, once answered with OK, reports the
// names set in chosenNames inside the folder the answer set (a native dialog
// answered without a user reports nothing itself).
class TestSelectFiles : public SelectFiles {
 public:
  // A window starting from settings, with the application's requests.
  explicit TestSelectFiles(const vorbel::RunSettings& settings = wxGetApp().GetSettings())
      : SelectFiles(settings, Requests()) {}

  std::vector<wxString> chosenNames;
  // What the next popup menu is answered with, and what it offered: the
  // labels of its items, "(disabled)" after those that could not be chosen.
  int menuChoice = wxID_NONE;
  std::vector<wxString> menuItems;

 protected:
  int ChooseFromMenu(wxMenu& menu) override {
    menuItems.clear();
    for (const wxMenuItem* item : menu.GetMenuItems()) {
      menuItems.push_back(item->GetItemLabelText() + (item->IsEnabled() ? "" : " (disabled)"));
    }
    return menuChoice;
  }
  wxArrayString GetChosenPaths(const wxFileDialog& dialog) const override {
    wxArrayString paths;
    for (const wxString& name : chosenNames) paths.Add(dialog.GetDirectory() + "/" + name);
    return paths;
  }
};

// Answers the next file dialog with OK in folder, after checking that it is
// the selection window's "Add Documents ..." dialog; its filter list goes
// to wildcard when given.
inline void ExpectAddDialog(DialogAnswers& answers, const wxString& folder, wxString* wildcard = nullptr) {
  answers.Expect([folder, wildcard](wxDialog* dialog) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    EXPECT_NE(files, nullptr);
    if (files == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(files->GetMessage(), "Select file(s) to compare");
    EXPECT_TRUE(files->GetWildcard().StartsWith("All Files|*|")) << files->GetWildcard();
    if (wildcard != nullptr) *wildcard = files->GetWildcard();
    EXPECT_EQ(files->GetFilterIndex(), 0);
    EXPECT_TRUE(files->HasFlag(wxFD_MULTIPLE) && files->HasFlag(wxFD_FILE_MUST_EXIST));
    files->SetDirectory(folder);
    return static_cast<int>(wxID_OK);
  });
}

// Calls action with each progress dialog of the given title when it is
// shown, as many times as times (every time when negative).
class OnProgressShown : public wxEventFilter {
 public:
  OnProgressShown(const wxString& title, std::function<void(wxGenericProgressDialog*)> action, int times = 1)
      : _title(title), _action(std::move(action)), _times(times) {
    wxEvtHandler::AddFilter(this);
  }
  ~OnProgressShown() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_SHOW || _times == 0) return Event_Skip;
    auto* dialog = dynamic_cast<wxGenericProgressDialog*>(event.GetEventObject());
    if (dialog == nullptr || dialog->GetTitle() != _title || !static_cast<wxShowEvent&>(event).IsShown()) {
      return Event_Skip;
    }
    if (_times > 0) --_times;
    ++shown;
    _action(dialog);
    return Event_Skip;
  }

  int shown = 0;  // how many times the action ran

 private:
  wxString _title;
  std::function<void(wxGenericProgressDialog*)> _action;
  int _times;
};

// Presses a progress dialog's Cancel button, as the user would.
inline void PressCancel(wxGenericProgressDialog* dialog) {
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(dialog->FindWindow(wxID_CANCEL));
  dialog->GetEventHandler()->ProcessEvent(click);
}

// Runs idle processing, where windows destroyed with Destroy() are deleted,
// until window is gone; returns whether it is.
template <typename Window>
bool WaitGone(const wxWeakRef<Window>& window) {
  return PumpUntil([&] {
    wxTheApp->ProcessIdle();
    return window.get() == nullptr;
  });
}

// The shown top-level windows of type Window.
template <typename Window>
std::vector<Window*> ShownWindows() {
  std::vector<Window*> found;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* typed = dynamic_cast<Window*>(window);
    if (typed != nullptr && typed->IsShown() && !wxTheApp->IsScheduledForDestruction(window)) found.push_back(typed);
  }
  return found;
}

// The first count plain-text answers of the short-answers corpus, in name
// order; empty when the corpora are not there.
inline std::vector<std::string> CorpusEssays(size_t count) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(vorbel_test::CorporaDir()) / "short-answers";
  std::vector<std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  if (files.size() > count) files.resize(count);
  return files;
}

inline wxArrayString ToArray(const std::vector<std::string>& paths) {
  wxArrayString array;
  for (const std::string& path : paths) array.Add(wxString::FromUTF8(path));
  return array;
}

// A fresh empty folder under the system's temporary folder, removed at the
// end. Named after this process too, so test programs running at once (two
// builds on one machine) never share one.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : _path(std::filesystem::temp_directory_path() /
              ("vorbel-gui-" + name + "-" + std::to_string(static_cast<long>(::getpid())))) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() { std::filesystem::remove_all(_path); }

  const std::filesystem::path& path() const { return _path; }
  // Writes a file of the given text and returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = _path / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

 private:
  std::filesystem::path _path;
};

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_GUI_SELECTTESTSUPPORT_H_
