// The selection window: which buttons a list allows, the document-type rule,
// the warning about files left out, and closing it.
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <map>
#include <vector>

#include "gui/DocumentNamesList.h"
#include "gui/FileDialogs.h"
#include "gui/HelpFrame.h"
#include "gui/OptionSettings.h"
#include "settings/SavedSettings.h"
#include "tests/gui/SelectTestSupport.h"

using vorbel_test::DialogAnswers;
using vorbel_test::TestSelectFiles;

namespace {

// Adds names (in a folder that need not exist) through "Add Documents ...".
void AddThroughDialog(TestSelectFiles* window, std::vector<wxString> names) {
  // The answer and chosenNames must be in place before the click, because the dialog opens and is
  // answered while the click is handled. GetChosenPaths then joins the folder and each name, so
  // "one.txt" becomes "/home/teacher/essays/one.txt". An empty names list stands for a dialog
  // confirmed without a choice.
  DialogAnswers answers;
  vorbel_test::ExpectAddDialog(answers, "/home/teacher/essays");
  window->chosenNames = std::move(names);
  vorbel_test::Click(window->GetControlsForTesting().add);
}

wxListCtrl* FileList(const SelectFiles* window) { return window->GetControlsForTesting().documentNames; }

// Gives each test a fresh, shown selection window with an empty list, and puts the application's
// settings back afterwards so that no test changes the start of the next one.
class SelectFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before the window exists, since a test may confirm the Settings dialog and so
    // overwrite the application's settings. TearDown compares with this copy and saves only when
    // something changed.
    _saved = wxGetApp().GetSettings();
    _window = new TestSelectFiles();
    _window->Show(true);
  }
  void TearDown() override {
    // Destroy() rather than delete: wxWidgets deletes a top-level window later, in idle
    // processing, so events still pending for it do not reach a deleted object.
    _window->Destroy();
    // A test that confirmed the Settings dialog saved its choice.
    if (!(wxGetApp().GetSettings() == _saved)) wxGetApp().SaveSettings(_saved);
  }

  // Whether the next run reads documents as natural-language text.
  bool IsTextType() const { return _window->GetDocumentType() == vorbel::Document::TextDocument; }

  TestSelectFiles* _window = nullptr;
  vorbel::RunSettings _saved;  // the application's settings before the test
};

