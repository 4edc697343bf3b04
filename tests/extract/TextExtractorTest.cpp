// Extraction end to end, with the real converters on real files.
#include "extract/TextExtractor.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Version.h"
#include "tests/extract/ExtractTestSupport.h"
#include "tests/engine/ListBuilder.h"
#include "tests/support/TestPaths.h"

namespace vorbel {
namespace {

using namespace std::chrono_literals;

// Stands for "no entries" in the expectations. EXPECT_EQ cannot take a bare {} as an argument, and
// the compared values are all string vectors.
const std::vector<std::string> kNone;

// Googletest builds a new fixture object for each test, so a test starts with its own empty src/
// and dest/. A test that loops over cases shares them between its passes and has to clear out what
// the previous pass left.
class TextExtractorTest : public ::testing::Test {
 protected:
  // The null value means no DISPLAY variable at all, which is not the same as an empty or
  // unreachable one.
  TextExtractorTest() : _noDisplay("DISPLAY", nullptr) {
    fs::create_directories(_scratch.Root() / "src");
    fs::create_directories(_scratch.Root() / "dest");
  }

  // Copies fixture into the source folder (or a sub-folder) as name.
  std::string Put(const std::string& name, const std::string& fixture) {
    // The name may hold a sub-folder, as in "one/x.doc", so the parent is made first. Overwriting
    // is needed because tests that loop put the same name again on each pass, and copy_file fails
    // on an existing target by default.
    const fs::path target = _scratch.Root() / "src" / name;
    fs::create_directories(target.parent_path());
    fs::copy_file(Fixture(fixture), target, fs::copy_options::overwrite_existing);
    return target.string();
  }
  // Takes a name relative to src/, but ScratchFolder::Write is given one relative to the scratch
  // root: "d.java" is handed on as "src/d.java". Tests compare the document paths with Src(name),
  // so both must spell a path the same way.
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path target = _scratch.Root() / "src" / name;
    fs::create_directories(target.parent_path());
    return _scratch.Write(fs::relative(target, _scratch.Root()).string(), bytes);
  }
  // Without a name, joining the empty path leaves a trailing separator: Src() ends in "src/",
  // while Src("a.txt") ends in "src/a.txt". The same holds for Dest(), and it shows in messages
  // that quote the folder.
  std::string Src(const std::string& name = "") const { return (_scratch.Root() / "src" / name).string(); }
  std::string Dest(const std::string& name = "") const { return (_scratch.Root() / "dest" / name).string(); }

  // The defaults are the settings most tests run with: documents that need a converter are written
  // to dest/, plain text and code stay where they are, and unknown types are ignored.
  ExtractionSettings Settings(bool convertAll = false, bool copyAll = false, bool ignoreUnknown = true) const {
    ExtractionSettings s;
    s.extractFolder = Dest();
    s.convertAll = convertAll;
    s.copyAll = copyAll;
    s.ignoreUnknown = ignoreUnknown;
    return s;
  }

  // The yardstick for the essay.* fixtures, which hold the same essay in different formats.
  // Comparing words instead of bytes lets line breaks and spacing differ between converters.
  static std::vector<std::string> EssayWords() { return Words(Fixture("essay.txt")); }

  ScratchFolder _scratch;  // src/ holds the documents, dest/ is the destination folder
  ScopedEnv _noDisplay;    // the converters must work without a display, as in CI
};

TEST_F(TextExtractorTest, EveryFormatGivesTheWordsOfThePlainText) {
  // Without a display, and with one that cannot be reached.
  for (const char* display : {static_cast<const char*>(nullptr), ":99999"}) {
    SCOPED_TRACE(display ? display : "no DISPLAY");
    ScopedEnv env("DISPLAY", display);
    // Emptied on each pass, so that the listing at the end shows what this pass wrote and a
    // missing output cannot be covered by one from the pass before.
    fs::remove_all(Dest());
    fs::create_directories(Dest());
    DocumentList list;
    AddAll({Put("essay.txt", "essay.txt"), Put("essay.rtf", "essay.rtf"), Put("word97.doc", "essay.doc"),
            Put("typeset.pdf", "essay.pdf")},
           &list);

    const ExtractionResult result = TextExtractor(Settings()).ExtractFiles(&list, nullptr);

    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.problemFiles, kNone);
    EXPECT_EQ(Described(result.problemReasons), kNone);
    // The plain text stays in src/, which leaves the name essay.txt in dest/ free for the
    // converted essay.rtf. The other outputs take the stem of their own source, so word97.doc
    // gives word97.txt.
    ASSERT_EQ(Pathnames(list),
              (std::vector<std::string>{Src("essay.txt"), Dest("essay.txt"), Dest("word97.txt"), Dest("typeset.txt")}));
    for (int i = 0; i < list.Size(); ++i) {
      EXPECT_EQ(Words(list.GetDocument(i)->GetPathname()), EssayWords()) << list.GetDocument(i)->GetPathname();
    }
    // pdftotext's ligatures are spelt out; its page break is still there.
    const std::string pdfText = Slurp(Dest("typeset.txt"));
    // EF AC are the first two UTF-8 bytes of U+FB00 to U+FB3F, the block that holds the ff, fi and
    // fl ligatures. "different" contains an ff, so finding it in plain letters shows that the
    // ligature was replaced and not just dropped.
    EXPECT_EQ(pdfText.find("\xEF\xAC"), std::string::npos);
    EXPECT_NE(pdfText.find("different"), std::string::npos);
    EXPECT_NE(pdfText.find('\f'), std::string::npos);
    // Working copies are gone; only the outputs remain.
    EXPECT_EQ(Listing(Dest()), (std::vector<std::string>{"essay.txt", "typeset.txt", "word97.txt"}));
  }
}

