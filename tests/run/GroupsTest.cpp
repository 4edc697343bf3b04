// Groups of students: the threshold as written, a pair exactly at it
// linking, chains making one group, and the corpus's groups against
// connected components found here by a breadth-first search.
#include "run/Groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "tests/run/CorpusPairs.h"
#include "tests/engine/ListBuilder.h"
#include "tests/support/TestPaths.h"

namespace vorbel {
namespace {

// Parse answers with an empty optional for a text it refuses, and the texts it takes are compared
// by their ToString, so spelling is normalised: "00.050" reads back as "0.05" and "1.000" as "1".
// Eighteen decimals are still taken and nineteen are not. Signs, exponents, a decimal comma, zero
// and values above 1 are refused.
TEST(SimilarityThresholdTest, TakesDecimalsAboveZeroUpToOne) {
  struct Case {
    const char* text;
    const char* read;  // ToString of the threshold, or null when refused
  };
  const Case cases[] = {
      {"0.5", "0.5"},  {".35", "0.35"}, {"1", "1"},   {"1.000", "1"}, {"00.050", "0.05"},
      {"0.000000000000000001", "0.000000000000000001"},
      {"0", nullptr},  {"0.0", nullptr}, {"1.01", nullptr}, {"2", nullptr}, {"-0.5", nullptr},
      {"+0.5", nullptr}, {"5e-1", nullptr}, {"0,5", nullptr}, {".", nullptr}, {"", nullptr},
      {"0.0000000000000000001", nullptr},  // 19 decimals
  };
  for (const Case& c : cases) {
    const std::optional<SimilarityThreshold> t = SimilarityThreshold::Parse(c.text);
    if (c.read == nullptr) {
      EXPECT_FALSE(t.has_value()) << c.text;
    } else {
      // Stops the test here on a refusal, since the next line dereferences the optional.
      ASSERT_TRUE(t.has_value()) << c.text;
      EXPECT_EQ(t->ToString(), c.read);
    }
  }
  // The double nearest 0.1 is slightly above it; the threshold has to come out as the short
  // decimal, not as the double's full expansion.
  EXPECT_EQ(SimilarityThreshold::FromDouble(0.1)->ToString(), "0.1");
  EXPECT_EQ(SimilarityThreshold().ToString(), "0.5") << "the default reads as it is written";
  EXPECT_FALSE(SimilarityThreshold::FromDouble(0.0).has_value());
}

TEST(SimilarityThresholdTest, APairExactlyAtTheThresholdReachesIt) {
  struct Case {
    const char* threshold;
    long long common, distinct;
    bool links;
  };
  // The decision is on whole counts, not on a rounded quotient: 7 of 20 against 0.35 is 7 * 100 =
  // 700 against 35 * 20 = 700, equal, so it links, while 6999 of 20000 is 0.34995 and does not.
  const Case cases[] = {
      {"0.35", 7, 20, true},  // 7.0f / 20.0f is a hair below 0.35
      {"0.35", 6999, 20000, false},
      {"0.1", 1, 10, true},   // the double 0.1 is a hair above 1/10
      {"0.5", 1, 2, true},    {"0.51", 1, 2, false}, {"1", 5, 5, true}, {"1", 4, 5, false},
      {"0.000000000000000001", 1, 2000000000, true}, {"0.000000000000000001", 0, 20, false},
      {"0.5", 0, 0, false},   // no trigrams: no similarity to reach
  };
  for (const Case& c : cases) {
    // Parse's result is dereferenced unchecked, so each threshold in the table must be one that
    // Parse takes.
    EXPECT_EQ(SimilarityThreshold::Parse(c.threshold)->IsMetBy(c.common, c.distinct), c.links)
        << c.common << "/" << c.distinct << " against " << c.threshold;
  }
  EXPECT_TRUE(SimilarityThreshold::FromDouble(0.1)->IsMetBy(1, 10));
}

// a and b share 3 of 6 trigrams, so do b and c, a and c none: a chain at
// 0.5 exactly. d and e share 1 of 2; f is on its own.
class GroupsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A text's place here is its document number in the tests below: a is 0, b is 1, up to f,
    // which is 5. Trigrams are runs of three words: "p q r s t" has three, all of them among the
    // six of "p q r s t u v w".
    BuildList(_folder,
              {"p q r s t", "p q r s t u v w", "s t u v w", "x y z w", "x y z", "one two three four five"},
              Document::TextDocument, &_list);
  }
  ScratchFolder _folder;
  DocumentList _list;
};

