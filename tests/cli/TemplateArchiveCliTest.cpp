// vorbel-cli's --template and --archive: what every student was given counts
// in no pair, and the archive is compared with the new documents only, marked
// in every format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/support/PdfReadBack.h"
#include "tests/extract/ZipTestSupport.h"

namespace {

using vorbel_test::CliTest;
using vorbel_test::CsvRows;
using vorbel_test::Result;

// Ann and cat hold one text, bob and dan another, and all four open with the same prompt. The
// right answers are therefore known beforehand: a document and its copy score 1, and any other two
// share the prompt and nothing else. The runs work on one set of files, so a file added midway is
// seen by the runs after it.
TEST_F(CliTest, TemplatesCountNowhereAndArchivePairsNeverAppear) {
  const std::string prompt = "explain in your own words why rivers flood in spring\n";
  Write("new/ann.txt", prompt + "snow melts in the mountains and the water runs down");
  Write("new/bob.txt", prompt + "heavy rain falls on frozen ground that cannot drink it");
  Write("old/cat.txt", prompt + "snow melts in the mountains and the water runs down");
  Write("old/dan.txt", prompt + "heavy rain falls on frozen ground that cannot drink it");
  Write("prompts/flood.txt", prompt);
  const std::string in = (_dir / "new").string(), old = (_dir / "old").string(),
                    prompts = (_dir / "prompts").string();

  const Result plain = Run({"--format", "csv", in});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Ten words of prompt and ten of answer give each document 18 trigrams. The 8 inside the prompt
  // are common, so the similarity is 8 / (18 + 18 - 8) = 0.286, just above the bound.
  EXPECT_GT(std::stod(CsvRows(plain.out).at(0).at(4)), 0.25) << "the prompt alone makes them alike";

  const Result run = Run({"--format", "csv", "--template", prompts, "--archive", old, in});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 5u) << run.out;  // 1 new pair, 4 new-archive pairs; never cat-dan
  // The header is cut off at the carriage return that ends it; CsvRows does not count it as a row.
  // Its order gives the field numbers used below: 4 is similarity, 8 is archive2.
  EXPECT_EQ(run.out.substr(0, run.out.find('\r')),
            "name1,path1,name2,path2,similarity,common,trigrams1,trigrams2,archive2,share1,share2");
  // The copies in the archive come first; the new pair shares nothing left.
  EXPECT_EQ(rows[0][4], "1.000000");
  EXPECT_EQ(rows[0][8], "yes");
  EXPECT_EQ(rows[1][4], "1.000000");
  for (const auto& row : rows) {
    EXPECT_FALSE(row[0] == "cat.txt" || row[0] == "dan.txt") << "an archive document is always second";
    // Bob stands second only in the pair with ann. Without the template's trigrams each of them
    // keeps 10, two of which straddle the end of the prompt and the start of the answer, and none
    // is common: 0 / 20.
    if (row[2] == "bob.txt") {
      EXPECT_EQ(row[4], "0.000000");
    }
  }
  EXPECT_NE(run.err.find("1 template (flood.txt): its 8 trigrams count in no document.\n"), std::string::npos)
      << run.err;

  // The table report says the same; the pair report prints the prompt grey
  // and says why.
  const std::string table = (_dir / "table.pdf").string(), pair = (_dir / "pair.pdf").string();
  // One run writes both reports. The pair report is given a new document and an archive one, since
  // two archive documents are refused, as checked further down.
  ASSERT_EQ(Run({"--template", prompts, "--archive", old, "--report", table, "--pair-report", "ann.txt", "cat.txt", pair,
                 in})
                .status,
            0);
  const std::string report = vorbel::inspect::Text(table, false);
  EXPECT_NE(report.find("2 documents are archive, marked (archive): compared with the new documents only"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("1 template (flood.txt): its 8 trigrams count in no document."), std::string::npos) << report;
  EXPECT_NE(report.find("cat.txt (archive)"), std::string::npos) << report;
  EXPECT_NE(vorbel::inspect::Text(pair, false).find("(Text in grey is template text"), std::string::npos);

  const Result text = Run({"--archive", old, in});
  EXPECT_NE(text.out.find("cat.txt (archive)"), std::string::npos) << text.out;
  const Result json = Run({"--format", "json", "--archive", old, in});
  EXPECT_NE(json.out.find("\"archive2\":true"), std::string::npos) << json.out;
  EXPECT_EQ(Run({"--format", "json", in}).out.find("archive2"), std::string::npos) << "no archive, no column";

  // Both names exist, but their pair is never counted, so the request ends in an error and not in
  // an empty list.
  const Result both = Run({"--archive", old, "--matches", "cat.txt", "dan.txt", in});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("names two archive documents, which are never compared"), std::string::npos) << both.err;
  // Matches are printed one trigram to a line, hence the line break in the text looked for.
  EXPECT_EQ(Run({"--archive", old, "--matches", "ann.txt", "cat.txt", in}).out.find("snow melts in\n") != std::string::npos,
            true);

  // Last year's download as one .zip: its files are the archive.
  {
    // The inner block ends the writer's life before the program opens the file.
    vorbel_test::ZipWriter zip((_dir / "2025.zip").string());
    zip.File("Cat Smith_1_assignsubmission_file_/cat.txt", prompt + "snow melts in the mountains and the water runs down");
    zip.File("Dan Jones_2_assignsubmission_file_/dan.txt", prompt + "heavy rain falls on frozen ground that cannot drink it");
  }
  const Result zipped = Run({"--format", "csv", "--template", prompts, "--archive", (_dir / "2025.zip").string(), in});
  ASSERT_EQ(zipped.status, 0) << zipped.err;
  const auto zippedRows = CsvRows(zipped.out);
  ASSERT_EQ(zippedRows.size(), 5u) << zipped.out;
  EXPECT_EQ(zippedRows[0][4], "1.000000");
  EXPECT_EQ(zippedRows[0][8], "yes");
  EXPECT_NE(zippedRows[0][3].find("2025.zip/"), std::string::npos) << zippedRows[0][3];

  const Result missing = Run({"--template", (_dir / "nothing.txt").string(), in});
  EXPECT_EQ(missing.status, 2) << "a template must exist";
  // Written only now, so that the runs above, which take the whole prompts folder, find flood.txt
  // alone there. A template that exists but has an unknown type ends with status 1, a missing one
  // with 2.
  Write("prompts/flood.xyz", prompt);
  const Result unknown = Run({"--template", (_dir / "prompts" / "flood.xyz").string(), in});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("cannot be used: its file type is unknown."), std::string::npos) << unknown.err;
}

}  // namespace
