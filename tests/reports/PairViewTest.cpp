// The pair view both front ends draw from: which bytes of each text are
// shared, template or unread, which passage each shared stretch shows, where
// the passages lie and on which line they start as shown; and, on real
// student answers, that exactly the words of the shared trigrams are shared.
#include "reports/PairView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/ListBuilder.h"
#include "tests/engine/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace vorbel {
namespace {

namespace fs = std::filesystem;

// One mark per byte: '.' plain, 't' template, '0' to '9' shared in that
// passage (its last digit; 's' in none), 'A' to 'J' unread inside that
// passage ('u' in none).
// The segments must follow each other from 0 and differ from their
// neighbours.
std::string MarksOf(const std::vector<ViewSegment>& segments) {
  std::string marks;
  for (size_t k = 0; k < segments.size(); ++k) {
    const ViewSegment& s = segments[k];
    EXPECT_EQ(s.begin, marks.size()) << "segments follow each other";
    EXPECT_LT(s.begin, s.end);
    if (k > 0) {
      EXPECT_FALSE(s.kind == segments[k - 1].kind && s.passage == segments[k - 1].passage) << k;
    }
    char mark = '.';
    switch (s.kind) {
      case SegmentKind::kPlain: mark = '.'; break;
      case SegmentKind::kTemplate: mark = 't'; break;
      case SegmentKind::kShared: mark = s.passage < 0 ? 's' : static_cast<char>('0' + s.passage % 10); break;
      case SegmentKind::kUnread: mark = s.passage < 0 ? 'u' : static_cast<char>('A' + s.passage % 10); break;
    }
    marks.append(s.end - s.begin, mark);
  }
  return marks;
}

SharedTrigram At(int start, int secondStart, int end) { return SharedTrigram{start, secondStart, end, 0, 0, 0}; }

TEST(MakeViewSegmentsTest, EachByteShowsItsKindAndPassage) {
  struct Case {
    const char* what;
    std::vector<SharedTrigram> shared;  // start, secondStart, end
    std::vector<int> owners;
    size_t textEnd;
    std::vector<TextRange> unread;
    std::vector<SharedTrigram> templated;
    std::string marks;
  };
  const std::vector<Case> cases = {
      {"an empty text", {}, {}, 0, {}, {}, ""},
      {"overlapping trigrams of one passage", {At(2, 4, 8), At(4, 6, 10)}, {0, 0}, 12, {}, {}, "..00000000.."},
      {"where two passages overlap the later one shows", {At(0, 2, 6), At(2, 4, 8)}, {1, 0}, 8, {}, {}, "11000000"},
      {"and the earlier one again after it", {At(0, 2, 6), At(2, 4, 8), At(4, 6, 10)}, {0, 1, 0}, 10, {}, {},
       "0011000000"},
      {"without passages shared text is in none", {At(0, 2, 5), At(7, 9, 10)}, {}, 10, {}, {}, "sssss..sss"},
      {"a comment inside a passage is unread but still the passage's", {At(0, 2, 10)}, {0}, 12, {{3, 6}}, {},
       "000AAA0000.."},
      {"a comment outside shared text is in no passage", {At(0, 2, 4)}, {0}, 8, {{5, 7}}, {}, "0000.uu."},
      {"touching comments make one stretch", {}, {}, 6, {{1, 3}, {3, 5}}, {}, ".uuuu."},
      {"template text is grey where it is not shared, a comment in it unread", {At(4, 6, 8)}, {0}, 14, {{10, 11}},
       {At(0, 2, 6), At(6, 8, 12)}, "tttt0000ttut.."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarksOf(MakeViewSegments(c.shared, c.owners, c.textEnd, c.unread, c.templated)), c.marks) << c.what;
  }
}

// The text a view document's bytes hold in [begin, end).
std::string TextAt(const PairViewDocument& d, size_t begin, size_t end) { return d.bytes.substr(begin, end - begin); }

// A submission of two files against one essay: each passage is found in
// both, and its line counts the heading lines shown before it.
TEST(PairViewTest, PassagesKnowTheirPlaceAndLineAsShown) {
  ScratchFolder folder;
  const std::string part1 = "alpha beta gamma\nred green blue\n", part2 = "one two three four\n";
  DocumentList list;
  auto submission = std::make_unique<Document>(folder.Write("joined.txt", part1 + part2), Document::TextDocument);
  submission->SetParts({{0, "a.txt"}, {part1.size(), "b.txt"}});
  list.AddDocument(std::move(submission));
  list.AddDocument(std::make_unique<Document>(folder.Write("essay.txt", "  one two three four, then red green blue"),
                                              Document::TextDocument));
  ReadAndCompare(&list);

  const PairView view = MakePairView(list, 0, 1);
  ASSERT_TRUE(view.first.read && view.second.read);
  EXPECT_EQ(view.first.index, 0);
  EXPECT_EQ(view.second.firstTokenStart, 2u);
  ASSERT_EQ(view.passages.passages.size(), 2u);
  ASSERT_EQ(view.first.places.size(), 2u);
  ASSERT_EQ(view.second.places.size(), 2u);
  // "=== a.txt ===", alpha..., red..., a blank line, "=== b.txt ===", one...
  const struct {
    std::string text;
    int firstLine, secondLine;
  } expected[] = {{"one two three four", 6, 1}, {"red green blue", 3, 1}};
  for (size_t k = 0; k < 2; ++k) {
    const PassagePlace& first = view.first.places[k];
    const PassagePlace& second = view.second.places[k];
    EXPECT_EQ(TextAt(view.first, first.begin, first.end), expected[k].text) << k;
    EXPECT_EQ(TextAt(view.second, second.begin, second.end), expected[k].text) << k;
    EXPECT_EQ(first.line, expected[k].firstLine) << k;
    EXPECT_EQ(second.line, expected[k].secondLine) << k;
  }
  EXPECT_EQ(MarksOf(view.first.segments), std::string(17, '.') + std::string(14, '1') + "." + std::string(18, '0') + ".");
  EXPECT_FALSE(view.first.headings.Empty());
  EXPECT_TRUE(view.second.headings.Empty());
}

TEST(PairViewTest, AFileThatCannotBeReadLeavesThePairWithoutPassages) {
  ScratchFolder folder;
  DocumentList list;
  BuildList(folder, {"x one two three y", "one two three"}, Document::TextDocument, &list);
  fs::remove(list.GetDocument(1)->GetPathname());
  const PairView view = MakePairView(list, 0, 1);
  EXPECT_TRUE(view.first.read);
  EXPECT_FALSE(view.second.read);
  EXPECT_TRUE(view.passages.passages.empty());
  EXPECT_TRUE(view.first.places.empty());
  EXPECT_EQ(view.first.shared.size(), 1u);
  EXPECT_EQ(MarksOf(view.first.segments), "..sssssssssssss..");
  EXPECT_TRUE(view.second.segments.empty());
}

// Words found independently of the engine: runs of ASCII letters, lower-cased,
// with their byte places. No byte of a multi-byte character is one, in
// either encoding.
struct Word {
  std::string text;
  size_t begin, end;
};

std::vector<Word> Words(const std::string& bytes) {
  std::vector<Word> words;
  const auto letter = [](char c) { return static_cast<unsigned char>(c) < 0x80 && std::isalpha(static_cast<unsigned char>(c)); };
  for (size_t i = 0; i < bytes.size();) {
    if (!letter(bytes[i])) {
      ++i;
      continue;
    }
    Word word{"", i, i};
    for (; i < bytes.size() && letter(bytes[i]); ++i) word.text += static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[i])));
    word.end = i;
    words.push_back(word);
  }
  return words;
}