TEST_F(TextExtractorTest, TodaysFormatsAndUpperCaseNamesConvertLikeTheOthers) {
  DocumentList list;
  // Extensions are matched whatever their case, but stems keep theirs: E1.RTF gives E1.txt and
  // e1.Doc gives e1.txt, two separate outputs. This needs a file system that tells upper from
  // lower case.
  AddAll({Put("modern.docx", "essay.docx"), Put("open.odt", "essay.odt"), Put("SHOUT.DOCX", "essay.docx"),
          Put("E1.RTF", "essay.rtf"), Put("e1.Doc", "essay.doc"), Put("E1COPY.PDF", "essay.pdf"),
          Put("E2.TXT", "essay.txt"), Put("renamed.txt", "essay.docx")},
         &list);

  const ExtractionResult result = TextExtractor(Settings()).ExtractFiles(&list, nullptr);

  EXPECT_EQ(result.ignoredFiles, kNone);
  // A real .docx goes to AbiWord; one saved under a text name is named, not
  // read as the bytes of a ZIP archive.
  EXPECT_EQ(result.problemFiles, std::vector<std::string>{Src("renamed.txt")});
  EXPECT_EQ(Described(result.problemReasons),
            std::vector<std::string>{"the file is not text: it is a ZIP archive (or a .docx or .odt document)"});
  // Seven of the eight documents are left, still in the order they were added. E2.TXT counts as
  // plain text despite its capitals and is read in place; renamed.txt has been taken off the list.
  ASSERT_EQ(Pathnames(list), (std::vector<std::string>{Dest("modern.txt"), Dest("open.txt"), Dest("SHOUT.txt"),
                                                       Dest("E1.txt"), Dest("e1.txt"), Dest("E1COPY.txt"),
                                                       Src("E2.TXT")}));
  for (int i = 0; i < list.Size(); ++i) {
    EXPECT_EQ(Words(list.GetDocument(i)->GetPathname()), EssayWords()) << list.GetDocument(i)->GetPathname();
  }
}

// The script finds its output path by stripping the prefix from the --to-name= argument. Each of
// its 40 lines holds three letters, three control bytes and one U+FFFD (octal 357 277 275), and it
// exits with success, so only a look at the text itself can reveal the failure.
TEST_F(TextExtractorTest, GarbageFromAConverterIsAProblemFileNotText) {
  // A stand-in for AbiWord on a damaged .doc: it succeeds, and writes control
  // and replacement characters with a few letters between them.
  const std::string garbler = WriteScript(
      _scratch, "garbling-abiword",
      "for a; do case $a in --to-name=*) out=${a#--to-name=};; esac; done\n"
      "i=0; while [ $i -lt 40 ]; do printf '\\001\\002Ab\\357\\277\\275\\037x\\n'; i=$((i+1)); done > \"$out\"\n");
  DocumentList list;
  AddAll({Put("damaged.doc", "essay.doc"), Put("b.pdf", "essay.pdf"), Put("c.txt", "essay.txt")}, &list);
  TextExtractor extractor(Settings());
  // Only AbiWord is replaced. b.pdf still goes through the real pdftotext, which shows that one
  // bad conversion does not spoil the next document.
  extractor.SetAbiWordProgram(garbler);

  const ExtractionResult result = extractor.ExtractFiles(&list, nullptr);

  EXPECT_TRUE(result.completed);
  // A problem file is reported under the path it was handed in with, not under that of the
  // rejected output, and it leaves the list.
  EXPECT_EQ(result.problemFiles, std::vector<std::string>{Src("damaged.doc")});
  EXPECT_EQ(Described(result.problemReasons),
            std::vector<std::string>{"the converted text is garbage, not words: a damaged or mislabelled file?"});
  EXPECT_EQ(Pathnames(list), (std::vector<std::string>{Dest("b.txt"), Src("c.txt")}));
  EXPECT_EQ(Listing(Dest()), std::vector<std::string>{"b.txt"}) << "the garbage is not left behind";
}

