// The list's contents, its reading into the index, the pair counts and the
// similarity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "engine/InputFileError.h"
#include "tests/engine/ListBuilder.h"

namespace vorbel {
namespace {

std::unique_ptr<Document> Doc(const std::string& path) {
  return std::make_unique<Document>(path, Document::TextDocument);
}

TEST(DocumentListTest, AddRemoveAndClear) {
  DocumentList list;
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.NumberOfPairs(), 0);
  list.AddDocument(Doc("a.txt"));
  EXPECT_EQ(list.NumberOfPairs(), 0);
  list.AddDocument(Doc("b.txt"));
  list.AddDocument(Doc("c.txt"));
  EXPECT_EQ(list.NumberOfPairs(), 3);

  Document* b = list.GetDocument(1);
  Document stranger("x.txt", Document::TextDocument);
  EXPECT_EQ(list.RemoveDocument(&stranger), nullptr);
  EXPECT_EQ(list.Size(), 3);
  std::unique_ptr<Document> removed = list.RemoveDocument(b);
  EXPECT_EQ(removed.get(), b);
  EXPECT_EQ(list.Size(), 2);
  EXPECT_EQ(list.GetDocument(1)->GetPathname(), "c.txt") << "later documents move up";

  list.Clear();
  EXPECT_EQ(list.Size(), 0);
  list.AddDocument(Doc("e.txt"));
  EXPECT_EQ(list.Size(), 1);
}

TEST(DocumentListTest, CountsAndSimilarities) {
  const struct {
    const char* name;
    std::vector<std::string> texts;
    int trigrams0, trigrams1, matches;
    float resemblance, share1, share2;
  } cases[] = {
      {"one shared of three", {"a b c d", "b c d e"}, 2, 2, 1, 1.0f / 3.0f, 0.5f, 0.5f},
      {"same text", {"the cat sat on the mat", "The cat; sat on THE mat!"}, 4, 4, 4, 1.0f, 1.0f, 1.0f},
      {"nothing shared", {"a b c d", "e f g h"}, 2, 2, 0, 0.0f, 0.0f, 0.0f},
      {"repetition counts once", {"a b c a b c a b c a b c a b c", "x a b c a b c"}, 3, 4, 3, 0.75f, 1.0f, 0.75f},
      {"too short", {"a b", "a b c"}, 0, 1, 0, 0.0f, NAN, 0.0f},
      // A short copy of a long text: low similarity, all of the copy shared.
      {"short copy", {"a b c d e f g h", "c d e f"}, 6, 2, 2, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f},
  };
  const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (const auto& c : cases) {
    ScratchFolder folder;
    DocumentList list;
    BuildList(folder, c.texts, Document::TextDocument, &list);
    EXPECT_EQ(list.CountTrigrams(0), c.trigrams0) << c.name;
    EXPECT_EQ(list.CountTrigrams(1), c.trigrams1) << c.name;
    EXPECT_EQ(list.CountMatches(0, 1), c.matches) << c.name;
    EXPECT_EQ(list.ComputeResemblance(0, 1), c.resemblance) << c.name;
    const DocumentList::Shares shares = list.ComputeShares(0, 1);
    EXPECT_PRED2(same, shares.share1, c.share1) << c.name;
    EXPECT_PRED2(same, shares.share2, c.share2) << c.name;
    // Containment: the larger share, the other one when a side has none.
    const float larger = std::isnan(c.share1) ? c.share2 : std::isnan(c.share2) ? c.share1 : std::max(c.share1, c.share2);
    EXPECT_PRED2(same, list.ComputeScore(Measure::kContainment, 0, 1), larger) << c.name;
    EXPECT_EQ(list.ComputeScore(Measure::kSimilarity, 0, 1), c.resemblance) << c.name;
  }
}

TEST(DocumentListTest, ResemblanceIsSinglePrecisionAndNanForTwoEmptyDocuments) {
  ScratchFolder folder;
  DocumentList list;
  // 30 distinct words give 28 trigrams; the second text swaps the last word,
  // so 27 of them are shared and the union holds 29.
  std::string words, other;
  for (int i = 0; i < 30; ++i) words += "w" + std::string(1, static_cast<char>('a' + i % 26)) +
                                        std::string(1, static_cast<char>('a' + i / 26)) + " ";
  other = words.substr(0, words.rfind(' ', words.size() - 2)) + " zz";
  BuildList(folder, {words, other, "", "no"}, Document::TextDocument, &list);
  EXPECT_EQ(list.CountTrigrams(0), 28);
  EXPECT_EQ(list.CountTrigrams(1), 28);
  EXPECT_EQ(list.CountMatches(0, 1), 27);
  char printed[32];
  std::snprintf(printed, sizeof printed, "%f", list.ComputeResemblance(0, 1));
  EXPECT_STREQ(printed, "0.931035");
  EXPECT_TRUE(std::isnan(list.ComputeResemblance(2, 3)));
  EXPECT_EQ(list.ComputeResemblance(0, 2), 0.0f);

  EXPECT_TRUE(std::isnan(list.ComputeScore(Measure::kContainment, 2, 3)));

  // A whole row at once gives the same bits, NaN included, by either measure.
  for (const Measure measure : {Measure::kSimilarity, Measure::kContainment}) {
    for (int i = 0; i < list.Size(); ++i) {
      std::vector<float> row(static_cast<size_t>(list.Size() - i - 1) + 1, -1.0f);
      list.ComputeRowScores(measure, i, row.data());
      for (int j = i + 1; j < list.Size(); ++j) {
        const float one = list.ComputeScore(measure, i, j), bulk = row[static_cast<size_t>(j - i - 1)];
        EXPECT_TRUE(one == bulk || (std::isnan(one) && std::isnan(bulk))) << i << "," << j;
      }
      EXPECT_EQ(row.back(), -1.0f) << "nothing written past the row";
    }
  }
  std::vector<float> row(3);
  list.ComputeRowResemblances(0, row.data());
  EXPECT_EQ(row[0], list.ComputeResemblance(0, 1));
}

TEST(DocumentListTest, IndexHoldsDistinctTrigramsAcrossDocuments) {
  ScratchFolder folder;
  DocumentList list;
  BuildList(folder, {"a b c d", "b c d e", "a b c d"}, Document::TextDocument, &list);
  EXPECT_EQ(list.GetTokenSet()->Size(), 5u);
  EXPECT_EQ(list.CountTrigrams(2), 2) << "a text read before is counted again for its own document";
  EXPECT_EQ(list.CountMatches(0, 1), 1);
  EXPECT_EQ(list.CountMatches(0, 2), 2);
  EXPECT_EQ(list.CountMatches(1, 2), 1);
}

// Large enough that the two-thread reading sizes its table from the files'
// bytes: repetitive files hold far fewer trigrams than that size is made for,
// files of short random words far more, so the table also grows afterwards.
// Either way every count equals that of reading one document after another.
TEST(DocumentListTest, ReadingOnTwoThreadsCountsAsReadingOneByOne) {
  std::mt19937 random(7);
  std::vector<std::string> words;
  for (int w = 0; w < 400; ++w) {
    std::string word;
    for (int k = 0; k < 1 + w % 3; ++k) word += static_cast<char>('a' + random() % 26);
    words.push_back(word);
  }
  const struct {
    const char* name;
    bool repetitive;
  } cases[] = {{"repetitive", true}, {"short random words", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::vector<std::string> texts;
    for (int d = 0; d < 40; ++d) {
      std::string text;
      while (text.size() < 20000) {
        text += c.repetitive ? words[text.size() / 7 % 50] : words[random() % words.size()];
        text += ' ';
      }
      texts.push_back(text);
    }
    DocumentList together;
    BuildList(folder, texts, Document::TextDocument, &together);
    DocumentList oneByOne;
    for (int d = 0; d < together.Size(); ++d) oneByOne.AddDocument(Doc(together.GetDocument(d)->GetPathname()));
    for (int d = 0; d < oneByOne.Size(); ++d) oneByOne.ReadDocument(d);
    oneByOne.ComputeSimilarities();

    EXPECT_EQ(together.GetTokenSet()->Size(), oneByOne.GetTokenSet()->Size());
    // The documents' trigrams less those of every pair is at most the number
    // of distinct trigrams in the index.
    long long atMostDistinct = 0;
    for (int i = 0; i < together.Size(); ++i) {
      EXPECT_EQ(together.CountTrigrams(i), oneByOne.CountTrigrams(i));
      atMostDistinct += together.CountTrigrams(i);
      for (int j = i + 1; j < together.Size(); ++j) {
        ASSERT_EQ(together.CountMatches(i, j), oneByOne.CountMatches(i, j));
        atMostDistinct -= together.CountMatches(i, j);
      }
    }
    if (!c.repetitive) {
      EXPECT_GT(atMostDistinct, 100000) << "the table had to grow";
    }
  }
}

TEST(DocumentListTest, ReadingAgainAfterResetGivesTheSameResult) {
  ScratchFolder folder;
  DocumentList list;
  BuildList(folder, {"a b c d", "b c d e"}, Document::TextDocument, &list);
  list.ResetReading();
  EXPECT_EQ(list.Size(), 2);
  EXPECT_EQ(list.GetTokenSet()->Size(), 0u);
  ReadAndCompare(&list);
  EXPECT_EQ(list.CountTrigrams(0), 2) << "an index kept from before would list them all already";
  EXPECT_EQ(list.CountMatches(0, 1), 1);
  list.ComputeSimilarities();
  EXPECT_EQ(list.CountMatches(0, 1), 1) << "counting again does not double";
}

TEST(DocumentListTest, OutOfOrderReadingStillCountsEveryPair) {
  // Read 1 before 0: the shared trigram's document list is [1, 0], which the
  // row count cannot walk; the pair is still counted.
  ScratchFolder folder;
  DocumentList list;
  list.AddDocument(std::make_unique<Document>(folder.Write("a.txt", "a b c"), Document::TextDocument));
  list.AddDocument(std::make_unique<Document>(folder.Write("b.txt", "a b c"), Document::TextDocument));
  list.ReadDocument(1);
  list.ReadDocument(0);
  list.ComputeSimilarities();
  EXPECT_EQ(list.CountMatches(0, 1), 1);
  EXPECT_TRUE(list.IsMatchingTrigram(0, 1, 2, 0, 1));

  // Reading a document twice without a reset finds all its trigrams listed.
  list.ReadDocument(0);
  EXPECT_EQ(list.CountTrigrams(0), 0);
}

TEST(DocumentListTest, MoveHandsOverEverything) {
  ScratchFolder folder;
  DocumentList source;
  BuildList(folder, {"a b c d", "b c d e"}, Document::TextDocument, &source);
  Document* first = source.GetDocument(0);
  DocumentList table;
  table = std::move(source);
  EXPECT_EQ(table.Size(), 2);
  EXPECT_EQ(table.GetDocument(0), first);
  EXPECT_EQ(table.CountMatches(0, 1), 1);
  // Whole rows too, by either measure.
  for (const Measure measure : {Measure::kSimilarity, Measure::kContainment}) {
    float row = 0;
    table.ComputeRowScores(measure, 0, &row);
    EXPECT_EQ(row, table.ComputeScore(measure, 0, 1));
    EXPECT_GT(row, 0.0f);
  }
  EXPECT_EQ(source.Size(), 0);
}

TEST(DocumentListTest, UnopenableDocumentLeavesTheIndexUnchanged) {
  ScratchFolder folder;
  DocumentList list;
  list.AddDocument(std::make_unique<Document>(folder.Write("a.txt", "a b c"), Document::TextDocument));
  list.AddDocument(Doc(folder.Path("gone.txt")));
  list.ReadDocument(0);
  try {
    list.ReadDocument(1);
    FAIL() << "no error";
  } catch (const InputFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Could not open input file " + folder.Path("gone.txt"));
  }
  EXPECT_EQ(list.GetTokenSet()->Size(), 3u);
  EXPECT_TRUE(list.IsMatchingTrigram(0, 1, 2, 0, 0));
}

TEST(DocumentListTest, TemplateTrigramsCountNowhere) {
  ScratchFolder folder;
  DocumentList list;
  list.AddTemplate(Doc(folder.Write("prompt.txt", "a b c d")));
  for (const char* text : {"a b c d e", "x a b c d e", "a b c d", "b c d"}) {
    list.AddDocument(Doc(folder.Write(std::to_string(list.Size()) + ".txt", text)));
  }
  ReadAndCompare(&list);
  EXPECT_EQ(list.CountTemplateTrigrams(), 2);
  EXPECT_EQ(list.CountTrigrams(0), 1);  // c d e
  EXPECT_EQ(list.CountTrigrams(1), 2);  // x a b, c d e
  EXPECT_EQ(list.CountMatches(0, 1), 1);
  EXPECT_EQ(list.ComputeResemblance(0, 1), 0.5f);
  EXPECT_FALSE(list.IsMatchingTrigram(0, 1, 2, 0, 1));  // a b c: in both, but the template's
  EXPECT_TRUE(list.IsTemplateTrigram(0, 1, 2));
  // Documents that are all template have no trigram left: their pair has no similarity.
  EXPECT_EQ(list.CountTrigrams(2), 0);
  EXPECT_TRUE(std::isnan(list.ComputeResemblance(2, 3)));

  // Templates are read again after a reset, before the documents.
  list.ResetReading();
  ReadAndCompare(&list);
  EXPECT_EQ(list.CountMatches(0, 1), 1);
  EXPECT_EQ(list.CountTemplateTrigrams(), 2);
}

TEST(DocumentListTest, ArchivePairsAreNeitherCountedNorHeld) {
  ScratchFolder folder;
  DocumentList list;
  const char* texts[] = {"a b c d", "q r s", "a b c e", "a b c e f q r s"};
  for (int i = 0; i < 4; ++i) {
    list.AddDocument(Doc(folder.Write(std::to_string(i) + ".txt", texts[i])));
    list.GetDocument(i)->SetArchive(i >= 2);
  }
  ReadAndCompare(&list);
  EXPECT_EQ(list.NumberOfNewDocuments(), 2);
  EXPECT_EQ(list.NumberOfPairs(), 5);  // all but the archive pair (2, 3)
  // An archive document's trigrams that no new document has still count.
  EXPECT_EQ(list.CountTrigrams(2), 2);
  EXPECT_EQ(list.CountTrigrams(3), 6);
  EXPECT_EQ(list.CountMatches(0, 2), 1);
  EXPECT_EQ(list.CountMatches(0, 3), 1);
  EXPECT_EQ(list.CountMatches(1, 3), 1);
  EXPECT_EQ(list.CountMatches(1, 2), 0);
  EXPECT_EQ(list.ComputeResemblance(1, 3), 1.0f / 6.0f);
  // b c e is in both archive documents, but no new one has it.
  EXPECT_FALSE(list.IsMatchingTrigram(1, 2, 4, 2, 3));
  EXPECT_DEATH(list.CountMatches(2, 3), "i is a new document");
  float row[3];
  EXPECT_DEATH(list.ComputeRowResemblances(2, row), "i is a new document");

  // Archive documents come after the new ones.
  list.GetDocument(1)->SetArchive(true);
  list.GetDocument(2)->SetArchive(false);
  EXPECT_DEATH(list.ComputeSimilarities(), "no new document follows an archive document");
}

// Letters only, so that each number is one word.
std::string Word(int k) {
  std::string word = "w";
  for (; k > 0; k /= 26) word += static_cast<char>('a' + k % 26);
  return word;
}

TEST(DocumentListTest, CountsStayExactBeyondSixteenBits) {
  // 70,000 distinct trigrams shared by two documents: more than a sixteen
  // bit counter holds.
  std::string large;
  for (int k = 0; k < 70002; ++k) large += Word(k) + " ";
  ScratchFolder folder;
  DocumentList list;
  BuildList(folder, {large, "x y z " + large, "x y z"}, Document::TextDocument, &list);
  EXPECT_EQ(list.CountMatches(0, 1), 70000);
  EXPECT_EQ(list.CountMatches(1, 2), 1);
  EXPECT_EQ(list.CountMatches(0, 2), 0);
  EXPECT_EQ(list.ComputeResemblance(0, 1), 70000.0f / 70003.0f);
}

TEST(DocumentListTest, EmptyAndSingleLists) {
  DocumentList empty;
  empty.ComputeSimilarities();
  EXPECT_EQ(empty.NumberOfPairs(), 0);

  ScratchFolder folder;
  DocumentList one;
  BuildList(folder, {"just one document here"}, Document::TextDocument, &one);
  EXPECT_EQ(one.NumberOfPairs(), 0);
  EXPECT_EQ(one.CountTrigrams(0), 2);
}

TEST(DocumentListDeathTest, BrokenPreconditionsAbortWithTheCondition) {
  ScratchFolder folder;
  DocumentList list;
  for (int i = 0; i < 5; ++i) list.AddDocument(Doc(folder.Write("d" + std::to_string(i), "x y z")));
  EXPECT_DEATH(list.GetDocument(5), "i>=0 && i < _documents.size\\(\\)");
  EXPECT_DEATH(list.GetDocument(-1), "i>=0 && i < _documents.size\\(\\)");
  EXPECT_DEATH(list.CountMatches(0, 1), "ComputeSimilarities has run");
  ReadAndCompare(&list);
  EXPECT_DEATH(list.CountMatches(3, 3), "j > i");
  EXPECT_DEATH(list.CountMatches(4, 2), "j > i");
  EXPECT_DEATH(list.ComputeResemblance(4, 2), "j > i");
}

}  // namespace
}  // namespace vorbel
