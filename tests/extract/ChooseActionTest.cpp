// Which documents go to which converter, are copied, ignored or left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Document.h"
#include "extract/TextExtractor.h"

namespace vorbel {
namespace {

char Letter(ExtractionAction a) {
  switch (a) {
    case ExtractionAction::ConvertWithAbiWord: return 'A';
    case ExtractionAction::ConvertWithPdfToText: return 'P';
    case ExtractionAction::Copy: return 'C';
    case ExtractionAction::Ignore: return 'I';
    case ExtractionAction::LeaveInPlace: return 'L';
    case ExtractionAction::ConvertHtml: return 'H';
    case ExtractionAction::ConvertNotebook: return 'N';
  }
  return '?';
}

// A: AbiWord, P: pdftotext, C: copy, I: ignore, L: leave in place, H: the
// HTML parser, N: the notebook's cells; one letter per file of kFiles.
const std::vector<std::string> kFiles = {"a.doc",  "b.pdf",  "c.txt",  "d.java", "e.md", "REPORT.DOC", "f.rtf",
                                         "/x/archive.old/notes", "g.c", "h.docx", "i.odt", "J.PDF", "k.py",
                                         "l.zip", "m.HTML", "n.htm", "o.ipynb"};

struct Row {
  bool convertAll, copyAll, ignoreUnknown;
  std::string expected;
};

TEST(ChooseActionTest, EveryKindUnderEverySettingCombination) {
  const std::vector<Row> rows = {
      // convert copy  ignore  a.doc b.pdf c.txt d.java e.md REPORT.DOC f.rtf notes g.c h.docx i.odt J.PDF k.py
      // l.zip (an archive that reaches extraction was not unpacked: a file like any unknown one), m.HTML n.htm
      // o.ipynb (read by the program itself under every setting)
      {false, false, true, "APLLIAAILAAPLIHHN"},   // defaults
      {false, true, true, "APCCIAAICAAPCIHHN"},    // copy-all: text and code copied, unknown still ignored
      {false, false, false, "APLLLAALLAAPLLHHN"},  // unknown files read where they are
      {false, true, false, "APCCCAACCAAPCCHHN"},   // ... or copied under copy-all
      {true, false, true, "AAAAIAAIAAAAAIHHN"},    // convert-all: everything not ignored, PDF included
      {true, false, false, "AAAAAAAAAAAAAAHHN"},   // convert-all without ignoring
      {true, true, true, "AAAAIAAIAAAAAIHHN"},     // convert-all wins over copy-all
  };
  for (const Row& row : rows) {
    ExtractionSettings settings;
    settings.extractFolder = "/dest";
    settings.convertAll = row.convertAll;
    settings.copyAll = row.copyAll;
    settings.ignoreUnknown = row.ignoreUnknown;
    const TextExtractor extractor(settings);
    std::string got;
    for (const std::string& f : kFiles) got += Letter(extractor.ChooseAction(Document(f, Document::TextDocument)));
    EXPECT_EQ(got, row.expected) << "convertAll=" << row.convertAll << " copyAll=" << row.copyAll
                                 << " ignoreUnknown=" << row.ignoreUnknown;
  }
}

TEST(ChooseActionTest, FollowsTheCurrentPathNameNotTheOriginal) {
  // A converted document points at its .txt: a second run leaves it alone.
  Document document("/in/a.doc", Document::TextDocument);
  document.SetPathname("/dest/a.txt");
  EXPECT_EQ(TextExtractor(ExtractionSettings{}).ChooseAction(document), ExtractionAction::LeaveInPlace);
}

}  // namespace
}  // namespace vorbel