// Takes one window through the states of its list (empty, one document, one archive, three
// documents, cleared) and checks after each step which buttons are enabled. The steps build on
// each other, so their order matters.
TEST_F(SelectFilesTest, ButtonsFollowTheList) {
  vorbel_test::ExpectEveryButtonWholeDownToTheLeastSize(_window);
  const SelectFiles::Controls& controls = _window->GetControlsForTesting();
  EXPECT_FALSE(controls.clear->IsEnabled());
  EXPECT_FALSE(controls.run->IsEnabled());
  EXPECT_TRUE(controls.add->IsEnabled() && controls.settings->IsEnabled() && controls.help->IsEnabled());

  AddThroughDialog(_window, {"one.txt"});
  EXPECT_TRUE(controls.clear->IsEnabled());
  EXPECT_FALSE(controls.run->IsEnabled()) << "one document is nothing to compare";
  vorbel_test::Click(controls.clear);
  // A lone archive enables Run where a lone document did not. The upper-case extension also checks
  // that archives are recognized whatever the case.
  AddThroughDialog(_window, {"class.ZIP"});
  EXPECT_TRUE(controls.run->IsEnabled()) << "one archive is a class of documents";
  vorbel_test::Click(controls.clear);
  // Leaves one.txt in the list, so that the next addition contains one name already there.
  AddThroughDialog(_window, {"one.txt"});

  {
    // A file already in the list is not added again, and the user is told.
    DialogAnswers answers;
    vorbel_test::ExpectAddDialog(answers, "/home/teacher/essays");
    wxString message;
    // Expected after the file dialog, in the order the two open. The text is written to message
    // during the click and compared once the click has returned.
    answers.ExpectMessage(wxID_OK, &message);
    // The duplicate stands in the middle on purpose: two.txt and three.txt on either side of it
    // must still be added. With one.txt in row 0 they land in rows 1 and 2, which makes 3 entries
    // and not 4.
    _window->chosenNames = {"two.txt", "one.txt", "three.txt"};
    vorbel_test::Click(controls.add);
    EXPECT_EQ(message, "One of the files chosen is already in the list, so it was not added again.");
  }
  EXPECT_TRUE(controls.run->IsEnabled());
  ASSERT_EQ(FileList(_window)->GetItemCount(), 3);
  EXPECT_EQ(FileList(_window)->GetItemText(1), "two.txt");
  EXPECT_EQ(FileList(_window)->GetItemText(2), "three.txt");
  // ASSERT and not EXPECT, because the next line reads element 2, which would be out of range in a
  // shorter vector.
  ASSERT_EQ(_window->GetPaths().size(), 3u);
  EXPECT_EQ(_window->GetPaths()[2], "/home/teacher/essays/three.txt");

  // A dialog confirmed with nothing chosen must not strand the list without
  // its Clear button.
  AddThroughDialog(_window, {});
  EXPECT_TRUE(controls.clear->IsEnabled());
  EXPECT_TRUE(controls.run->IsEnabled());

  {
    DialogAnswers answers;
    answers.Expect([](wxDialog*) { return static_cast<int>(wxID_CANCEL); });
    _window->chosenNames = {"three.txt"};
    vorbel_test::Click(controls.add);
  }
  EXPECT_EQ(FileList(_window)->GetItemCount(), 3) << "a cancelled dialog changes nothing";

  vorbel_test::Click(controls.clear);
  EXPECT_EQ(FileList(_window)->GetItemCount(), 0);
  EXPECT_TRUE(_window->GetPaths().empty());
  EXPECT_FALSE(controls.clear->IsEnabled());
  EXPECT_FALSE(controls.run->IsEnabled());
}

// Presses "Add Folder ..." and answers the folder dialog with folder; with
// message, expects a message box next and records its message.
void AddFolderThroughDialog(TestSelectFiles* window, const std::string& folder, wxString* message = nullptr) {
  DialogAnswers answers;
  // The lambda may capture by reference because it runs during the click below, while folder still
  // exists. It uses EXPECT with an explicit return, since GoogleTest's ASSERT macros return no
  // value and so cannot be used where an int is due. The path is set through the base class by its
  // qualified name, which passes over the platform's own override.
  answers.Expect([&](wxDialog* shown) {
    auto* dirs = dynamic_cast<wxDirDialog*>(shown);
    EXPECT_NE(dirs, nullptr);
    if (dirs == nullptr) return static_cast<int>(wxID_CANCEL);
    // As a confirmed native dialog would report it.
    dirs->wxDirDialogBase::SetPath(wxString::FromUTF8(folder));
    return static_cast<int>(wxID_OK);
  });
  if (message != nullptr) answers.ExpectMessage(wxID_OK, message);
  vorbel_test::Click(window->GetControlsForTesting().addFolder);
}

TEST_F(SelectFilesTest, AFolderIsListedAsOneEntryAndMayRunAlone) {
  vorbel_test::TempFolder temp("add-folder");
  std::filesystem::create_directories(temp.path() / "Class 7B" / "Alice_1");
  temp.Write("Class 7B/Alice_1/Sum.java", "class Sum {}\n");
  // Has no separator at its end, so the second addition below can give the same folder in its
  // other spelling, with "/" appended.
  const std::string folder = (temp.path() / "Class 7B").string();

  AddFolderThroughDialog(_window, folder);
  ASSERT_EQ(FileList(_window)->GetItemCount(), 1);
  // The list shows the last part of the path with "/" after it, while GetPaths() below keeps the
  // full path without one.
  EXPECT_EQ(FileList(_window)->GetItemText(0), "Class 7B/");
  EXPECT_EQ(_window->GetPaths(), std::vector<std::string>{folder}) << "the folder is walked at the run";
  EXPECT_TRUE(_window->GetControlsForTesting().run->IsEnabled()) << "one folder is a class of documents";
  EXPECT_FALSE(IsTextType()) << "the files in the folder decide the reading";

  // Its own spelling with a trailing separator is the same folder.
  wxString message;
  AddFolderThroughDialog(_window, folder + "/", &message);
  EXPECT_EQ(message, "One of the files chosen is already in the list, so it was not added again.");
  EXPECT_EQ(FileList(_window)->GetItemCount(), 1);
}

