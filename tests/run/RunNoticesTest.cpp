/*
 * Pins the wording of the notices a run gives about what it left out or could not read properly.
 * The tests fill the result structures by hand, so no file is converted and no archive opened, and
 * compare the returned text with literals. Much of the data is rendered twice: a message names
 * files without their folders and cuts long lists short, while the line form keeps each path as it
 * was given. The later tests put the same data on a RunNotices object, whose sums and headings
 * combine several of its fields.
 */
#include "run/RunNotices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorbel {
namespace {

using NoTrigrams = TextQuality::NoTrigrams;
using Cause = Problem::Cause;

// Builds a result from bare counts. The reasons are independent of the number of problem files: a
// case may give none, or more reasons than files, which shows which of the two a printed number
// comes from.
ExtractionResult LeftOut(int problems, int ignored, std::vector<Problem> reasons = {}) {
  ExtractionResult extraction;
  extraction.problemFiles.assign(static_cast<size_t>(problems), "problem.doc");
  extraction.problemReasons = std::move(reasons);
  extraction.ignoredFiles.assign(static_cast<size_t>(ignored), "ignored.png");
  return extraction;
}

// Counts newline characters, so a text without a final newline has one line more than this
// returns. Comparing two such counts still gives the right difference.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(RunNoticesTest, LeftOutMessageIsBuiltFromTheCountsAndNamesEachReasonOnce) {
  const struct {
    int problems;
    int ignored;
    // The number in brackets after a reason is the number of equal entries here, not the number of
    // problem files: the fourth case has one problem file but two equal reasons, and expects "(2
    // files)". A reason held once gets no brackets.
    std::vector<Problem> reasons;
    const char* counts;  // the lines between the opening and the closing sentence
    const char* after;   // what follows the closing sentence
  } cases[] = {
      {1, 3, {}, "1 file was not converted\n3 files were ignored, as their filetypes were unknown\n", ""},
      {0, 1, {}, "1 file was ignored as its filetype is unknown\n", ""},
      {2, 0, {}, "2 files were not converted\n", ""},
      {1, 0, {{Cause::kConverterNotInstalled, "abiword"}, {Cause::kConverterNotInstalled, "abiword"}},
       "1 file was not converted\n", "\n\nWhy files were not converted:\n- abiword is not installed (2 files)"},
      // One cause, two wordings: each is named.
      {3, 0,
       {{Cause::kConverterNotInstalled, "abiword"}, {Cause::kConverterNotInstalled, "pdftotext"},
        {Cause::kConverterNotInstalled, "abiword"}},
       "3 files were not converted\n",
       "\n\nWhy files were not converted:\n- abiword is not installed (2 files)\n- pdftotext is not installed"},
  };
  for (const auto& c : cases) {
    // No refused entries are passed, so the number in the opening sentence is that of the problem
    // files alone. Ignored files do not add to it, which is why the case with one ignored file
    // expects no such sentence.
    const RunNotices::Message message = RunNotices::LeftOutMessage(LeftOut(c.problems, c.ignored, c.reasons), {});
    EXPECT_EQ(message.title, "Warning: Some files not analysed");
    // A partial table is said first.
    const std::string incomplete =
        c.problems == 0 ? ""
        : c.problems == 1
            ? "The table is incomplete: 1 chosen document could not be analysed.\n\n"
            : "The table is incomplete: " + std::to_string(c.problems) + " chosen documents could not be analysed.\n\n";
    // The counts end in a newline already, so the one added here leaves a blank line before the
    // closing sentence.
    EXPECT_EQ(message.text, incomplete + "Some files will not be analysed, as follows:\n\n" + c.counts +
                                "\nMore details of the files affected can be found in the report, which you can "
                                "create from the next window - the 'Comparison' display." +
                                c.after)
        << c.problems << " problem, " << c.ignored << " ignored";
  }
}

