// The settings dialog: it shows the application's settings, OK stores all of
// them, and Cancel (even after a folder was picked) stores nothing.
#include <gtest/gtest.h>
#include <wx/dirdlg.h>

#include "OptionSettings.h"
#include "SelectTestSupport.h"

using vorbel_test::DialogAnswers;

namespace {

constexpr int kBrowseId = 6005;
constexpr int kFolderId = 6006;
constexpr int kCopyAllId = 6007;
constexpr int kConvertAllId = 6008;
constexpr int kIgnoreUnknownId = 6009;
constexpr int kDocumentTypeId = 6010;
constexpr int kSettingsId = 6019;

struct Settings {
  bool textType;
  wxString folder;
  bool copyAll, convertAll, ignoreUnknown;

  static Settings Of(const VorbelApp& app) {
    return {app.IsTextType(), app.GetExtractFolder(), app.GetCopyAll(), app.GetConvertAll(), app.GetIgnoreUnknown()};
  }
  void StoreIn(VorbelApp& app) const {
    app.SetTextType(textType);
    app.SetExtractFolder(folder);
    app.SetCopyAll(copyAll);
    app.SetConvertAll(convertAll);
    app.SetIgnoreUnknown(ignoreUnknown);
  }
  bool operator==(const Settings&) const = default;
};

// What the dialog's controls show.
Settings Shown(wxDialog* dialog) {
  return {wxDynamicCast(dialog->FindWindow(kDocumentTypeId), wxRadioBox)->GetSelection() == 0,
          wxDynamicCast(dialog->FindWindow(kFolderId), wxStaticText)->GetLabelText(),
          wxDynamicCast(dialog->FindWindow(kCopyAllId), wxCheckBox)->GetValue(),
          wxDynamicCast(dialog->FindWindow(kConvertAllId), wxCheckBox)->GetValue(),
          wxDynamicCast(dialog->FindWindow(kIgnoreUnknownId), wxCheckBox)->GetValue()};
}

void Edit(wxDialog* dialog, const Settings& settings) {
  wxDynamicCast(dialog->FindWindow(kDocumentTypeId), wxRadioBox)->SetSelection(settings.textType ? 0 : 1);
  wxDynamicCast(dialog->FindWindow(kCopyAllId), wxCheckBox)->SetValue(settings.copyAll);
  wxDynamicCast(dialog->FindWindow(kConvertAllId), wxCheckBox)->SetValue(settings.convertAll);
  wxDynamicCast(dialog->FindWindow(kIgnoreUnknownId), wxCheckBox)->SetValue(settings.ignoreUnknown);
}

// Presses "Browse ..." and answers the folder dialog with folder, or cancels
// it when folder is empty.
void Browse(wxDialog* dialog, DialogAnswers& answers, const wxString& folder) {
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
  vorbel_test::Click(dialog, kBrowseId);
}

int PressOk(wxDialog* dialog) {
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  dialog->GetEventHandler()->ProcessEvent(ok);
  return wxID_OK;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _saved = Settings::Of(wxGetApp());
    _window = new SelectFiles();
  }
  void TearDown() override {
    _window->Destroy();
    _saved.StoreIn(wxGetApp());
  }

  // Presses "Settings ..." and lets answer act on the dialog.
  void OpenSettings(const std::function<int(wxDialog*)>& answer) {
    DialogAnswers answers;
    _answers = &answers;
    answers.Expect([&](wxDialog* dialog) {
      EXPECT_NE(dynamic_cast<OptionSettings*>(dialog), nullptr);
      EXPECT_EQ(dialog->GetTitle(), "Vorbel: Settings");
      return answer(dialog);
    });
    vorbel_test::Click(_window, kSettingsId);
    _answers = nullptr;
  }

  Settings _saved{};
  SelectFiles* _window = nullptr;
  DialogAnswers* _answers = nullptr;  // the answers of the dialog now open
};

TEST_F(SettingsTest, ShowsTheApplicationsSettings) {
  const Settings cases[] = {
      {true, "/srv/VorbelAppTempFolder", false, false, true},
      {false, "/home/a&b/Extracted Text", true, true, false},  // "&" is no mnemonic
  };
  for (const Settings& settings : cases) {
    settings.StoreIn(wxGetApp());
    OpenSettings([&](wxDialog* dialog) {
      EXPECT_TRUE(Shown(dialog) == settings) << settings.folder.utf8_str();
      return static_cast<int>(wxID_CANCEL);
    });
  }
}

TEST_F(SettingsTest, OkStoresAllFiveSettings) {
  vorbel_test::TempFolder picked("settings-picked");
  const Settings before{true, "/srv/old folder", false, false, true};
  before.StoreIn(wxGetApp());
  const Settings wanted{false, wxString::FromUTF8(picked.path().string()), true, true, false};

  OpenSettings([&](wxDialog* dialog) {
    Browse(dialog, *_answers, wanted.folder);
    Edit(dialog, wanted);
    EXPECT_EQ(Settings::Of(wxGetApp()), before) << "nothing is stored before OK";
    return PressOk(dialog);
  });
  EXPECT_EQ(Settings::Of(wxGetApp()), wanted);

  // OK without changes stores the same values again; no setting is checked.
  OpenSettings(PressOk);
  EXPECT_EQ(Settings::Of(wxGetApp()), wanted);
}

TEST_F(SettingsTest, CancelDiscardsEveryChangeIncludingAPickedFolder) {
  vorbel_test::TempFolder picked("settings-cancelled");
  const Settings before{true, "/srv/kept", false, false, true};
  before.StoreIn(wxGetApp());

  OpenSettings([&](wxDialog* dialog) {
    Browse(dialog, *_answers, wxString::FromUTF8(picked.path().string()));
    EXPECT_EQ(Shown(dialog).folder, wxString::FromUTF8(picked.path().string()));
    Edit(dialog, {false, "", true, true, false});
    return static_cast<int>(wxID_CANCEL);
  });
  EXPECT_EQ(Settings::Of(wxGetApp()), before);

  OpenSettings([&](wxDialog* dialog) {
    EXPECT_TRUE(Shown(dialog) == before) << "a new dialog starts from the stored settings";
    Browse(dialog, *_answers, "");  // cancelled: the folder shown stays
    EXPECT_EQ(Shown(dialog).folder, "/srv/kept");
    return static_cast<int>(wxID_CANCEL);
  });
}

}  // namespace