std::string TrigramAt(const std::vector<Word>& words, size_t k) {
  return words[k - 2].text + " " + words[k - 1].text + " " + words[k].text;
}

std::set<std::string> Trigrams(const std::vector<Word>& words) {
  std::set<std::string> trigrams;
  for (size_t k = 2; k < words.size(); ++k) trigrams.insert(TrigramAt(words, k));
  return trigrams;
}

// Every answer against the source text of its task, whatever the file's
// encoding: in both documents exactly the bytes of the shared word trigrams
// are shared, in a passage, and the occurrences the trigram search marks are
// exactly those trigrams.
TEST(PairViewTest, CorpusAnswersShareExactlyTheWordsOfSharedTrigrams) {
  const fs::path corpus = fs::path(vorbel_test::CorporaDir()) / "short-answers";
  if (!fs::exists(corpus / "labels.csv")) VORBEL_SKIP_WITHOUT_CORPUS("no corpus at " << corpus);
  DocumentList list;
  std::vector<std::string> tasks;  // of each document, the task letter
  std::map<std::string, int> sources;  // task letter -> document index of orig_task?.txt
  for (const auto& entry : fs::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".txt") continue;
    const std::string task = name.substr(name.size() - 5, 1);  // ..._task?.txt
    if (name.rfind("orig_", 0) == 0) sources[task] = list.Size();
    tasks.push_back(task);
    list.AddDocument(std::make_unique<Document>(entry.path().string(), Document::TextDocument));
  }
  ASSERT_EQ(sources.size(), 5u);
  ReadAndCompare(&list);

  int checked = 0;
  for (int i = 0; i < list.Size(); ++i) {
    const int source = sources[tasks[static_cast<size_t>(i)]];
    if (i == source) continue;
    const PairView view = MakePairView(list, i, source);
    ASSERT_TRUE(view.first.read && view.second.read) << list.GetDocument(i)->GetPathname();
    const std::vector<Word> answer = Words(view.first.bytes), original = Words(view.second.bytes);
    const std::set<std::string> mine = Trigrams(answer), theirs = Trigrams(original);
    std::set<std::string> shared;
    std::set_intersection(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::inserter(shared, shared.end()));
    for (const PairViewDocument* d : {&view.first, &view.second}) {
      SCOPED_TRACE(list.GetDocument(d->index)->GetPathname());
      const std::vector<Word>& words = d == &view.first ? answer : original;
      std::string expected(d->bytes.size(), '.');
      for (size_t k = 2; k < words.size(); ++k) {
        if (shared.count(TrigramAt(words, k)) != 0) {
          std::fill(expected.begin() + static_cast<std::ptrdiff_t>(words[k - 2].begin),
                    expected.begin() + static_cast<std::ptrdiff_t>(words[k].end), 'p');
        }
      }
      // Which passage a byte shows is the passages' own test; here, that it
      // has one.
      std::string marks = MarksOf(d->segments);
      for (char& m : marks) {
        if (std::isdigit(static_cast<unsigned char>(m))) m = 'p';
      }
      EXPECT_EQ(marks, expected);
      std::set<std::string> searched;
      for (const SharedTrigram& t : d->shared) searched.insert(list.MakeTrigramString(t.t1, t.t2, t.t3));
      EXPECT_EQ(searched, shared);
    }
    EXPECT_EQ(list.CountMatches(std::min(i, source), std::max(i, source)), static_cast<int>(shared.size()));
    ++checked;
  }
  EXPECT_EQ(checked, 95);
}

}  // namespace
}  // namespace vorbel
