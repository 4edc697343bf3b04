// vorbel-cli end to end: the built program on real folders, its output read
// back in every format, its reports read back with pdftotext, its exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "extract/Digest.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using vorbel_test::CliTest;
using vorbel_test::Result;
using vorbel_test::CsvRows;
using vorbel_test::ParseCsv;
using vorbel_test::Slurp;

// The distinct word trigrams of text, counted here without the program's own code. A word is a run
// of ASCII letters, lower-cased; each other byte, such as a digit, an apostrophe or one of 128 and
// up, ends it. "It's 2 late now" gives the words it, s, late, now and so the trigrams "it s late"
// and "s late now".
std::set<std::string> WordTrigrams(const std::string& text) {
  // The list starts with one empty word and its last element is the word being built, so back() is
  // valid from the first byte on.
  std::vector<std::string> words(1);
  for (unsigned char c : text) {
    if (c < 128 && std::isalpha(c)) {
      words.back() += static_cast<char>(std::tolower(c));
    } else if (!words.back().empty()) {
      // Only a word that has letters is closed, so a run of separators such as ", " starts one new
      // word, not two.
      words.emplace_back();
    }
  }
  // A text that is empty or ends in a separator leaves an unfinished empty word, which would
  // otherwise make a trigram with a blank third word.
  if (words.back().empty()) words.pop_back();
  std::set<std::string> t;
  // Written as i + 2 < size() because size() - 2 would wrap round for fewer than two words; such a
  // text gives an empty set.
  for (size_t i = 0; i + 2 < words.size(); ++i) t.insert(words[i] + " " + words[i + 1] + " " + words[i + 2]);
  return t;
}

// The figure as the separated formats print it, with six decimals and no scaling to hundredths:
// 0.5 gives "0.500000". Tests compare these strings, so rounding is part of what they check.
std::string Percent(double similarity) {
  char s[32];
  std::snprintf(s, sizeof s, "%f", similarity);
  return s;
}

// Recomputes every row of the table from the documents themselves, so that an error in the
// program's counting cannot hide behind its own figures. The corpus is optional: without it the
// test is skipped.
TEST_F(CliTest, ShortAnswersRankedAsAnIndependentCountSays) {
  const fs::path corpus = fs::path(vorbel_test::CorporaDir()) / "short-answers";
  if (!fs::exists(corpus)) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found");
  const Result r = Run({"--format", "csv", corpus.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("1 file was ignored as its filetype is unknown"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ignored: " + (corpus / "labels.csv").string()), std::string::npos);

  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(corpus)) {
    if (e.path().extension() == ".txt") files.push_back(e.path());
  }
  // Keyed by the path as the folder iterator spells it. The at() calls below throw unless the path
  // columns of the table spell it the same way.
  std::map<std::string, std::set<std::string>> trigrams;
  for (const auto& f : files) trigrams[f.string()] = WordTrigrams(Slurp(f));

  const auto rows = ParseCsv(r.out);
  // A header and one row for each unordered pair: n documents give n(n-1)/2 pairs, so 100
  // documents would need 4951 rows.
  ASSERT_EQ(rows.size(), 1 + files.size() * (files.size() - 1) / 2);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"name1", "path1", "name2", "path2", "similarity", "common",
                                               "trigrams1", "trigrams2", "share1", "share2"}));
  // Above any similarity, which is at most 1, so the first row passes the order check below.
  double previous = 2;
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    ASSERT_EQ(row.size(), 10u);
    const auto& a = trigrams.at(row[1]);
    const auto& b = trigrams.at(row[3]);
    std::vector<std::string> common;
    // The algorithm needs both ranges sorted, which a std::set's own order guarantees.
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
    ASSERT_EQ(row[5], std::to_string(common.size())) << row[1] << " " << row[3];
    ASSERT_EQ(row[6], std::to_string(a.size()));
    // Similarity is the shared trigrams over the distinct trigrams of both sides, and the shared
    // ones are subtracted once because both sizes count them. The quotient is taken in float
    // before printing: a division in double could differ in the last decimals.
    ASSERT_EQ(row[4], Percent(static_cast<float>(common.size()) /
                              static_cast<float>(a.size() + b.size() - common.size())));
    // A document's share is the part of its own trigrams that the other also has. A document too
    // short for a trigram has share 0, which also avoids a division by zero.
    const auto share = [&](size_t own) {
      return own ? Percent(static_cast<float>(common.size()) / static_cast<float>(own)) : Percent(0);
    };
    ASSERT_EQ(row[8], share(a.size())) << row[1] << " " << row[3];
    ASSERT_EQ(row[9], share(b.size())) << row[1] << " " << row[3];
    ASSERT_EQ(row[0], fs::path(row[1]).filename().string());
    const double similarity = std::stod(row[4]);
    ASSERT_LE(similarity, previous) << "most similar first";
    previous = similarity;
  }
  // The source of task a and the answer labelled as cut from it rank high.
  bool found = false;
  // Row 0 is the header, so this looks at the 19 highest pairs, or fewer in a short table. The
  // name may stand on either side of the pair.
  for (size_t i = 1; i < 20 && i < rows.size(); ++i) {
    found |= (rows[i][0] == "g0pD_taska.txt" || rows[i][2] == "g0pD_taska.txt");
  }
  EXPECT_TRUE(found);
}

