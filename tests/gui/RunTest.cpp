// The analysis run from the selection window: extraction, the warning about
// files left out, reading under "Running Vorbel" with its Cancel question,
// a document that cannot be opened, and the hand-over to the table window.
#include <gtest/gtest.h>
#include <signal.h>

#include <wx/dnd.h>
#include <wx/listctrl.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gui/NoticeTestSupport.h"
#include "gui/ComparisonTableView.h"
#include "gui/DocumentNamesList.h"
#include "gui/HelpFrame.h"
#include "gui/ReportThread.h"
#include "settings/SavedSettings.h"
#include "tests/gui/TableTestSupport.h"
#include "tests/gui/SelectTestSupport.h"
#include "extract/TextExtractor.h"
#include "tests/extract/ZipTestSupport.h"
#include "tests/support/TestPaths.h"

using vorbel_test::DialogAnswers;
using vorbel_test::TestSelectFiles;

namespace {

// Expects the warning about files left out when the run leaves any out; it
// names their counts.
void ExpectWarningIfAnyFilesLeftOut(DialogAnswers& answers, int problems = 0, int ignored = 0) {
  // With both counts zero nothing is queued, so a test that expects every file to be analysed can
  // call this with its defaults.
  if (problems == 0 && ignored == 0) return;
  // The counts are captured by value because the answer is called during the run, after this
  // function has returned.
  answers.Expect([=](wxDialog* dialog) {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    EXPECT_NE(box, nullptr);
    // EXPECT_NE only records the failure and goes on, so the null case leaves here, before box is
    // used. It still returns wxID_OK, as the answer must give some result.
    if (box == nullptr) return static_cast<int>(wxID_OK);
    EXPECT_EQ(dialog->GetTitle(), "Warning: Some files not analysed");
    EXPECT_TRUE(box->GetMessage().StartsWith(vorbel_test::LeftOutMessage(problems, ignored)));
    return static_cast<int>(wxID_OK);
  });
}

// Each test starts with a shown, empty selection window and a count of the table windows already
// open. Run() drives the window, and one of the two Expect helpers then checks how the run ended:
// ExpectTableWithDocuments() for a completed run, ExpectSelectionKept() for one that stopped.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before the run, so that a completed run must show exactly one more table and a
    // stopped run the same number.
    _tablesBefore = vorbel_test::ShownWindows<ComparisonTableView>().size();
    _window = new TestSelectFiles();
    _window->Show(true);
  }
  void TearDown() override {
    // After a completed run the window has already gone and the weak reference is null; only a
    // test that kept its selection still has a window to destroy.
    if (_window) _window->Destroy();
    for (ComparisonTableView* table : vorbel_test::ShownWindows<ComparisonTableView>()) table->Destroy();
    // Destroy() on a top-level window only schedules the deletion. The idle pass carries it out,
    // so the next test doesn't count windows left from this one.
    wxTheApp->ProcessIdle();
  }

  // Adds the files (all in one folder) through "Add Documents ..." when the
  // list is empty, and presses "Run Vorbel".
  void Run(const std::vector<std::string>& paths) {
    // A list that already has entries is run as it stands and paths is not looked at. That is how
    // a test repeats a run after a cancel, or runs a folder that was dropped on the list.
    if (_window->GetPaths().empty()) {
      DialogAnswers answers;
      // The folder comes from the first path alone, so paths must not be empty here and a file
      // from another folder would be looked for in the wrong place.
      vorbel_test::ExpectAddDialog(answers, wxString::FromUTF8(std::filesystem::path(paths[0]).parent_path().string()));
      _window->chosenNames.clear();
      for (const std::string& path : paths) {
        // Only the file name goes in, as the dialog's folder is given separately:
        // "/tmp/x/lost.pdf" becomes the folder "/tmp/x" and the name "lost.pdf".
        _window->chosenNames.push_back(wxString::FromUTF8(std::filesystem::path(path).filename().string()));
      }
      vorbel_test::Click(_window->GetControlsForTesting().add);
    }
    vorbel_test::Click(_window->GetControlsForTesting().run);
  }

  // The run completed: the selection window is gone and one new table window
  // shows the documents.
  void ExpectTableWithDocuments(int count) {
    EXPECT_TRUE(vorbel_test::WaitGone(_window)) << "the selection window gives way to the table";
    const std::vector<ComparisonTableView*> tables = vorbel_test::ShownWindows<ComparisonTableView>();
    // Fatal, because back() on an empty vector is undefined. With one table open before the test,
    // two must be shown now.
    ASSERT_EQ(tables.size(), _tablesBefore + 1);
    const vorbel::DocumentList& list = tables.back()->GetDocumentList();
    ASSERT_EQ(list.Size(), count);
    // Being in the list is not enough: a document without a single trigram counts as unread. Texts
    // written for these tests must therefore be long enough to give at least one.
    for (int i = 0; i < count; ++i) EXPECT_GT(list.CountTrigrams(i), 0) << "document " << i << " was read";
  }

  // The run stopped: the selection window is still there as it was.
  void ExpectSelectionKept(int count) {
    // Lets a pending destruction happen first, so that a window about to vanish is not taken for
    // one that stays.
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(_window) << "the selection window must stay";
    // A window scheduled for deletion still exists and keeps the weak reference valid, so the
    // reference alone would not show that it is on its way out.
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(_window.get()));
    EXPECT_EQ(_window->GetPaths().size(), static_cast<size_t>(count));
    EXPECT_EQ(_window->GetControlsForTesting().documentNames->GetItemCount(), count);
    EXPECT_FALSE(_window->GetControlsForTesting().documentNames->IsFrozen()) << "the list is drawn again";
    EXPECT_TRUE(_window->GetControlsForTesting().run->IsEnabled());
    EXPECT_EQ(vorbel_test::ShownWindows<ComparisonTableView>().size(), _tablesBefore);
    EXPECT_TRUE(vorbel_test::ShownWindows<wxGenericProgressDialog>().empty()) << "the progress dialog is closed";
  }

  // Becomes null by itself when the window is deleted, which lets the helpers and TearDown() ask
  // whether it is still there without touching a dead pointer.
  wxWeakRef<TestSelectFiles> _window;
  // Holds for one run only: a test that leaves a table open and starts another run has to count
  // again.
  size_t _tablesBefore = 0;
};

