// Templates and archives as a run makes them: text every student was given
// no longer makes unrelated work look alike, a real copy still comes first,
// and the archive is only ever compared with the new documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run/PairTable.h"
#include "run/MemoryCheck.h"
#include "run/RunAnalysis.h"
#include "tests/engine/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;

// Takes paths so that the tests need not know the order of the documents. ComputeResemblance is
// given the smaller index first, whichever way round the paths come.
float Similarity(const RunResult& run, const std::string& a, const std::string& b) {
  const int i = run.FindDocument(a), j = run.FindDocument(b);
  EXPECT_TRUE(i >= 0 && j >= 0) << a << " " << b;
  return run.documents.ComputeResemblance(std::min(i, j), std::max(i, j));
}

// The most similar pair of the run, by its documents' paths.
std::pair<std::string, std::string> TopPair(const RunResult& run) {
  PairTable table(run.documents);
  // Sorted by similarity, so row 0 is the most similar pair; the run must have at least one pair.
  // The original paths are returned because the tests compare them with the paths they wrote.
  table.Sort(PairTable::kBySimilarity);
  const PairRow& top = table.GetRow(0);
  return {run.documents.GetDocument(top.document1)->GetOriginalPathname(),
          run.documents.GetDocument(top.document2)->GetOriginalPathname()};
}

// Closes with a blank line, so the essay put after it starts a paragraph of its own.
const char kPrompt[] =
    "Assignment two. Read the chapter on information retrieval and answer in your own words, in about three "
    "hundred words. Explain what the model represents, how documents and queries are compared, and which "
    "weighting scheme the textbook recommends for short texts. Cite the textbook where you quote it and do not "
    "copy from other students or from the web; answers that share passages will be checked by the teacher.\n\n";

TEST(TemplateRunTest, AGivenPromptNoLongerLiftsUnrelatedEssays) {
  const fs::path corpus = fs::path(vorbel_test::CorporaDir()) / "short-answers";
  if (!fs::exists(corpus / "orig_taska.txt")) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found");
  ScratchFolder folder;
  // Four unrelated answers and one copied from the source, each opened
  // with the prompt, as students hand them in.
  std::vector<std::string> plain, prompted;
  // The order is relied on below: places 0 to 3 are the unrelated answers, 4 is the copy and 5 its
  // source.
  for (const char* name :
       {"g0pA_taskb.txt", "g0pB_taskc.txt", "g0pC_taskd.txt", "g0pE_taske.txt", "g0pD_taska.txt", "orig_taska.txt"}) {
    const std::string text = Slurp(corpus / name);
    // Both versions go into the same folder, and the prefix keeps one from overwriting the other.
    plain.push_back(folder.Write(std::string("plain-") + name, text));
    prompted.push_back(folder.Write(name, kPrompt + text));
  }
  RunSettings settings;
  settings.destinationFolder = folder.Path("dest");
  const RunResult without = RunAnalysis(plain, settings, nullptr);
  const RunResult lifted = RunAnalysis(prompted, settings, nullptr);
  // Set only now, so the two runs above know of no template. The three runs then give the figures
  // without the prompt, with it, and with it excluded.
  settings.templates = {folder.Write("prompt.txt", kPrompt)};
  const RunResult excluded = RunAnalysis(prompted, settings, nullptr);
  ASSERT_EQ(excluded.status, RunResult::kCompleted) << excluded.error;
  EXPECT_EQ(excluded.documents.NumberOfTemplates(), 1);
  EXPECT_GT(excluded.documents.CountTemplateTrigrams(), 60);

  for (size_t a = 0; a < 4; ++a) {
    for (size_t b = a + 1; b < 4; ++b) {
      // The essays without any prompt are the yardstick: the prompt must raise each unrelated pair
      // clearly above this figure, and excluding it must bring the pair back to within 0.005.
      const float before = Similarity(without, plain[a], plain[b]);
      EXPECT_GT(Similarity(lifted, prompted[a], prompted[b]), before + 0.05f) << "the prompt lifts the pair";
      // Only the two trigrams across the prompt's end are left of it.
      EXPECT_NEAR(Similarity(excluded, prompted[a], prompted[b]), before, 0.005f) << prompted[a] << " " << prompted[b];
    }
  }
  // Leaving the prompt out must not hide real copying, so the copy and its source still head the
  // table.
  EXPECT_EQ(TopPair(excluded), std::make_pair(prompted[4], prompted[5]));
}