// Prints one small table in each of the four formats and reads it back. The first two texts agree
// in their first nine words, which makes 7 shared trigrams; they have 8 and 9 trigrams, so 8 + 9 -
// 7 = 10 distinct ones and a similarity of 0.7. The third shares none with either.
TEST_F(CliTest, EveryFormatReadsBack) {
  // A path with a comma, a quote and a space must survive CSV quoting.
  const fs::path a = Write("in/odd, \"name\" a.txt", "the cat sat on the mat and then it slept");
  Write("in/b.txt", "the cat sat on the mat and then it ran away");
  Write("in/c.txt", "nothing in common with the others here at all");

  const Result csv = Run({"--format", "csv", (_dir / "in").string()});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = ParseCsv(csv.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1][4], "0.700000");  // 7 shared of 10 distinct
  EXPECT_TRUE(rows[1][1] == a.string() || rows[1][3] == a.string()) << csv.out;

  const Result tsv = Run({"--format", "tsv", (_dir / "in").string()});
  std::istringstream lines(tsv.out);
  std::string header, first;
  std::getline(lines, header);
  std::getline(lines, first);
  EXPECT_EQ(header, "name1\tpath1\tname2\tpath2\tsimilarity\tcommon\ttrigrams1\ttrigrams2\tshare1\tshare2");
  // The tabs on both sides make sure that the figures are whole fields, with the count right after
  // the similarity.
  EXPECT_NE(first.find("\t0.700000\t7\t"), std::string::npos) << first;

  const Result json = Run({"--format", "json", (_dir / "in").string()});
  const auto parsed = nlohmann::json::parse(json.out);
  ASSERT_EQ(parsed.size(), 3u);
  // The comparison allows a few units in the last place of a double. A float 0.7 widened to double
  // is about 0.69999999 and would fail, so the number written must read back as 0.7 itself.
  EXPECT_DOUBLE_EQ(parsed[0]["similarity"].get<double>(), 0.7);
  EXPECT_EQ(parsed[0]["common"], 7);
  EXPECT_EQ(parsed[2]["similarity"].get<double>(), 0.0);

  const Result text = Run({(_dir / "in").string()});
  std::istringstream textLines(text.out);
  std::string titles, top;
  std::getline(textLines, titles);
  std::getline(textLines, top);
  // rfind with position 0 can match only at the start, so this asks whether the line begins with
  // these titles.
  EXPECT_EQ(titles.rfind("Similarity  Common", 0), 0u) << titles;
  EXPECT_EQ(top.rfind("  0.700000       7", 0), 0u) << top;
}