// One row of the table below: the additions made in turn to an empty list, and the document type
// expected after the last of them.
struct TypeCase {
  const char* name;
  std::vector<std::vector<wxString>> additions;  // one "Add Documents ..." each
  bool clearBeforeLast;                           // "Clear Documents" before the last addition
  bool textType;                                  // the type afterwards
};

// WithParamInterface is used and not TestWithParam, because SelectFilesTest already derives from
// ::testing::Test and TestWithParam would bring in a second copy of that base.
class DocumentTypeTest : public SelectFilesTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(DocumentTypeTest, FirstDocumentOfTheListDecides) {
  const TypeCase& c = GetParam();
  for (size_t i = 0; i < c.additions.size(); ++i) {
    // Clears just before the final addition. With {main.c} then {essay.txt}, the click comes at i
    // = 1, so essay.txt is the first document of an empty list and the type becomes text. Without
    // the clearing, main.c stays first and the type stays code.
    if (c.clearBeforeLast && i + 1 == c.additions.size()) vorbel_test::Click(_window->GetControlsForTesting().clear);
    AddThroughDialog(_window, c.additions[i]);
  }
  EXPECT_EQ(IsTextType(), c.textType);
  // IsTextType() only tells text from everything else. This check also requires that a case which
  // is not text gives CodeDocument and no other value.
  EXPECT_EQ(_window->GetDocumentType(),
            c.textType ? vorbel::Document::TextDocument : vorbel::Document::CodeDocument);
}

