// The table window's save dialogs: the report goes to the whole path the user
// typed, and a name that would replace a document or a file that is not a PDF
// is refused with a message, the dialog coming again, and nothing written.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filedlg.h>
#include <wx/stdpaths.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "settings/SavedSettings.h"
#include "tests/gui/TableTestSupport.h"

namespace vorbel_test {
namespace {

namespace fs = std::filesystem;

// A GTK function of the running program, which the toolkit linked with GTK;
// the tests need no GTK headers for the two or three calls a user's typing
// and clicking come down to.
template <typename Function>
Function* Gtk(const char* name) {
  auto* function = reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
  EXPECT_NE(function, nullptr) << name;
  return function;
}

// Types text into the name field of a shown save dialog and presses Save.
void TypeAndSave(wxDialog* dialog, const std::string& text) {
  ASSERT_NE(dynamic_cast<wxFileDialog*>(dialog), nullptr) << "expected a file dialog";
  constexpr int kAccept = -3;  // GTK_RESPONSE_ACCEPT: the Save button's answer
  auto* setName = Gtk<void(void*, const char*)>("gtk_file_chooser_set_current_name");
  auto* buttonFor = Gtk<void*(void*, int)>("gtk_dialog_get_widget_for_response");
  auto* click = Gtk<void(void*)>("gtk_button_clicked");
  ASSERT_TRUE(setName != nullptr && buttonFor != nullptr && click != nullptr);
  setName(dialog->GetHandle(), text.c_str());
  void* save = buttonFor(dialog->GetHandle(), kAccept);
  ASSERT_NE(save, nullptr);
  click(save);
}

// The dialogs change the working folder (wxFD_CHANGE_DIR); the other tests
// get theirs back.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : _saved(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(_saved); }

 private:
  fs::path _saved;
};

// Every file under folder with its content.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().lexically_relative(folder).string()] =
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  }
  return files;
}

const std::vector<std::pair<std::string, std::string>> kTwoEssays = {
    {"in/essay.txt", "The cat sat on the mat while the dog slept.\n"},
    {"in/notes.txt", "Notes: the cat sat on the mat, it said.\n"},
};

TEST(SaveReportDialogTest, TheReportGoesToThePathTypedEvenInAnotherFolder) {
  TableScratch scratch;
  for (const char* folder : {"in", "start", "marked", "other"}) fs::create_directories(scratch.Path(folder));
  TableWindow window(scratch, kTwoEssays);
  const WorkingFolder working(scratch.Path("start"));
  std::string error;
  ASSERT_TRUE(vorbel::SaveReportFolder(scratch.Path("start"), &error)) << error;  // where the dialog opens

  DialogAnswers answers;
  // A relative path without ".pdf", then an absolute one.
  ExpectReportChoice(answers);
  answers.ExpectShown([](wxDialog* dialog) { TypeAndSave(dialog, "../marked/table"); });
  Click(window.Table()->GetControlsForTesting().saveReport);
  ASSERT_TRUE(window.WaitForReports());
  EXPECT_EQ(window.Status(0), "Saved table as pdf");

  const std::string pair = scratch.Path("other/pair.pdf");
  answers.ExpectShown([pair](wxDialog* dialog) { TypeAndSave(dialog, pair); });
  Click(window.Table()->GetControlsForTesting().saveAnalysis);
  ASSERT_TRUE(window.WaitForReports());

  EXPECT_TRUE(fs::is_empty(scratch.Path("start")));
  EXPECT_NE(PdfText(scratch.Path("marked/table.pdf")).find("Number of documents compared: 2"), std::string::npos);
  EXPECT_NE(PdfText(pair).find("Comparison of 'essay.txt' with 'notes.txt'"), std::string::npos);
  EXPECT_EQ(Files(scratch.Path("marked")).size(), 1u);
  EXPECT_EQ(Files(scratch.Path("other")).size(), 1u);
}

// Answers a file dialog with Cancel, recording the folder it opened in.
DialogAnswers::Answer CancelIn(wxString* folder) {
  return [folder](wxDialog* dialog) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    EXPECT_NE(files, nullptr) << "expected a file dialog";
    if (files != nullptr) *folder = files->GetDirectory();
    return static_cast<int>(wxID_CANCEL);
  };
}