TEST_F(RunTest, CompletedRunHandsTheDocumentsToTheTableWindow) {
  const std::vector<std::string> essays = vorbel_test::CorpusEssays(4);
  if (essays.size() < 4) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found at " << vorbel_test::CorporaDir());
  VorbelApp& app = wxGetApp();
  app.ShowHelp(HelpTopic::kSelection);
  // Held weakly, so the check after the run can tell a help window that was destroyed from one
  // that is still open.
  wxWeakRef<HelpFrame> help(app.GetHelpFrame());

  DialogAnswers answers;
  ExpectWarningIfAnyFilesLeftOut(answers);
  Run(essays);
  ExpectTableWithDocuments(4);
  EXPECT_TRUE(help) << "the help window stays for the table window";
  if (help) help->Show(false);

  // The run's working folder lives as long as its table window.
  wxWeakRef<ComparisonTableView> table(vorbel_test::ShownWindows<ComparisonTableView>().back());
  ASSERT_TRUE(table->GetRunResult().folder);
  // Copied into a string while the table exists, because the path is needed once more after the
  // table, and its run result with it, has gone.
  const std::string folder = table->GetRunResult().folder->GetPath();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  table->Close();
  EXPECT_TRUE(vorbel_test::WaitGone(table));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(RunTest, NewComparisonGoesBackWithTheListAndSettingsAndRunsAgain) {
  const std::vector<std::string> essays = vorbel_test::CorpusEssays(4);
  // The check also guards the indexing below, which goes up to essays[3].
  if (essays.size() < 4) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found at " << vorbel_test::CorporaDir());
  VorbelApp& app = wxGetApp();
  // Kept so that the application's settings can be put back at the end of the test.
  const vorbel::RunSettings saved = app.GetSettings();
  vorbel::RunSettings settings = saved;
  settings.letters = vorbel::Letters::kAll;
  // The fourth essay serves as the template and is not among the three that are compared, so the
  // table must show three documents, not four.
  settings.templates = {essays[3]};
  // SetUp() made its window without these settings, so it is replaced by one built from them. The
  // tests' helpers follow, as they all go through _window.
  _window->Destroy();
  _window = new TestSelectFiles(settings);
  _window->Show(true);
  app.ShowHelp(HelpTopic::kSelection);
  wxWeakRef<HelpFrame> help(app.GetHelpFrame());

  DialogAnswers answers;
  Run({essays[0], essays[1], essays[2]});
  // Paths and settings must be read between the click and the wait: once
  // ExpectTableWithDocuments() has seen the window go, _window is null.
  const std::vector<std::string> paths = _window->GetPaths();
  const vorbel::RunSettings ran = _window->GetSettings();
  ExpectTableWithDocuments(3);
  EXPECT_EQ(vorbel::LoadLastList().paths, paths) << "the list is kept for the next start";
  wxWeakRef<ComparisonTableView> table(vorbel_test::ShownWindows<ComparisonTableView>().back());
  // Changes the measure in the table after the run. The window that comes back must carry this
  // choice and not the one the run began with.
  vorbel_test::Click(table->GetControlsForTesting().rankLargerShare);
  table->ShowGroups();

  ASSERT_TRUE(table->GetControlsForTesting().newComparison->IsShown());
  vorbel_test::Click(table->GetControlsForTesting().newComparison);
  EXPECT_TRUE(vorbel_test::WaitGone(table)) << "the old table closes, with its groups";
  EXPECT_TRUE(help) << "the help window stays";
  const std::vector<SelectFiles*> windows = vorbel_test::ShownWindows<SelectFiles>();
  // Exactly one: the first selection window has gone, and going back opened a single new one.
  ASSERT_EQ(windows.size(), 1u);
  wxWeakRef<SelectFiles> back(windows[0]);
  EXPECT_EQ(back->GetPaths(), paths);
  EXPECT_EQ(back->GetControlsForTesting().documentNames->GetItemCount(), 3);
  // Everything the run used must come back unchanged except the measure, so one comparison covers
  // the letters, the template and the other settings.
  vorbel::RunSettings expected = ran;
  expected.measure = vorbel::Measure::kContainment;  // as the table last ranked
  EXPECT_TRUE(back->GetSettings() == expected);
  EXPECT_TRUE(back->GetControlsForTesting().run->IsEnabled());

  // Changed and run again: the new table has the documents of the new list.
  back->GetControlsForTesting().documentNames->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  vorbel_test::Click(back->GetControlsForTesting().remove);
  // Row 2 is the third of three entries, so removing it leaves two, and the second run must show
  // two documents.
  ASSERT_EQ(back->GetPaths().size(), 2u);
  vorbel_test::Click(back->GetControlsForTesting().run);
  EXPECT_TRUE(vorbel_test::WaitGone(back));
  const std::vector<ComparisonTableView*> tables = vorbel_test::ShownWindows<ComparisonTableView>();
  ASSERT_EQ(tables.size(), _tablesBefore + 1);
  EXPECT_EQ(tables.back()->GetDocumentList().Size(), 2);
  EXPECT_EQ(tables.back()->GetRunResult().measure, vorbel::Measure::kContainment);
  // Done only after the second run has been checked, so that this test's letters, template and
  // measure don't carry over into later tests.
  app.SaveSettings(saved);

  // The last window's Quit still ends the program, the help window with it.
  wxWeakRef<ComparisonTableView> last(tables.back());
  vorbel_test::Click(last.get(), wxID_EXIT);
  EXPECT_TRUE(vorbel_test::WaitGone(last));
  EXPECT_TRUE(vorbel_test::WaitGone(help));
}

TEST_F(RunTest, NewComparisonAsksBeforeWaitingForReportsBeingWritten) {
  // A report that is written only when the test lets it.
  class HeldReport : public ReportThread {
   public:
    // The path is never opened, since WriteReport() is overridden below and writes nothing.
    HeldReport(std::atomic<bool>* release) : ReportThread("/nonexistent/held.pdf"), _release(release) {}
    bool IsTableReport() const override { return true; }

   protected:
    // Keeps the report running by polling the flag every 5 ms, so the test and not the speed of
    // the machine decides when it ends.
    bool WriteReport(std::string*) override {
      while (!_release->load()) wxMilliSleep(5);
      return true;
    }

   private:
    // Not owned: it points to a local of the test, which must outlive the thread. It is atomic
    // because the dialog's answer sets it while the report's thread reads it.
    std::atomic<bool>* _release;
  };
  vorbel_test::TableScratch scratch;
  AppRequests requests = vorbel_test::Requests();
  int wentBack = 0;
  // Replaces the real request with a counter, so the test sees whether the table asked to go back
  // without a selection window being opened.
  requests.newComparison = [&wentBack](vorbel::Measure) { ++wentBack; };
  const std::vector<std::string> paths = {scratch.Write("a.txt", "one two three four"),
                                          scratch.Write("b.txt", "one two three five")};
  // The table is built straight from two short texts, without a run from the selection window; the
  // fixture's own window plays no part here.
  wxWeakRef<ComparisonTableView> table(new ComparisonTableView(vorbel_test::ReadRun(paths), requests));
  table->Show();
  std::atomic<bool> release(false);
  table->StartReport(std::make_unique<HeldReport>(&release));

  {
    DialogAnswers answers;
    wxString message, caption;
    answers.ExpectMessage(wxID_NO, &message, &caption);
    vorbel_test::Click(table->GetControlsForTesting().newComparison);
    EXPECT_EQ(caption, "Vorbel: Reports being written");
    EXPECT_TRUE(message.StartsWith("A report is still being written.")) << message;
  }
  // Answering No must not send the request, even though the button was pressed.
  EXPECT_EQ(wentBack, 0);
  EXPECT_EQ(table->CountRunningReports(), 1) << "declined, nothing changes";

  {
    DialogAnswers answers;
    // The report is released only from inside the answer. Released before the click, it might
    // already be finished and no question would come; not released at all, the wait that follows
    // Yes could not end.
    answers.Expect([&release](wxDialog*) {
      release = true;
      return static_cast<int>(wxID_YES);
    });
    vorbel_test::Click(table->GetControlsForTesting().newComparison);
  }
  // One in total over both clicks: No added nothing and Yes added one.
  EXPECT_EQ(wentBack, 1);
  EXPECT_TRUE(vorbel_test::WaitGone(table)) << "the report written, the table closes";
}

TEST_F(RunTest, WarningNamesTheCountsOfFilesLeftOut) {
  const std::vector<std::string> essays = vorbel_test::CorpusEssays(2);
  if (essays.size() < 2) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found at " << vorbel_test::CorporaDir());
  // The essays with one file that cannot be converted and three of unknown
  // types, all in one folder.
  vorbel_test::TempFolder folder("run-warning");
  std::vector<std::string> paths;
  for (const std::string& essay : essays) {
    // Run() takes the folder from the first path only, so the essays are copied next to the files
    // made below.
    const auto copy = folder.path() / std::filesystem::path(essay).filename();
    std::filesystem::copy_file(essay, copy);
    paths.push_back(copy.string());
  }
  // Its type is known but its content is not a PDF, so it counts as a file that could not be
  // converted and not as an ignored one.
  paths.push_back(folder.Write("lost.pdf", "not a PDF at all"));
  for (const char* name : {"a.md", "b.png", "c.o"}) paths.push_back(folder.Write(name, "x"));

  DialogAnswers answers;
  wxString message;
  wxString caption;
  answers.ExpectMessage(wxID_OK, &message, &caption);
  Run(paths);
  EXPECT_EQ(caption, "Warning: Some files not analysed");
  // Checked against the helper's text and then against the wording written out, so a mistake in
  // the helper that other tests share would show up here.
  EXPECT_TRUE(message.StartsWith(vorbel_test::LeftOutMessage(1, 3)));
  EXPECT_TRUE(message.StartsWith(
      "The table is incomplete: 1 chosen document could not be analysed.\n\n"
      "Some files will not be analysed, as follows:\n\n1 file was not converted\n3 files were ignored, as their "
      "filetypes were unknown\n\nMore details of the files affected can be found in the report, which you can "
      "create from the next window - the 'Comparison' display."))
      << message;
  // Six files were chosen; one fails to convert and three are ignored, which leaves the two
  // essays.
  ExpectTableWithDocuments(2);
  // The table window keeps what the run left out, for its report.
  const vorbel::ExtractionResult& left = vorbel_test::ShownWindows<ComparisonTableView>().back()->GetRunResult().notices.extraction;
  // The two essays take places 0 and 1 of paths, so lost.pdf is paths[2].
  EXPECT_EQ(left.problemFiles, std::vector<std::string>{paths[2]});
  EXPECT_EQ(left.ignoredFiles.size(), 3u);
}

TEST_F(RunTest, AClassArchiveRunsAloneAndItsRefusedEntriesAreNamed) {
  vorbel_test::TempFolder folder("run-archive");
  const std::string archive = (folder.path() / "class.zip").string();
  vorbel_test::ZipWriter(archive)
      .File("Alice_1/sum.c", "int sum(int a, int b) { return a + b; }\n")
      .File("Bob_2/sum.c", "int sum(int x, int y) { return x + y; }\n")
      .File("../../escape.txt", "the quick brown fox\n");

  DialogAnswers answers;
  wxString message;
  answers.ExpectMessage(wxID_OK, &message);
  Run({archive});
  // Both counts are zero, so the refused entry alone is enough to bring up the warning.
  EXPECT_EQ(message, vorbel_test::LeftOutMessage(0, 0, {}, {{archive, "../../escape.txt",
                                                                 {vorbel::Problem::Cause::kEntryNameLeadsOut}}}));
  // The archive has three entries and one is refused. The other two share the name sum.c and are
  // still two documents, told apart by their folders.
  ExpectTableWithDocuments(2);
  const vorbel::RunResult& run = vorbel_test::ShownWindows<ComparisonTableView>().back()->GetRunResult();
  // A document from an archive is named by the archive's path followed by the entry's name, so
  // document 1 is Bob's.
  EXPECT_EQ(run.documents.GetDocument(1)->GetOriginalPathname(), archive + "/Bob_2/sum.c");
  EXPECT_EQ(run.notices.refusedEntries.size(), 1u);
  EXPECT_EQ(run.documentType, vorbel::Document::CodeDocument) << "the files in the archive decide";
}

TEST_F(RunTest, AFolderDroppedOnTheListIsWalkedAndRun) {
  // A learning platform's download unpacked: a folder per student, a
  // student's work in a folder of its own, and the hidden files a desktop
  // leaves behind.
  vorbel_test::TempFolder folder("run-dropped");
  for (const char* sub : {"Alice_1", "Bob_2", "Carol_3/draft", ".Trash"}) {
    std::filesystem::create_directories(folder.path() / "class" / sub);
  }
  folder.Write("class/Alice_1/essay.txt", "the quick brown fox jumps over the lazy dog\n");
  folder.Write("class/Bob_2/essay.txt", "the quick brown fox jumps over a sleeping cat\n");
  folder.Write("class/Carol_3/draft/essay.txt", "a slow red fox walks under the busy bridge\n");
  folder.Write("class/.Trash/essay.txt", "the quick brown fox jumps over the lazy dog\n");
  folder.Write("class/.DS_Store", "the quick brown fox");
  const std::string dropped = (folder.path() / "class").string();

  wxListCtrl* list = _window->GetControlsForTesting().documentNames;
  // The list hands out its drop target as the base class. The cast gives null both when there is
  // no target and when it is one that doesn't take files.
  auto* target = dynamic_cast<wxFileDropTarget*>(list->GetDropTarget());
  ASSERT_NE(target, nullptr) << "the list takes files and folders dropped on it";
  EXPECT_TRUE(target->OnDropFiles(10, 10, vorbel_test::ToArray({dropped})));
  // The drop is acted on through a pending event, so the events are handled before the list is
  // looked at.
  wxTheApp->ProcessPendingEvents();
  // The folder stays a single entry in the list; its files appear as documents only once the run
  // has walked it.
  ASSERT_EQ(_window->GetPaths(), std::vector<std::string>{dropped});
  EXPECT_EQ(list->GetItemText(0), "class/");

  Run({dropped});
  // Five files lie under the folder, but .DS_Store and the one inside .Trash are hidden, which
  // leaves three.
  ExpectTableWithDocuments(3);
  const vorbel::RunResult& run = vorbel_test::ShownWindows<ComparisonTableView>().back()->GetRunResult();
  EXPECT_EQ(run.documents.GetDocument(0)->GetOriginalPathname(), dropped + "/Alice_1/essay.txt");
  // Carol's essay lies one level deeper than the others, which shows that the walk goes down into
  // subfolders.
  EXPECT_EQ(run.documents.GetDocument(2)->GetOriginalPathname(), dropped + "/Carol_3/draft/essay.txt");
}

TEST_F(RunTest, AnEmptyFolderSaysSoAndKeepsTheSelection) {
  vorbel_test::TempFolder folder("run-empty");
  // The student's folder stays empty and the only file is hidden, so the walk finds nothing to
  // read.
  std::filesystem::create_directories(folder.path() / "class" / "Alice_1");
  folder.Write("class/.hidden.txt", "the quick brown fox jumps over the lazy dog\n");
  _window->AddDocuments(vorbel_test::ToArray({(folder.path() / "class").string()}));

  DialogAnswers answers;
  wxString message;
  answers.ExpectMessage(wxID_OK, &message);
  vorbel_test::Click(_window->GetControlsForTesting().run);
  EXPECT_TRUE(message.StartsWith("No documents were found in the folders and archives chosen.")) << message;
  // One entry, the folder itself, is still in the list.
  ExpectSelectionKept(1);
}

TEST_F(RunTest, CancelWhileReadingAnsweredNoGoesOn) {
  const std::vector<std::string> essays = vorbel_test::CorpusEssays(3);
  if (essays.size() < 3) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found at " << vorbel_test::CorporaDir());
  // Has to exist before Run(), because the click does not return until the run is over and the
  // dialog appears in between.
  vorbel_test::OnProgressShown cancel("Running Vorbel", vorbel_test::PressCancel);
  DialogAnswers answers;
  ExpectWarningIfAnyFilesLeftOut(answers);
  wxString question;
  wxString caption;
  // Queued after the warning because that is the order in which a run shows them: the warning
  // follows extraction, the question comes during reading.
  answers.ExpectMessage(wxID_NO, &question, &caption);
  Run(essays);
  // Answering No goes on with the same reading; a second dialog with this title would make the
  // count 2.
  EXPECT_EQ(cancel.shown, 1);
  EXPECT_EQ(question, "Do you really want to cancel, and return to selecting files?");
  EXPECT_EQ(caption, "Cancelling the Progress Dialog");
  ExpectTableWithDocuments(3);
}

TEST_F(RunTest, CancelWhileReadingAnsweredYesReturnsToTheSelection) {
  const std::vector<std::string> essays = vorbel_test::CorpusEssays(3);
  if (essays.size() < 3) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found at " << vorbel_test::CorporaDir());
  {
    // Confined to this block, so the run started again below is not cancelled as well.
    vorbel_test::OnProgressShown cancel("Running Vorbel", vorbel_test::PressCancel);
    DialogAnswers answers;
    ExpectWarningIfAnyFilesLeftOut(answers);
    answers.ExpectMessage(wxID_YES);
    Run(essays);
    EXPECT_EQ(cancel.shown, 1);
  }
  ExpectSelectionKept(3);

  // The run can be started again and completes.
  DialogAnswers answers;
  ExpectWarningIfAnyFilesLeftOut(answers);
  // The three essays are still in the list, so this only presses the run button and no file dialog
  // comes up.
  Run(essays);
  ExpectTableWithDocuments(3);
}

TEST_F(RunTest, DocumentGoneBeforeReadingIsReportedAndTheSelectionKept) {
  vorbel_test::TempFolder folder("run-gone");
  const std::vector<std::string> paths = {
      folder.Write("first.txt", "the quick brown fox jumps over the lazy dog\n"),
      folder.Write("second.txt", "a quick brown fox jumped over a sleeping dog\n"),
      folder.Write("third.txt", "the lazy dog slept while the quick brown fox ran\n")};
  // The file disappears after extraction, just as reading begins.
  vorbel_test::OnProgressShown remove("Running Vorbel",
                                      [&](wxGenericProgressDialog*) { std::filesystem::remove(paths[1]); });
  {
    DialogAnswers answers;
    ExpectWarningIfAnyFilesLeftOut(answers);
    wxString message;
    answers.Expect([&](wxDialog* dialog) {
      auto* box = dynamic_cast<wxMessageDialog*>(dialog);
      EXPECT_NE(box, nullptr);
      if (box != nullptr) message = box->GetMessage();
      // The pointer is tested again because the expectation above doesn't stop the lambda, and a
      // box of the wrong kind must not be dereferenced.
      EXPECT_TRUE(box != nullptr && (box->GetMessageDialogStyle() & wxICON_ERROR));
      return static_cast<int>(wxID_OK);
    });
    Run(paths);
    EXPECT_TRUE(message.StartsWith("Could not open input file " + wxString::FromUTF8(paths[1])))
        << message.utf8_str();
  }
  // All three entries stay, the missing file's too: the list holds what was chosen, whether or not
  // it can be read at the moment.
  ExpectSelectionKept(3);

  // Once the file is back, the same list runs to the end.
  folder.Write("second.txt", "a quick brown fox jumped over a sleeping dog\n");
  DialogAnswers answers;
  ExpectWarningIfAnyFilesLeftOut(answers);
  Run(paths);
  ExpectTableWithDocuments(3);
}

// Whether the extraction library reports its progress (it asks before each
// document); without that there is nothing to cancel.
bool ExtractionReportsProgress() {
  struct Counter : vorbel::ExtractionProgress {
    int calls = 0;
    bool Update(int, int, const std::string&) override {
      ++calls;
      return true;
    }
  } counter;
  vorbel_test::TempFolder folder("run-probe");
  vorbel::DocumentList list;
  list.AddDocument(std::make_unique<vorbel::Document>(folder.Write("a.txt", "a b c\n"), vorbel::Document::TextDocument));
  vorbel::ExtractionSettings settings = wxGetApp().GetSettings().GetExtractionSettings();
  // A real extraction of one small text, run only to see whether the counter is ever called.
  vorbel::TextExtractor(settings).ExtractFiles(&list, &counter);
  return counter.calls > 0;
}

TEST_F(RunTest, CancelWhileExtractingAsksFirst) {
  if (!ExtractionReportsProgress()) GTEST_SKIP() << "the extraction library reports no progress yet";
  vorbel_test::TempFolder folder("run-extract-cancel");
  const std::vector<std::string> paths = {folder.Write("one.txt", "one two three four\n"),
                                          folder.Write("two.txt", "two three four five\n")};
  {
    // No: extraction goes on and the run completes.
    vorbel_test::OnProgressShown cancel("Preparing Documents", vorbel_test::PressCancel);
    DialogAnswers answers;
    wxString question;
    // Here the question is queued before the warning, the other way round from the tests that
    // cancel during reading: this cancel comes during extraction, and the warning only after it.
    answers.ExpectMessage(wxID_NO, &question);
    ExpectWarningIfAnyFilesLeftOut(answers);
    Run(paths);
    EXPECT_EQ(question, "Do you really want to cancel, and return to extracting files?");
  }
  ExpectTableWithDocuments(2);

  // Yes: back to the selection, nothing dropped.
  _window = new TestSelectFiles();
  _window->Show(true);
  // The table of the completed run above is still open. Without a new count ExpectSelectionKept()
  // would find one table too many.
  _tablesBefore = vorbel_test::ShownWindows<ComparisonTableView>().size();
  {
    vorbel_test::OnProgressShown cancel("Preparing Documents", vorbel_test::PressCancel);
    DialogAnswers answers;
    answers.ExpectMessage(wxID_YES);
    Run(paths);
  }
  ExpectSelectionKept(2);
}

// A long list is not drawn while the run goes on; a cancelled run brings it
// back as it was.
TEST_F(RunTest, ALongListIsDrawnAgainAfterACancelledRun) {
  vorbel_test::TempFolder folder("run-long-list");
  std::vector<std::string> paths;
  for (int i = 0; i < 1000; ++i) {
    // The number goes into both the name and the text, so there are a thousand different files,
    // essay0.txt to essay999.txt.
    paths.push_back(folder.Write("essay" + std::to_string(i) + ".txt", "one two three four " + std::to_string(i)));
  }
  {
    vorbel_test::OnProgressShown cancel("Running Vorbel", vorbel_test::PressCancel);
    DialogAnswers answers;
    answers.ExpectMessage(wxID_YES);
    Run(paths);
    EXPECT_EQ(cancel.shown, 1);
  }
  ExpectSelectionKept(1000);
  // The whole list is compared, so order counts as well as content.
  EXPECT_EQ(vorbel::LoadLastList().paths, paths) << "the list is written before the run comes back";
}

// Presses Cancel on the "Preparing Documents" dialog at the first event the
// toolkit handles once the file marker exists.
class PressCancelOnceThere : public wxEventFilter {
 public:
  // Registering here makes FilterEvent() see the events of the whole program, not those of one
  // window.
  explicit PressCancelOnceThere(std::string marker) : _marker(std::move(marker)) { wxEvtHandler::AddFilter(this); }
  // The toolkit keeps a plain pointer to the filter, so it has to be taken out before the object
  // goes.
  ~PressCancelOnceThere() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent&) override {
    // The flag is tested first, so that once Cancel has been pressed the file system is no longer
    // asked at every event.
    if (pressed || !std::filesystem::exists(_marker)) return Event_Skip;
    for (wxGenericProgressDialog* dialog : vorbel_test::ShownWindows<wxGenericProgressDialog>()) {
      if (dialog->GetTitle() != "Preparing Documents") continue;
      // Set before the press, because pressing Cancel can bring up the question, whose own events
      // come through this filter again. Set afterwards, it would let Cancel be pressed a second
      // time.
      pressed = true;
      vorbel_test::PressCancel(dialog);
    }
    // Lets every event go on to its usual handler; the filter only uses events as a moment to
    // look.
    return Event_Skip;
  }

  bool pressed = false;  // Cancel was pressed

 private:
  std::string _marker;  // the file whose appearance means "now"
};

