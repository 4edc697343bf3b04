// Names of working copies and outputs in the destination folder.
#include "extract/DestinationNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;

TEST(DestinationNamesTest, WorkingCopyKeepsTheNameAndOutputEndsInTxt) {
  struct Case {
    std::string source, workingCopy, output;
  };
  const std::vector<Case> cases = {
      {"/in/a.doc", "a.doc", "a.txt"},
      {"/in/my essay.rtf", "my essay.rtf", "my essay.txt"},
      {"/in/x.tar.gz", "x.tar.gz", "x.tar.txt"},        // only the last extension is replaced
      {"/in/notes", "notes", "notes.txt"},              // no extension: ".txt" added
      {"/in/archive.old/notes", "notes", "notes.txt"},  // a dot in a folder name is not the file's
      {"/in/.doc", ".doc", ".txt"},
      {"/in/c.txt", "c.txt", "c.txt"},                  // convert-all: the result replaces the copy
  };
  for (const Case& c : cases) {
    DestinationNames names("/dest");
    bool inPlace = true;
    const std::string copy = names.WorkingCopy(c.source, true, &inPlace);
    EXPECT_FALSE(inPlace) << c.source;
    EXPECT_EQ(copy, "/dest/" + c.workingCopy);
    EXPECT_EQ(names.Output(c.source, copy), "/dest/" + c.output);
  }
}

TEST(DestinationNamesTest, TwoDocumentsOfARunNeverShareAName) {
  DestinationNames names("/dest");
  bool inPlace = false;
  // x.doc from two folders: both would become x.txt and be read with one text.
  const std::string copy1 = names.WorkingCopy("/one/x.doc", true, &inPlace);
  const std::string out1 = names.Output("/one/x.doc", copy1);
  const std::string copy2 = names.WorkingCopy("/two/x.doc", true, &inPlace);
  const std::string out2 = names.Output("/two/x.doc", copy2);
  EXPECT_EQ(out1, "/dest/x.txt");
  EXPECT_EQ(out2, "/dest/x-2.txt");
  EXPECT_NE(copy1, copy2);
  // A third document whose own name is x-2.txt moves on to the next free one.
  const std::string copy3 = names.WorkingCopy("/three/x-2.txt", true, &inPlace);
  EXPECT_EQ(copy3, "/dest/x-2-2.txt");
  // Copies under copy-all: every T01.java its own.
  EXPECT_EQ(names.WorkingCopy("/a/T01.java", true, &inPlace), "/dest/T01.java");
  EXPECT_EQ(names.WorkingCopy("/b/T01.java", true, &inPlace), "/dest/T01-2.java");
  EXPECT_EQ(names.WorkingCopy("/c/T01.java", true, &inPlace), "/dest/T01-3.java");
}

TEST(DestinationNamesTest, NoNameIsThatOfADocumentOfTheRun) {
  ScratchFolder folder;
  const std::string doc = folder.Write("essay.doc", "x");
  const std::string txt = folder.Write("essay.txt", "y");
  const std::string dest = folder.Root().string();
  DestinationNames names(dest);
  names.ReserveDocument(doc);
  names.ReserveDocument(txt);

  bool inPlace = false;
  // essay.doc is converted where it is; its essay.txt would be the student's.
  const std::string copy = names.WorkingCopy(doc, true, &inPlace);
  EXPECT_TRUE(inPlace);
  EXPECT_TRUE(fs::equivalent(copy, doc));
  EXPECT_EQ(names.Output(doc, copy), folder.Path("essay-2.txt"));
  // essay.txt under convert-all: read in place, its output not over itself.
  const std::string copyTxt = names.WorkingCopy(txt, true, &inPlace);
  EXPECT_TRUE(inPlace);
  EXPECT_EQ(names.Output(txt, copyTxt), folder.Path("essay-3.txt"));
  // A copy that may not be in place (re-encoding) gets a name of its own.
  EXPECT_EQ(names.WorkingCopy(txt, false, &inPlace), folder.Path("essay-4.txt"));
  EXPECT_FALSE(inPlace);
}

TEST(DestinationNamesTest, RecognisesTheDocumentsFolderUnderAnotherSpelling) {
  ScratchFolder folder;
  fs::create_directories(folder.Root() / "docs");
  const std::string doc = folder.Write("docs/a.txt", "x");
  fs::create_directory_symlink(folder.Root() / "docs", folder.Root() / "link");
  for (const std::string& dest : {folder.Path("link"), folder.Path("docs/../docs/.")}) {
    DestinationNames names(dest);
    names.ReserveDocument(doc);
    bool inPlace = false;
    names.WorkingCopy(doc, true, &inPlace);
    EXPECT_TRUE(inPlace) << dest;
  }
}

}  // namespace
}  // namespace vorbel