TEST_F(TextExtractorTest, OutcomesOfEachKindUnderTheSettings) {
  struct Case {
    const char* name;
    ExtractionSettings settings;
    std::vector<std::string> paths;    // afterwards, of the documents kept
    std::vector<std::string> ignored;  // file names
    std::vector<std::string> destination;
  };
  // Each row runs the same five documents. The .doc and the .pdf are converted in every row; the
  // settings decide about the rest. d.java, for example, stays in src/ by default, is copied as
  // d.java with copy-all, and becomes d.txt with convert-all. e.md is dropped unless unknown types
  // are let through, and is then read in place.
  const std::vector<Case> cases = {
      {"defaults", Settings(), {Dest("a.txt"), Dest("b.txt"), Src("c.txt"), Src("d.java")}, {"e.md"},
       {"a.txt", "b.txt"}},
      {"copy-all", Settings(false, true), {Dest("a.txt"), Dest("b.txt"), Dest("c.txt"), Dest("d.java")}, {"e.md"},
       {"a.txt", "b.txt", "c.txt", "d.java"}},
      {"unknown not ignored",
       Settings(false, false, false),
       {Dest("a.txt"), Dest("b.txt"), Src("c.txt"), Src("d.java"), Src("e.md")},
       {},
       {"a.txt", "b.txt"}},
      {"convert-all", Settings(true), {Dest("a.txt"), Dest("b.txt"), Dest("c.txt"), Dest("d.txt")}, {"e.md"},
       {"a.txt", "b.txt", "c.txt", "d.txt"}},
  };
  const std::string java = "public class Hello { public static void main(String[] a) { run(a); } }\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The destination is compared as a whole folder, so files from the row before would make this
    // one fail.
    fs::remove_all(Dest());
    fs::create_directories(Dest());
    DocumentList list;
    AddAll({Put("a.doc", "essay.doc"), Put("b.pdf", "essay.pdf"), Put("c.txt", "essay.txt"), Write("d.java", java),
            Write("e.md", "<p>hello there</p>")},
           &list);

    const ExtractionResult result = TextExtractor(c.settings).ExtractFiles(&list, nullptr);

    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.problemFiles, kNone);
    std::vector<std::string> ignored;
    for (const std::string& name : c.ignored) ignored.push_back(Src(name));
    EXPECT_EQ(result.ignoredFiles, ignored);
    EXPECT_EQ(Pathnames(list), c.paths);
    EXPECT_EQ(Listing(Dest()), c.destination);
    // Whatever the route, each document is read with its own words.
    for (int i = 0; i < list.Size(); ++i) {
      const Document* d = list.GetDocument(i);
      const std::string original = d->GetOriginalPathname();
      // Chosen by the original path, because the current one may have moved to dest/ and, under
      // convert-all, changed its extension from .java to .txt.
      const auto expected = original == Src("d.java")   ? WordsOf(java)
                            : original == Src("e.md") ? WordsOf("<p>hello there</p>")
                                                        : EssayWords();
      EXPECT_EQ(Words(d->GetPathname()), expected) << original;
    }
  }
}

TEST_F(TextExtractorTest, DocumentsWithTheSameNameKeepTheirOwnText) {
  const std::string other = "completely unrelated words about chemistry and acids and bases\n";
  DocumentList list;
  // The second x.doc is really plain text under a .doc name. Copy-all is on so that the two
  // T01.java also need a place in dest/ and clash there.
  AddAll({Put("one/x.doc", "essay.doc"), Write("two/x.doc", other), Write("one/T01.java", "class A { int a; }\n"),
          Write("two/T01.java", "class B { long b; }\n")},
         &list);

  const ExtractionResult result = TextExtractor(Settings(false, true)).ExtractFiles(&list, nullptr);

  EXPECT_EQ(result.problemFiles, kNone);
  // The first document gets the plain name and a later one a number before the extension: x.txt,
  // then x-2.txt. Numbering goes by the output name, so the .doc pair and the .java pair each
  // start afresh.
  ASSERT_EQ(Pathnames(list),
            (std::vector<std::string>{Dest("x.txt"), Dest("x-2.txt"), Dest("T01.java"), Dest("T01-2.java")}));
  EXPECT_EQ(Words(Dest("x.txt")), EssayWords());
  EXPECT_EQ(Words(Dest("x-2.txt")), WordsOf(other));
  // Copies are compared byte for byte, since copying, unlike converting, must not change anything.
  EXPECT_EQ(Slurp(Dest("T01.java")), "class A { int a; }\n");
  EXPECT_EQ(Slurp(Dest("T01-2.java")), "class B { long b; }\n");
  // So the two x.doc are not a perfect match.
  ReadAndCompare(&list);
  // Had both documents ended up reading the same x.txt, they would share all their trigrams. The
  // two texts have none in common, so the count must be zero.
  EXPECT_EQ(list.CountMatches(0, 1), 0);
}