TEST_F(GroupsFixture, ChainsAtTheThresholdMakeOneGroup) {
  const std::vector<Group> groups = FindGroups(_list, *SimilarityThreshold::Parse("0.5"));
  ASSERT_EQ(groups.size(), 2u);
  // Both groups' highest is 0.5: the larger comes first.
  EXPECT_EQ(groups[0].members, (std::vector<int>{0, 1, 2}));
  // Three members but two links, a-b and b-c: a and c are in one group through b without being
  // linked themselves.
  EXPECT_EQ(groups[0].links.size(), 2u);
  EXPECT_FLOAT_EQ(groups[0].highest.similarity, 0.5f);
  // The lowest is over every pair of two members: a and c share nothing.
  EXPECT_EQ(groups[0].lowest.document1, 0);
  EXPECT_EQ(groups[0].lowest.document2, 2);
  EXPECT_FLOAT_EQ(groups[0].lowest.similarity, 0.0f);
  EXPECT_EQ(groups[1].members, (std::vector<int>{3, 4}));
  EXPECT_FLOAT_EQ(groups[1].lowest.similarity, 0.5f);

  // No pair of this class scores above 0.5, so nothing links, and a document without links is not
  // reported as a group of one.
  EXPECT_TRUE(FindGroups(_list, *SimilarityThreshold::Parse("0.51")).empty());
}