TEST_F(CliTest, EveryFormatGivesBothSharesAfterTheOtherColumns) {
  // a: 6 trigrams; b: 3, two of them a's; e: none. a-b: similarity 2/7,
  // share1 2/6, share2 2/3. A side without trigrams prints as the
  // similarity of such a pair does.
  Write("in/a.txt", "one two three four five six seven eight");
  Write("in/b.txt", "three four five six nine");
  Write("in/e.txt", "");
  const std::string in = (_dir / "in").string();
  using Figures = std::vector<std::string>;  // similarity, share1, share2 of each row, in order
  // Three rows of three figures: a-b first, then the two pairs with the empty document, which are
  // all zeros.
  const Figures expected = {"0.285714", "0.333333", "0.666667", "0.000000", "0.000000",
                            "0.000000", "0.000000", "0.000000", "0.000000"};
  const struct {
    const char* format;
    std::string header;  // what the header line ends with
    // The figures of out's rows; separated fields give similarity at [4].
    std::function<Figures(const std::string&)> figures;
  } cases[] = {
      {"csv", "trigrams2,share1,share2",
       [](const std::string& out) {
         Figures f;
         for (const auto& row : CsvRows(out)) f.insert(f.end(), {row[4], row[8], row[9]});
         return f;
       }},
      {"tsv", "trigrams2\tshare1\tshare2",
       [](const std::string& out) {
         Figures f;
         // Skips the header line. Had the output no line break, npos + 1 would be 0 and the whole
         // of it would be read as rows.
         std::istringstream lines(out.substr(out.find('\n') + 1));
         for (std::string line; std::getline(lines, line);) {
           std::vector<std::string> fields;
           std::istringstream cells(line);
           for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
           f.insert(f.end(), {fields.at(4), fields.at(8), fields.at(9)});
         }
         return f;
       }},
      {"json", "", [](const std::string& out) {
         Figures f;
         // ordered_json keeps the keys in the order of the text; the plain json type sorts them by
         // name, and the check on the last two keys would then say nothing about the output.
         for (const auto& row : nlohmann::ordered_json::parse(out)) {
           // The new keys come last, in this order.
           const auto last = std::prev(row.end());
           EXPECT_EQ(last.key(), "share2");
           EXPECT_EQ(std::prev(last).key(), "share1");
           for (const char* key : {"similarity", "share1", "share2"}) f.push_back(Percent(row[key].get<double>()));
         }
         return f;
       }},
      {"text", "Share 1   Share 2", [&](const std::string& out) {
         Figures f;
         std::istringstream lines(out.substr(out.find('\n') + 1));
         for (std::string line; std::getline(lines, line);) {
           std::istringstream words(line);
           // Columns are padded with spaces, so the line is split on white space. The similarity
           // is taken from the front and the shares from the back, so the number of fields between
           // them does not matter.
           std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
           f.insert(f.end(), {fields.at(0), fields.at(fields.size() - 2), fields.back()});
         }
         return f;
       }},
  };
  for (const auto& c : cases) {
    const Result r = Run({"--format", c.format, "--quiet", in});
    ASSERT_EQ(r.status, 0) << c.format << ": " << r.err;
    // Stops at either character, so that a line ending in CR LF leaves no CR on the header.
    const std::string header = r.out.substr(0, r.out.find_first_of("\r\n"));
    // Compares only the end of the header. The min keeps substr from throwing when the header is
    // shorter than the ending expected, and for JSON, whose expected ending is empty, the check
    // compares two empty strings.
    EXPECT_EQ(header.substr(header.size() - std::min(header.size(), c.header.size())), c.header) << c.format;
    EXPECT_EQ(c.figures(r.out), expected) << c.format << ":\n" << r.out;
  }
}

