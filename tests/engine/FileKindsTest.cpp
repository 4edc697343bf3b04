// A file's kind, language and converter by the extension of its path name,
// from one table.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "engine/FileKinds.h"

namespace vorbel {
namespace {

// Checks the lookups that go from a path name to a file kind, a code language and a converter, and
// the questions asked of a whole DocumentList that rest on them. The lookups work on the text of
// the path alone, so no file is created and the names may be made up. The table tests list paths
// with the wanted answer, while the row tests walk the engine's own table and hold each row
// against the rules for its kind. The list tests then show that the current path of each document
// decides whether conversion may be needed.
TEST(FileKindsTest, KindIsTheTextAfterTheLastDotInAnyCase) {
  const struct {
    const char* path;
    FileKind kind;
  } cases[] = {
      // Each kind, as handed in from any machine.
      {"essay.txt", FileKind::kTxt},
      {"E2.TXT", FileKind::kTxt},
      {"notes.Txt", FileKind::kTxt},
      {"c.pdf", FileKind::kPdf},
      {"E1COPY.PDF", FileKind::kPdf},
      {"b.rtf", FileKind::kRtf},
      {"E1.RTF", FileKind::kRtf},
      {"a.doc", FileKind::kWordProcessor},
      {"e1.Doc", FileKind::kWordProcessor},
      {"REPORT.DOC", FileKind::kWordProcessor},
      {"essay.docx", FileKind::kWordProcessor},
      {"ESSAY.DOCX", FileKind::kWordProcessor},
      {"essay.odt", FileKind::kWordProcessor},
      {"main.c", FileKind::kCode},
      {"MAIN.C", FileKind::kCode},
      {"a.h", FileKind::kCode},
      {"Prog.java", FileKind::kCode},
      {"PROG.JAVA", FileKind::kCode},
      {"x.cpp", FileKind::kCode},
      {"x.CPP", FileKind::kCode},
      // Today's teaching languages.
      {"hello.py", FileKind::kCode},
      {"app.js", FileKind::kCode},
      {"app.ts", FileKind::kCode},
      {"Program.cs", FileKind::kCode},
      {"main.go", FileKind::kCode},
      {"lib.rs", FileKind::kCode},
      {"Main.kt", FileKind::kCode},
      {"View.swift", FileKind::kCode},
      {"index.php", FileKind::kCode},
      {"task.rb", FileKind::kCode},
      {"Main.scala", FileKind::kCode},
      {"x.cc", FileKind::kCode},
      {"x.cxx", FileKind::kCode},
      {"x.hpp", FileKind::kCode},
      {"x.hh", FileKind::kCode},
      {"main.m", FileKind::kCode},
      {"Hello.PY", FileKind::kCode},
      {"class.zip", FileKind::kZip},
      {"Week 3.ZIP", FileKind::kZip},
      {"page.html", FileKind::kHtml},
      {"onlinetext.HTM", FileKind::kHtml},
      {"Week 3.ipynb", FileKind::kNotebook},
      // Near misses and names without a usable extension.
      {"notes.md", FileKind::kUnknown},
      {"a.docm", FileKind::kUnknown},
      {"a.pyc", FileKind::kUnknown},
      {"a.class", FileKind::kUnknown},
      {"a.o", FileKind::kUnknown},
      {"a.txt~", FileKind::kUnknown},
      {"archive.old/readme", FileKind::kUnknown},
      {"/home/u/archive.txt/readme", FileKind::kUnknown},
      {"trailing.", FileKind::kUnknown},
      {"noext", FileKind::kUnknown},
      {"Makefile", FileKind::kUnknown},
      {"x.tar.pdf", FileKind::kPdf},
      {".txt", FileKind::kTxt},
      {"\xC3\xA9ssai.TXT", FileKind::kTxt},
  };
  for (const auto& c : cases) {
    const std::string p = c.path;
    // The kind is checked first, then each one-kind test must be true for its own kind and false
    // for the rest. For "x.tar.pdf" the last dot decides, so IsPdfType is the one that holds. The
    // path is printed on failure because the loop runs on past a failed row.
    EXPECT_EQ(KindOf(p), c.kind) << c.path;
    // The one-kind tests agree with KindOf.
    EXPECT_EQ(IsTxtType(p), c.kind == FileKind::kTxt) << c.path;
    EXPECT_EQ(IsPdfType(p), c.kind == FileKind::kPdf) << c.path;
    EXPECT_EQ(IsRtfType(p), c.kind == FileKind::kRtf) << c.path;
    EXPECT_EQ(IsDocType(p), c.kind == FileKind::kWordProcessor) << c.path;
    EXPECT_EQ(IsCodeType(p), c.kind == FileKind::kCode) << c.path;
    EXPECT_EQ(IsZipType(p), c.kind == FileKind::kZip) << c.path;
    EXPECT_EQ(IsUnknownType(p), c.kind == FileKind::kUnknown) << c.path;
  }
  // The text after the last dot is taken as it stands, even across a slash: here it is
  // "old/readme". That is why the table above finds no kind for this path, although its folder has
  // a dot in its name. Case is ignored on both sides, as the next two lines show, and the last one
  // shows that the whole extension must match, not just its beginning.
  EXPECT_TRUE(IsFileType("archive.old/readme", "old/readme"));
  EXPECT_TRUE(IsFileType("ARCHIVE.OLD/README", "old/readme"));
  EXPECT_TRUE(IsFileType("a.doc", "DOC"));
  EXPECT_FALSE(IsFileType("a.docx", "doc"));
}

TEST(FileKindsTest, ExtensionsAreNamedOnceInLowerCase) {
  std::set<std::string> seen;
  for (FileKind kind : {FileKind::kTxt, FileKind::kPdf, FileKind::kRtf, FileKind::kWordProcessor, FileKind::kCode,
                        FileKind::kZip}) {
    // An empty list would let the loop below pass without checking anything, so the test stops
    // here instead.
    ASSERT_FALSE(ExtensionsOf(kind).empty());
    for (const std::string& extension : ExtensionsOf(kind)) {
      // The second member of the result of insert is false when the extension was there already,
      // be it from another kind or twice from the same one.
      EXPECT_TRUE(seen.insert(extension).second) << extension << " belongs to two kinds";
      EXPECT_EQ(KindOf("x." + extension), kind) << extension;
      for (char c : extension) EXPECT_FALSE(c >= 'A' && c <= 'Z') << extension;
    }
  }
  EXPECT_TRUE(ExtensionsOf(FileKind::kUnknown).empty());
  EXPECT_EQ(DescribeExtensions(FileKind::kWordProcessor), ".doc, .docx, .odt");
  // As sentences name them.
  EXPECT_EQ(DescribeExtensions(FileKind::kWordProcessor, " or "), ".doc, .docx or .odt");
  // Asking by converter gathers extensions across kinds: the three word-processor formats and .rtf
  // share one converter. The given joining word stands before the last name alone, with commas
  // before that, and a single extension, as on the next line, needs no joining at all.
  EXPECT_EQ(DescribeExtensions(Converter::kAbiWord, " and "), ".doc, .docx, .odt and .rtf");
  EXPECT_EQ(DescribeExtensions(Converter::kPdfToText, " or "), ".pdf");
}

// A row added for a new format must bring what its kind needs: a program
// source read with another language's comments, or a word-processor format
// left unconverted, would be compared wrongly without a word said.
TEST(FileKindsTest, EachRowHasWhatItsKindNeeds) {
  for (const FileType& type : FileTypes()) {
    // The dot in the folder and the capital letters are there on purpose. For the extension "py"
    // the path is "Folder.v2/NAME.py", and a lookup that stopped at the first dot would see
    // "v2/NAME.py" and miss the row.
    const std::string path = "Folder.v2/NAME." + std::string(type.extension);
    // The two sides are compared as truth values, so the rule holds both ways: a code row must
    // name a language, and a row of another kind must not.
    EXPECT_EQ(type.language != CodeLanguage::kOther, type.kind == FileKind::kCode) << type.extension;
    EXPECT_EQ(CodeLanguageOf(path), type.language) << type.extension;
    // The converter is worked out here from the kind, independently of the table. A new row whose
    // kind and converter disagree therefore fails, and a new kind that needs a converter has to be
    // added to this chain, or it is expected to have none.
    const Converter wanted = type.kind == FileKind::kPdf ? Converter::kPdfToText
                             : type.kind == FileKind::kWordProcessor || type.kind == FileKind::kRtf
                                 ? Converter::kAbiWord
                             : type.kind == FileKind::kHtml     ? Converter::kHtml
                             : type.kind == FileKind::kNotebook ? Converter::kNotebook
                                                                : Converter::kNone;
    EXPECT_EQ(type.converter, wanted) << type.extension;
    EXPECT_EQ(ConverterOf(path), wanted) << type.extension;
  }
  EXPECT_EQ(ConverterOf("notes.md"), Converter::kNone);
}

TEST(FileKindsTest, KindFollowsTheCurrentPathNotTheOriginal) {
  DocumentList list;
  list.AddDocument(std::make_unique<Document>("/in/essay.doc", Document::TextDocument));
  EXPECT_TRUE(MayNeedConversions(list));
  list.GetDocument(0)->SetPathname("/out/essay.txt");
  EXPECT_FALSE(MayNeedConversions(list)) << "a converted document needs nothing more";
}

TEST(FileKindsTest, MayNeedConversions) {
  // The answer is true as soon as one document is neither plain text nor code. An unknown kind
  // such as "README" counts too, and an empty list needs nothing.
  const struct {
    std::vector<std::string> paths;
    bool expected;
  } cases[] = {
      {{"a.txt", "b.c", "c.cpp", "d.java", "e.h", "f.py", "g.cs"}, false},
      {{"a.txt", "b.pdf"}, true},
      {{"a.txt", "README"}, true},
      {{"a.doc"}, true},
      {{"a.rtf"}, true},
      {{"a.DOCX"}, true},
      {{"A.TXT", "b.PY", "c.Js"}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    DocumentList list;
    // The same document type is given to every path, program sources included, so the differing
    // answers come from the path names.
    for (const auto& p : c.paths) list.AddDocument(std::make_unique<Document>(p, Document::TextDocument));
    // Calling back() on an empty vector is undefined, so the row without paths gets a label of its
    // own.
    EXPECT_EQ(MayNeedConversions(list), c.expected) << (c.paths.empty() ? "empty" : c.paths.back());
  }
}

}  // namespace
}  // namespace vorbel
