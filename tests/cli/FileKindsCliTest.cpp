// vorbel-cli on the files a classroom hands in: names in any case, today's
// word-processor formats and programming languages, and documents that give
// no trigram or only garbage, which are named with the reason instead of
// scoring 0 in silence. What --help and the manual page say of the kinds of
// file agrees with the table the program runs on.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileKinds.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/support/PdfReadBack.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using vorbel_test::CliTest;
using vorbel_test::Result;
using vorbel_test::Slurp;

const fs::path kFixtures = fs::path(vorbel_test::FixturesDir()) / "extract";

using vorbel_test::CsvRows;

// Each row's figures: similarity, shared trigrams, trigrams of either.
std::vector<std::string> Figures(const std::string& csv) {
  std::vector<std::string> figures;
  for (const auto& row : CsvRows(csv)) figures.push_back(row.at(4) + " " + row.at(5) + " " + row.at(6) + " " + row.at(7));
  return figures;
}

// text as a reader sees it: roff's zero-width escape "\&" gone, and each run
// of white space, line ends and --help's indents included, one space.
std::string AsRead(const std::string& text) {
  std::string read;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\&") == 0) {
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(text[i]))) {
      if (!read.empty() && read.back() != ' ') read += ' ';
    } else {
      read += text[i];
    }
  }
  return read;
}

// Whether text names extension as a word of its own: ".c" in "(.c, .cc" but
// not in ".cpp" or "a.c".
bool NamesExtension(const std::string& text, std::string_view extension) {
  const std::string word = "." + std::string(extension);
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || text[at - 1] == ' ' || text[at - 1] == '(') &&
        (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])))) {
      return true;
    }
  }
  return false;
}

class FileKindsCliTest : public CliTest {
 protected:
  fs::path Fixture(const std::string& fixture, const std::string& name) {
    const fs::path p = _dir / name;
    fs::create_directories(p.parent_path());
    fs::copy_file(kFixtures / fixture, p, fs::copy_options::overwrite_existing);
    return p;
  }
  std::string In(const std::string& name = "") const { return (_dir / "in" / name).string(); }
};

TEST_F(FileKindsCliTest, UpperCaseNamesAndTodaysFormatsAreConverted) {
  Fixture("essay.rtf", "in/E1.RTF");
  Fixture("essay.pdf", "in/E1COPY.PDF");
  Fixture("essay.txt", "in/E2.TXT");
  Fixture("essay.doc", "in/e1.Doc");
  Fixture("essay.docx", "in/f.docx");
  Fixture("essay.odt", "in/g.odt");
  Fixture("essay.docx", "in/H.DOCX");

  // Every pair is the same essay. Kept as unknown files, the RTF's markup
  // used to be read as words; under convert-all the .docx and .odt files
  // used to be ignored all the same.
  const struct {
    std::vector<std::string> args;
    size_t pairs;
  } runs[] = {
      {{In()}, 21},
      {{"--keep-unknown", In("E1.RTF"), In("E2.TXT")}, 1},
      {{"--convert-all", In("f.docx"), In("g.odt"), In("H.DOCX")}, 3},
  };
  for (const auto& run : runs) {
    std::vector<std::string> args = {"--format", "csv"};
    args.insert(args.end(), run.args.begin(), run.args.end());
    const Result r = Run(args);
    SCOPED_TRACE(run.args[0]);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "nothing ignored, nothing left unconverted";
    const auto rows = CsvRows(r.out);
    ASSERT_EQ(rows.size(), run.pairs) << r.out;
    for (const auto& row : rows) {
      EXPECT_EQ(row[4] + " " + row[5], "1.000000 43") << row[1] << " " << row[3];
    }
  }
}

TEST_F(FileKindsCliTest, VorbelsOwnReportsAreNeverReadAsDocuments) {
  // Reports saved into the class's folder, one of them under a name of
  // another kind: read as documents they would share every passage they
  // quote. A student's PDF beside them is still read.
  Fixture("essay.txt", "in/a.txt");
  Fixture("essay.txt", "in/b.txt");
  Fixture("essay.pdf", "in/c.pdf");
  const Result first = Run({"--format", "csv", "--quiet", "--report", In("table.pdf"), "--pair-report", "a.txt",
                            "b.txt", In("pair.pdf"), In()});
  ASSERT_EQ(first.status, 0) << first.err;
  fs::copy_file(In("table.pdf"), In("notes.txt"));

  const Result r = Run({"--format", "csv", In()});
  EXPECT_EQ(r.status, 0) << "a report of Vorbel's is no document left out\n" << r.err;
  EXPECT_EQ(r.err, "left out: " + In("notes.txt") + " (it is a report written by Vorbel)\n"
                   "left out: " + In("pair.pdf") + " (it is a report written by Vorbel)\n"
                   "left out: " + In("table.pdf") + " (it is a report written by Vorbel)\n");
  EXPECT_EQ(r.out, first.out) << "the same three documents as before the reports were there";
}