// The last argument names each case after its name field, giving for example
// Additions/DocumentTypeTest.FirstDocumentOfTheListDecides/TxtThenC. GoogleTest needs these names
// to be unique and free of spaces and punctuation, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(
    Additions, DocumentTypeTest,
    ::testing::Values(TypeCase{"TxtThenC", {{"essay.txt"}, {"main.c"}}, false, true},
                      TypeCase{"CThenTxt", {{"main.c"}, {"essay.txt"}}, false, false},
                      TypeCase{"JavaFirstInOneAddition", {{"T01.java", "notes.txt"}}, false, false},
                      TypeCase{"HeaderAndCpp", {{"list.h"}, {"list.cpp"}}, false, false},
                      TypeCase{"ClearedListDecidesAnew", {{"main.c"}, {"essay.txt"}}, true, true},
                      TypeCase{"UpperCaseExtensionIsCode", {{"MAIN.C"}, {"essay.txt"}}, false, false},
                      TypeCase{"PythonFirst", {{"hello.py", "essay.docx"}}, false, false},
                      TypeCase{"DocxFirst", {{"essay.docx"}, {"hello.py"}}, false, true}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST_F(SelectFilesTest, FileDialogFiltersShowEachKindInAnyCase) {
  wxString wildcard;
  {
    DialogAnswers answers;
    vorbel_test::ExpectAddDialog(answers, "/home/teacher/essays", &wildcard);
    _window->chosenNames = {"essay.txt"};
    vorbel_test::Click(_window->GetControlsForTesting().add);
  }
  // The filters as the GTK file chooser matches them: fnmatch patterns, with
  // case, ";" between the patterns of one filter.
  std::map<wxString, std::vector<wxString>> filters;
  // The wildcard string alternates descriptions and pattern lists, so "All Files|*" gives two
  // parts and the total must be even. The '\0' switches off wxSplit's escape character, which
  // would otherwise be a backslash.
  const wxArrayString parts = wxSplit(wildcard, '|', '\0');
  ASSERT_EQ(parts.size() % 2, 0u) << wildcard;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const wxArrayString patterns = wxSplit(parts[i + 1], ';', '\0');
    // A filter is known by the first word of its description: "Word (*.doc, *.docx, *.odt)" is
    // stored as "Word". Two filters starting with the same word would overwrite each other here,
    // so the first words must differ.
    filters[parts[i].BeforeFirst(' ')].assign(patterns.begin(), patterns.end());
  }
  // Returns the filters that would show a file of this name. The map is walked in key order, so
  // the result is sorted, and the break lists a filter once even when several of its patterns
  // match.
  auto shownUnder = [&](const char* name) {
    std::vector<wxString> shown;
    for (const auto& [filter, patterns] : filters) {
      for (const wxString& pattern : patterns) {
        if (fnmatch(pattern.utf8_str(), name, 0) == 0) {
          shown.push_back(filter);
          break;
        }
      }
    }
    return shown;
  };
  // A null filter means that the name shows under "All" alone. "a.pyc" is such a case: it begins
  // like a Python file, but a pattern has to match the whole name.
  const struct {
    const char* name;
    const char* filter;  // besides "All"
  } cases[] = {
      {"essay.txt", "Text"},   {"E2.TXT", "Text"},          {"e1.Doc", "Word"},    {"essay.docx", "Word"},
      {"ESSAY.ODT", "Word"},   {"E1.RTF", "Rich"},          {"E1COPY.PDF", "pdf"}, {"main.c", "Program"},
      {"Main.JAVA", "Program"}, {"hello.py", "Program"},    {"app.Js", "Program"}, {"Program.cs", "Program"},
      {"x.hpp", "Program"},     {"page.html", "Web"},       {"a.pyc", nullptr},    {"notes", nullptr},
      {"Week3.IPYNB", "Notebook"}, {"notes.md", nullptr},
  };
  for (const auto& c : cases) {
    std::vector<wxString> expected = {"All"};
    if (c.filter != nullptr) expected.push_back(c.filter);
    // Puts the expected names in the map's order, since the vectors are compared element by
    // element. For "E1COPY.PDF" both sides are "All", "pdf".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shownUnder(c.name), expected) << c.name;
  }
  EXPECT_TRUE(wildcard.Contains("|Word (*.doc, *.docx, *.odt)|")) << wildcard;
}

// The type chosen in the Settings dialog holds only until documents are added. essay.txt makes it
// text, the dialog makes it code, and adding other.txt makes it text again, because essay.txt is
// still first in the list.
TEST_F(SelectFilesTest, SettingsTypeLastsUntilTheNextAddition) {
  AddThroughDialog(_window, {"essay.txt"});
  ASSERT_TRUE(IsTextType());
  {
    DialogAnswers answers;
    answers.Expect([](wxDialog* dialog) {
      EXPECT_NE(dynamic_cast<OptionSettings*>(dialog), nullptr);
      // The cast to a reference throws if the dialog is of another type, so the test cannot go on
      // with a wrong one. Selection 1 is the code type.
      dynamic_cast<OptionSettings&>(*dialog).GetControlsForTesting().documentType->SetSelection(1);
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      // Sending the button event runs the dialog's own OK handling, which takes over the values of
      // its controls. The returned id is the answer given to the code that opened the dialog.
      dialog->GetEventHandler()->ProcessEvent(ok);
      return static_cast<int>(wxID_OK);
    });
    vorbel_test::Click(_window->GetControlsForTesting().settings);
  }
  EXPECT_EQ(_window->GetDocumentType(), vorbel::Document::CodeDocument);
  EXPECT_EQ(wxGetApp().GetSettings().documentType, vorbel::Document::CodeDocument) << "saved with the others";

  AddThroughDialog(_window, {"other.txt"});
  EXPECT_TRUE(IsTextType()) << "the first document decides again";
}

