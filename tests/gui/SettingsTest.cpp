// The settings dialog: it shows the window's settings, OK keeps all of them
// and saves them for the next start, and Cancel (even after a folder was
// picked) keeps nothing.
#include <gtest/gtest.h>
#include <wx/dirdlg.h>

#include "gui/OptionSettings.h"
#include "settings/SavedSettings.h"
#include "tests/gui/SelectTestSupport.h"

using vorbel_test::DialogAnswers;

namespace {

using vorbel::RunSettings;

// Builds settings from plain values, so that a test can state them in one line and compare them
// with ==. Arguments left out mean exact code reading, ASCII letters, converted text cached and
// only the latest attempts. Neighbouring bools are easy to swap, so check the order when adding a
// call.
RunSettings Make(bool textType, const wxString& folder, bool copyAll, bool convertAll, bool ignoreUnknown,
                 bool structure = false, bool allLetters = false, bool cache = true, bool allAttempts = false) {
  RunSettings settings;
  settings.attempts = allAttempts ? vorbel::Attempts::kAll : vorbel::Attempts::kLatest;
  settings.cacheConvertedText = cache;
  settings.letters = allLetters ? vorbel::Letters::kAll : vorbel::Letters::kAscii;
  settings.codeReading = structure ? vorbel::CodeReading::kStructure : vorbel::CodeReading::kExact;
  settings.documentType = textType ? vorbel::Document::TextDocument : vorbel::Document::CodeDocument;
  settings.destinationFolder = std::string(folder.utf8_str());
  settings.copyAll = copyAll;
  settings.convertAll = convertAll;
  settings.ignoreUnknown = ignoreUnknown;
  return settings;
}

// The controls of the settings dialog. REQUIRES: dialog is one.
const OptionSettings::Controls& ControlsOf(wxDialog* dialog) {
  // A cast to a reference throws std::bad_cast for another kind of dialog, where a pointer cast
  // would give null.
  return dynamic_cast<OptionSettings&>(*dialog).GetControlsForTesting();
}

// What the dialog's controls show.
RunSettings Shown(wxDialog* dialog) {
  // Reads the controls back through Make(), so one comparison covers every setting. In the two
  // choices, entry 0 of the document type is text and entry 1 of the attempts is all of them.
  // Edit() writes the same mapping the other way round, so the two must change together.
  const OptionSettings::Controls& controls = ControlsOf(dialog);
  return Make(controls.documentType->GetSelection() == 0, controls.folder->GetLabelText(),
              controls.copyAll->GetValue(), controls.convertAll->GetValue(), controls.ignoreUnknown->GetValue(),
              controls.codeReading->GetValue(), controls.letters->GetValue(), controls.cacheConvertedText->GetValue(),
              controls.attempts->GetSelection() == 1);
}

// Sets every control from settings except the folder. That one is shown as a label and is changed
// through Browse().
void Edit(wxDialog* dialog, const RunSettings& settings) {
  const OptionSettings::Controls& controls = ControlsOf(dialog);
  controls.documentType->SetSelection(settings.documentType == vorbel::Document::CodeDocument ? 1 : 0);
  controls.copyAll->SetValue(settings.copyAll);
  controls.convertAll->SetValue(settings.convertAll);
  controls.ignoreUnknown->SetValue(settings.ignoreUnknown);
  controls.codeReading->SetValue(settings.codeReading == vorbel::CodeReading::kStructure);
  controls.letters->SetValue(settings.letters == vorbel::Letters::kAll);
  controls.cacheConvertedText->SetValue(settings.cacheConvertedText);
  controls.attempts->SetSelection(settings.attempts == vorbel::Attempts::kAll ? 1 : 0);
}

// Presses "Browse ..." and answers the folder dialog with folder, or cancels
// it when folder is empty.
void Browse(wxDialog* dialog, DialogAnswers& answers, const wxString& folder) {
  // Queues a second answer while the settings dialog is still being answered, since the folder
  // dialog opens on top of it. The captured references stay valid because the click below opens
  // and ends that dialog before Browse() returns.
  answers.Expect([&](wxDialog* shown) {
    auto* dirs = dynamic_cast<wxDirDialog*>(shown);
    EXPECT_NE(dirs, nullptr);
    if (dirs == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(dirs->GetMessage(), "Select a folder in which to place files");
    if (folder.empty()) return static_cast<int>(wxID_CANCEL);
    // As a confirmed native dialog would report it.
    dirs->wxDirDialogBase::SetPath(folder);
    return static_cast<int>(wxID_OK);
  });
  vorbel_test::Click(ControlsOf(dialog).browse);
}

// Has the shape OpenSettings() expects of an answer, so it can be passed there as it is. The event
// runs the dialog's own OK handling, and the id is the answer given to the caller.
int PressOk(wxDialog* dialog) {
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  dialog->GetEventHandler()->ProcessEvent(ok);
  return wxID_OK;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { _saved = wxGetApp().GetSettings(); }
  void TearDown() override {
    // Null when a test ends before calling Open().
    if (_window != nullptr) _window->Destroy();
    wxGetApp().SaveSettings(_saved);
  }

  // A selection window starting from settings, in place of the one before.
  void Open(const RunSettings& settings) {
    if (_window != nullptr) _window->Destroy();
    // Gets its settings directly, so the application's own can differ from them until OK is
    // pressed.
    _window = new SelectFiles(settings, wxGetApp().MakeRequests());
  }

  // Presses "Settings ..." and lets answer act on the dialog.
  void OpenSettings(const std::function<int(wxDialog*)>& answer) {
    DialogAnswers answers;
    // Lets the answer reach this local object, so that Browse() can queue the folder dialog's
    // answer. The pointer is valid only during the click and is cleared right after it, before
    // answers goes out of scope.
    _answers = &answers;
    answers.Expect([&](wxDialog* dialog) {
      EXPECT_NE(dynamic_cast<OptionSettings*>(dialog), nullptr);
      EXPECT_EQ(dialog->GetTitle(), "Vorbel: Settings");
      return answer(dialog);
    });
    vorbel_test::Click(_window->GetControlsForTesting().settings);
    _answers = nullptr;
  }

  RunSettings _saved;
  SelectFiles* _window = nullptr;
  DialogAnswers* _answers = nullptr;  // the answers of the dialog now open
};

TEST_F(SettingsTest, ShowsTheWindowsSettings) {
  // The two cases differ in both folder and nearly all switches, so a control left at a fixed
  // value fails one of them. The folder is read with GetLabelText(), which drops mnemonic marks:
  // an "&" not escaped in the label would turn "/home/a&b" into "/home/ab".
  const RunSettings cases[] = {
      Make(true, "/srv/VorbelAppTempFolder", false, false, true),
      Make(false, "/home/a&b/Extracted Text", true, true, false, true, true, false),  // "&" is no mnemonic
  };
  for (const RunSettings& settings : cases) {
    Open(settings);
    OpenSettings([&](wxDialog* dialog) {
      EXPECT_TRUE(Shown(dialog) == settings) << settings.destinationFolder;
      vorbel_test::ExpectEveryButtonWhole(dialog, "as it opens");
      return static_cast<int>(wxID_CANCEL);
    });
  }
}

TEST_F(SettingsTest, OkKeepsAllEightSettingsAndSavesThemForTheNextStart) {
  vorbel_test::TempFolder picked("settings-picked");
  const RunSettings before = Make(true, "/srv/old folder", false, false, true);
  Open(before);
  // Differs from before in every setting, so one that the dialog failed to take over would show as
  // a difference.
  const RunSettings wanted =
      Make(false, wxString::FromUTF8(picked.path().string()), true, true, false, true, true, false, true);

  OpenSettings([&](wxDialog* dialog) {
    Browse(dialog, *_answers, wxString::FromUTF8(wanted.destinationFolder));
    Edit(dialog, wanted);
    EXPECT_TRUE(_window->GetSettings() == before) << "nothing is kept before OK";
    return PressOk(dialog);
  });
  EXPECT_TRUE(_window->GetSettings() == wanted);
  EXPECT_TRUE(wxGetApp().GetSettings() == wanted);
  // Checks the stored settings themselves, since the two checks above only look at values held in
  // memory.
  EXPECT_TRUE(vorbel::LoadSavedSettings() == wanted) << "what the next start reads";

  // OK without changes keeps the same values again; no setting is checked.
  OpenSettings(PressOk);
  EXPECT_TRUE(_window->GetSettings() == wanted);
  EXPECT_TRUE(vorbel::LoadSavedSettings() == wanted);
}

TEST_F(SettingsTest, CancelDiscardsEveryChangeIncludingAPickedFolder) {
  vorbel_test::TempFolder picked("settings-cancelled");
  const RunSettings before = Make(true, "/srv/kept", false, false, true);
  Open(before);
  // Kept apart from before, because Open() gives its settings to the window alone and the
  // application still has its own.
  const RunSettings stored = wxGetApp().GetSettings();

  OpenSettings([&](wxDialog* dialog) {
    Browse(dialog, *_answers, wxString::FromUTF8(picked.path().string()));
    // Shows that the picked folder did reach the dialog, so the checks after Cancel test that a
    // real change was dropped.
    EXPECT_EQ(Shown(dialog).destinationFolder, picked.path().string());
    // The empty folder has no effect, as Edit() leaves the folder alone.
    Edit(dialog, Make(false, "", true, true, false, true, true, false));
    return static_cast<int>(wxID_CANCEL);
  });
  EXPECT_TRUE(_window->GetSettings() == before);
  EXPECT_TRUE(wxGetApp().GetSettings() == stored) << "nothing is saved";

  OpenSettings([&](wxDialog* dialog) {
    EXPECT_TRUE(Shown(dialog) == before) << "a new dialog starts from the window's settings";
    Browse(dialog, *_answers, "");  // cancelled: the folder shown stays
    EXPECT_EQ(Shown(dialog).destinationFolder, "/srv/kept");
    return static_cast<int>(wxID_CANCEL);
  });
}

}  // namespace
