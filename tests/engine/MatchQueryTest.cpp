// Which trigrams a pair shares, as texts and as places in each text.
#include <gtest/gtest.h>

#include "engine/DocumentList.h"
#include "tests/engine/ListBuilder.h"

namespace vorbel {
namespace {

TEST(MatchQueryTest, SharedTrigramsOfAPair) {
  ScratchFolder folder;
  DocumentList list;
  BuildList(folder, {"a b c d", "b c d e", "q r s"}, Document::TextDocument, &list);
  std::vector<std::string> shared;
  list.CollectMatchingTrigrams(0, 1, &shared);
  EXPECT_EQ(shared, std::vector<std::string>{"b c d"});
  EXPECT_EQ(static_cast<int>(shared.size()), list.CountMatches(0, 1));

  std::vector<std::string> none;
  list.CollectMatchingTrigrams(0, 2, &none);
  EXPECT_TRUE(none.empty());

  const TokenSet& set = *list.GetTokenSet();
  const unsigned a = set.Find("a"), b = set.Find("b"), c = set.Find("c"), d = set.Find("d");
  EXPECT_TRUE(list.IsMatchingTrigram(b, c, d, 0, 1));
  EXPECT_FALSE(list.IsMatchingTrigram(a, b, c, 0, 1));
  EXPECT_TRUE(list.IsMatchingTrigram(a, b, c, 0, 0)) << "one document: does it contain the trigram";
  EXPECT_FALSE(list.IsMatchingTrigram(a, b, c, 1, 1));
  EXPECT_FALSE(list.IsMatchingTrigram(d, c, b, 0, 0));

  EXPECT_EQ(list.MakeTrigramString(a, 99, b), "a UNKNOWN TOKEN b");
}

TEST(MatchQueryTest, CollectedInTokenNumberOrderNotAlphabetical) {
  ScratchFolder folder;
  DocumentList list;
  // zeta is numbered first, so its trigram comes first although "alpha" sorts
  // before it.
  BuildList(folder, {"zeta one two alpha three four", "alpha three four zeta one two"}, Document::TextDocument,
            &list);
  std::vector<std::string> shared;
  list.CollectMatchingTrigrams(0, 1, &shared);
  EXPECT_EQ(shared, (std::vector<std::string>{"zeta one two", "alpha three four"}));
  std::vector<std::string> reversed;
  list.CollectMatchingTrigrams(1, 0, &reversed);
  EXPECT_EQ(reversed, shared);

  // Collecting appends to what the vector already holds.
  list.CollectMatchingTrigrams(0, 1, &shared);
  EXPECT_EQ(shared.size(), 4u);
}

TEST(MatchQueryTest, RereadingMarksEveryOccurrence) {
  ScratchFolder folder;
  DocumentList list;
  const std::string text0 = "Red fish, RED fish. red fish! blue";
  BuildList(folder, {text0, "x red fish red y"}, Document::TextDocument, &list);
  // "red fish red" occurs at 0, 10 (and "fish red fish" does not match).
  const std::vector<SharedTrigram> found = list.FindSharedTrigrams(0, 0, 1, text0);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].start, 0);
  EXPECT_EQ(found[0].secondStart, 4);
  EXPECT_EQ(found[0].end, 13);
  EXPECT_EQ(found[1].start, 10);
  EXPECT_EQ(found[1].end, 23);
  EXPECT_EQ(list.MakeTrigramString(found[1].t1, found[1].t2, found[1].t3), "red fish red");
}

TEST(MatchQueryTest, RereadingChangedTextMatchesOnlyKnownTrigrams) {
  ScratchFolder folder;
  DocumentList list;
  BuildList(folder, {"one two three four", "one two three four"}, Document::TextDocument, &list);
  const unsigned known = list.GetTokenSet()->Size();
  const auto found = list.FindSharedTrigrams(0, 0, 1, "one two three NEW two three four");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].start, 0);
  EXPECT_EQ(found[1].start, 18);
  EXPECT_EQ(list.GetTokenSet()->Size(), known) << "re-reading never adds tokens";

  // Read as code, the same text gives other tokens: "one" is known, but no
  // trigram with a new token can match.
  list.GetDocument(1)->SetType(Document::CodeDocument);
  EXPECT_EQ(list.FindSharedTrigrams(1, 0, 1, "one two three four; x").size(), 2u);
}

TEST(MatchQueryTest, CodeTrigramsKeepTheirCase) {
  ScratchFolder folder;
  DocumentList list;
  BuildList(folder, {"int Main(){Return 0;}", "void f(){Return 0;}"}, Document::CodeDocument, &list);
  std::vector<std::string> shared;
  list.CollectMatchingTrigrams(0, 1, &shared);
  EXPECT_EQ(shared, (std::vector<std::string>{"( ) {", ") { Return", "{ Return 0", "Return 0 ;", "0 ; }"}));
}

}  // namespace
}  // namespace vorbel