TEST(RunNoticesTest, RefusedEntriesOfArchivesAreNamedUpToALimit) {
  const RefusedEntry escape{"/home/t/class.zip", "../escape.txt", {Cause::kEntryNameLeadsOut}};
  // With an empty extraction the paragraph about files not analysed is absent, yet the refused
  // entry still counts as a chosen document in the opening sentence. The archive is cut to
  // class.zip here, while the line form below keeps its folder.
  EXPECT_EQ(RunNotices::LeftOutMessage({}, {escape}).text,
            "The table is incomplete: 1 chosen document could not be analysed.\n\n1 entry of an archive was not unpacked:\n- ../escape.txt in class.zip: its name leads out of the "
            "archive (\"..\")");
  EXPECT_EQ(RunNotices::RefusedLines({escape}),
            "1 entry of an archive was not unpacked:\nrefused: ../escape.txt in /home/t/class.zip: its name leads "
            "out of the archive (\"..\")\n");

  // After the files left out; a bomb of links lists the first few.
  const std::vector<RefusedEntry> links(RunNotices::kListed + 2,
                                        {"/home/t/b.zip", "link", {Cause::kEntrySymbolicLink}});
  const ExtractionResult extraction = LeftOut(1, 0, {{Cause::kConverterNotInstalled, "abiword"}});
  // Without the opening sentence, which counts both.
  const auto body = [](const std::string& text) { return text.substr(text.find("\n\n") + 2); };
  // The cut is at the first blank line, which ends the opening sentence. That sentence has to go
  // before comparing, as it says 1 document here and 15 (1 file and 14 entries) once the links are
  // added.
  const std::string alone = body(RunNotices::LeftOutMessage(extraction, {}).text);
  const std::string message = body(RunNotices::LeftOutMessage(extraction, links).text);
  // Searching backwards from position 0 can match at the start alone, so this is a test for a
  // prefix: the refused entries are appended and leave the earlier text unchanged.
  EXPECT_EQ(message.rfind(alone + "\n\n14 entries of archives were not unpacked:\n- link in b.zip: it is a symbolic "
                                  "link\n",
                          0),
            0u)
      << message;
  // The 15 newlines are two for the blank line before the heading, one before each of the 12 links
  // listed, and one before the closing "and 2 more". The figures 14 and 15 are written out for a
  // limit of 12, so they must change together with kListed.
  EXPECT_EQ(Lines(message), Lines(alone) + 15);
  EXPECT_TRUE(message.ends_with("\n- and 2 more")) << message;
}

TEST(RunNoticesTest, ACauseSharedByManyFilesIsSaidOnceWithTheCount) {
  ExtractionResult extraction;
  const Problem readOnly{Cause::kDestinationNotWritable, "/dest", "Read-only file system"};
  extraction.problemFiles = {"a.rtf", "b.pdf", "c.doc", "d.rtf"};
  // Reasons match files by position: the first, third and fourth file share one, and b.pdf has its
  // own. The expected text therefore gives the shared reason once with the count 3, lists its
  // files in their order, and puts the single reason in brackets after b.pdf.
  extraction.problemReasons = {readOnly, {Cause::kConverterNotInstalled, "pdftotext"}, readOnly, readOnly};
  // Taking the sentence from Describe leaves the wording of the cause out of this test, which
  // checks the grouping.
  const std::string why = Describe(readOnly);
  EXPECT_EQ(RunNotices::LeftOutLines(extraction),
            NotAnalysedSummary(4, 0) + "\n3 documents not converted: " + why +
                "\nnot converted: a.rtf\nnot converted: c.doc\nnot converted: d.rtf\n"
                "not converted: b.pdf (pdftotext is not installed)\n");
  // Two identical entries are not merged: both are counted, and each gets its own line under the
  // shared reason.
  const std::vector<RefusedEntry> full(2, {"c.zip", "x.txt", {Cause::kEntryNotWritten, "", "No space left on device"}});
  EXPECT_EQ(RunNotices::RefusedLines(full), "2 entries of archives were not unpacked:\n2 entries refused: " +
                                                Describe(full[0].reason) +
                                                "\nrefused: x.txt in c.zip\nrefused: x.txt in c.zip\n");

  RunNotices notices;
  notices.extraction = extraction;
  notices.refusedEntries = full;
  notices.unlistedFolders = {"/locked"};
  EXPECT_TRUE(notices.Incomplete());
  // The 6 is four problem files plus two refused entries. The folder is counted apart, since the
  // number of documents inside it is not known.
  EXPECT_EQ(notices.IncompleteLine(),
            "the table is incomplete: 6 chosen documents could not be analysed and 1 folder could not be listed");
  // Files of an unknown type were never documents.
  notices = RunNotices();
  notices.extraction.ignoredFiles = {"photo.png"};
  EXPECT_FALSE(notices.Incomplete());
}