TEST_F(TextExtractorTest, DestinationInTheDocumentsFolderLosesNothing) {
  const std::string own = "the student wrote this plain text by hand last week\n";
  struct Case {
    const char* name;
    bool convertAll, copyAll;
    std::vector<std::string> paths;  // file names in src afterwards, of the documents in order
  };
  // With the destination set to src/, an output may not take the name of a handed-in file.
  // essay.doc would give essay.txt, but that is the student's own text, so it gives essay-2.txt;
  // nothing is called notes.txt, so notes.rtf gets that name. Copy-all changes nothing, as the
  // texts already lie in the destination. Convert-all rewrites them too: essay.txt gives
  // essay-3.txt, because essay-2.txt is taken by then, and c.txt gives c-2.txt.
  const std::vector<Case> cases = {
      {"defaults", false, false, {"essay-2.txt", "essay.txt", "notes.txt", "c.txt"}},
      {"copy-all", false, true, {"essay-2.txt", "essay.txt", "notes.txt", "c.txt"}},
      {"convert-all", true, false, {"essay-2.txt", "essay-3.txt", "notes.txt", "c-2.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Outputs land in src/ here, so it is removed on each pass; otherwise essay-2.txt from the
    // last one would be there before the run. Put and Write create the folder again.
    fs::remove_all(Src());
    DocumentList list;
    AddAll({Put("essay.doc", "essay.doc"), Write("essay.txt", own), Put("notes.rtf", "essay.rtf"),
            Put("c.txt", "essay.txt")},
           &list);
    // Taken after the documents are written and before the run, so it holds just the handed-in
    // files. After the run each must still have the same bytes.
    std::map<std::string, std::string> before;
    for (const std::string& name : Listing(Src())) before[name] = Slurp(Src(name));
    ExtractionSettings settings = Settings(c.convertAll, c.copyAll);
    settings.extractFolder = Src();

    const ExtractionResult result = TextExtractor(settings).ExtractFiles(&list, nullptr);

    EXPECT_EQ(result.problemFiles, kNone);
    std::vector<std::string> expected;
    for (const std::string& name : c.paths) expected.push_back(Src(name));
    EXPECT_EQ(Pathnames(list), expected);
    for (const auto& [name, bytes] : before) EXPECT_EQ(Slurp(Src(name)), bytes) << name << " was changed or removed";
    // Documents 0 and 1 both lay claim to the name essay.txt. Checking the words of each shows
    // that neither is read from the other's text.
    EXPECT_EQ(Words(list.GetDocument(0)->GetPathname()), EssayWords());
    EXPECT_EQ(Words(list.GetDocument(1)->GetPathname()), WordsOf(own));
    EXPECT_EQ(Words(list.GetDocument(2)->GetPathname()), EssayWords());
    EXPECT_EQ(Words(list.GetDocument(3)->GetPathname()), EssayWords());
  }
}

TEST_F(TextExtractorTest, AwkwardFileNamesConvertLikeAnyOther) {
  // Two students' files of the longest name the file system holds: the
  // second text's "-2" does not fit, so its name is shortened.
  std::string longStem;
  for (int i = 0; i < 125; ++i) longStem += "\xC3\xA9";
  longStem += "a";  // 251 bytes, + ".rtf" is 255
  // Names that a command line or a URI could misread: a leading dash looks like an option, "a:"
  // like a URI scheme, "%41" like an escaped "A", and "#" like the start of a fragment. ".rtf" is
  // nothing but an extension and still has to be converted, to ".txt".
  const std::vector<std::pair<std::string, std::string>> files = {
      {"-x.doc", "essay.doc"},           {"my essay.rtf", "essay.rtf"}, {"it's \"q\".pdf", "essay.pdf"},
      {"\xC3\xA9ssai.doc", "essay.doc"}, {"a:b.rtf", "essay.rtf"},      {"-p.pdf", "essay.pdf"},
      {".rtf", "essay.rtf"},             {"50%41 #1.doc", "essay.doc"}, {"one/" + longStem + ".rtf", "essay.rtf"},
      {"two/" + longStem + ".rtf", "essay.rtf"},
  };
  DocumentList list;
  for (const auto& [name, fixture] : files) AddAll({Put(name, fixture)}, &list);

  const ExtractionResult result = TextExtractor(Settings()).ExtractFiles(&list, nullptr);

  EXPECT_EQ(Described(result.problemReasons), kNone);
  // The numbered name has 255 - 6 = 249 bytes left for the stem once "-2.txt" is added. Byte 249
  // would be the first half of a two-byte letter, so the cut falls at 248, after 124 whole
  // letters. The first long name still fits in full, as ".txt" is no longer than ".rtf".
  EXPECT_EQ(Listing(Dest()), (std::vector<std::string>{"-p.txt", "-x.txt", ".txt", "50%41 #1.txt", "a:b.txt",
                                                       "it's \"q\".txt", "my essay.txt", "\xC3\xA9ssai.txt",
                                                       longStem.substr(0, 248) + "-2.txt", longStem + ".txt"}));
  // None of the ten may be dropped from the list: a name that is hard to handle is not a problem
  // file.
  ASSERT_EQ(list.Size(), static_cast<int>(files.size()));
  for (int i = 0; i < list.Size(); ++i) {
    EXPECT_EQ(Words(list.GetDocument(i)->GetPathname()), EssayWords()) << list.GetDocument(i)->GetPathname();
  }
}

TEST_F(TextExtractorTest, BadInputEndsAsAClearOutcome) {
  // The seed is fixed and the standard defines what mt19937 yields, so the noise is the same on
  // each run and a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(3000, '\0');
  for (char& b : noise) b = static_cast<char>(random());
  // A folder whose name ends in .txt: by its name it is a text, and only looking at the file
  // system shows that it cannot be read.
  fs::create_directories(Src("folder.txt"));
  DocumentList list;
  AddAll({Src("missing.txt"), Src("folder.txt"), Write("empty.txt", ""), Write("empty.doc", ""),
          Write("corrupt.pdf", "%PDF-1.4\ngarbage garbage\n%%EOF\n"), Write("random.doc", noise),
          Write("fine.txt", "fine words here"), Src("gone.md")},
         &list);

  const ExtractionResult result = TextExtractor(Settings()).ExtractFiles(&list, nullptr);

  EXPECT_TRUE(result.completed);
  // Problems come in the order of the documents, and the reasons below match them index by index.
  // The two empty files are not among them.
  EXPECT_EQ(result.problemFiles, (std::vector<std::string>{Src("missing.txt"), Src("folder.txt"), Src("corrupt.pdf"),
                                                           Src("random.doc"), Src("gone.md")}));
  EXPECT_EQ(Described(result.problemReasons),
            (std::vector<std::string>{"the file does not exist", "the file cannot be read: it is a folder",
                                      "pdftotext could not convert the file",
                                      "the converted text is garbage, not words: a damaged or mislabelled file?",
                                      "the file does not exist"}));
  // gone.md is in both lists: its type is unknown, so it is ignored, and it does not exist, so it
  // is a problem as well.
  EXPECT_EQ(result.ignoredFiles, (std::vector<std::string>{Src("gone.md")}));
  // AbiWord "converts" random bytes by reading them as Latin-1: that is not
  // read as words. An empty file is analysed (and named after the run).
  EXPECT_EQ(Pathnames(list), (std::vector<std::string>{Src("empty.txt"), Dest("empty.txt"), Src("fine.txt")}));
  EXPECT_FALSE(fs::exists(Dest("random.txt"))) << "no garbage left to pass for a conversion";
  // The list still holds two empty files, which give no trigram at all. The comparison has to cope
  // with them.
  EXPECT_NO_THROW(ReadAndCompare(&list));
}

TEST_F(TextExtractorTest, BinaryFilesUnderATextNameAreNamedNotRead) {
  // Two different pictures renamed .txt shared garbage trigrams: a small but
  // false similarity. A stray NUL byte does not make a text binary, nor do
  // the NULs of UTF-16 without a byte order mark. Random bytes named .c
  // shared a third of their structure trigrams.
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "some IDAT bytes IEND";
  std::string random;
  unsigned state = 7;
  for (int k = 0; k < 2000; ++k) {
    // Unsigned arithmetic wraps around, which this generator relies on. The byte is taken from
    // bits 16 to 23 because the low bits of a generator of this kind repeat after a short cycle:
    // the lowest eight come round again every 256 steps.
    state = state * 1103515245u + 12345u;
    random.push_back(static_cast<char>(state >> 16));
  }
  // Fifteen characters of two bytes each, low byte first. The length has to be given, because a
  // string built from the bare literal would end at the first NUL and hold just "T".
  const std::string utf16 = std::string("T\0h\0e\0 \0r\0i\0v\0e\0r\0 \0r\0u\0n\0s\0.\0", 30);
  for (const bool copyAll : {false, true}) {
    SCOPED_TRACE(copyAll ? "copy-all" : "left in place");
    DocumentList list;
    // "\x7F" and "ELF" are separate literals because E is a hex digit and would be taken into the
    // escape. The 13 is the length of "one", a NUL and "two three", so that the NUL gets into the
    // file.
    AddAll({Write("photo.txt", png), Write("prog.c", "\x7F" "ELF\x02\x01 main text"),
            Write("renamed.txt", "PK\x03\x04 word/document.xml"), Write("nul.txt", std::string("one\0two three", 13)),
            Write("random.c", random), Write("utf16.txt", utf16)},
           &list);
    const ExtractionResult result = TextExtractor(Settings(false, copyAll)).ExtractFiles(&list, nullptr);
    // The verdict is the same whether texts are copied or read in place, and it goes by content:
    // prog.c and random.c are refused although their extension is that of code.
    EXPECT_EQ(result.problemFiles,
              (std::vector<std::string>{Src("photo.txt"), Src("prog.c"), Src("renamed.txt"), Src("random.c")}));
    EXPECT_EQ(Described(result.problemReasons),
              (std::vector<std::string>{"the file is not text: it is a PNG image", "the file is not text: it is a program",
                                        "the file is not text: it is a ZIP archive (or a .docx or .odt document)",
                                        "it is not text: a binary file?"}));
    // The refused files have no copy in the list either. utf16.txt, which has no byte order mark,
    // stays in src/ by default, whereas Utf16TextIsReadAsWords expects marked files to be read
    // from a copy.
    EXPECT_EQ(Pathnames(list), copyAll ? (std::vector<std::string>{Dest("nul.txt"), Dest("utf16.txt")})
                                       : (std::vector<std::string>{Src("nul.txt"), Src("utf16.txt")}));
  }
}

TEST_F(TextExtractorTest, MissingConverterIsNamedAndNoOldOutputPassesForNew) {
  // This is the name the conversion of a.doc would write to. Left there after a failure, the old
  // words could be taken for the result.
  _scratch.Write("dest/a.txt", "stale words from an earlier run");
  DocumentList list;
  AddAll({Put("a.doc", "essay.doc"), Put("b.pdf", "essay.pdf")}, &list);
  TextExtractor extractor(Settings());
  extractor.SetAbiWordProgram("vorbel-no-such-abiword");

  const ExtractionResult result = extractor.ExtractFiles(&list, nullptr);

  EXPECT_EQ(result.problemFiles, (std::vector<std::string>{Src("a.doc")}));
  // The reason quotes the program as it was set, so the user can see which command was looked for.
  EXPECT_EQ(Described(result.problemReasons),
            (std::vector<std::string>{"vorbel-no-such-abiword is not installed"}));
  EXPECT_EQ(Pathnames(list), (std::vector<std::string>{Dest("b.txt")}));
  // The stale a.txt has gone as well, although nothing new took its place. b.pdf needs no AbiWord
  // and is converted as usual.
  EXPECT_EQ(Listing(Dest()), (std::vector<std::string>{"b.txt"}));  // no working copy left behind either
}

TEST_F(TextExtractorTest, MissingDestinationFolderFailsOnlyWhatMustBeWritten) {
  for (const bool copyAll : {false, true}) {
    SCOPED_TRACE(copyAll ? "copy-all" : "defaults");
    DocumentList list;
    AddAll({Put("a.doc", "essay.doc"), Put("b.pdf", "essay.pdf"), Put("c.txt", "essay.txt")}, &list);
    ExtractionSettings settings = Settings(false, copyAll);
    // The folder is never created, so the test covers a mistyped or deleted destination. The last
    // check of each pass makes sure that the run did not quietly make it.
    settings.extractFolder = Dest("not-there");

    const ExtractionResult result = TextExtractor(settings).ExtractFiles(&list, nullptr);

    const std::string reason = "the destination folder " + Dest("not-there") + " does not exist";
    std::vector<std::string> problems = {Src("a.doc"), Src("b.pdf")};
    // c.txt only needs the destination when it has to be copied. Read in place it is not affected,
    // and it is then the one document left.
    if (copyAll) problems.push_back(Src("c.txt"));
    EXPECT_EQ(result.problemFiles, problems);
    // Each affected document carries the full reason, so the two lists stay the same length and
    // can be read side by side.
    EXPECT_EQ(Described(result.problemReasons), std::vector<std::string>(problems.size(), reason));
    EXPECT_EQ(Pathnames(list), copyAll ? kNone : std::vector<std::string>{Src("c.txt")});
    EXPECT_FALSE(fs::exists(Dest("not-there")));
  }
}

TEST_F(TextExtractorTest, HungConverterIsStoppedAndTheRunGoesOn) {
  // exec turns the shell into sleep instead of starting it as a child, so stopping the converter's
  // process stops the sleep too and leaves nothing running behind the test.
  const std::string hung = WriteScript(_scratch, "hung-abiword", "exec sleep 60\n");
  // The document after it needs no converter, so the short limit stops
  // only the hung one, however busy the machine.
  DocumentList list;
  AddAll({Put("a.doc", "essay.doc"), Put("b.txt", "essay.txt")}, &list);
  // With copy-all, b.txt has to be written to dest/ after the timeout, which proves that the run
  // really went on.
  TextExtractor extractor(Settings(/*convertAll=*/false, /*copyAll=*/true));
  extractor.SetAbiWordProgram(hung);
  extractor.SetConverterTimeout(300ms);

  const ExtractionResult result = extractor.ExtractFiles(&list, nullptr);

  EXPECT_EQ(result.problemFiles, (std::vector<std::string>{Src("a.doc")}));
  EXPECT_EQ(Described(result.problemReasons),
            (std::vector<std::string>{hung + " did not finish within 300 milliseconds"}));
  EXPECT_EQ(Pathnames(list), (std::vector<std::string>{Dest("b.txt")}));
  EXPECT_EQ(Listing(Dest()), (std::vector<std::string>{"b.txt"}));
}

TEST_F(TextExtractorTest, CancelWhileAConverterRunsStopsItAndUndoesOnlyThatDocument) {
  // A converter that writes half its output, notes its process id and hangs.
  const std::string pidFile = _scratch.Path("converter.pid");
  // The order in the script matters: the half output is written before the process id, so once the
  // id file exists there is something to clean up. exec keeps the process id, so the number noted
  // is that of the sleeping process.
  const std::string hung = WriteScript(_scratch, "hung-abiword",
                                       "for a; do case $a in --to-name=*) echo half > \"${a#--to-name=}\";; esac; done\n"
                                       "echo $$ > '" + pidFile + "'\n"
                                       "exec sleep 60\n");
  DocumentList list;
  AddAll({Put("c.txt", "essay.txt"), Put("a.doc", "essay.doc"), Put("b.pdf", "essay.pdf")}, &list);
  TextExtractor extractor(Settings(/*convertAll=*/false, /*copyAll=*/true));
  extractor.SetAbiWordProgram(hung);
  // As long as the sleep itself, so that the cancel is what ends the converter here and not the
  // time limit.
  extractor.SetConverterTimeout(60s);
  // Once the converter is under way, cancels on the third look.
  struct CancelWhileWaiting : ScriptedProgress {
    std::string started;
    int waits = 0;
    bool KeepWaiting() override {
      // Looks taken before the script has noted its id are not counted. Otherwise a slow start
      // could use up the three looks and the cancel would come before there was any output to
      // undo.
      if (!std::filesystem::exists(started)) return true;
      // The first two counted looks return true and the third returns false. A total of exactly 3
      // at the end therefore also shows that the extractor did not ask again after the refusal.
      return ++waits < 3;
    }
  } progress;
  progress.started = pidFile;

  const ExtractionResult result = extractor.ExtractFiles(&list, &progress);

  EXPECT_FALSE(result.completed);
  EXPECT_EQ(progress.waits, 3);
  EXPECT_EQ(progress.calls.size(), 2u) << "b.pdf was not started";
  // Being cancelled is not a fault of the document, so a.doc is neither reported nor dropped and
  // can be extracted in a later run.
  EXPECT_TRUE(result.problemFiles.empty());
  // c.txt was copied and keeps its copy; a.doc is as before the run, with no
  // working copy or half output left behind.
  EXPECT_EQ(Pathnames(list), (std::vector<std::string>{Dest("c.txt"), Src("a.doc"), Src("b.pdf")}));
  EXPECT_EQ(Listing(Dest()), (std::vector<std::string>{"c.txt"}));
  std::ifstream pidIn(pidFile);
  pid_t pid = 0;
  // Stops the test if no id can be read: pid would be 0, and kill with 0 addresses the test's own
  // process group, so the check below would say nothing about the converter.
  ASSERT_TRUE(pidIn >> pid);
  // Signal 0 delivers nothing and only asks whether the process exists. A process that has ended
  // but has not been waited for still exists, so this also checks that the extractor reaped its
  // converter.
  EXPECT_NE(::kill(pid, 0), 0) << "the converter was stopped";
}

TEST_F(TextExtractorTest, CancelKeepsWhatWasDoneAndDropsNothing) {
  DocumentList list;
  AddAll({Put("a.doc", "essay.doc"), Write("e.md", "<p>x</p>"), Put("b.pdf", "essay.pdf"), Put("c.txt", "essay.txt")},
         &list);
  TextExtractor extractor(Settings());
  // Lets two documents through and cancels at the third call: a.doc is converted and e.md is
  // looked at, but b.pdf is announced and not begun.
  ScriptedProgress cancelling(2);

  const ExtractionResult cancelled = extractor.ExtractFiles(&list, &cancelling);

  EXPECT_FALSE(cancelled.completed);
  // Must hold before the loop below indexes the first three calls.
  ASSERT_EQ(cancelling.calls.size(), 3u);
  const char* names[] = {"a.doc", "e.md", "b.pdf"};
  for (int i = 0; i < 3; ++i) {
    // done counts the documents finished before this one, from 0, whereas the message counts from
    // 1: the call for e.md has done 1 and says "file 2 of 4".
    EXPECT_EQ(cancelling.calls[i].done, i);
    EXPECT_EQ(cancelling.calls[i].total, 4);
    EXPECT_EQ(cancelling.calls[i].message,
              "Please wait, processing file " + std::to_string(i + 1) + " of 4: " + names[i]);
  }
  EXPECT_EQ(cancelled.ignoredFiles, (std::vector<std::string>{Src("e.md")}));
  // e.md has been noted as ignored but is still in the list, because a cancelled run takes nothing
  // out. The completed run further down does remove it.
  EXPECT_EQ(Pathnames(list), (std::vector<std::string>{Dest("a.txt"), Src("e.md"), Src("b.pdf"), Src("c.txt")}));
  EXPECT_EQ(Listing(Dest()), (std::vector<std::string>{"a.txt"}));

  // Run again: the converted document is now plain text where it is.
  ScriptedProgress all;
  const ExtractionResult again = extractor.ExtractFiles(&list, &all);

  EXPECT_TRUE(again.completed);
  // All four documents are gone through again, including the one already converted. Its path now
  // points to dest/a.txt, so it counts as plain text and is not converted a second time.
  EXPECT_EQ(all.calls.size(), 4u);
  EXPECT_EQ(again.ignoredFiles, (std::vector<std::string>{Src("e.md")}));
  EXPECT_EQ(Pathnames(list), (std::vector<std::string>{Dest("a.txt"), Dest("b.txt"), Src("c.txt")}));
}

TEST_F(TextExtractorTest, Utf16TextIsReadAsWords) {
  // The essay as UTF-16, in both byte orders, with a byte-order mark.
  const std::string essay = Slurp(Fixture("essay.txt"));
  // The byte order marks: FF FE when the low byte comes first, FE FF when the high byte does.
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char c : essay) {
    // A NUL beside each byte makes correct UTF-16 for ASCII characters. It has to be the character
    // '\0', as appending the literal "\0" would add nothing.
    le += c, le += '\0';
    be += '\0', be += c;
  }
  for (const bool ownFolder : {false, true}) {
    SCOPED_TRACE(ownFolder ? "destination is the documents' folder" : "separate destination");
    fs::remove_all(Src());
    DocumentList list;
    // One file has a code extension, to show that the re-encoding goes by content and that the
    // copy keeps its own extension.
    AddAll({Write("le.txt", le), Write("be.java", be)}, &list);
    ExtractionSettings settings = Settings();
    if (ownFolder) settings.extractFolder = Src();

    const ExtractionResult result = TextExtractor(settings).ExtractFiles(&list, nullptr);

    EXPECT_EQ(result.problemFiles, kNone);
    const std::string folder = ownFolder ? Src() : Dest();
    // In the documents' own folder the name le.txt belongs to the handed-in file, so the readable
    // copy becomes le-2.txt. In a separate destination the plain name is free.
    EXPECT_EQ(Pathnames(list), ownFolder ? (std::vector<std::string>{Src("le-2.txt"), Src("be-2.java")})
                                         : (std::vector<std::string>{Dest("le.txt"), Dest("be.java")}));
    for (int i = 0; i < list.Size(); ++i) EXPECT_EQ(Words(list.GetDocument(i)->GetPathname()), EssayWords());
    EXPECT_EQ(Slurp(Src("le.txt")), le);  // the handed-in file stays as it was
    EXPECT_EQ(Slurp(Src("be.java")), be);
  }
}

// A class large enough for its files to be checked ahead, on several threads
// and in more than one block: each file still ends as it would alone, and
// the lists keep the documents' order.
TEST_F(TextExtractorTest, ALargeClassEndsAsEachFileAlone) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "some IDAT bytes IEND";
  const std::string utf16 = std::string("\xFF\xFET\0h\0e\0 \0r\0i\0v\0e\0r\0", 18);
  // Put under a .txt name, so the file can only be told for a report by the creator entry in its
  // text.
  const std::string report = std::string("%PDF-1.4\n<< /Creator (") + kReportCreator + ") >>\n";
  DocumentList list;
  // Filled in the order of the documents while the files are written, so comparing whole vectors
  // also checks that the order survives being checked in blocks.
  std::vector<std::string> paths, problems, reasons, reports, kept;
  for (int i = 0; i < 600; ++i) {
    const std::string name = "d" + std::to_string(i) + ".txt";
    // The first matching branch wins: 153 ends in 3 and also leaves 5 when divided by 37, and it
    // counts as a picture. The single cases 260, 270 and 599 meet neither of the first two tests,
    // so they do reach their own branches.
    if (i % 10 == 3) {
      paths.push_back(Write(name, png));
      problems.push_back(Src(name));
      reasons.push_back("the file is not text: it is a PNG image");
    } else if (i % 37 == 5) {
      paths.push_back(Write(name, utf16));
      kept.push_back(Dest(name));  // read from a UTF-8 copy
    } else if (i == 260 || i == 599) {
      paths.push_back(Write(name, report));
      reports.push_back(Src(name));
    } else if (i == 270) {
      paths.push_back(Src(name));  // never written
      problems.push_back(Src(name));
      reasons.push_back("the file does not exist");
    } else {
      // The number at the end gives each ordinary text different content.
      paths.push_back(Write(name, "The river runs to the sea " + std::to_string(i)));
      kept.push_back(Src(name));
    }
  }
  AddAll(paths, &list);
  const ExtractionResult result = TextExtractor(Settings()).ExtractFiles(&list, nullptr);
  EXPECT_TRUE(result.completed);
  // Holds the pictures and the one missing file together, in document order: d270.txt comes
  // between d263.txt and d273.txt.
  EXPECT_EQ(result.problemFiles, problems);
  EXPECT_EQ(Described(result.problemReasons), reasons);
  // Reports are a group of their own: they are neither problems nor kept for comparison.
  EXPECT_EQ(result.ownReports, reports);
  EXPECT_EQ(Pathnames(list), kept);
}

