// A document's paths and its trigram-by-trigram reading.
#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

#include "engine/Document.h"
#include "engine/InputFileError.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

// Takes a Document through both kinds of input, a stream handed in by the test and the file at its
// own path. A full reading is StartInput, then ReadTrigram until it returns false, then
// CloseInput. Starting already reads two tokens, so a trigram exists once a third token completes
// the window, and each further call moves the window on by one token. The TokenSet passed to both
// calls gives the tokens their numbers, which is how two places with the same word compare equal.
TEST(DocumentTest, SetPathnameKeepsTheOriginal) {
  Document d("/in/essay.doc", Document::TextDocument);
  d.SetPathname("/out/essay.txt");
  EXPECT_EQ(d.GetPathname(), "/out/essay.txt");
  EXPECT_EQ(d.GetOriginalPathname(), "/in/essay.doc");
}

TEST(DocumentTest, TrigramsCarryTokenNumbersAndPositions) {
  TokenSet set;
  Document d("unused", Document::TextDocument);
  std::istringstream text("Hello, world: hello again");
  d.StartInput(text, &set);
  ASSERT_TRUE(d.ReadTrigram(&set));
  EXPECT_EQ(set.GetStringFor(d.GetToken(0)) + " " + set.GetStringFor(d.GetToken(1)) + " " +
                set.GetStringFor(d.GetToken(2)),
            "hello world hello");
  EXPECT_EQ(d.GetToken(0), d.GetToken(2));
  EXPECT_EQ(d.GetTrigramStart(), 0);
  // The argument picks a token inside the window: "world" begins at byte 7, after "Hello, ". The
  // end belongs to the third token and lies one past its last byte, so "hello" at 14 ends at 19.
  EXPECT_EQ(d.GetTrigramStart(1), 7);
  EXPECT_EQ(d.GetTrigramEnd(), 19);
  ASSERT_TRUE(d.ReadTrigram(&set));
  EXPECT_EQ(set.GetStringFor(d.GetToken(2)), "again");
  EXPECT_EQ(d.GetTrigramStart(), 7);
  EXPECT_EQ(d.GetTrigramEnd(), 25);
  EXPECT_FALSE(d.ReadTrigram(&set));
  d.CloseInput();
}

TEST(DocumentTest, TwoTokensArePrimedAndNumberedButGiveNoTrigram) {
  TokenSet set;
  Document d("unused", Document::CodeDocument);
  std::istringstream text("a b");
  d.StartInput(text, &set);
  EXPECT_EQ(set.Size(), 2u) << "the priming reads number the tokens";
  EXPECT_FALSE(d.ReadTrigram(&set));
  d.CloseInput();
}

TEST(DocumentTest, ReadsItsFileAgainAndAgain) {
  ScratchFolder folder;
  TokenSet set;
  Document d(folder.Write("a.c", "int x = 1;"), Document::CodeDocument);
  // Read as code the text is "int", "x", "=", "1" and ";", and five tokens make three trigrams.
  // The second round must give the same count although the set knows all five by then.
  for (int round = 0; round < 2; ++round) {
    d.StartInput(&set);
    int trigrams = 0;
    while (d.ReadTrigram(&set)) ++trigrams;
    d.CloseInput();
    EXPECT_EQ(trigrams, 3);
  }
}

TEST(DocumentTest, UnopenableFileIsReportedNotFatal) {
  ScratchFolder folder;
  TokenSet set;
  const std::string unreadable = folder.Write("secret.txt", "words words words");
  ::chmod(unreadable.c_str(), 0);
  // Three ways to fail: no such file, a folder in place of a file, and a file without read
  // permission.
  for (const std::string& path : {folder.Path("missing.txt"), folder.Root().string(), unreadable}) {
    if (path == unreadable && ::geteuid() == 0) continue;  // root reads anything
    Document d(path, Document::TextDocument);
    try {
      d.StartInput(&set);
      ADD_FAILURE() << "no error for " << path;
    } catch (const InputFileError& e) {
      EXPECT_EQ(std::string(e.what()), "Could not open input file " + path);
      EXPECT_EQ(e.Path(), path);
    }
  }
  EXPECT_EQ(set.Size(), 0u);
}

TEST(DocumentTest, AnOpenReadingCannotBeStartedAgain) {
  ScratchFolder folder;
  TokenSet set;
  Document d(folder.Write("a.txt", "one two three"), Document::TextDocument);
  d.StartInput(&set);
  // The refused start must leave the open reading intact enough to be closed, after which a new
  // one may begin.
  EXPECT_THROW(d.StartInput(&set), InputFileError);
  d.CloseInput();
  EXPECT_NO_THROW(d.StartInput(&set));
  d.CloseInput();
}

TEST(DocumentDeathTest, TokenIndexOutsideTheWindowAborts) {
  TokenSet set;
  Document d("unused", Document::TextDocument);
  std::istringstream text("one two three");
  d.StartInput(text, &set);
  // The statement runs in a child process, so the document here survives for the second check.
  EXPECT_DEATH(d.GetToken(3), "i>=0 && i<=2");
  EXPECT_DEATH(d.GetTrigramStart(-1), "i>=0 && i<=2");
}

}  // namespace
}  // namespace vorbel