TEST_F(GroupsFixture, EachMembersStrongestLinksComeFirst) {
  // Every pair here scores either 0.5 or 0, so 0.3 gives the same chain as 0.5 does.
  const std::vector<Group> groups = FindGroups(_list, *SimilarityThreshold::Parse("0.3"));
  ASSERT_FALSE(groups.empty());
  const Group& group = groups[0];
  ASSERT_EQ(group.members, (std::vector<int>{0, 1, 2}));
  // With a limit of 1, b must choose between two links that tie at 0.5. The expected one is
  // whichever comes first in the group's links, so the case reads it from there instead of fixing
  // a document.
  struct Case {
    size_t limit;
    std::vector<std::vector<int>> others;  // per member: the documents its shown links join it to
    // The limit cuts only the links shown: with a limit of 0 the counts are still 1, 2 and 1.
    std::vector<size_t> counts;            // per member: all its links
  };
  // b links both ends of the chain; a and c only b, sharing nothing.
  const Case cases[] = {
      {3, {{1}, {0, 2}, {1}}, {1, 2, 1}},
      {1, {{1}, {group.links[0].document1 == 1 ? group.links[0].document2 : group.links[0].document1}, {1}},
       {1, 2, 1}},
      {0, {{}, {}, {}}, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    const std::vector<MemberLinks> links = StrongestLinks(group, c.limit);
    ASSERT_EQ(links.size(), 3u);
    for (size_t m = 0; m < links.size(); ++m) {
      const int member = group.members[m];
      std::vector<int> others;
      // Above any similarity, so the first row passes the comparison.
      float previous = 2;
      for (const PairRow& row : links[m].strongest) {
        EXPECT_TRUE(row.document1 == member || row.document2 == member);
        EXPECT_LE(row.similarity, previous);
        previous = row.similarity;
        others.push_back(row.document1 == member ? row.document2 : row.document1);
      }
      // Links of equal similarity may come in either order, so the documents are compared as
      // sorted lists; the descending order was checked row by row above.
      std::sort(others.begin(), others.end());
      std::vector<int> expected = c.others[m];
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(others, expected) << "member " << member;
      EXPECT_EQ(links[m].count, c.counts[m]);
    }
  }
}

// Bins of 0.05: index k counts pairs from k/20 up to (k+1)/20.
using Bins = std::array<long long, Distribution::kBins>;

// Bins left out stay at zero. The index is not checked, so it must be from 0 to kBins - 1, and a
// bin given twice keeps its last count.
Bins BinsOf(std::initializer_list<std::pair<int, long long>> counts) {
  Bins bins{};
  for (const auto& [bin, count] : counts) bins[static_cast<size_t>(bin)] = count;
  return bins;
}

TEST(ProposeThresholdTest, TheGapAboveTheBulkOfTheClass) {
  struct Case {
    const char* what;
    Bins bins;
    const char* threshold;
    ThresholdProposal::Reason reason;
  };
  // A gap's threshold is the lower edge of the first filled bin above it. In the ring case bins 3
  // to 6 are empty and bin 7 gives 7 / 20 = 0.35, although the gap below bin 19 is wider. Three
  // empty bins in a row count as a gap (16 to 18 in the first code case), a single one does not.
  // Without a gap, the threshold lies above the bulk but not under 0.5: all pairs in bin 13 give
  // 14 / 20 = 0.7.
  const Case cases[] = {
      {"essays: one bulk and a few high pairs", BinsOf({{0, 120}, {1, 50}, {2, 12}, {3, 4}, {16, 2}, {18, 1}}), "0.8",
       ThresholdProposal::kGap},
      {"a ring just over a gap, one pair far above", BinsOf({{0, 150}, {1, 30}, {2, 5}, {7, 4}, {8, 2}, {19, 1}}),
       "0.35", ThresholdProposal::kGap},
      {"one empty bin in the bulk's tail is no gap", BinsOf({{0, 100}, {1, 40}, {2, 6}, {4, 1}, {14, 3}}), "0.7",
       ThresholdProposal::kGap},
      {"code: most pairs high, a copy above them", BinsOf({{11, 10}, {12, 40}, {13, 90}, {14, 60}, {15, 20}, {19, 3}}),
       "0.95", ThresholdProposal::kGap},
      {"code: most pairs high, no gap", BinsOf({{12, 30}, {13, 90}, {14, 60}, {15, 15}, {16, 5}, {17, 2}}), "0.8",
       ThresholdProposal::kAboveBulk},
      {"essays with no gap keep 0.5", BinsOf({{0, 100}, {1, 60}, {2, 20}, {3, 8}, {4, 3}, {5, 1}}), "0.5",
       ThresholdProposal::kAboveBulk},
      {"all scores equal: no pair stands out", BinsOf({{13, 45}}), "0.7", ThresholdProposal::kAboveBulk},
      {"all identical: only identical pairs", BinsOf({{19, 45}}), "1", ThresholdProposal::kAboveBulk},
      {"a single pair", BinsOf({{16, 1}}), "0.5", ThresholdProposal::kTooFewPairs},
      {"no pair with trigrams", BinsOf({}), "0.5", ThresholdProposal::kTooFewPairs},
      {"nine pairs, a gap or not", BinsOf({{0, 8}, {18, 1}}), "0.5", ThresholdProposal::kTooFewPairs},
      {"ten pairs: the smallest class read", BinsOf({{0, 9}, {18, 1}}), "0.9", ThresholdProposal::kGap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ThresholdProposal proposal = ProposeThreshold(c.bins);
    EXPECT_EQ(proposal.threshold.ToString(), c.threshold);
    // The threshold alone would not tell the cases apart: 0.5 is proposed both for essays without
    // a gap and for too few pairs.
    EXPECT_EQ(proposal.reason, c.reason);
  }
}

TEST(ProposeThresholdTest, AProposedThresholdLinksTheWholeBinItStartsAt) {
  // A pair sharing 8 of 10 trigrams is in the bin from 0.8 and must link at
  // the 0.8 proposed for that bin, exactly, as the histogram counted it.
  ASSERT_EQ(Distribution::BinOf(8, 10), 16);
  // Bins 1 to 15 are empty, so the proposal is the lower edge of bin 16, 16 / 20 = 0.8.
  const ThresholdProposal proposal = ProposeThreshold(BinsOf({{0, 40}, {16, 1}}));
  EXPECT_TRUE(proposal.threshold.IsMetBy(8, 10));
  EXPECT_FALSE(proposal.threshold.IsMetBy(7999, 10000));
}

TEST(GroupsTest, ShortAnswersMatchComponentsFoundHere) {
  DocumentList list;
  const std::vector<CorpusPair> pairs = ReadShortAnswers(&list);
  if (pairs.empty()) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found at " << vorbel_test::CorporaDir());
  const int n = list.Size();
  for (int percent : {10, 35, 50, 90}) {
    SCOPED_TRACE("threshold " + std::to_string(percent) + "%");
    std::vector<std::vector<int>> neighbours(static_cast<size_t>(n));
    std::map<std::pair<int, int>, double> share;
    for (const CorpusPair& p : pairs) {
      // A pair without trigrams is given 0 here, as 0 / 0 would be NaN and spoil the highest and
      // lowest taken below.
      share[{p.i, p.j}] = p.distinct == 0 ? 0.0 : static_cast<double>(p.common) / static_cast<double>(p.distinct);
      // Multiplied out in integers so that a pair exactly at the threshold links: 7 of 20 at 35%
      // is 700 >= 700. Without the test on distinct, a pair with no trigrams would link too, as 0
      // >= 0.
      if (p.distinct > 0 && p.common * 100 >= percent * p.distinct) {
        neighbours[static_cast<size_t>(p.i)].push_back(p.j);
        neighbours[static_cast<size_t>(p.j)].push_back(p.i);
      }
    }
    std::set<std::vector<int>> expected;
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (int start = 0; start < n; ++start) {
      if (seen[static_cast<size_t>(start)]) continue;
      std::vector<int> component;
      std::queue<int> queue;
      queue.push(start);
      // Marked when queued, not when taken out; otherwise a document reached from two neighbours
      // would be queued twice and appear twice in its component.
      seen[static_cast<size_t>(start)] = true;
      while (!queue.empty()) {
        const int d = queue.front();
        queue.pop();
        component.push_back(d);
        for (int e : neighbours[static_cast<size_t>(d)]) {
          if (!seen[static_cast<size_t>(e)]) {
            seen[static_cast<size_t>(e)] = true;
            queue.push(e);
          }
        }
      }
      // The search visits in its own order; sorting makes the vector comparable with a group's
      // members, which are in ascending order.
      std::sort(component.begin(), component.end());
      if (component.size() >= 2) expected.insert(component);
    }

    // Works only for percentages of two digits: 5 would give "0.5", not 0.05.
    const std::string text = "0." + std::to_string(percent);  // "0.10", "0.35", ...
    const std::vector<Group> groups = FindGroups(list, *SimilarityThreshold::Parse(text));
    std::set<std::vector<int>> found;
    double previous = 2;
    for (const Group& g : groups) {
      found.insert(g.members);
      double highest = 0, lowest = 1;
      for (size_t a = 0; a < g.members.size(); ++a) {
        for (size_t b = a + 1; b < g.members.size(); ++b) {
          // The map is keyed by the corpus pair's own order, so this relies on the members being
          // ascending; at() throws on a pair that is not there.
          const double s = share.at({g.members[a], g.members[b]});
          highest = std::max(highest, s);
          lowest = std::min(lowest, s);
        }
      }
      // The group's similarity is a float and the share a double, hence the tolerance.
      EXPECT_NEAR(g.highest.similarity, highest, 1e-6);
      EXPECT_NEAR(g.lowest.similarity, lowest, 1e-6);
      // Joining k members takes at least k - 1 links, which a bare chain has; more are allowed.
      EXPECT_GE(g.links.size(), g.members.size() - 1);
      EXPECT_LE(highest, previous);  // the most similar group first
      previous = highest;
    }
    EXPECT_EQ(found, expected);
    // Guards against the comparison passing merely because both sides are empty.
    if (percent == 35) {
      EXPECT_GE(expected.size(), 3u);  // the corpus has groups to find
    }
  }
}

}  // namespace
}  // namespace vorbel
