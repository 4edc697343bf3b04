// Both programs run the same documents alike: the same rows in the same
// order (equal similarities included) and the same table report.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/NoticeTestSupport.h"
#include "gui/ComparisonTableView.h"
#include "gui/DocumentListCtrl.h"
#include "tests/gui/SelectTestSupport.h"
#include "tests/gui/TableTestSupport.h"
#include "tests/support/TestPaths.h"

namespace {

using vorbel_test::DialogAnswers;

// vorbel-cli with args; its standard output, or "" when it did not exit 0.
std::string RunCli(const std::vector<std::string>& args, const std::string& outFile) {
  std::vector<char*> argv;
  std::string program = vorbel_test::CliProgram();
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, vorbel_test::CliProgram().c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::string();
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
  std::ifstream in(outFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "name1|name2|similarity" of each row of vorbel-cli's TSV output.
std::vector<std::string> TsvRows(const std::string& tsv) {
  std::vector<std::string> rows;
  std::istringstream lines(tsv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() >= 5) rows.push_back(fields[0] + "|" + fields[2] + "|" + fields[4]);
  }
  return rows;
}

// Answers the next save dialog with folder/name.
void AnswerSave(DialogAnswers& answers, const std::string& folder, const std::string& name) {
  answers.Expect([=](wxDialog* dialog) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    EXPECT_NE(files, nullptr);
    if (files == nullptr) return static_cast<int>(wxID_CANCEL);
    files->SetDirectory(wxString::FromUTF8(folder));
    files->SetFilename(wxString::FromUTF8(name));
    return static_cast<int>(wxID_OK);
  });
}

TEST(FrontEndsTest, SameRowsInTheSameOrderAndTheSameTableReport) {
  vorbel_test::TableScratch scratch;
  std::filesystem::create_directories(scratch.Path("in"));
  std::filesystem::create_directories(scratch.Path("out"));
  // Three copies of one text, two of another, and two documents without a
  // trigram: many pairs share a similarity (1, 0 and "none"), and the names
  // sort differently from the order given.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"m.txt", "the cat sat on the mat"}, {"B.txt", "a dog ran in the park"}, {"a.txt", "the cat sat on the mat"},
      {"z.txt", "hi"},                     {"c.txt", "a dog ran in the park"}, {"A.txt", "the cat sat on the mat"},
      {"k.txt", "yes no"}};
  std::vector<std::string> paths;
  for (const auto& [name, text] : files) paths.push_back(scratch.Write("in/" + name, text));

  // The window program: add, run, and the table it opens.
  const size_t tablesBefore = vorbel_test::ShownWindows<ComparisonTableView>().size();
  wxWeakRef<vorbel_test::TestSelectFiles> selection(new vorbel_test::TestSelectFiles());
  selection->Show(true);
  selection->AddDocuments(vorbel_test::ToArray(paths));
  {
    // Both programs name the documents without a trigram after the run.
    DialogAnswers warning;
    wxString message;
    warning.ExpectMessage(wxID_OK, &message);
    vorbel_test::Click(selection->GetControlsForTesting().run);
    EXPECT_EQ(message, vorbel_test::WithoutTrigramsMessage({{"z.txt", vorbel::TextQuality::NoTrigrams::kFewWords},
                                                               {"k.txt", vorbel::TextQuality::NoTrigrams::kFewWords}}));
  }
  ASSERT_TRUE(vorbel_test::WaitGone(selection));
  const std::vector<ComparisonTableView*> tables = vorbel_test::ShownWindows<ComparisonTableView>();
  ASSERT_EQ(tables.size(), tablesBefore + 1);
  ComparisonTableView* table = tables.back();
  const auto rowsShown = [table] {
    std::vector<std::string> rows;
    DocumentListCtrl* list = table->GetListCtrl();
    for (long r = 0; r < list->GetItemCount(); ++r) {
      rows.push_back(std::string(
          (list->OnGetItemText(r, 0) + "|" + list->OnGetItemText(r, 1) + "|" + list->OnGetItemText(r, 2)).utf8_str()));
    }
    return rows;
  };

  std::vector<std::string> args = {"--format", "tsv", "--dest", scratch.Path("dest")};
  args.insert(args.end(), paths.begin(), paths.end());
  using Controls = ComparisonTableView::Controls;
  const struct {
    wxButton* Controls::*button;  // the window's "Rearrange table by" button
    const char* sort;             // vorbel-cli's --sort
  } orders[] = {{&Controls::rankSimilarity, "similarity"},
                {&Controls::rankDocument1, "doc1"},
                {&Controls::rankDocument2, "doc2"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.sort);
    vorbel_test::Click(table->GetControlsForTesting().*order.button);
    std::vector<std::string> cli = args;
    cli.insert(cli.begin(), {"--sort", order.sort});
    const std::vector<std::string> printed = TsvRows(RunCli(cli, scratch.Path("out/rows.tsv")));
    ASSERT_EQ(printed.size(), 21u);
    EXPECT_EQ(rowsShown(), printed);
  }

  // The table report of the rows as shown (by second document) from both.
  DialogAnswers answers;
  vorbel_test::ExpectReportChoice(answers);
  AnswerSave(answers, scratch.Path("out"), "window.pdf");
  vorbel_test::Click(table->GetControlsForTesting().saveReport);
  ASSERT_TRUE(vorbel_test::PumpUntil([table] { return table->CountRunningReports() == 0; }, std::chrono::seconds(60)));
  std::vector<std::string> cli = args;
  cli.insert(cli.begin(), {"--sort", "doc2", "--report", scratch.Path("out/cli.pdf")});
  ASSERT_FALSE(RunCli(cli, scratch.Path("out/rows.tsv")).empty());
  const std::string windowReport = vorbel_test::PdfText(scratch.Path("out/window.pdf"));
  ASSERT_NE(windowReport.find("Number of pairs of documents: 21"), std::string::npos) << windowReport;
  EXPECT_EQ(windowReport, vorbel_test::PdfText(scratch.Path("out/cli.pdf")));

  table->Destroy();
  wxTheApp->ProcessIdle();
}

}  // namespace
