// The teacher's marks on pairs: kept by the documents' texts, so that a run
// of the same class finds them and a changed document has none; written so
// that any note survives the file, and read so that a damaged file loses
// nothing.
#include "run/ReviewMarks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/ListBuilder.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {
namespace {

// A made-up key of a form the marks file accepts: 64 characters, here one character repeated, so
// that different arguments give different documents.
std::string Key(char digit) { return std::string(64, digit); }

// Texts written into their own subfolder of folder, read and compared.
void Build(const ScratchFolder& folder, const std::string& run, const std::vector<std::string>& texts,
           DocumentList* list) {
  // File names come from the position in texts, so the same text at another index gets another
  // name, and only its contents can lead back to a mark.
  std::filesystem::create_directories(folder.Path(run));
  for (size_t i = 0; i < texts.size(); ++i) {
    list->AddDocument(std::make_unique<Document>(folder.Write(run + "/doc" + std::to_string(i) + ".txt", texts[i]),
                                                 Document::TextDocument));
  }
  ReadAndCompare(list);
}

// The time of marking is not set here, yet the first test reads back 20 characters, the length of
// a UTC time to the second written with T and Z; the store has to fill it in.
ReviewMark Mark(const std::string& a, const std::string& b, Verdict verdict, const std::string& note) {
  ReviewMark mark;
  mark.document1 = a;
  mark.document2 = b;
  mark.verdict = verdict;
  mark.note = note;
  // The two names carry what a CSV cell can trip over: a leading equals sign, quotes, a comma, an
  // apostrophe and a letter outside ASCII.
  mark.name1 = "=HYPERLINK(\"x\")";
  mark.name2 = "Zoë, \"Z\" O'Neil";
  return mark;
}

TEST(ReviewMarksTest, EveryNoteAndNameSurvivesTheFileAndOnlyTheUserCanReadIt) {
  ScratchFolder folder;
  const std::string path = folder.Path("data/vorbel/marks.csv");
  ReviewMarks marks;
  std::string error;
  ASSERT_TRUE(marks.Load(path, &error)) << "no file yet: no marks";
  EXPECT_TRUE(marks.All().empty());
  // Each text strains the format in its own way: a comma, quotes with a line break, a formula, and
  // an apostrophe at the start, which must not be mistaken for one added to keep a formula from
  // running.
  const std::string notes[] = {"", "same errors, line 3", "said \"copied\"\nsecond line", "=1+2", "'quoted", "-", "ünïcode ✓"};
  // The seven notes get the keys '1' to '7', each paired with 'a', which makes seven different
  // pairs.
  char digit = '1';
  for (const std::string& note : notes) {
    marks.Set(Mark(Key(digit), Key('a'), Verdict::kConfirmed, note));
    ++digit;
  }
  // A pair has no direction, so this replaces the mark set for '1' and 'a' instead of adding an
  // eighth; the size check after loading depends on it.
  marks.Set(Mark(Key('a'), Key('1'), Verdict::kNotCopying, "changed my mind"));  // the same pair, the other way round
  ASSERT_TRUE(marks.Save(&error)) << error;

  ReviewMarks read;
  std::string warning;
  ASSERT_TRUE(read.Load(path, &error, &warning)) << error;
  EXPECT_EQ(warning, "");
  ASSERT_EQ(read.All().size(), std::size(notes));
  for (const ReviewMark& mark : marks.All()) {
    // Looked up with the two keys swapped, so Find must not care about their order either.
    const ReviewMark* found = read.Find(mark.document2, mark.document1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->verdict, mark.verdict);
    EXPECT_EQ(found->note, mark.note);
    EXPECT_EQ(found->name1, mark.name1);
    EXPECT_EQ(found->name2, mark.name2);
    EXPECT_EQ(found->marked, mark.marked);
    EXPECT_EQ(found->marked.size(), 20u) << found->marked;
  }
  EXPECT_EQ(read.Find(Key('1'), Key('a'))->verdict, Verdict::kNotCopying);
  const std::string text = Slurp(path);
  EXPECT_EQ(text.find(",=HYPERLINK"), std::string::npos) << "a spreadsheet shows names as text:\n" << text;

  struct stat info{};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the bits for the file type and leaves the permissions: read and write for the
  // owner, nothing for others. The folder also needs the owner's search bit, hence 0700.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(folder.Path("data/vorbel").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));

  // Set as ('2', 'a') and cleared as ('a', '2'): one pair goes and the other six stay.
  read.Clear(Key('a'), Key('2'));
  EXPECT_EQ(read.Find(Key('2'), Key('a')), nullptr);
  EXPECT_EQ(read.All().size(), std::size(notes) - 1);
}

TEST(ReviewMarksTest, ADamagedFileKeepsItsReadableMarksAndIsKeptBeforeItIsReplaced) {
  ScratchFolder folder;
  const std::string good = Key('1') + "," + Key('2') + ",reviewed,fine,a,b,2026-12-18T09:30:00Z\n";
  // Four unreadable rows follow the good one: an unknown mark, a first cell that is no key, stray
  // bytes and a quote left open. The open quote comes last because, by CSV's rules, it runs on
  // over line breaks and would take later rows with it.
  const std::string damaged = "document1,document2,mark,note,name1,name2,marked\n" + good +
                              Key('3') + "," + Key('4') + ",guilty,?,a,b,x\n" +  // no such mark
                              "not a key," + Key('4') + ",reviewed,,a,b,x\n" + "\x01\xff garbage\n" +
                              Key('5') + "," + Key('6') + ",confirmed,\"never closed,a,b,x\n";
  const std::string path = folder.Write("marks.csv", damaged);
  ReviewMarks marks;
  std::string error, warning;
  ASSERT_TRUE(marks.Load(path, &error, &warning)) << error;
  ASSERT_EQ(marks.All().size(), 1u);
  EXPECT_EQ(marks.All()[0].note, "fine");
  EXPECT_NE(warning.find("4 rows of the marks file"), std::string::npos) << warning;

  marks.Set(Mark(Key('7'), Key('8'), Verdict::kReviewed, "new"));
  ASSERT_TRUE(marks.Save(&error)) << error;
  // The kept file is the whole original, byte for byte, including the row that could be read.
  EXPECT_EQ(Slurp(path + ".damaged"), damaged) << "what could not be read is kept";
  ReviewMarks again;
  ASSERT_TRUE(again.Load(path, &error, &warning));
  // The readable row and the new one; the replacement carries none of the damaged rows.
  EXPECT_EQ(again.All().size(), 2u);

  // A store that cannot be written says why and leaves the file as it was.
  const std::string blocked = folder.Write("blocked", "a file, not a folder");
  ReviewMarks nowhere;
  // A path that runs through a plain file still loads as an empty store; the trouble shows only
  // when Save needs the folder.
  ASSERT_TRUE(nowhere.Load(blocked + "/vorbel/marks.csv", &error));
  nowhere.Set(Mark(Key('1'), Key('2'), Verdict::kReviewed, ""));
  EXPECT_FALSE(nowhere.Save(&error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

// The marks belong to the texts: found again when the same documents are
// run under other names and in another order, with others beside them, and
// gone for a document whose text changed.
TEST(ReviewMarksTest, ARunOfTheSameDocumentsFindsTheirMarksAndAChangedOneHasNone) {
  ScratchFolder folder;
  const std::vector<std::string> texts = {"alpha bravo charlie delta", "alpha bravo charlie echo", "foxtrot golf hotel"};
  DocumentList first;
  Build(folder, "first", texts, &first);
  ReviewMarks marks;
  std::string error;
  ASSERT_TRUE(marks.Load(folder.Path("marks.csv"), &error));
  marks.Set(Mark(DocumentKey(first, 0), DocumentKey(first, 1), Verdict::kConfirmed, "copied"));
  marks.Set(Mark(DocumentKey(first, 1), DocumentKey(first, 2), Verdict::kNotCopying, ""));
  ASSERT_TRUE(marks.Save(&error)) << error;

  DocumentList second;
  Build(folder, "second", {"india juliet kilo", texts[2], texts[1], texts[0]}, &second);
  ReviewMarks read;
  ASSERT_TRUE(read.Load(folder.Path("marks.csv"), &error));
  std::vector<std::string> found;
  for (const ReviewMarks::MarkedPair& pair : read.MarksOf(second)) {
    found.push_back(std::to_string(pair.document1) + "-" + std::to_string(pair.document2) + " " +
                    VerdictName(pair.mark->verdict));
  }
  // In the second run the old documents 0, 1 and 2 sit at 3, 2 and 1. The mark on 0 and 1 is
  // therefore found at 2-3 and the one on 1 and 2 at 1-2, with the lower index first.
  EXPECT_EQ(found, (std::vector<std::string>{"1-2 not copying", "2-3 confirmed"}));

  DocumentList third;
  Build(folder, "third", {texts[0] + " foxtrot", texts[1], texts[2]}, &third);
  // The added word gives document 0 another key, so its confirmed mark no longer applies; the pair
  // of unchanged documents keeps its own.
  ASSERT_EQ(read.MarksOf(third).size(), 1u);
  EXPECT_EQ(read.MarksOf(third)[0].mark->verdict, Verdict::kNotCopying);
}

}  // namespace
}  // namespace vorbel