TEST_F(FileKindsCliTest, WebPagesAndNotebooksGiveTheFiguresOfTheirText) {
  // The answer a learning platform saves as onlinetext.html, and the words
  // a reader sees in it.
  Write("html/onlinetext.html",
        "<html><head><title>Answer</title><style>p { margin: 0 }</style></head><body>"
        "<h2>Rivers</h2><p>Rivers shape the land they cross, carving valleys &amp; plains.</p>"
        "<script>document.write('words no reader sees')</script>"
        "<ul><li>Floods bring silt.</li><li>Farmers follow the water.</li></ul></body></html>");
  Write("html/visible.txt",
        "Rivers\nRivers shape the land they cross, carving valleys & plains.\nFloods bring silt.\n"
        "Farmers follow the water.\n");
  const std::string code = "values = [1, 2, 3, 4]\nmean = sum(values) / len(values)\nprint(mean)\n";
  const std::string notebook =
      R"nb({"cells": [{"cell_type": "markdown", "metadata": {}, "source": ["Work out the mean of the values."]},)nb"
      R"nb({"cell_type": "code", "metadata": {}, "outputs": [{"output_type": "stream", "text": ["2.5\n"]}],)nb"
      R"nb("source": ["values = [1, 2, 3, 4]\n", "mean = sum(values) / len(values)\n", "print(mean)"]}],)nb"
      R"nb("metadata": {"kernelspec": {"language": "python"}}, "nbformat": 4, "nbformat_minor": 5})nb";
  Write("code/analysis.ipynb", notebook);
  Write("code/analysis.py", code);
  Write("prose/analysis.ipynb", notebook);
  Write("prose/analysis.txt", "Work out the mean of the values.\n" + code);

  for (const auto& [folder, type] : {std::pair{"html", "text"}, std::pair{"code", "code"}, std::pair{"prose", "text"}}) {
    SCOPED_TRACE(folder);
    const Result r = Run({"--format", "csv", "--type", type, (_dir / folder).string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto rows = CsvRows(r.out);
    ASSERT_EQ(rows.size(), 1u) << r.out;
    EXPECT_EQ(rows[0][4], "1.000000");
    EXPECT_EQ(rows[0][6], rows[0][7]) << "the same trigrams on either side";
    EXPECT_NE(rows[0][6], "0");
  }
}

TEST_F(FileKindsCliTest, TodaysProgramSourcesGiveTheFiguresOfCSources) {
  // Three short programs, two of them close: the code reader counts their
  // symbols too, so its figures are not those of the word reader.
  const std::vector<std::string> programs = {
      "int total = 0;\nfor (int i = 0; i < n; i++) { total += values[i]; }\nreturn total / n;\n",
      "int sum = 0;\nfor (int k = 0; k < n; k++) { sum += values[k]; }\nreturn sum / n;\n",
      "def mean(values):\n    return sum(values) / len(values)\n"};
  auto writeAll = [&](const std::string& folder, const std::vector<std::string>& extensions) {
    for (size_t i = 0; i < programs.size(); ++i) {
      Write(folder + "/" + std::to_string(i + 1) + "." + extensions[i % extensions.size()], programs[i]);
    }
    return (_dir / folder).string();
  };
  const Result c = Run({"--format", "csv", "--quiet", writeAll("c", {"c"})});
  ASSERT_EQ(c.status, 0) << c.err;
  ASSERT_EQ(CsvRows(c.out).size(), 3u) << c.out;
  const Result asText = Run({"--format", "csv", "--quiet", "--type", "text", (_dir / "c").string()});
  ASSERT_NE(Figures(asText.out), Figures(c.out)) << "the code reader must make a difference for this to test it";

  const std::vector<std::vector<std::string>> runs = {
      {"py"}, {"js"}, {"cs"}, {"ts"}, {"go"}, {"rs"}, {"kt"}, {"swift"}, {"php"}, {"rb"}, {"scala"},
      {"cc"}, {"cxx"}, {"hpp"}, {"hh"}, {"m"}, {"PY"}, {"Js"}, {"JAVA"}, {"py", "js", "cs"}};
  for (const auto& extensions : runs) {
    std::string folder = "code";
    for (const std::string& e : extensions) folder += "-" + e;
    const Result r = Run({"--format", "csv", "--quiet", writeAll(folder, extensions)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Figures(r.out), Figures(c.out)) << folder;
  }
}

TEST_F(FileKindsCliTest, DocumentsWithoutTrigramsAreNamedWithTheReason) {
  const std::string russian =
      "\xD0\xAD\xD1\x82\xD0\xBE \xD0\xBC\xD0\xBE\xD1\x91 \xD1\x8D\xD1\x81\xD1\x81\xD0\xB5 \xD0\xBE "
      "\xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0\xD1\x85 \xD0\xB8 \xD0\xB3\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4\xD0\xB0\xD1\x85.\n";
  Fixture("essay.txt", "in/a-essay.txt");
  Fixture("essay-scan.pdf", "in/b-scan.pdf");
  Write("in/c-empty.doc", "");
  Write("in/d-empty.rtf", "");
  Write("in/e-ru1.txt", russian);
  Write("in/f-ru2.txt", russian);
  Write("in/g-short.txt", "Hello, world!");

  const Result r = Run({"--format", "csv", In()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "6 documents have no trigrams, so each of their pairs scores 0:\n\n"
                   "no trigrams: " + In("b-scan.pdf") + " (the PDF has no text layer (a scan?))\n"
                   "no trigrams: " + In("c-empty.doc") + " (the converted text is empty)\n"
                   "no trigrams: " + In("d-empty.rtf") + " (the converted text is empty)\n"
                   "no trigrams: " + In("e-ru1.txt") + " (its letters are outside A\xE2\x80\x93Z)\n"
                   "no trigrams: " + In("f-ru2.txt") + " (its letters are outside A\xE2\x80\x93Z)\n"
                   "no trigrams: " + In("g-short.txt") + " (it has fewer than three words)\n"
                   "--letters all reads the letters of every alphabet.\n");
  // They stay in the table; their pairs score 0, as the warning says.
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 21u) << r.out;
  for (const auto& row : rows) EXPECT_EQ(row[4], "0.000000") << row[1] << " " << row[3];

  // Quiet on the terminal; the table report still names them.
  const std::string report = (_dir / "table.pdf").string();
  const Result quiet = Run({"--format", "csv", "--quiet", "--report", report, In()});
  ASSERT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.out, r.out);
  // Long lines wrap between words.
  std::string text = vorbel::inspect::Text(report, false);
  for (char& c : text) c = c == '\n' ? ' ' : c;
  for (const std::string& line : {std::string("6 documents have no trigrams, so each of their pairs scores 0:"),
                                  In("b-scan.pdf") + " (the PDF has no text layer (a scan?))",
                                  In("g-short.txt") + " (it has fewer than three words)"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

TEST_F(FileKindsCliTest, GarbageFromAConverterIsNotReadAsWords) {
  // Random bytes named .doc: AbiWord "converts" them by reading them as
  // Latin-1, which used to give each hundreds of nonsense trigrams.
  for (const auto& [name, seed] : {std::pair{"in/noise.doc", 1u}, std::pair{"in/NOISE2.DOC", 2u}}) {
    std::mt19937 random(seed);
    std::string bytes(3000, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    Write(name, bytes);
  }
  Fixture("essay.txt", "in/a.txt");
  Fixture("essay.doc", "in/b.doc");

  const Result r = Run({"--format", "csv", In()});
  ASSERT_EQ(r.status, 3) << r.err;  // the garbage file is left out
  EXPECT_EQ(r.err, "Some files will not be analysed, as follows:\n\n2 files were not converted\n\n"
                   "2 documents not converted: the converted text is garbage, not words: a damaged or mislabelled "
                   "file?\nnot converted: " + In("NOISE2.DOC") + "\nnot converted: " + In("noise.doc") +
                   "\nvorbel-cli: the table is incomplete: 2 chosen documents could not be analysed\n");
  const auto rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 1u) << r.out;
  EXPECT_EQ(rows[0][4], "1.000000");
}

// The manual page is written by hand: a row added to the table fails here
// until the page names it, and its lists keep the table's order.
TEST(ManualPageTest, NamesEveryExtensionOfTheTable) {
  using vorbel::DescribeExtensions;
  using vorbel::FileKind;
  const std::string page = AsRead(Slurp(vorbel_test::ManualPage()));
  ASSERT_FALSE(page.empty()) << vorbel_test::ManualPage();
  const std::string lists[] = {
      "Word-processor (" + DescribeExtensions(FileKind::kWordProcessor) + ") and rich-text (" +
          DescribeExtensions(FileKind::kRtf) + ") files are converted with",
      "Program sources (" + DescribeExtensions(FileKind::kCode) + ") and " + DescribeExtensions(FileKind::kTxt) +
          " files are read as they are",
      "A file whose name ends in " + DescribeExtensions(FileKind::kZip) + " (",
  };
  for (const std::string& list : lists) EXPECT_NE(page.find(list), std::string::npos) << list;
  for (const vorbel::FileType& type : vorbel::FileTypes()) {
    EXPECT_TRUE(NamesExtension(page, type.extension)) << "." << type.extension << " is not in the manual page";
  }
}

TEST_F(FileKindsCliTest, HelpNamesEveryExtensionOfTheTable) {
  using vorbel::DescribeExtensions;
  using vorbel::FileKind;
  const Result r = Run({"--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string help = AsRead(r.out);
  std::string code;  // as a list of its own: ".c .cc .cpp"
  for (const std::string& extension : vorbel::ExtensionsOf(FileKind::kCode)) code += " ." + extension;
  const std::string lists[] = {
      "Word-processor (" + DescribeExtensions(FileKind::kWordProcessor) + ") and rich-text (" +
          DescribeExtensions(FileKind::kRtf) + ") files are converted with abiword",
      "the first document is a program source:" + code + ", in any case)",
      "a " + DescribeExtensions(FileKind::kZip) + " stands for the files in it",
  };
  for (const std::string& list : lists) EXPECT_NE(help.find(list), std::string::npos) << list << "\n" << r.out;
}

}  // namespace