// The two measures rank these pairs in opposite orders, which shows which one is at work. The
// short text's 3 trigrams all lie among the long one's 18; the mid texts have 4 each and share 2,
// so 2 of 6 are common to both. The remaining four pairs share nothing.
TEST_F(CliTest, ContainmentRanksFiltersAndCountsByTheLargerShare) {
  // long-short: short is wholly in long (similarity 3/18, containment 1);
  // mid1-mid2: half of each shared (similarity 2/6, containment 0.5).
  Write("in/long.txt", "alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike november "
                       "oscar papa quebec romeo sierra tango");
  Write("in/short.txt", "echo foxtrot golf hotel india");
  Write("in/mid1.txt", "a b c d e f");
  Write("in/mid2.txt", "a b c d x y");
  const std::string in = (_dir / "in").string();
  const std::vector<std::string> containment = {"--measure", "containment"};
  // Joins options and adds the folder last. The cases written without this helper lack the folder,
  // and the loop below adds it by looking at the last argument.
  const auto with = [&](std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(in);
    return args;
  };
  // The pairs in table order with their printed similarity. Pairs that share nothing are dropped,
  // so the cases need not fix an order among equal zeros.
  const auto firstPairs = [](const std::string& csv) {
    std::vector<std::string> pairs;
    for (const auto& row : CsvRows(csv)) {
      if (row.at(4) != "0.000000") pairs.push_back(row[0] + "-" + row[2] + " " + row[4]);
    }
    return pairs;
  };
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> pairs;  // the rows with a similarity, in order, with it
  } cases[] = {
      {{"--format", "csv"}, {"mid1.txt-mid2.txt 0.333333", "long.txt-short.txt 0.166667"}},
      // The similarity column stays the similarity; the order is the score's.
      {with(containment, {"--format", "csv"}), {"long.txt-short.txt 0.166667", "mid1.txt-mid2.txt 0.333333"}},
      {with(containment, {"--format", "csv", "--top", "1"}), {"long.txt-short.txt 0.166667"}},
      {with(containment, {"--format", "csv", "--min-similarity", "0.6"}), {"long.txt-short.txt 0.166667"}},
      {{"--format", "csv", "--min-similarity", "0.6"}, {}},
  };
  // With containment, --min-similarity 0.6 tests the score and not the printed column: long-short
  // stays with 1 although its row says 0.166667, while mid1-mid2 goes with 0.5. Under the default
  // measure both fall below 0.6.
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    if (args.back() != in) args.push_back(in);
    const Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(firstPairs(r.out), c.pairs) << r.out;
  }

  // The default is today's similarity, byte for byte.
  EXPECT_EQ(Run({"--measure", "similarity", in}).out, Run({in}).out);
  EXPECT_EQ(Run({"--measure", "similarity", "--histogram", in}).out, Run({"--histogram", in}).out);

  const Result histogram = Run(with(containment, {"--histogram", "--format", "csv"}));
  const auto bins = CsvRows(histogram.out);
  ASSERT_EQ(bins.size(), 21u) << histogram.out;
  // Bins are 0.05 wide and include their lower edge, so the containment of 0.5 counts in the bin
  // from 0.50. The bin from 0.95 also takes a score of exactly 1, and the first holds the four
  // pairs that share nothing.
  EXPECT_EQ(bins[10], (std::vector<std::string>{"0.50", "0.55", "1"}));
  EXPECT_EQ(bins[19], (std::vector<std::string>{"0.95", "1.00", "1"}));
  EXPECT_EQ(bins[0][2], "4");

  // At 0.6 only long-short is linked by containment, hence one group. By similarity the best pair
  // has 0.333333, so the same threshold gives none.
  const Result groups = Run(with(containment, {"--groups", "0.6"}));
  EXPECT_NE(groups.out.find("1 group of documents linked by pairs of containment 0.6 or more"), std::string::npos)
      << groups.out;
  EXPECT_NE(groups.out.find("highest 1.000000"), std::string::npos) << groups.out;
  EXPECT_NE(Run({"--groups", "0.6", in}).out.find("No group"), std::string::npos);

  const Result bad = Run({"--measure", "overlap", in});
  EXPECT_EQ(bad.status, 2) << bad.err;

  // The window program's saved choice counts only when asked for, and an
  // option given says otherwise.
  Write("config/vorbel/settings.conf", "Measure=containment\n");
  // Set for the whole test process, and cleared as soon as the three runs are done so that later
  // runs do not find this store. The plain run is made while the store is in place: only that
  // shows it is ignored without the option.
  setenv("XDG_CONFIG_HOME", (_dir / "config").c_str(), 1);
  const Result plain = Run({"--format", "csv", in});
  const Result saved = Run({"--use-saved-settings", "--format", "csv", in});
  const Result overridden = Run({"--use-saved-settings", "--measure", "similarity", "--format", "csv", in});
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(firstPairs(plain.out), cases[0].pairs);
  EXPECT_EQ(firstPairs(saved.out), cases[1].pairs);
  EXPECT_EQ(overridden.out, plain.out);
}