// With the display's real pointer: run alone (see the test list's setup).
using SelectFilesRealInputTest = SelectFilesTest;

// The alias gives this test a suite name of its own with the same fixture, so that a test filter
// can pick it or leave it out.
TEST_F(SelectFilesRealInputTest, AnEntryClickedIsRemovedWithTheDeleteKey) {
  AddThroughDialog(_window, {"one.txt", "two.txt"});
  wxListCtrl* list = FileList(_window);
  // Lets pending events run first, so that the new rows are laid out before their position is
  // asked for.
  vorbel_test::Pump();
  wxRect item;
  ASSERT_TRUE(list->GetItemRect(0, item));
  wxUIActionSimulator input;
  // GetItemRect() answers in the list's own coordinates and the simulator wants screen
  // coordinates, hence ClientToScreen(). The point lies 5 pixels in from the left and halfway down
  // the row: 10 pixels down in a row 20 high.
  input.MouseMove(list->ClientToScreen(item.GetPosition() + wxPoint(5, item.GetHeight() / 2)));
  input.MouseClick();
  // Simulated input comes back through the display as ordinary events, some time after the call.
  // The test therefore pumps until the effect is seen, and presses Delete only once the row is
  // selected.
  vorbel_test::PumpUntil([&] { return list->GetSelectedItemCount() == 1; });
  EXPECT_TRUE(_window->GetControlsForTesting().remove->IsEnabled());
  input.Char(WXK_DELETE);
  vorbel_test::PumpUntil([&] { return list->GetItemCount() == 1; });
  ASSERT_EQ(list->GetItemCount(), 1);
  EXPECT_EQ(list->GetItemText(0), "two.txt");
  EXPECT_EQ(_window->GetPaths(), std::vector<std::string>{"/home/teacher/essays/two.txt"});

  // A right-click on an entry not selected offers to remove that one.
  FileList(_window)->SetItemState(0, 0, wxLIST_STATE_SELECTED);
  vorbel_test::Pump();
  // Asked for again, because removing one.txt moved two.txt up into row 0.
  ASSERT_TRUE(list->GetItemRect(0, item));
  // Must be set before the right-click, because ChooseFromMenu() returns it while that click is
  // being handled.
  _window->menuChoice = wxID_REMOVE;
  input.MouseMove(list->ClientToScreen(item.GetPosition() + wxPoint(5, item.GetHeight() / 2)));
  input.MouseClick(wxMOUSE_BTN_RIGHT);
  vorbel_test::PumpUntil([&] { return list->GetItemCount() == 0; });
  EXPECT_EQ(_window->menuItems, std::vector<wxString>{"Remove"});
  EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(SelectFilesTest, SelectedEntriesAreRemovedByButtonKeyOrMenu) {
  const SelectFiles::Controls& controls = _window->GetControlsForTesting();
  enum Way { kButton, kDeleteKey, kBackspace, kMenu };
  for (Way way : {kButton, kDeleteKey, kBackspace, kMenu}) {
    SCOPED_TRACE(way);
    // From the second round on, a.txt and c.txt are still listed from the round before and would
    // be refused as duplicates.
    vorbel_test::Click(controls.clear);
    AddThroughDialog(_window, {"a.txt", "b.txt", "c.txt"});
    _window->AddArchive(vorbel_test::ToArray({"/home/teacher/2025/old.txt"}));
    ASSERT_EQ(FileList(_window)->GetItemCount(), 4);
    // The Remove button's state is read only after pending events have run, here and after each
    // later change of the selection.
    vorbel_test::Pump();
    EXPECT_FALSE(controls.remove->IsEnabled()) << "nothing selected";
    // Several at once, across the new documents and the archive.
    for (long row : {1L, 3L}) FileList(_window)->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    vorbel_test::Pump();
    EXPECT_TRUE(controls.remove->IsEnabled());
    switch (way) {
      case kButton:
        vorbel_test::Click(controls.remove);
        break;
      case kDeleteKey:
      case kBackspace: {
        wxListEvent key(wxEVT_LIST_KEY_DOWN, FileList(_window)->GetId());
        key.SetKeyCode(way == kDeleteKey ? WXK_DELETE : WXK_BACK);
        key.SetEventObject(FileList(_window));
        // ProcessEvent() handles the event before it returns, so the paths can be checked without
        // pumping first.
        FileList(_window)->GetEventHandler()->ProcessEvent(key);
        break;
      }
      case kMenu: {
        _window->menuChoice = wxID_REMOVE;
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, FileList(_window)->GetId());
        menu.SetEventObject(FileList(_window));
        FileList(_window)->GetEventHandler()->ProcessEvent(menu);
        EXPECT_EQ(_window->menuItems, std::vector<wxString>{"Remove"});
        break;
      }
    }
    EXPECT_EQ(_window->GetPaths(),
              (std::vector<std::string>{"/home/teacher/essays/a.txt", "/home/teacher/essays/c.txt"}));
    EXPECT_TRUE(_window->GetArchivePaths().empty());
    ASSERT_EQ(FileList(_window)->GetItemCount(), 2);
    EXPECT_EQ(FileList(_window)->GetItemText(1), "c.txt");
    vorbel_test::Pump();
    EXPECT_FALSE(controls.remove->IsEnabled());
    EXPECT_TRUE(controls.run->IsEnabled());
  }

  // With nothing selected the menu offers Remove, disabled, and removes nothing.
  _window->menuChoice = wxID_NONE;
  // Works on the two rows left by the last round, neither of them selected.
  wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, FileList(_window)->GetId());
  FileList(_window)->GetEventHandler()->ProcessEvent(menu);
  EXPECT_EQ(_window->menuItems, std::vector<wxString>{"Remove (disabled)"});
  EXPECT_EQ(FileList(_window)->GetItemCount(), 2);
}

