// Runs the window tests inside a real wxWidgets application (under Xvfb in
// CI). No main loop runs: tests pump events themselves until a condition holds.
#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/gui/GuiTestSupport.h"
#include "gui/VorbelApp.h"

wxIMPLEMENT_APP_NO_MAIN(VorbelApp);

namespace {

// A failed wxWidgets assertion fails the current test instead of opening a
// modal dialog that would block a headless run.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
                                        << msg.utf8_str();
}

// A modal dialog that no test expects (none has its answers registered, or
// it appears after they are gone) fails the current test and is cancelled,
// instead of waiting for a click that never comes. Registered first, it is
// asked last: a test's own answers take precedence.
class UnexpectedDialogs : public wxModalDialogHook {
 public:
  int Enter(wxDialog* dialog) override {
    if (dialog == vorbel_test::DialogShownForReal()) return wxID_NONE;
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    ADD_FAILURE() << "a dialog no test expected: " << dialog->GetTitle().utf8_str()
                  << (box != nullptr ? "\n" + std::string(box->GetMessage().utf8_str()) : std::string());
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests must work without a display. (InitGoogleTest has taken
  // its own options out of argv, so ask it rather than argv.)
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  // The settings the tests save go to a store of this process, never to the
  // user's (or CI's) own.
  std::string store = (std::filesystem::temp_directory_path() / "vorbel-gui-settings-XXXXXX").string();
  if (mkdtemp(store.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  setenv("XDG_CONFIG_HOME", store.c_str(), 1);
  // So are the marks of pairs.
  setenv("XDG_DATA_HOME", (store + "/data").c_str(), 1);
  // The user's documents folder, where the report dialogs make their
  // folder, is one of this process too.
  {
    const std::string documents = store + "/Documents";
    std::filesystem::create_directories(documents);
    std::ofstream(store + "/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << documents << "\"\n";
  }

  // Many test processes open the one virtual display at once; a connection
  // it refuses now and then is tried again before giving up.
  // What the toolkit logs while it starts (a refused connection among them)
  // goes to standard error: by default it would be collected and shown in a
  // message box once the start succeeds, which no one would ever close.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) usleep(200000);
    wxApp::SetInstance(new VorbelApp);
    started = wxEntryStart(argc, argv);
  }
  if (!started) {
    std::fprintf(stderr, "cannot start wxWidgets (no display?)\n");
    return 1;
  }
  wxSetAssertHandler(FailOnAssert);
  UnexpectedDialogs unexpectedDialogs;
  unexpectedDialogs.Register();
  delete wxLog::SetActiveTarget(new wxLogStderr);
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::error_code ignored;
  std::filesystem::remove_all(store, ignored);
  return result;
}
