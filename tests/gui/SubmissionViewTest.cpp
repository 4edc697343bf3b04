// A submission in the windows: the analysis window heads each of its files
// with a line that is shown but never marked, also where a shared passage or
// a searched trigram runs across two files; the pair table's tooltip gives
// the paths the teacher chose; its report is offered under the students'
// names; the class folder taken is said over the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/gui/AnalysisTestSupport.h"
#include "gui/DocumentListCtrl.h"
#include "run/RunAnalysis.h"

namespace vorbel_test {
namespace {

TEST(SubmissionViewTest, HeadingsAreShownButNeverMarked) {
  AnalysisScratch scratch;
  const std::string alice = "class/Alice Smith_1_assignsubmission_file_", bob = "class/Bob Jones_2_assignsubmission_file_";
  std::filesystem::create_directories(scratch.Path(alice));
  std::filesystem::create_directories(scratch.Path(bob));
  scratch.Write(alice + "/part1.txt", "one two three four");
  scratch.Write(alice + "/part2.txt", "five six seven");
  scratch.Write(bob + "/essay.txt", "one two three four five six seven");
  vorbel::RunSettings settings;
  settings.destinationFolder = scratch.Path("dest");
  settings.submissions = true;
  vorbel::RunResult run = vorbel::RunAnalysis(std::vector<std::string>{scratch.Path("class")}, settings, nullptr);
  ASSERT_EQ(run.status, vorbel::RunResult::kCompleted) << run.error;
  auto* table = new ComparisonTableView(std::move(run), Requests());

  EXPECT_EQ(std::string(table->GetListCtrl()->GetRowPaths(0).utf8_str()),
            scratch.Path(alice) + "\n" + scratch.Path(bob));
  DocumentComparisonView* view = table->OpenAnalysis(0, 1);
  view->LoadDocuments();
  Pump();
  DocumentView* pane = view->GetDocumentView1();
  wxTextCtrl* text = pane->GetTextCtrl();
  const wxString shown = text->GetValue();
  EXPECT_EQ(std::string(shown.utf8_str()), "=== part1.txt ===\none two three four\n\n=== part2.txt ===\nfive six seven");
  EXPECT_EQ(Marks(text), MarksOf(shown, {"one two three four\n", "five six seven"}));

  // The trigram across the two files is found where its words are.
  pane->StartTupleSearch("four five six");
  ASSERT_EQ(pane->GetFoundStarts().size(), 1u);
  EXPECT_EQ(pane->GetFoundStarts()[0], static_cast<int>(shown.find("four")));
  EXPECT_EQ(pane->GetFoundEnds()[0], static_cast<int>(shown.find(" seven")));
  EXPECT_EQ(Marks(text).find('Y', static_cast<size_t>(shown.find("=== part2"))),
            static_cast<size_t>(shown.find("five"))) << "the heading stays unmarked";

  // Its report is offered under the students' names.
  {
    DialogAnswers answers;
    wxString proposed;
    answers.Expect([&](wxDialog* dialog) {
      auto* files = dynamic_cast<wxFileDialog*>(dialog);
      if (files != nullptr) proposed = files->GetFilename();
      return static_cast<int>(wxID_CANCEL);
    });
    Click(view->GetControlsForTesting().saveAnalysis);
    Pump();
    EXPECT_EQ(proposed, "Alice Smith-Bob Jones.pdf");
  }

  table->Destroy();
  Pump();
}

TEST(SubmissionViewTest, TheClassFolderTakenIsSaidOverTheTable) {
  AnalysisScratch scratch;
  for (const char* student : {"Alice Smith_1_assignsubmission_file_", "Bob Jones_2_assignsubmission_file_"}) {
    std::filesystem::create_directories(scratch.Path(std::string("download/Essay 1/") + student));
    scratch.Write(std::string("download/Essay 1/") + student + "/essay.txt", "one two three four");
  }
  vorbel::RunSettings settings;
  settings.destinationFolder = scratch.Path("dest");
  settings.submissions = true;
  vorbel::RunResult run = vorbel::RunAnalysis(std::vector<std::string>{scratch.Path("download")}, settings, nullptr);
  ASSERT_EQ(run.status, vorbel::RunResult::kCompleted) << run.error;
  auto* table = new ComparisonTableView(std::move(run), Requests());
  EXPECT_NE(FindLabel(table, wxString::FromUTF8("class folder: " + scratch.Path("download") + "/Essay 1/")), nullptr);
  table->Destroy();
  Pump();
}

}  // namespace
}  // namespace vorbel_test