TEST_F(SelectFilesTest, TheLastListIsOfferedWithoutTheEntriesThatAreGone) {
  vorbel_test::TempFolder temp("last-list");
  const std::string kept = temp.Write("kept.txt", "kept");
  std::filesystem::create_directories(temp.path() / "week 3");
  const std::string folder = (temp.path() / "week 3").string();
  const std::string archive = temp.Write("old.txt", "old");
  const std::string gone = (temp.path() / "gone.txt").string();
  std::string error;
  // The first group holds the documents and folders, the second the archives: 3 + 2 = 5 entries.
  // Two of them, gone.txt and gone.txt.old, were never created, so three can be reopened.
  ASSERT_TRUE(vorbel::SaveLastList({{kept, gone, folder}, {archive, gone + ".old"}}, &error)) << error;

  // As at the next start.
  TestSelectFiles* window = new TestSelectFiles();
  const SelectFiles::Controls& controls = window->GetControlsForTesting();
  EXPECT_TRUE(controls.reopen->IsShown());
  // The label counts all 5 saved entries, including the two that are gone. Those are only reported
  // and left out when the list is reopened.
  EXPECT_EQ(controls.reopen->GetLabel(), "Reopen Last List (5 items)");
  EXPECT_TRUE(controls.reopen->IsEnabled());
  EXPECT_EQ(FileList(window)->GetItemCount(), 0) << "offered, not forced";
  {
    DialogAnswers answers;
    wxString message, caption;
    answers.ExpectMessage(wxID_OK, &message, &caption);
    vorbel_test::Click(controls.reopen);
    EXPECT_EQ(caption, "Vorbel: Entries left out");
    EXPECT_TRUE(message.StartsWith("2 entries of the last list no longer exist, so they were left out:")) << message;
    EXPECT_TRUE(message.Contains(wxString::FromUTF8(gone))) << message;
  }
  EXPECT_EQ(window->GetPaths(), (std::vector<std::string>{kept, folder}));
  EXPECT_EQ(window->GetArchivePaths(), std::vector<std::string>{archive});
  EXPECT_EQ(FileList(window)->GetItemText(1), "week 3/");
  EXPECT_TRUE(controls.run->IsEnabled());
  EXPECT_FALSE(controls.reopen->IsEnabled()) << "only into an empty list";
  // Emptying the list makes the saved one available again, so reopening it does not use it up.
  vorbel_test::Click(controls.clear);
  EXPECT_TRUE(controls.reopen->IsEnabled());
  window->Destroy();

  // No list saved: nothing offered.
  ASSERT_TRUE(vorbel::SaveLastList({}, &error)) << error;
  window = new TestSelectFiles();
  EXPECT_FALSE(window->GetControlsForTesting().reopen->IsShown());
  window->Destroy();
}