TEST(TemplateRunTest, StarterCodeNoLongerLiftsUnrelatedPrograms) {
  const fs::path corpus = fs::path(vorbel_test::CorporaDir()) / "java-assignments" / "case-01";
  if (!fs::exists(corpus / "original" / "T1.java")) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found");
  const std::string starter =
      "import java.util.Scanner;\n"
      "// Starter code: do not change the reading of the input.\n"
      "class InputHelper {\n"
      "  static int[] readNumbers(Scanner in, int count) {\n"
      "    int[] numbers = new int[count];\n"
      "    for (int i = 0; i < count; i++) { numbers[i] = in.nextInt(); }\n"
      "    return numbers;\n"
      "  }\n"
      "  static void printLine(String label, int value) { System.out.println(label + \": \" + value); }\n"
      "}\n\n";
  ScratchFolder folder;
  std::vector<std::string> files;
  // The original goes first and its copies follow, so that files[0] is the original later on.
  std::vector<fs::path> sources = {corpus / "original" / "T1.java"};
  for (const auto& entry : fs::recursive_directory_iterator(corpus / "plagiarized" / "L1")) {
    if (entry.is_regular_file()) sources.push_back(entry.path());
  }
  // Counted before the unrelated programs are added. With three copies, for example, 1 to 3 are
  // the copies and the unrelated programs begin at 4, which is where the loop over pairs starts.
  const size_t copies = sources.size() - 1;  // the original's copies, lightly changed
  for (const char* student : {"01", "02", "04", "05"}) {
    for (const auto& entry : fs::directory_iterator(corpus / "non-plagiarized" / student)) sources.push_back(entry.path());
  }
  ASSERT_GE(sources.size(), 6u);
  for (size_t k = 0; k < sources.size(); ++k) {
    // Numbered names keep files apart that have the same name in different corpus folders.
    files.push_back(folder.Write("s" + std::to_string(k) + ".java", starter + Slurp(sources[k])));
  }
  RunSettings settings;
  settings.destinationFolder = folder.Path("dest");
  const RunResult lifted = RunAnalysis(files, settings, nullptr);
  settings.templates = {folder.Write("Starter.java", starter)};
  const RunResult excluded = RunAnalysis(files, settings, nullptr);
  ASSERT_EQ(excluded.status, RunResult::kCompleted) << excluded.error;
  // The settings name no type, so the run has to recognise the files as code by itself.
  ASSERT_EQ(excluded.documentType, Document::CodeDocument);
  for (size_t a = 1 + copies; a < files.size(); ++a) {
    for (size_t b = a + 1; b < files.size(); ++b) {
      // Strictly lower for every pair of unrelated programs, not just on average.
      EXPECT_LT(Similarity(excluded, files[a], files[b]), Similarity(lifted, files[a], files[b]));
    }
  }
  const auto top = TopPair(excluded);
  EXPECT_EQ(top.first, files[0]);
  // Any copy will do as the partner, since the directory iterator promises no order. The search
  // covers places 1 to copies, and the end of that range means that the partner was not a copy.
  EXPECT_NE(std::find(files.begin() + 1, files.begin() + 1 + static_cast<long>(copies), top.second),
            files.begin() + 1 + static_cast<long>(copies))
      << top.second;
}