// The window program's marks of pairs of these documents, found by the
// documents' texts whatever their names, written as CSV a spreadsheet reads.
TEST_F(CliTest, MarksOfTheseDocumentsAreWrittenAsCsv) {
  const std::string a = "one two three four", b = "one two three five";
  Write("in/a.txt", a);
  Write("in/b.txt", b);
  Write("in/c.txt", "six seven eight");
  const std::string when = "2026-12-18T09:30:00Z";
  // The first mark names its documents in the opposite order to the run's and under other names,
  // yet must come out as a.txt, b.txt with today's paths. The second has a partner whose text is
  // not among the documents, so it must be left out and the count stay at 1.
  Write("data/vorbel/marks.csv", "document1,document2,mark,note,name1,name2,marked\n" + vorbel::DigestOf(b) + "," +
                                     vorbel::DigestOf(a) + ",confirmed,\"same, exactly\",Bee,Ay," + when + "\n" +
                                     vorbel::DigestOf(a) + "," + vorbel::DigestOf("gone") + ",reviewed,,Ay,Gone," +
                                     when + "\n");
  setenv("XDG_DATA_HOME", (_dir / "data").c_str(), 1);
  const std::string in = (_dir / "in").string(), out = (_dir / "marks out.csv").string();
  const Result written = Run({"--marks", out, "--format", "csv", in});
  // A marks path that is itself an input must be refused as a usage error before anything is
  // written; the last check of the test reads a.txt back to see that it is unchanged.
  const Result ontoInput = Run({"--marks", (_dir / "in/a.txt").string(), in});
  unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_NE(written.err.find("1 marked pair written to " + out), std::string::npos) << written.err;
  // The note holds a comma, so it must be quoted again on the way out. Lines end in CR LF.
  EXPECT_EQ(Slurp(out), "name1,path1,name2,path2,mark,note,marked\r\na.txt," + in + "/a.txt,b.txt," + in +
                           "/b.txt,confirmed,\"same, exactly\"," + when + "\r\n");
  EXPECT_EQ(ontoInput.status, 2);
  EXPECT_NE(ontoInput.err.find("it is one of the documents compared"), std::string::npos) << ontoInput.err;
  EXPECT_EQ(Slurp((_dir / "in/a.txt").string()), a);
}

// Zeta and alpha share 2 of 4 distinct trigrams, a similarity of 0.5; mid shares only "one two
// three" with each of them, 1 of 5 or 0.2. The hidden texts repeat alpha's, so reading one would
// add rows and a perfect match.
TEST_F(CliTest, SortOrdersFiltersAndTheLeftOutNotice) {
  // Byte-wise names: capitals before small letters.
  Write("in/alpha.txt", "one two three four five");
  Write("in/Zeta.txt", "one two three four six");
  Write("in/mid.txt", "one two three seven eight");
  Write("in/.hidden.txt", "one two three four five");
  Write("in/.secret/x.txt", "one two three four five");

  const Result doc1 = Run({"--sort", "doc1", "--format", "tsv", (_dir / "in").string()});
  ASSERT_EQ(doc1.status, 0) << doc1.err;
  std::istringstream lines(doc1.out);
  std::string line;
  std::vector<std::string> firstNames;
  std::getline(lines, line);
  while (std::getline(lines, line)) firstNames.push_back(line.substr(0, line.find('\t')));
  // Files in byte order of their paths: Zeta, alpha, mid; the hidden ones skipped.
  EXPECT_EQ(firstNames, (std::vector<std::string>{"Zeta.txt", "Zeta.txt", "alpha.txt"}));

  // Of the three pairs --top 1 keeps one, and the notice must count the other two.
  const Result top = Run({"--top", "1", "--format", "csv", (_dir / "in").string()});
  EXPECT_EQ(ParseCsv(top.out).size(), 2u);
  EXPECT_NE(top.err.find("2 pairs were left out by --min-similarity or --top"), std::string::npos) << top.err;
  EXPECT_NE(top.out.find("Zeta.txt"), std::string::npos);
  EXPECT_NE(top.out.find("alpha.txt"), std::string::npos) << "the most similar pair is Zeta/alpha";

  // The limit of 0.3 lies between 0.5 and 0.2, so one pair is left under the header.
  const Result min = Run({"--min-similarity", "0.3", "--format", "csv", "--quiet", (_dir / "in").string()});
  EXPECT_EQ(ParseCsv(min.out).size(), 2u) << min.out;
  EXPECT_EQ(min.err, "") << "--quiet silences the notice";
}