// Runs body in a child process as the user "nobody" and returns what it
// returned: as root (as in CI) permissions would stop nothing.
// REQUIRES: running as root.
std::string AsNobody(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "pipe failed";
  // The child works on a copy of the memory, so what body changes or asserts there never reaches
  // the parent. Only the returned string does, through the pipe. The child leaves with _exit so
  // that it does not go on to run the remaining tests or the parent's exit handlers.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    std::string out = "could not drop privileges";
    // The user id has to be given up last: once it is no longer root's, the process may not change
    // its groups. If a step fails, body does not run and the message above is returned instead,
    // which then shows up in the caller's comparison.
    if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) out = body();
    (void)!::write(pipeEnds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  // Reading goes on until end of file, which comes only when no write end is left open; that is
  // why the parent closes its own first. Waiting for the child before reading could block both
  // once the output filled the pipe.
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

TEST_F(TextExtractorTest, PermissionsMakeProblemFilesNotAFailedRun) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a part as another user";
  // Everything is root's: nobody may read src/ and dest/ but not write dest/.
  const std::string secret = Write("secret.txt", "not for everyone");
  ::chmod(secret.c_str(), 0);
  Write("open.txt", "for everyone");
  Put("a.doc", "essay.doc");
  // The scratch root is opened as well, because reaching src/ and dest/ needs search permission on
  // the folder above them. With 0755 only the owner, root, may write.
  for (const fs::path& p : {_scratch.Root(), fs::path(Src()), fs::path(Dest())}) ::chmod(p.c_str(), 0755);

  // Outcomes are turned into text in the child, since only a string can come back. A message from
  // AsNobody itself, such as a failed change of user, would differ from the expected text too.
  const std::string got = AsNobody([&] {
    DocumentList list;
    AddAll({Src("secret.txt"), Src("open.txt"), Src("a.doc")}, &list);
    const ExtractionResult result = TextExtractor(Settings()).ExtractFiles(&list, nullptr);
    std::string out;
    for (size_t i = 0; i < result.problemFiles.size(); ++i) {
      out += "problem " + result.problemFiles[i] + ": " + Describe(result.problemReasons[i]) + "\n";
    }
    for (const std::string& p : Pathnames(list)) out += "kept " + p + "\n";
    return out;
  });

  // The run goes through all three documents. Only a.doc needs to write to dest/, so it alone
  // fails for that reason, while open.txt is read in place.
  EXPECT_EQ(got, "problem " + Src("secret.txt") + ": the file cannot be read\n" +  //
                     "problem " + Src("a.doc") + ": cannot write to the destination folder " + Dest() + ": Permission denied\n" +
                     "kept " + Src("open.txt") + "\n");
}

