// The whole analysis on real student answers, checked against a separate,
// deliberately simple computation of the same figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/DocumentList.h"
#include "tests/engine/ListBuilder.h"
#include "tests/support/TestPaths.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;

// Walks the folder and its subfolders for regular files whose path ends in the given ending, and
// returns them sorted, because a directory is walked in no fixed order. The tests add documents in
// this order, so that files[i] and document i of the list are the same file. The size test comes
// before the comparison because the subtraction would wrap round for a path shorter than the
// ending.
std::vector<fs::path> CorpusFiles(const std::string& folder, const std::string& ending) {
  std::vector<fs::path> files;
  const fs::path root = fs::path(vorbel_test::CorporaDir()) / folder;
  // Iterating over a missing folder would throw; an empty result lets the caller skip its test
  // instead.
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().string();
    if (entry.is_regular_file() && name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0 &&
        entry.path().filename() != "labels.csv") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Each file is turned into a plain set of trigram strings next to the list, and each figure of the
// list is then compared with what set operations give. Index i means the same file in files,
// expected and list.
TEST(CorpusTest, ShortAnswersMatchAnIndependentCount) {
  const std::vector<fs::path> files = CorpusFiles("short-answers", ".txt");
  if (files.empty()) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found at " << vorbel_test::CorporaDir());

  DocumentList list;
  std::vector<std::set<std::string>> expected;
  for (const fs::path& f : files) {
    list.AddDocument(std::make_unique<Document>(f.string(), Document::TextDocument));
    expected.push_back(WordTrigrams(Slurp(f)));
  }
  ReadAndCompare(&list);

  for (int i = 0; i < list.Size(); ++i) {
    ASSERT_EQ(list.CountTrigrams(i), static_cast<int>(expected[i].size())) << files[i];
  }

  for (int i = 0; i < list.Size(); ++i) {
    for (int j = i + 1; j < list.Size(); ++j) {
      std::vector<std::string> common;
      std::set_intersection(expected[i].begin(), expected[i].end(), expected[j].begin(), expected[j].end(),
                            std::back_inserter(common));
      ASSERT_EQ(list.CountMatches(i, j), static_cast<int>(common.size())) << files[i] << " " << files[j];
      // What both have is counted once in the union: sets of 30 and 20 with 10 in common give 40,
      // and a similarity of 10 / 40 = 0.25.
      const int u = static_cast<int>(expected[i].size() + expected[j].size() - common.size());
      const float similarity = static_cast<float>(common.size()) / static_cast<float>(u);
      // Compared exactly, which works because both sides are single precision. It also needs at
      // least one trigram in each pair: 0 / 0 is NaN, which equals nothing.
      ASSERT_EQ(list.ComputeResemblance(i, j), similarity);
      // The counts are checked for each pair, the trigrams themselves only for i = 0, 7, 14 and so
      // on.
      if (common.size() > 0 && (i % 7 == 0)) {
        std::vector<std::string> collected;
        list.CollectMatchingTrigrams(i, j, &collected);
        // The expected trigrams come from a set and are in order, so the collected ones are sorted
        // first. Comparing whole vectors also catches a trigram collected twice.
        std::sort(collected.begin(), collected.end());
        ASSERT_EQ(collected, common);
      }
    }
  }
}

// Templates and an archive together: the answers to task a are new, those
// to tasks b and c the archive, and the two source texts the templates.
// Every figure is checked against sets computed here.
TEST(CorpusTest, TemplatesAndArchiveMatchAnIndependentCount) {
  const fs::path root = fs::path(vorbel_test::CorporaDir()) / "short-answers";
  if (!fs::exists(root / "orig_taska.txt")) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found");
  std::vector<fs::path> newFiles, archiveFiles;
  for (const fs::path& f : CorpusFiles("short-answers", ".txt")) {
    const std::string name = f.filename().string();
    // The source texts are neither new nor archive. Answers to tasks other than a, b and c match
    // no test below and are left out as well.
    if (name.rfind("orig_", 0) == 0) continue;
    if (name.find("_taska") != std::string::npos) newFiles.push_back(f);
    if (name.find("_taskb") != std::string::npos || name.find("_taskc") != std::string::npos) {
      archiveFiles.push_back(f);
    }
  }
  // With too few files the loops below would pass while checking next to nothing.
  ASSERT_GE(newFiles.size(), 5u);
  ASSERT_GE(archiveFiles.size(), 5u);

  DocumentList list;
  std::set<std::string> templates;
  for (const char* name : {"orig_taska.txt", "orig_taskb.txt"}) {
    list.AddTemplate(std::make_unique<Document>((root / name).string(), Document::TextDocument));
    const std::set<std::string> t = WordTrigrams(Slurp(root / name));
    // One set for both templates, so a trigram found in both counts once, as CountTemplateTrigrams
    // has to count it.
    templates.insert(t.begin(), t.end());
  }
  std::vector<std::set<std::string>> expected;
  std::vector<fs::path> files = newFiles;
  files.insert(files.end(), archiveFiles.begin(), archiveFiles.end());
  for (size_t i = 0; i < files.size(); ++i) {
    auto document = std::make_unique<Document>(files[i].string(), Document::TextDocument);
    // New documents have to come before archive ones, or ComputeSimilarities aborts. With 5 new
    // files, documents 0 to 4 are new and the archive starts at 5.
    document->SetArchive(i >= newFiles.size());
    list.AddDocument(std::move(document));
    std::set<std::string> own;
    for (const std::string& t : WordTrigrams(Slurp(files[i]))) {
      // Template trigrams are taken out before anything is counted, so they are missing from the
      // union as well as from the common trigrams.
      if (templates.count(t) == 0) own.insert(t);
    }
    expected.push_back(std::move(own));
  }
  ReadAndCompare(&list);

  EXPECT_EQ(list.CountTemplateTrigrams(), static_cast<long long>(templates.size()));
  const int fresh = static_cast<int>(newFiles.size());
  ASSERT_EQ(list.NumberOfNewDocuments(), fresh);
  long long pairs = 0;
  for (int i = 0; i < list.Size(); ++i) {
    ASSERT_EQ(list.CountTrigrams(i), static_cast<int>(expected[i].size())) << files[i];
    // An archive document's own trigrams are still checked above, but it must not be the first of
    // a pair: CountMatches aborts on that.
    if (i >= fresh) continue;
    // The pairs are counted along the way: 5 new and 10 archive documents would give 10 pairs
    // among the new and 5 * 10 with the archive, 60 in all.
    for (int j = i + 1; j < list.Size(); ++j, ++pairs) {
      std::vector<std::string> common;
      std::set_intersection(expected[i].begin(), expected[i].end(), expected[j].begin(), expected[j].end(),
                            std::back_inserter(common));
      ASSERT_EQ(list.CountMatches(i, j), static_cast<int>(common.size())) << files[i] << " " << files[j];
      const float u = static_cast<float>(expected[i].size() + expected[j].size() - common.size());
      const float similarity = static_cast<float>(common.size()) / u;
      // Two documents left with no trigrams outside the templates give 0 / 0. NaN is not equal to
      // itself, so it needs a test of its own.
      if (std::isnan(similarity)) {
        ASSERT_TRUE(std::isnan(list.ComputeResemblance(i, j)));
      } else {
        ASSERT_EQ(list.ComputeResemblance(i, j), similarity);
      }
      std::vector<std::string> collected;
      list.CollectMatchingTrigrams(i, j, &collected);
      std::sort(collected.begin(), collected.end());
      ASSERT_EQ(collected, common);
    }
  }
  EXPECT_EQ(list.NumberOfPairs(), pairs);

  // In the text, template trigrams are found where they stand, and no
  // shared trigram is one of them.
  const std::string text = Slurp(files[0]);
  for (const SharedTrigram& t : list.FindTemplateTrigrams(0, text)) {
    ASSERT_EQ(templates.count(list.MakeTrigramString(t.t1, t.t2, t.t3)), 1u);
    // The range runs from start up to, but not including, end. Counting the cut-out text afresh
    // shows that the offsets lie on the trigram's own words.
    ASSERT_EQ(WordTrigrams(text.substr(t.start, t.end - t.start)).count(list.MakeTrigramString(t.t1, t.t2, t.t3)),
              1u);
  }
  for (int j = 1; j < list.Size(); ++j) {
    for (const SharedTrigram& t : list.FindSharedTrigrams(0, 0, j, text)) {
      ASSERT_EQ(templates.count(list.MakeTrigramString(t.t1, t.t2, t.t3)), 0u);
    }
  }
}

TEST(CorpusTest, CopiedAnswerIsMarkedWhereTheSourceIsCopied) {
  const fs::path folder = fs::path(vorbel_test::CorporaDir()) / "short-answers";
  if (!fs::exists(folder / "orig_taska.txt")) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found");
  // labels.csv marks g0pD_taska as cut from the source.
  const fs::path source = folder / "orig_taska.txt";
  const fs::path cut = folder / "g0pD_taska.txt";
  DocumentList list;
  list.AddDocument(std::make_unique<Document>(source.string(), Document::TextDocument));
  list.AddDocument(std::make_unique<Document>(cut.string(), Document::TextDocument));
  ReadAndCompare(&list);
  EXPECT_GT(list.ComputeResemblance(0, 1), 0.2f);

  // Every marked range of the copy begins and ends on a word, and its words
  // form a trigram of the source.
  const std::string text = Slurp(cut);
  const std::set<std::string> sourceTrigrams = WordTrigrams(Slurp(source));
  const auto found = list.FindSharedTrigrams(1, 0, 1, text);
  // CountMatches counts a repeated trigram once, while the search returns each place where it
  // stands, so there may be more ranges than matches but not fewer.
  EXPECT_EQ(static_cast<int>(found.size()) >= list.CountMatches(0, 1), true);
  for (const SharedTrigram& t : found) {
    // The cast is needed because isalpha is undefined for negative values, which a plain char may
    // hold for bytes outside ASCII.
    ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(text[t.start])));
    ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(text[t.end - 1])));
    const std::set<std::string> one = WordTrigrams(text.substr(t.start, t.end - t.start));
    // Exactly one trigram means that the range covers three words, no more and no fewer.
    ASSERT_EQ(one.size(), 1u);
    ASSERT_TRUE(sourceTrigrams.count(*one.begin())) << *one.begin();
  }
}