// Runs the program twice over one folder, first with the default destination and then with one
// named by --dest.
TEST_F(CliTest, ASecondRunInTheSameFolderDoesNotReadTheFirstRunsCopies) {
  // The destination lies inside the folder searched: its copies of a.txt and
  // b.txt would otherwise come back as documents matching their originals.
  Write("work/a.txt", "one two three four five");
  Write("work/b.txt", "one two three four six");
  for (const std::vector<std::string>& dest : {std::vector<std::string>{}, {"--dest", "copies"}}) {
    // Cleared once for each destination, not between its two runs: the second run must meet
    // whatever the first one left.
    fs::remove_all(_dir / "work/VorbelAppTempFolder");
    fs::remove_all(_dir / "work/copies");
    std::vector<std::string> args = {"--copy-all", "--format", "csv", "."};
    args.insert(args.begin(), dest.begin(), dest.end());
    for (int run = 1; run <= 2; ++run) {
      const Result r = Run(args);
      ASSERT_EQ(r.status, 0) << r.err;
      const auto rows = ParseCsv(r.out);
      // The header and the one pair of originals. Each copy read as a document would add pairs.
      ASSERT_EQ(rows.size(), 2u) << "run " << run << " " << (dest.empty() ? "default" : dest[1]) << ":\n" << r.out;
      EXPECT_EQ(rows[1][4], "0.500000");
    }
  }
}

TEST_F(CliTest, ALinkBackToAFolderAboveIsWalkedOnce) {
  // Followed without end, the link would bring a.txt back at every level, and
  // each copy would match the others perfectly.
  Write("in/a.txt", "one two three four five");
  Write("in/sub/b.txt", "one two three four six");
  // The target is relative to the folder holding the link, so in/sub/up leads back to in.
  fs::create_directory_symlink("..", _dir / "in/sub/up");
  const Result r = Run({"--format", "csv", (_dir / "in").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), 2u) << r.out;
  EXPECT_EQ(rows[1][4], "0.500000");
}

// One essay stored as text, RTF, DOC and PDF. Four documents make 6 pairs, 7 rows with the header,
// and a similarity of 1 means that each conversion yields the same set of trigrams, not the same
// bytes.
TEST_F(CliTest, TheSameEssayInEveryFormatMatchesItself) {
  const fs::path fixtures = fs::path(vorbel_test::FixturesDir()) / "extract";
  if (!fs::exists(fixtures / "essay.doc")) GTEST_SKIP() << "fixtures not found";
  const Result r = Run({"--format", "csv", fixtures / "essay.txt", fixtures / "essay.rtf", fixtures / "essay.doc",
                        fixtures / "essay.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), 7u) << r.err;
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][4], "1.000000") << rows[i][1] << " " << rows[i][3];
}