TEST(TextExtractorCorpusTest, SameNamedSourcesAreCopiedSideBySide) {
  const fs::path corpus = fs::path(vorbel_test::CorporaDir()) / "java-assignments" / "case-01";
  if (!fs::is_directory(corpus)) VORBEL_SKIP_WITHOUT_CORPUS("corpus not found: " << corpus);
  std::vector<std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() == ".java") sources.push_back(entry.path().string());
  }
  // A directory iterator gives no fixed order. Sorting makes the same source get the plain name on
  // each run, so that a failure can be repeated.
  std::sort(sources.begin(), sources.end());
  std::set<std::string> names;
  for (const std::string& s : sources) names.insert(fs::path(s).filename().string());
  // Fewer distinct names than files means that at least two sources clash. Without a clash the
  // test would pass and prove nothing.
  ASSERT_LT(names.size(), sources.size()) << "the case should hold files of the same name";

  ScratchFolder dest;
  ExtractionSettings settings;
  settings.extractFolder = dest.Root().string();
  // Without it the sources would be read where they lie and no two would compete for a name.
  settings.copyAll = true;
  DocumentList list;
  AddAll(sources, &list);

  const ExtractionResult result = TextExtractor(settings).ExtractFiles(&list, nullptr);

  EXPECT_EQ(result.problemFiles, kNone);
  ASSERT_EQ(list.Size(), static_cast<int>(sources.size()));
  std::set<std::string> copies;
  for (int i = 0; i < list.Size(); ++i) {
    const Document* d = list.GetDocument(i);
    copies.insert(d->GetPathname());
    // Each copy is compared with its own original, so two files of the same name whose copies were
    // swapped would be noticed.
    EXPECT_EQ(Slurp(d->GetPathname()), Slurp(d->GetOriginalPathname())) << d->GetOriginalPathname();
  }
  // A set drops repeated paths, so two documents that share one copy would make it smaller than
  // the list of sources.
  EXPECT_EQ(copies.size(), sources.size());
}

}  // namespace
}  // namespace vorbel