TEST(CorpusTest, JavaAssignmentsReadAsCode) {
  const std::vector<fs::path> files = CorpusFiles("java-assignments/case-01", ".java");
  // The comparison needs at least an original, a light copy and an independent solution.
  if (files.size() < 3) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found");
  DocumentList list;
  for (const fs::path& f : files) list.AddDocument(std::make_unique<Document>(f.string(), Document::CodeDocument));
  ReadAndCompare(&list);
  // On average, the lightest level of copying (L1: comments and layout
  // changed) resembles the original more than independent solutions do.
  int original = -1;
  for (int i = 0; i < list.Size(); ++i) {
    if (files[i].string().find("/original/") != std::string::npos) original = i;
  }
  ASSERT_GE(original, 0);
  double lightest = 0, independent = 0;
  int lightestCount = 0, independentCount = 0;
  for (int i = 0; i < list.Size(); ++i) {
    if (i == original) continue;
    // ComputeResemblance aborts unless the first index is the smaller, and the original may stand
    // anywhere in the sorted list.
    const float s = i < original ? list.ComputeResemblance(i, original) : list.ComputeResemblance(original, i);
    // The comma keeps the sum and its count under the same condition, so the averages below divide
    // by the right number.
    if (files[i].string().find("/plagiarized/L1/") != std::string::npos) lightest += s, ++lightestCount;
    if (files[i].string().find("/non-plagiarized/") != std::string::npos) independent += s, ++independentCount;
  }
  // Both counts are divisors below, so an empty group has to stop the test here.
  ASSERT_GT(lightestCount, 0);
  ASSERT_GT(independentCount, 0);
  EXPECT_GT(lightest / lightestCount, independent / independentCount);
}

}  // namespace
}  // namespace vorbel