TEST_F(RunTest, CancelWhileAConverterRunsStopsItAndKeepsTheSelection) {
  vorbel_test::TempFolder folder("run-converter-cancel");
  // A converter that says it has started and then hangs.
  const std::filesystem::path bin = folder.path() / "bin";
  std::filesystem::create_directories(bin);
  const std::string started = (folder.path() / "started").string();
  // Bears the name of the real converter, so that the search through PATH finds this script in its
  // place.
  const std::string abiword = (bin / "abiword").string();
  // The pid file appears whole: the cancel may come the moment it exists.
  std::ofstream(abiword) << "#!/bin/sh\necho $$ > '" << started << ".new' && mv '" << started << ".new' '" << started
                         << "'\nexec sleep 60\n";
  // A file written through a stream is not executable, and without that permission the script
  // could not be started.
  std::filesystem::permissions(abiword, std::filesystem::perms::owner_all);
  const std::vector<std::string> paths = {folder.Write("a.doc", "not really a word-processor file"),
                                          folder.Write("b.txt", "two three four five\n")};

  // Copied, because the memory getenv() returns may change with the setenv() below; an unset PATH
  // gives null, which a string cannot be built from.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The script's folder goes in front, so "/usr/bin" becomes "<folder>/bin:/usr/bin". The rest has
  // to stay, as the script itself needs mv and sleep from there.
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  PressCancelOnceThere cancel(started);
  {
    DialogAnswers answers;
    wxString question;
    answers.ExpectMessage(wxID_YES, &question);
    Run(paths);
    EXPECT_EQ(question, "Do you really want to cancel, and return to extracting files?");
  }
  // Put back before the checks, since a failing ASSERT returns from the test at once and would
  // leave the changed PATH to the tests after it.
  setenv("PATH", path.c_str(), 1);

  // Shows that the run was cancelled by the filter while the converter was at work, and did not
  // end for some other reason.
  EXPECT_TRUE(cancel.pressed);
  ExpectSelectionKept(2);
  EXPECT_EQ(_window->GetPaths()[0], paths[0]) << "a.doc is as before the run";
  std::ifstream pidIn(started);
  pid_t pid = 0;
  ASSERT_TRUE(pidIn >> pid);
  // Signal 0 sends nothing and only asks whether the process exists. The script ends in exec, so
  // sleep took over the shell's process and the number in the file is still the right one. A
  // killed process nobody has waited for would still count as existing, so the run must have
  // collected it too.
  EXPECT_NE(::kill(pid, 0), 0) << "the converter was stopped";
}

}  // namespace
