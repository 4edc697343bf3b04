// A run's plan is what both programs know before any work: which files the
// chosen folders, archives and templates stand for, each once, new before
// archive, and what the table will hold.
#include "run/RunPlan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/TestFiles.h"
#include "tests/extract/ZipTestSupport.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;

TEST(RunPlanTest, FoldersArchivesAndTemplatesStandForTheirFilesEachOnce) {
  ScratchFolder scratch;
  const fs::path root = scratch.Root();
  const auto write = [&](const std::string& name) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name) << "the quick brown fox\n";
    return (root / name).string();
  };
  const std::string a = write("class/a.txt"), b = write("class/sub/b.txt"), hidden = write("class/.hidden.txt");
  const std::string old = write("2025/old.txt");
  const std::string prompt = write("prompt/prompt.txt");
  const std::string zip = (root / "class" / "late.zip").string();
  vorbel_test::ZipWriter(zip).File("c.txt", "one two three\n").File("d.txt", "four five six\n");

  Selection selection;
  selection.documents = {(root / "class").string(), a};  // a twice: through its folder and by name
  selection.archive = {(root / "2025").string(), b};     // b is new already
  selection.templates = {(root / "prompt").string()};
  RunSettings settings;
  settings.destinationFolder = (root / "dest").string();
  const RunPlan plan = PlanRun(selection, settings);

  EXPECT_EQ(plan.files, (std::vector<std::string>{a, zip, b, old}));
  EXPECT_EQ(plan.chosen, (std::vector<std::string>{selection.documents[0], selection.documents[0],
                                                   selection.documents[0], selection.archive[0]}));
  EXPECT_EQ(plan.newFiles, 3u);
  EXPECT_EQ(plan.documentNames, (std::vector<std::string>{a, zip + "/c.txt", zip + "/d.txt", b, old}));
  EXPECT_EQ(plan.newDocuments, 4u);
  EXPECT_EQ(plan.NumberOfPairs(), 3 + 2 + 1 + 4) << "new with new, and each new with the archive";
  EXPECT_EQ(plan.templates, std::vector<std::string>{prompt});
  EXPECT_EQ(plan.notices.repeatedFiles, 2u);
  EXPECT_TRUE(plan.notices.unlistedFolders.empty());
  EXPECT_FALSE(plan.documentType.has_value());
  (void)hidden;
}

TEST(RunPlanTest, LinksInAFolderAreWalkedAsWhatTheyPointAt) {
  // The folder's listing tells folders from files, except for links, which
  // are looked at one by one: a link to a folder is walked, a link to a file
  // or to nothing is a file.
  ScratchFolder scratch;
  const fs::path root = scratch.Root();
  fs::create_directories(root / "class");
  fs::create_directories(root / "elsewhere");
  std::ofstream(root / "class" / "a.txt") << "one two three\n";
  std::ofstream(root / "elsewhere" / "b.txt") << "four five six\n";
  std::ofstream(root / "c.txt") << "seven eight nine\n";
  fs::create_directory_symlink(root / "elsewhere", root / "class" / "folder-link");
  fs::create_symlink(root / "c.txt", root / "class" / "file-link.txt");
  fs::create_symlink(root / "gone.txt", root / "class" / "dangling.txt");

  Selection selection;
  selection.documents = {(root / "class").string()};
  RunSettings settings;
  settings.destinationFolder = (root / "dest").string();
  const RunPlan plan = PlanRun(selection, settings);

  const std::string in = (root / "class").string();
  EXPECT_EQ(plan.files, (std::vector<std::string>{in + "/a.txt", in + "/dangling.txt", in + "/file-link.txt",
                                                  in + "/folder-link/b.txt"}));
  EXPECT_TRUE(plan.notices.unlistedFolders.empty());
}

}  // namespace
}  // namespace vorbel
