// Which names a report may take: never a document of the run, by whatever
// path or link it is reached, and never an existing file that is not a PDF.
#include "run/ReportTarget.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/RunAnalysis.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;

// Only the end of the string counts, whatever the case: "r.pdf/" fails because a slash comes last,
// "pdf" and "rpdf" fail for want of the dot, and a bare ".pdf" passes with nothing before it.
TEST(ReportTargetTest, PdfExtensionInAnyCase) {
  const struct {
    const char* name;
    bool pdf;
  } cases[] = {
      {"r.pdf", true},  {"a/R.PDF", true}, {"r.Pdf", true},    {".pdf", true}, {"r.pdf.txt", false},
      {"rpdf", false},  {"r.pd", false},   {"r.pdf/", false},  {"", false},    {"pdf", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasPdfExtension(c.name), c.pdf) << "'" << c.name << "'";
}

TEST(ReportTargetTest, DocumentsFoldersAndFilesThatAreNotPdfsAreRefused) {
  ScratchFolder folder;
  fs::create_directories(folder.Path("in"));
  const std::string essay = folder.Write("in/essay.txt", "the cat sat on the mat");
  // A document that starts like a real PDF, so only its place in the document list can get it
  // refused.
  const std::string answer = folder.Write("in/answer.pdf", "%PDF-1.4 a student's answer");
  const std::vector<std::string> documents = {essay, answer};
  // The link's name ends in .pdf but its target is plain text; the expected reason is the document
  // one, so that check has to come before the look at the contents.
  fs::create_symlink(essay, folder.Path("essay-link.pdf"));
  // A hard link shares no path with answer.pdf, even after links are resolved, so it can be
  // recognised only by the identity of the file itself.
  fs::create_hard_link(answer, folder.Path("hard.pdf"));
  fs::create_symlink(folder.Path("gone.pdf"), folder.Path("dangling.pdf"));
  folder.Write("old.pdf", "%PDF-1.4 an earlier report");
  folder.Write("notes.pdf", "my notes, not a PDF at all");
  // Three bytes, one short of "%PDF": a partial start is refused, while an empty file is accepted
  // because there is nothing in it to lose.
  folder.Write("short.pdf", "%PD");
  folder.Write("empty.pdf", "");
  fs::create_directories(folder.Path("folder.pdf"));
  // Opening a pipe for reading normally waits for a writer, so a check that read the first bytes
  // before looking at the kind of file would hang here.
  ASSERT_EQ(mkfifo(folder.Path("pipe.pdf").c_str(), 0600), 0);

  const struct {
    std::string target;
    const char* refusedBecause;  // nullptr: the report may be written there
  } cases[] = {
      {essay, "it is one of the documents of this run"},
      {folder.Path("in/../in/answer.pdf"), "it is one of the documents of this run"},
      {folder.Path("essay-link.pdf"), "it is one of the documents of this run"},
      {folder.Path("hard.pdf"), "it is one of the documents of this run"},
      {folder.Path("notes.pdf"), "it is an existing file that is not a PDF"},
      {folder.Path("short.pdf"), "it is an existing file that is not a PDF"},
      {folder.Path("folder.pdf"), "it is a folder"},
      {folder.Path("pipe.pdf"), "it is not an ordinary file"},
      {folder.Path("old.pdf"), nullptr},
      {folder.Path("empty.pdf"), nullptr},
      {folder.Path("new.pdf"), nullptr},
      {folder.Path("dangling.pdf"), nullptr},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so an accepted target must leave it empty and no earlier refusal can
    // show through.
    std::string reason;
    EXPECT_EQ(CheckReportTarget(c.target, documents, &reason), c.refusedBecause == nullptr) << c.target;
    EXPECT_EQ(reason, c.refusedBecause != nullptr ? c.refusedBecause : "") << c.target;
  }
}

TEST(ReportTargetTest, ARunProtectsItsCopiesAndTheFilesItLeftOut) {
  ScratchFolder folder;
  fs::create_directories(folder.Path("in"));
  const std::string essay = folder.Write("in/essay.txt", "the cat sat on the mat");
  const std::string other = folder.Write("in/other.txt", "the dog sat on the mat");
  const std::string page = folder.Write("in/page.md", "*left out for its type*");
  RunSettings settings;
  settings.destinationFolder = folder.Path("dest");
  // With copyAll the run reads copies, which gives each document two paths to protect: the one
  // given and the copy's.
  settings.copyAll = true;
  const RunResult run = RunAnalysis({essay, other, page}, settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  const std::string copy = run.documents.GetDocument(0)->GetPathname();
  // Without this the essay and its copy could be one path, and the loop below would test the same
  // thing twice.
  ASSERT_NE(copy, essay);

  const std::vector<std::string> files = FilesOfRun(run);
  for (const std::string& target : {essay, copy, page}) {
    std::string reason;
    EXPECT_FALSE(CheckReportTarget(target, files, &reason)) << target;
    EXPECT_EQ(reason, "it is one of the documents of this run") << target;
  }
}

}  // namespace
}  // namespace vorbel