TEST_F(SelectFilesTest, DialogsOpenInTheFolderLastUsed) {
  vorbel_test::TempFolder temp("last-folder");
  for (const char* week : {"week 1", "week 2"}) std::filesystem::create_directories(temp.path() / week);
  const wxString week1 = wxString::FromUTF8((temp.path() / "week 1").string());
  {
    DialogAnswers answers;
    vorbel_test::ExpectAddDialog(answers, week1);
    _window->chosenNames = {"a.txt"};
    vorbel_test::Click(_window->GetControlsForTesting().add);
  }
  // In another window, as after a new start: the documents' dialog opens
  // where the last one was left, and so does the folder dialog.
  TestSelectFiles* window = new TestSelectFiles();
  // Stays empty if the dialog is not a file dialog, so the comparison with week1 then fails too.
  wxString opened;
  {
    DialogAnswers answers;
    answers.Expect([&opened](wxDialog* dialog) {
      auto* files = dynamic_cast<wxFileDialog*>(dialog);
      EXPECT_NE(files, nullptr);
      if (files != nullptr) opened = files->GetDirectory();
      // Cancelled, as only the starting folder matters here. It is read before anything in this
      // test could change it.
      return static_cast<int>(wxID_CANCEL);
    });
    vorbel_test::Click(window->GetControlsForTesting().add);
  }
  EXPECT_EQ(opened, week1);
  const std::string week2 = (temp.path() / "week 2").string();
  // Choosing the folder "week 2" makes its parent the folder to start from, so its neighbours such
  // as "week 1" are at hand next time.
  AddFolderThroughDialog(window, week2);
  // The folder dialog takes it as its start (which GTK's dialog does not
  // report back before it is shown).
  EXPECT_EQ(DocumentFolder(), wxString::FromUTF8(temp.path().string())) << "the folder holding the one chosen";
  window->Destroy();
}

// Stands outside the fixture because it closes the window itself: TearDown() would call Destroy()
// on a window already gone, and the fixture's own window would still be open.
TEST(SelectFilesCloseTest, ClosingEndsTheProgramWithTheHelpWindow) {
  VorbelApp& app = wxGetApp();
  // A wxWeakRef turns null when its window is deleted, which is what WaitGone() watches for. A
  // plain pointer would dangle.
  wxWeakRef<SelectFiles> window(new SelectFiles(app.GetSettings(), app.MakeRequests()));
  window->Show(true);
  vorbel_test::Click(window.get(), wxID_HELP);
  wxWeakRef<HelpFrame> help(app.GetHelpFrame());
  ASSERT_TRUE(help && help->IsShown());

  // Close() and not Destroy(), because only Close() sends the close event that the window's own
  // handling answers.
  window->Close();
  EXPECT_TRUE(vorbel_test::WaitGone(window));
  EXPECT_TRUE(vorbel_test::WaitGone(help)) << "the hidden help window would keep the program alive";
  EXPECT_EQ(app.GetHelpFrame(), nullptr);
}

}  // namespace
