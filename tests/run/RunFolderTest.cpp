// A run's private working folder: made fresh, marked, locked while its run
// lives, removed afterwards; a dead run's folder removed by the next run, a
// kept one never.
#include "run/RunFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;

// The names in folder, sorted.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(RunFolderTest, EachRunGetsAFolderOfItsOwnThatGoesWithIt) {
  ScratchFolder scratch;
  const std::string destination = scratch.Path("dest");
  fs::create_directories(destination);
  scratch.Write("dest/alice.txt", "the user's own notes");
  Problem error;
  {
    const auto first = RunFolder::Create(destination, false, &error);
    const auto second = RunFolder::Create(destination, false, &error);
    ASSERT_TRUE(first && second) << Describe(error);
    EXPECT_NE(first->GetPath(), second->GetPath());
    EXPECT_EQ(fs::path(first->GetPath()).parent_path(), fs::path(destination));
    EXPECT_EQ(fs::path(first->GetPath()).filename().string().rfind("run-", 0), 0u);
    EXPECT_TRUE(RunFolder::IsRunFolder(first->GetPath()));
    EXPECT_FALSE(RunFolder::IsRunFolder(destination));
    EXPECT_EQ(Entries(first->GetPath()), (std::set<std::string>{".vorbel-lock", ".vorbel-run"}));
    // A live run's folder is not a dead one's.
    EXPECT_EQ(RunFolder::RemoveDeadRunFolders(destination), 0);
    scratch.Write(fs::path(first->GetPath()).lexically_relative(scratch.Root()).string() + "/alice.txt", "copy");
  }
  EXPECT_EQ(Entries(destination), std::set<std::string>{"alice.txt"}) << "nothing else touched";

  // A destination the run made goes too, with every folder made for it.
  const std::string made = scratch.Path("new/deeper/dest");
  { ASSERT_TRUE(RunFolder::Create(made, true, &error)) << Describe(error); }
  EXPECT_FALSE(fs::exists(scratch.Path("new")));

  bool noDestination = false;
  EXPECT_FALSE(RunFolder::Create(scratch.Path("missing"), false, &error, &noDestination));
  EXPECT_TRUE(noDestination);
  EXPECT_EQ(Describe(error), "the destination folder " + scratch.Path("missing") + " does not exist");
}

TEST(RunFolderTest, ADeadRunsFolderIsRemovedAndAKeptOneStays) {
  ScratchFolder scratch;
  const std::string destination = scratch.Path("dest");
  Problem error;
  // A run that dies with its folder in place: a child that exits at once.
  const pid_t child = fork();
  if (child == 0) {
    Problem childError;
    auto folder = RunFolder::Create(destination, true, &childError);
    const bool made = folder != nullptr;
    folder.release();  // never removed: the process dies with the lock
    _exit(made ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(Entries(destination).size(), 1u);
  const std::string dead = (fs::path(destination) / *Entries(destination).begin()).string();

  // Kept, and still being made (no lock file yet): neither is dead.
  auto kept = RunFolder::Create(destination, true, &error);
  ASSERT_TRUE(kept) << Describe(error);
  kept->Keep();
  const std::string keptPath = kept->GetPath();
  kept.reset();
  fs::create_directories(scratch.Path("dest/run-young"));
  scratch.Write("dest/run-young/.vorbel-run", "");

  const auto next = RunFolder::Create(destination, true, &error);
  ASSERT_TRUE(next) << Describe(error);
  EXPECT_FALSE(fs::exists(dead)) << "removed by the next run";
  EXPECT_TRUE(fs::exists(keptPath));
  EXPECT_EQ(Entries(keptPath), std::set<std::string>{".vorbel-run"}) << "no lock file left behind";
  EXPECT_TRUE(fs::exists(scratch.Path("dest/run-young")));
}

}  // namespace
}  // namespace vorbel
