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

TEST(DestinationNamesTest, NamesTooLongForTheFileSystemAreShortenedAtTheEndOfTheStem) {
  const std::string e = "\xC3\xA9";          // two bytes
  const std::string smile = "\xF0\x9F\x98\x80";  // four bytes
  const auto times = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  struct Case {
    std::string why, name;
    std::vector<std::string> copies, outputs;  // of three documents of that name from three folders
  };
  const std::string w251(251, 'w');
  const std::vector<Case> cases = {
      {"ASCII, the longest name", w251 + ".rtf",
       {w251 + ".rtf", w251.substr(0, 249) + "-2.rtf", w251.substr(0, 249) + "-3.rtf"},
       {w251 + ".txt", w251.substr(0, 249) + "-2.txt", w251.substr(0, 249) + "-3.txt"}},
      {"a two-byte letter at the cut", times(e, 125) + "a.rtf",
       {times(e, 125) + "a.rtf", times(e, 124) + "-2.rtf", times(e, 124) + "-3.rtf"},
       {times(e, 125) + "a.txt", times(e, 124) + "-2.txt", times(e, 124) + "-3.txt"}},
      {"a four-byte character at the cut", "xyz" + times(smile, 62) + ".doc",
       {"xyz" + times(smile, 62) + ".doc", "xyz" + times(smile, 61) + "-2.doc", "xyz" + times(smile, 61) + "-3.doc"},
       {"xyz" + times(smile, 62) + ".txt", "xyz" + times(smile, 61) + "-2.txt", "xyz" + times(smile, 61) + "-3.txt"}},
      // Output adds ".txt" to a name without a dot: the first output already
      // needs the cut.
      {"no extension", std::string(255, 'n'),
       {std::string(255, 'n'), std::string(253, 'n') + "-2", std::string(253, 'n') + "-3"},
       {std::string(251, 'n') + ".txt", std::string(249, 'n') + "-2.txt", std::string(249, 'n') + "-3.txt"}},
      // A name that is nearly all "extension" cannot keep it whole.
      {"a dot at the start", "." + std::string(254, 'd'),
       {"." + std::string(254, 'd'), "." + std::string(252, 'd') + "-2", "." + std::string(252, 'd') + "-3"},
       {".txt", "-2.txt", "-3.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DestinationNames names("/dest");
    std::vector<std::string> copies, outputs;
    for (const char* folder : {"/one/", "/two/", "/three/"}) {
      bool inPlace = false;
      copies.push_back(names.WorkingCopy(folder + c.name, true, &inPlace));
      outputs.push_back(names.Output(folder + c.name, copies.back()));
    }
    for (std::string* name : {&copies[0], &copies[1], &copies[2], &outputs[0], &outputs[1], &outputs[2]}) {
      EXPECT_LE(fs::path(*name).filename().string().size(), 255u) << *name;
      *name = fs::path(*name).filename().string();
    }
    EXPECT_EQ(copies, c.copies);
    EXPECT_EQ(outputs, c.outputs);
  }
}

}  // namespace
}  // namespace vorbel