// Takes one pair through the list of matches, the table report and the pair report, whose figures
// must agree. The 62 lines listed are the shared trigrams, and 178 + 133 - 62 gives the 249 under
// the similarity. Documents are named here both by bare file name and by full path, and either
// must be accepted.
TEST_F(CliTest, MatchesAndReportsOfAPair) {
  const fs::path essays = fs::path(vorbel_test::ExamplesDir()) / "essays";
  const Result matches = Run({"--matches", "ben-rivers.txt", "amara-rivers.txt", essays.string()});
  ASSERT_EQ(matches.status, 0) << matches.err;
  std::vector<std::string> listed;
  std::istringstream lines(matches.out);
  for (std::string line; std::getline(lines, line);) listed.push_back(line);
  EXPECT_EQ(listed.size(), 62u);
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end())) << "byte-wise order, as the analysis window lists them";
  EXPECT_NE(std::find(listed.begin(), listed.end(), "the same flood"), listed.end());

  const fs::path table = _dir / "table.pdf", pair = _dir / "pair.pdf";
  const Result reports = Run({"--quiet", "--report", table.string(), "--pair-report", (essays / "amara-rivers.txt").string(),
                              "ben-rivers.txt", pair.string(), essays.string()});
  ASSERT_EQ(reports.status, 0) << reports.err;
  // -layout keeps a table row on one line of text, which the cut at the line break below depends
  // on. The pair report is searched for sentences and is read without it.
  ASSERT_EQ(std::system(("pdftotext -layout '" + table.string() + "' '" + (_dir / "table.txt").string() + "'").c_str()), 0);
  ASSERT_EQ(std::system(("pdftotext '" + pair.string() + "' '" + (_dir / "pair.txt").string() + "'").c_str()), 0);
  const std::string tableText = Slurp(_dir / "table.txt"), pairText = Slurp(_dir / "pair.txt");
  // The top row: similarity 62 / 249, then 62 of amara's 178 and of ben's 133.
  const size_t top = tableText.find("0.248996");
  ASSERT_NE(top, std::string::npos) << tableText;
  const std::string topLine = tableText.substr(top, tableText.find('\n', top) - top);
  EXPECT_NE(topLine.find("0.348315"), std::string::npos) << topLine;
  EXPECT_NE(topLine.find("0.466165"), std::string::npos) << topLine;
  // Document 1 is the first one named after --pair-report, so amara's share, 62 of 178, comes with
  // that number.
  EXPECT_NE(pairText.find("34.8% of the trigrams of Document 1 are also in Document 2."), std::string::npos)
      << pairText;
  EXPECT_NE(pairText.find("46.6% of the trigrams of Document 2 are also in Document 1."), std::string::npos);
  // The name the user knows, not that of the converted copy (erin-rivers.txt).
  EXPECT_NE(tableText.find("erin-rivers.rtf"), std::string::npos);
  EXPECT_NE(tableText.find("Generated by Vorbel 4.0"), std::string::npos);
  EXPECT_NE(pairText.find("amara-rivers.txt"), std::string::npos) << pairText;
  EXPECT_NE(pairText.find("Rivers and the Growth of Early Towns"), std::string::npos);
}

// Status 2 stands for a command line that cannot be carried out as given, 1 for a report that
// could not be written, and 0 for success.
TEST_F(CliTest, ExitStatusesAndMessages) {
  const fs::path essays = fs::path(vorbel_test::ExamplesDir()) / "essays";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{(_dir / "missing").string()}, 2, "missing"},
      {{"--bogus", essays.string()}, 2, "--help"},
      {{"--type", "prose", essays.string()}, 2, "--help"},
      {{"--matches", "nobody.txt", "ben-rivers.txt", essays.string()}, 2, "'nobody.txt' is not one of the documents"},
      {{"--pair-report", "ben-rivers.txt", "ben-rivers.txt", (_dir / "p.pdf").string(), essays.string()},
       2,
       "--pair-report needs two different documents"},
      {{"--report", (_dir / "no/such/folder/t.pdf").string(), essays.string()},
       1,
       "Could not write the report \"" + (_dir / "no/such/folder/t.pdf").string() + "\": "},
      {{"--version"}, 0, ""},
      {{"--help"}, 0, ""},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << "\n" << r.err;
    // An empty message is found in any output, so for --version and --help this line checks
    // nothing; their output is checked after the loop.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[0] << "\n" << r.err;
    if (c.status == 2) {
      EXPECT_EQ(r.out, "") << c.args[0] << ": a usage error comes before any work";
    }
  }
  EXPECT_EQ(Run({"--version"}).out, "Vorbel 4.0\n");
  EXPECT_NE(Run({"--help"}).out.find("--pair-report"), std::string::npos);

  // A report that cannot be written leaves nothing behind under its name.
  fs::create_directories(_dir / "locked");
  fs::permissions(_dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const Result locked = Run({"--report", (_dir / "locked/t.pdf").string(), essays.string()});
  // Root may write into the folder in spite of its mode, so the failure is required only of other
  // users. Whoever runs the test, a failed report must leave no t.pdf.
  if (geteuid() != 0) {
    EXPECT_EQ(locked.status, 1);
  }
  if (locked.status == 1) {
    EXPECT_FALSE(fs::exists(_dir / "locked/t.pdf"));
  }
  fs::permissions(_dir / "locked", fs::perms::owner_all);
}

