// The settings store: what is saved is what the next start reads, and a
// store that is missing, damaged or not writable never stops a start.
#include "settings/SavedSettings.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

class SavedSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", _folder.Root().c_str(), 1); }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  void WriteStore(const std::string& bytes) const {
    std::filesystem::create_directories(_folder.Root() / "vorbel");
    std::ofstream(SavedSettingsPath(), std::ios::binary) << bytes;
  }

  const wxInitializer _toolkit;  // the store is read with the toolkit's base library
  ScratchFolder _folder;
};

TEST_F(SavedSettingsTest, WhatIsSavedIsReadBack) {
  EXPECT_EQ(SavedSettingsPath(), (_folder.Root() / "vorbel/settings.conf").string());
  EXPECT_TRUE(LoadSavedSettings() == RunSettings()) << "no store: the defaults";

  RunSettings settings;
  settings.documentType = Document::CodeDocument;
  settings.destinationFolder = "/home/teacher/Extracted Text = \"2026\" ; é#";
  settings.copyAll = true;
  settings.convertAll = true;
  settings.ignoreUnknown = false;
  settings.codeReading = CodeReading::kStructure;
  settings.letters = Letters::kAll;
  settings.measure = Measure::kContainment;
  settings.templates = {"/home/teacher/prompt = \"2026\".docx", "/home/teacher/Starter;#é.java"};
  settings.cacheConvertedText = false;
  settings.submissions = true;
  settings.attempts = Attempts::kAll;
  std::string error;
  ASSERT_TRUE(SaveSettings(settings, &error)) << error;
  EXPECT_TRUE(LoadSavedSettings() == settings);
  // Cleared templates stay cleared.
  settings.templates.clear();
  ASSERT_TRUE(SaveSettings(settings, &error)) << error;
  EXPECT_TRUE(LoadSavedSettings() == settings);
  EXPECT_FALSE(std::filesystem::exists(SavedSettingsPath() + ".new")) << "no temporary left";
}

TEST_F(SavedSettingsTest, TheLastListAndFoldersOutliveEverySave) {
  EXPECT_TRUE(LoadLastList().Empty());
  EXPECT_EQ(LoadDocumentFolder(), "");

  SavedList list;
  list.paths = {"/home/teacher/week 3/", "/home/teacher/a = \"b\"; #é.txt", "/home/teacher/class.zip"};
  list.archivePaths = {"/home/teacher/2025/old.docx"};
  std::string error;
  ASSERT_TRUE(SaveLastList(list, &error)) << error;
  ASSERT_TRUE(SaveDocumentFolder("/home/teacher/week 3", &error)) << error;
  ASSERT_TRUE(SaveReportFolder("/home/teacher/reports", &error)) << error;
  // Confirming the settings dialog keeps what the window program saved.
  RunSettings settings;
  settings.templates = {"/home/teacher/prompt.docx"};
  ASSERT_TRUE(SaveSettings(settings, &error)) << error;

  EXPECT_EQ(LoadLastList().paths, list.paths);
  EXPECT_EQ(LoadLastList().archivePaths, list.archivePaths);
  EXPECT_EQ(LoadDocumentFolder(), "/home/teacher/week 3");
  EXPECT_EQ(LoadReportFolder(), "/home/teacher/reports");
  EXPECT_TRUE(LoadSavedSettings() == settings);

  // A name that is not UTF-8 cannot be kept; the entries after it still are.
  ASSERT_TRUE(SaveLastList({{"/home/teacher/a.txt", "/home/teacher/\xe9t\xe9.txt", "/home/teacher/b.txt"}, {}}, &error))
      << error;
  EXPECT_EQ(LoadLastList().paths, (std::vector<std::string>{"/home/teacher/a.txt", "/home/teacher/b.txt"}));

  // A shorter list replaces the longer one as a whole.
  ASSERT_TRUE(SaveLastList({{"/home/teacher/one.txt"}, {}}, &error)) << error;
  EXPECT_EQ(LoadLastList().paths, std::vector<std::string>{"/home/teacher/one.txt"});
  EXPECT_TRUE(LoadLastList().archivePaths.empty());
  EXPECT_EQ(LoadSavedSettings().templates, settings.templates);
}

TEST_F(SavedSettingsTest, ADamagedStoreGivesTheDefaults) {
  const std::string cases[] = {
      std::string("\x00\xff\xfe garbage [[[ = \n\x01", 16),
      "DocumentType=poetry\nCopyAll=maybe\nConvertAll=\nIgnoreUnknown=2\nDestinationFolder=\nCodeReading=names\nLetters=klingon\n"
      "CacheConvertedText=perhaps\nMeasure=overlap\nAttempts=first\n",
      "[unclosed\nCopyAll=1\n",
  };
  for (const std::string& bytes : cases) {
    WriteStore(bytes);
    const RunSettings read = LoadSavedSettings();
    EXPECT_FALSE(read.documentType.has_value());
    EXPECT_EQ(read.destinationFolder, DefaultDestinationFolder());
    EXPECT_FALSE(read.convertAll);
    EXPECT_TRUE(read.ignoreUnknown);
    EXPECT_EQ(read.codeReading, CodeReading::kExact);
    EXPECT_EQ(read.letters, Letters::kAscii);
    EXPECT_EQ(read.measure, Measure::kSimilarity);
    EXPECT_EQ(read.attempts, Attempts::kLatest);
    EXPECT_TRUE(read.cacheConvertedText);
  }
}

TEST_F(SavedSettingsTest, AStoreThatCannotBeWrittenSaysWhy) {
  // A plain file where the store's folder would go: no one can write there,
  // root included.
  const std::string blocked = _folder.Write("blocked", "a file, not a folder");
  setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  std::string error;
  EXPECT_FALSE(SaveSettings(RunSettings(), &error));
  EXPECT_NE(error.find(blocked), std::string::npos) << error;
  EXPECT_TRUE(LoadSavedSettings() == RunSettings()) << "and reading it gives the defaults";
}

}  // namespace
}  // namespace vorbel