TEST(TemplateRunTest, ATemplateWithoutTextFailsTheRunNamingIt) {
  ScratchFolder folder;
  RunSettings settings;
  settings.destinationFolder = folder.Path("dest");
  const std::vector<std::string> files = {folder.Write("a.txt", "one two three four"),
                                          folder.Write("b.txt", "one two three five")};
  const std::string bad = folder.Write("prompt.xyz", "one two three");
  settings.templates = {bad};
  // The two essays could be compared without the template, but the results would silently include
  // the given text, so the whole run fails.
  RunResult run = RunAnalysis(files, settings, nullptr);
  EXPECT_EQ(run.status, RunResult::kFailed);
  EXPECT_NE(run.error.find("The template " + bad + " cannot be used: "), std::string::npos) << run.error;
  // One deleted since it was chosen (a saved setting) is named and left out.
  settings.templates = {folder.Path("missing.txt"), folder.Write("given.txt", "one two three")};
  run = RunAnalysis(files, settings, nullptr);
  EXPECT_EQ(run.status, RunResult::kCompleted) << run.error;
  EXPECT_EQ(run.notices.missingTemplates, std::vector<std::string>{folder.Path("missing.txt")});
  // The template that does exist is still used.
  EXPECT_EQ(run.documents.NumberOfTemplates(), 1);
  // A document that is all template says so.
  settings.templates = {folder.Write("prompt.txt", "one two three four five")};
  // The template covers "one two three" and "two three four", which is all of a.txt. b.txt keeps
  // "two three five", so only one document is reported as having nothing left.
  run = RunAnalysis(files, settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  ASSERT_EQ(run.notices.withoutTrigrams.size(), 1u);
  EXPECT_EQ(run.notices.withoutTrigrams[0].reason, TextQuality::NoTrigrams::kAllTemplate);
}

TEST(ArchiveRunTest, ArchivePairsNeverAppearAndTemplatesStillApply) {
  ScratchFolder folder;
  RunSettings settings;
  settings.destinationFolder = folder.Path("dest");
  settings.templates = {folder.Write("prompt.txt", "answer every question in full")};
  const std::vector<std::string> fresh = {folder.Write("new1.txt", "answer every question in full the cat sat down"),
                                          folder.Write("new2.txt", "a dog ran far away today")};
  // The last entry is also among the new files, to see which side wins.
  const std::vector<std::string> archive = {
      folder.Write("old1.txt", "answer every question in full the cat sat down"),
      folder.Write("old2.txt", "answer every question in full the cat sat down"), fresh[1]};
  const RunResult run = RunAnalysis(fresh, archive, settings, nullptr);
  ASSERT_EQ(run.status, RunResult::kCompleted) << run.error;
  ASSERT_EQ(run.documents.Size(), 4) << "a file given as new and archive is new";
  EXPECT_EQ(run.documents.NumberOfNewDocuments(), 2);
  EXPECT_EQ(run.notices.repeatedFiles, 1u);
  const PairTable table(run.documents);
  // One pair of the new documents and 2 * 2 with the archive make five. The two old files are
  // identical and would top the table if they were paired.
  ASSERT_EQ(table.NumberOfRows(), 5u);
  for (size_t r = 0; r < table.NumberOfRows(); ++r) {
    EXPECT_FALSE(run.documents.GetDocument(table.GetRow(r).document1)->IsArchive());
  }
  // The copy of new1 in the archive shares "the cat sat" and what runs into
  // it, not the template.
  EXPECT_EQ(Similarity(run, fresh[0], archive[0]), 1.0f);
  // Nine words make seven trigrams. Three lie within the template, and the four left begin with
  // "in full the", which runs over its end.
  EXPECT_EQ(run.documents.CountTrigrams(run.FindDocument(archive[0])), 4);
}

// The first two numbers are the new documents and all documents, so equal numbers mean a run
// without an archive. An empty answer means that the run fits.
TEST(MemoryTest, ARunWhoseCountersWouldNotFitIsRefusedSayingHowManyFit) {
  // 10,000 documents: 49,995,000 pairs of two-byte counters.
  EXPECT_EQ(MemoryRefusal(10000, 10000, 1000, 0, 200'000'000), "");
  long long fit = 0;
  const std::string refusal = MemoryRefusal(10000, 10000, 1000, 0, 50'000'000, &fit);
  // One more document would need 7072 * 7071 = 50,006,112 bytes, just over what is free.
  EXPECT_EQ(fit, 7071);  // 7071 * 7070 = 49,991,970 bytes
  EXPECT_EQ(refusal,
            "Comparing 49995000 pairs needs 100 MB of memory, more than the 50 MB this computer has free. At most "
            "7071 documents fit in one run; compare the others as archive documents, which are compared with the "
            "new documents only.");
  // Large documents need wide counters; a table's rows count too.
  EXPECT_NE(MemoryRefusal(10000, 10000, 70000, 0, 150'000'000), "");
  // The counters alone, about 100 MB, would fit into these 500 MB, so it is the space for the rows
  // that brings the refusal.
  EXPECT_NE(MemoryRefusal(10000, 10000, 1000, 16, 500'000'000), "");
  // 100 new against 10,000 archive documents fit easily.
  EXPECT_EQ(MemoryRefusal(100, 10100, 1000, 16, 50'000'000, &fit), "");
  // Set to -1 when nothing is refused, so a number from an earlier call does not linger. These are
  // 4,950 pairs among the new documents and 1,000,000 with the archive.
  EXPECT_EQ(fit, -1);

  ScratchFolder folder;
  RunSettings settings;
  settings.destinationFolder = folder.Path("dest");
  RunOptions options;
  // Ten bytes in place of the computer's real free memory. Four documents make six pairs and need
  // 12, so the run is refused on any machine.
  options.memoryAvailable = 10;
  const RunResult run =
      RunAnalysis({folder.Write("a.txt", "a b c"), folder.Write("b.txt", "a b c"), folder.Write("c.txt", "a b c"),
                   folder.Write("d.txt", "a b c")},
                  settings, nullptr, options);
  EXPECT_EQ(run.status, RunResult::kFailed);
  EXPECT_EQ(run.documentsThatFit, 3);  // 3 pairs of 2 bytes
  EXPECT_NE(run.error.find("At most 3 documents fit in one run"), std::string::npos) << run.error;
}

}  // namespace
}  // namespace vorbel