TEST(SaveReportDialogTest, ReportsGoOutsideTheDocumentsThenWhereTheLastOneWent) {
  TableScratch scratch;
  fs::create_directories(scratch.Path("in"));
  fs::create_directories(scratch.Path("marked"));
  TableWindow window(scratch, kTwoEssays);
  const WorkingFolder working(scratch.Path("in"));  // never where the dialog opens
  std::string error;
  ASSERT_TRUE(vorbel::SaveReportFolder("", &error)) << error;  // no report saved yet
  const std::string reports = (wxStandardPaths::Get().GetDocumentsDir() + "/Vorbel reports").ToStdString();
  fs::remove_all(reports);

  DialogAnswers answers;
  wxString opened;
  ExpectReportChoice(answers);
  answers.Expect(CancelIn(&opened));
  Click(window.Table()->GetControlsForTesting().saveReport);
  EXPECT_EQ(opened.ToStdString(), reports);
  EXPECT_TRUE(fs::is_directory(reports)) << "made when needed";

  const wxString marked = scratch.Folder() + "/marked";
  ExpectReportChoice(answers);
  answers.ExpectFile(marked, "table.pdf");
  Click(window.Table()->GetControlsForTesting().saveReport);
  ASSERT_TRUE(window.WaitForReports());
  // Both dialogs, and after a restart too: the folder is a saved setting.
  answers.Expect(CancelIn(&opened));
  Click(window.Table()->GetControlsForTesting().saveAnalysis);
  EXPECT_EQ(opened, marked);
  EXPECT_EQ(vorbel::LoadReportFolder(), marked.ToStdString());
}

TEST(SaveReportDialogTest, ARefusedNameIsExplainedAskedAgainAndNothingIsWritten) {
  TableScratch scratch;
  fs::create_directories(scratch.Path("in"));
  fs::create_directories(scratch.Path("out"));
  // A student's answer handed in as a PDF, read in place as the run left it.
  TableWindow window(scratch, {{"in/essay.txt", "The cat sat on the mat while the dog slept.\n"},
                               {"in/answer.pdf", "%PDF-1.4 The cat sat on the mat, it said.\n"}});
  scratch.Write("out/notes.pdf", "my notes, which only happen to end in .pdf");
  scratch.Write("out/last.pdf", "%PDF-1.4 last week's report");
  const std::map<std::string, std::string> before = Files(scratch.Folder().ToStdString());
  const wxString in = scratch.Folder() + "/in", out = scratch.Folder() + "/out";

  {
    // The table report over a document: refused, then saved under a good name.
    DialogAnswers answers;
    wxString message, caption;
    ExpectReportChoice(answers);
    answers.ExpectFile(in, "answer.pdf");
    answers.ExpectMessage(wxID_OK, &message, &caption);
    answers.ExpectFile(out, "table.pdf");
    Click(window.Table()->GetControlsForTesting().saveReport);
    ASSERT_TRUE(window.WaitForReports());
    EXPECT_EQ(caption, "Vorbel: Choose another file");
    EXPECT_EQ(message.ToStdString(),
              "The report cannot be saved as\n" + in.ToStdString() +
                  "/answer.pdf\n\nbecause it is one of the documents of this run.\n\nPlease choose another file.");
    EXPECT_EQ(window.Status(0), "Saved table as pdf");
    EXPECT_NE(PdfText(scratch.Path("out/table.pdf")).find("answer.pdf"), std::string::npos);
    fs::remove(scratch.Path("out/table.pdf"));
  }
  using Controls = ComparisonTableView::Controls;
  const struct {
    wxString name;          // typed into the dialog, in out/
    wxButton* Controls::*button;  // the window's button
    int replace;            // the answer to "Replace?" for a name that got ".pdf"; 0: none asked
    const char* refusedBecause;  // nullptr: no refusal
  } cases[] = {
      {"notes.pdf", &Controls::saveAnalysis, 0, "it is an existing file that is not a PDF"},
      {"notes", &Controls::saveReport, 0, "it is an existing file that is not a PDF"},
      {"last", &Controls::saveAnalysis, wxID_NO, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.ToStdString());
    DialogAnswers answers;
    wxString message, askedAgainIn;
    if (c.button == &Controls::saveReport) ExpectReportChoice(answers);
    answers.ExpectFile(out, c.name);
    if (c.replace != 0) answers.ExpectMessage(c.replace, &message);
    if (c.refusedBecause != nullptr) answers.ExpectMessage(wxID_OK, &message);
    answers.Expect(CancelIn(&askedAgainIn));
    Click(window.Table()->GetControlsForTesting().*c.button);
    EXPECT_EQ(window.Table()->CountRunningReports(), 0);
    EXPECT_EQ(askedAgainIn.ToStdString(), out.ToStdString()) << "asked again where the refused name was";
    if (c.refusedBecause != nullptr) {
      EXPECT_NE(message.Find(wxString::FromUTF8(c.refusedBecause)), wxNOT_FOUND) << message;
    } else {
      EXPECT_EQ(message.ToStdString(), out.ToStdString() + "/last.pdf already exists.\nDo you want to replace it?");
    }
  }
  EXPECT_EQ(Files(scratch.Folder().ToStdString()), before) << "every file as it was, and no report";
}

}  // namespace
}  // namespace vorbel_test
