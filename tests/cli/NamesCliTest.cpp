// Students choose their file names, and vorbel-cli prints them: in a
// spreadsheet a name must stay text, on a terminal it must not drive the
// terminal, and every output stays valid UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TextEncoding.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/support/PdfReadBack.h"

namespace {

namespace fs = std::filesystem;
using vorbel::TextEncoding;
using vorbel_test::CliTest;
using vorbel_test::ParseCsv;
using vorbel_test::Result;

const char kText[] = "the cat sat on the mat and then it slept in the sun";

TEST_F(CliTest, NamesThatWouldBeFormulasStayTextInCsvAndTsv) {
  const struct {
    const char* name;
    const char* cell;  // the name's cell as a spreadsheet reads it
  } cases[] = {
      {"=HYPERLINK(\"x.example\",\"open\").txt", "'=HYPERLINK(\"x.example\",\"open\").txt"},
      {"+cmd.txt", "'+cmd.txt"},
      {"-2+3.txt", "'-2+3.txt"},
      {"@sum(a1).txt", "'@sum(a1).txt"},
      // Escaped, a tab or carriage return no longer starts the cell.
      {"\tcalc.txt", "\\x09calc.txt"},
      {"\rcalc.txt", "\\x0dcalc.txt"},
      {"a, \"b\".txt", "a, \"b\".txt"},
      {"plain.txt", "plain.txt"},
  };
  const std::string folder = (_dir / "in").string();
  std::set<std::string> names, paths;
  for (const auto& c : cases) {
    Write(std::string("in/") + c.name, kText);
    names.insert(c.cell);
    // A path starts with its folder, so it is only escaped.
    paths.insert(folder + "/" + (c.cell[0] == '\'' ? c.cell + 1 : c.cell));
  }

  for (const char* format : {"csv", "tsv"}) {
    SCOPED_TRACE(format);
    const Result r = Run({"--format", format, folder});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> rows;
    if (std::string(format) == "csv") {
      rows = ParseCsv(r.out);
    } else {
      std::istringstream lines(r.out);
      for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields(1);
        for (char ch : line) {
          if (ch == '\t') {
            fields.emplace_back();
          } else {
            fields.back().push_back(ch);
          }
        }
        rows.push_back(fields);
      }
    }
    ASSERT_EQ(rows.size(), 1 + std::size(cases) * (std::size(cases) - 1) / 2) << r.out;
    std::set<std::string> shownNames, shownPaths;
    for (size_t i = 1; i < rows.size(); ++i) {
      const std::vector<std::string>& row = rows[i];
      ASSERT_EQ(row.size(), 10u) << r.out;
      shownNames.insert({row[0], row[2]});
      shownPaths.insert({row[1], row[3]});
      // The numbers are the program's own and never touched.
      EXPECT_EQ(row[4], "1.000000");
      EXPECT_EQ(row[5], row[6]);
      EXPECT_EQ(row[8], "1.000000");
      EXPECT_EQ(row[9], "1.000000");
    }
    EXPECT_EQ(shownNames, names);
    EXPECT_EQ(shownPaths, paths);
  }
}

TEST_F(CliTest, NamesThatAreNotUtf8OrHoldControlsReadTheSameEverywhere) {
  // One name with a Latin-1 byte and a terminal's title sequence, in the
  // table; one that would clear the screen, without trigrams, so that
  // standard error names it too.
  const fs::path titled = Write("in/caf\xe9\x1b]0;owned\x07.txt", kText);
  Write("in/\x1b[2Jgone\xff.txt", "");
  const fs::path plain = Write("in/plain.txt", kText);
  Write("code/x.c", "int \x1b[2J = caf\xe9 ;\n");
  Write("code/y.c", "int \x1b[2J = caf\xe9 ;\n");
  const std::string in = (_dir / "in").string(), code = (_dir / "code").string();
  const std::string titledShown = "caf\uFFFD\\x1b]0;owned\\x07.txt", goneShown = "\\x1b[2Jgone\uFFFD.txt";
  const std::string titledJson = "caf\uFFFD\\u001b]0;owned\\u0007.txt", goneJson = "\\u001b[2Jgone\uFFFD.txt";
  const std::string table = (_dir / "table.pdf").string(), pair = (_dir / "pair.pdf").string();

  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> shown;  // in standard output, or in the report's text
    std::string report;              // the report the run writes, if that is what to read
  } cases[] = {
      {"text", {in}, {titledShown, goneShown}, ""},
      {"csv", {"--format", "csv", in}, {titledShown, goneShown}, ""},
      {"tsv", {"--format", "tsv", in}, {titledShown, goneShown}, ""},
      {"json", {"--format", "json", in}, {titledJson, goneJson}, ""},
      {"groups", {"--groups", "0.5", in}, {titledShown}, ""},
      {"groups csv", {"--groups", "0.5", "--format", "csv", in}, {titledShown}, ""},
      {"groups json", {"--groups", "0.5", "--format", "json", in}, {titledJson}, ""},
      // The core fonts print U+FFFD as "?".
      {"table report", {"--report", table, in}, {"caf?\\x1b]0;owned\\x07.txt", "\\x1b[2Jgone?.txt"}, table},
      {"pair report",
       {"--pair-report", titled.string(), plain.string(), pair, in},
       {"caf?\\x1b]0;owned\\x07.txt"},
       pair},
      {"matches", {"--type", "code", "--matches", "x.c", "y.c", code}, {"int \\x1b [", "= caf \uFFFD"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = Run(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string shown = c.report.empty() ? r.out : vorbel::inspect::Text(c.report);
    for (const std::string* text : {&r.out, &r.err, &shown}) {
      EXPECT_TRUE(TextEncoding::IsValidUtf8(*text)) << *text;
      EXPECT_EQ(text->find_first_of("\x1b\x07"), std::string::npos) << *text;
    }
    for (const std::string& name : c.shown) EXPECT_NE(shown.find(name), std::string::npos) << name << "\n" << shown;
    if (c.args[0] != "--type") {
      EXPECT_NE(r.err.find("no trigrams: " + in + "/" + goneShown), std::string::npos) << r.err;
    }
    if (std::string(c.what).find("json") != std::string::npos) {
      EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
    }
  }
}

}  // namespace