TEST(RunNoticesTest, VorbelsOwnReportsAreNamedButNeverMakeTheTableIncomplete) {
  RunNotices notices;
  notices.extraction.ownReports = {"/class/table.pdf", "/class/pair.pdf"};
  EXPECT_FALSE(notices.Incomplete());
  // Own reports stay out of this sum as well, so a selection holding nothing else gives a message
  // without the sentence about an incomplete table.
  EXPECT_EQ(notices.NumberLeftOut(), 0u);
  EXPECT_EQ(RunNotices::LeftOutLines(notices.extraction),
            "left out: /class/table.pdf (it is a report written by Vorbel)\n"
            "left out: /class/pair.pdf (it is a report written by Vorbel)\n");
  EXPECT_EQ(RunNotices::LeftOutMessage(notices.extraction, {}).text,
            "2 files were left out as reports written by Vorbel, never documents:\n- table.pdf\n- pair.pdf");
  // After the files left out for other reasons.
  notices.extraction.ignoredFiles = {"photo.png"};
  // The summary is given 0 and 1: the two reports belong to neither count and follow after the
  // ignored file.
  EXPECT_EQ(RunNotices::LeftOutLines(notices.extraction),
            NotAnalysedSummary(0, 1) + "\nignored: photo.png\n"
            "left out: /class/table.pdf (it is a report written by Vorbel)\n"
            "left out: /class/pair.pdf (it is a report written by Vorbel)\n");
}

TEST(RunNoticesTest, DocumentsWithoutTrigramsAreListedUpToALimit) {
  RunNotices notices;
  // A hex escape runs on for as long as hex digits follow it. Here a backslash, a dot or a Z ends
  // each one; a letter from A to F straight after an escape would be swallowed, and the literal
  // would have to be split there.
  notices.withoutTrigrams = {{0, "/home/t/scan.pdf", NoTrigrams::kNoTextLayer},
                             {1, "/home/t/\xD1\x8D\xD1\x81\xD1\x81\xD0\xB5.txt", NoTrigrams::kLettersOutsideAtoZ}};
  // The closing hint about Settings appears because one of the two documents has letters outside A
  // to Z; the scan alone would not call for it.
  EXPECT_EQ(notices.WithoutTrigramsMessage().text,
            "2 documents have no trigrams, so each of their pairs scores 0:\n"
            "\n- scan.pdf: the PDF has no text layer (a scan?)"
            "\n- \xD1\x8D\xD1\x81\xD1\x81\xD0\xB5.txt: its letters are outside A\xE2\x80\x93Z"
            "\n\nThey stay in the table, but Vorbel cannot find copying in them: please read them yourself."
            "\n\nTo read letters outside A\xE2\x80\x93Z, check \"Letters of every alphabet\" in Settings and run "
            "Vorbel again.");
  // The command line and the report name the whole path.
  EXPECT_EQ(notices.WithoutTrigramsLines(),
            "2 documents have no trigrams, so each of their pairs scores 0:\n\n"
            "no trigrams: /home/t/scan.pdf (the PDF has no text layer (a scan?))\n"
            "no trigrams: /home/t/\xD1\x8D\xD1\x81\xD1\x81\xD0\xB5.txt (its letters are outside A\xE2\x80\x93Z)\n"
            "--letters all reads the letters of every alphabet.\n");
  EXPECT_EQ(notices.WithoutTrigramsList()[0], "/home/t/scan.pdf (the PDF has no text layer (a scan?))");

  // A class of forty empty hand-ins lists the first few, not forty lines.
  RunNotices many;
  for (int i = 1; i <= 40; ++i) many.withoutTrigrams.push_back({i, "empty" + std::to_string(i) + ".doc", NoTrigrams::kConvertedEmpty});
  const std::string message = many.WithoutTrigramsMessage().text;
  EXPECT_EQ(message.rfind("40 documents have no trigrams", 0), 0u) << message;
  // The newline before the name and the colon after it tie the match to a whole list item. Twelve
  // are shown, so the thirteenth must be absent and the rest is 40 - 12 = 28.
  EXPECT_TRUE(message.find("\n- empty12.doc: ") != std::string::npos && message.find("empty13.doc") == std::string::npos)
      << message;
  EXPECT_NE(message.find("\n- and 28 more\n"), std::string::npos) << message;
  EXPECT_EQ(message.find("Letters of every alphabet"), std::string::npos) << "only for letters outside A-Z";
}