TEST_F(CliTest, AnUnreadableDocumentIsAProblemFileNotACrash) {
  const fs::path dir = _dir / "in";
  Write("in/a.txt", "one two three four");
  Write("in/b.txt", "one two three five");
  const fs::path locked = Write("in/c.txt", "one two three six");
  fs::permissions(locked, fs::perms::none);
  const Result r = Run({"--format", "csv", dir.string()});
  // The rights go back before the root check because GTEST_SKIP leaves the test at once, and the
  // document would otherwise stay locked.
  fs::permissions(locked, fs::perms::owner_all);
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("not converted: " + locked.string()), std::string::npos) << r.err;
  // Only the header and the pair of a.txt and b.txt: the locked document takes part in no row.
  EXPECT_EQ(ParseCsv(r.out).size(), 2u);
}

}  // namespace

namespace {

// The window program's saved settings count only when asked for, under the
// options given on the command line.
TEST_F(CliTest, SavedSettingsOnlyWithUseSavedSettings) {
  Write("in/a.txt", "the cat sat on the mat");
  Write("in/b.txt", "the cat sat on the rug");
  Write("in/c.md", "the cat sat on the mat");
  const fs::path saved = _dir / "saved-dest";
  // Each value differs from what the plain run shows: another destination, copying switched on,
  // unknown file types read and not ignored, and a document type of code.
  Write("config/vorbel/settings.conf",
        "DestinationFolder=" + saved.string() + "\nCopyAll=1\nIgnoreUnknown=0\nDocumentType=code\n");
  setenv("XDG_CONFIG_HOME", (_dir / "config").c_str(), 1);
  const std::string in = (_dir / "in").string();
  const Result plain = Run({"--format", "csv", "--quiet", in});
  // Noted before the next run, which creates the folder; looking later could not tell which run
  // had made it.
  const bool savedFolderMade = fs::exists(saved);
  const Result used = Run({"--use-saved-settings", "--keep-converted", "--format", "csv", "--quiet", in});
  // Only the destination is given here. Finding a.txt under it afterwards also shows that the
  // saved CopyAll still holds, so an option replaces its own setting and leaves the others.
  const Result overridden = Run({"--use-saved-settings", "--keep-converted", "--dest", (_dir / "mine").string(),
                                 "--format", "csv", "--quiet", in});
  unsetenv("XDG_CONFIG_HOME");

  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(ParseCsv(plain.out).size(), 2u) << "header and one pair: the .md file is ignored";
  EXPECT_FALSE(savedFolderMade);

  ASSERT_EQ(used.status, 0) << used.err;
  const auto rows = ParseCsv(used.out);
  ASSERT_EQ(rows.size(), 4u) << "the .md file is read too";
  EXPECT_EQ(rows[1][4], "1.000000") << "read as text, not as the saved type: a.txt and c.md are the same words";
  // Copied into the run's working folder, which was kept.
  const auto copied = [](const fs::path& destination) {
    std::error_code error;
    // With an error code the iterator over a missing folder is simply at its end and does not
    // throw, so a destination never made gives false. The search goes one level down because the
    // copies lie in the run's own folder inside the destination.
    for (const auto& entry : fs::directory_iterator(destination, error)) {
      if (fs::exists(entry.path() / "a.txt")) return true;
    }
    return false;
  };
  EXPECT_TRUE(copied(saved)) << "copied into the saved destination folder";

  ASSERT_EQ(overridden.status, 0) << overridden.err;
  EXPECT_TRUE(copied(_dir / "mine")) << "--dest wins over the saved folder";
}

}  // namespace