// Documents that hide words are named under either reading; only the
// reading of A to Z, whose figures they lower, points to the other.
TEST(RunNoticesTest, DocumentsThatHideWordsAreNamedWithWhatWasFound) {
  RunNotices notices;
  HiddenWordCounts both;
  // Twelve and one together check the plural and the singular. The kind left unset, wide or joined
  // letters, must not show up as a zero in this document's line.
  both.invisible = 12;
  both.lookAlike = 1;
  HiddenWordCounts wide;
  wide.wideOrJoined = 40;
  notices.hiddenWords = {{0, "/home/t/ben.txt", both}, {2, "/home/t/dev.txt", wide}};
  EXPECT_EQ(notices.HiddenWordsLines(),
            "2 documents may hide words from the comparison (their figures may be too low, as only the letters "
            "A\xE2\x80\x93Z are read):\n"
            "hidden words: /home/t/ben.txt (12 words with invisible characters inside, 1 word mixing look-alike "
            "letters of two scripts)\n"
            "hidden words: /home/t/dev.txt (40 words in full-width letters or ligatures)\n"
            "--letters all reads through them.\n");
  const RunNotices::Message message = notices.HiddenWordsMessage();
  EXPECT_EQ(message.title, "Warning: Some documents hide words");
  EXPECT_NE(message.text.find("\n- ben.txt: 12 words with invisible characters inside, 1 word mixing"), std::string::npos)
      << message.text;
  EXPECT_NE(message.text.find("check \"Letters of every alphabet\" in Settings"), std::string::npos) << message.text;
  EXPECT_EQ(notices.HiddenWordsList()[1], "/home/t/dev.txt (40 words in full-width letters or ligatures)");

  // The documents stay listed under this reading. What changes is the bracket in the heading, and
  // the advice to switch goes from both forms, as the switch is already made.
  notices.readThroughHiddenWords = true;
  const std::string lines = notices.HiddenWordsLines();
  EXPECT_EQ(lines.rfind("2 documents may hide words from the comparison (read through", 0), 0u) << lines;
  EXPECT_EQ(lines.find("--letters all"), std::string::npos) << lines;
  EXPECT_EQ(notices.HiddenWordsMessage().text.find("Letters of every alphabet"), std::string::npos);
  // Without such documents the result is empty, not a heading that counts 0.
  EXPECT_EQ(RunNotices().HiddenWordsLines(), "");
}

TEST(RunNoticesTest, SummariesCountInWords) {
  EXPECT_EQ(WithoutTrigramsSummary(1), "1 document has no trigrams, so each of its pairs scores 0:");
  EXPECT_EQ(WithoutTrigramsSummary(5), "5 documents have no trigrams, so each of their pairs scores 0:");
  RunNotices input;
  input.unlistedFolders = {"/home/t/locked"};
  input.repeatedFiles = 2;
  // The comparison covers order too: folders that could not be listed come before the repeated
  // files.
  EXPECT_EQ(input.InputWarnings(), (std::vector<std::string>{"cannot list the folder /home/t/locked",
                                                             "2 files were given more than once; each is analysed once"}));
}

}  // namespace
}  // namespace vorbel
