// The bad-input table through the window program's run: odd bytes and awkward
// names give the essay's own words, and files that cannot be used are named
// in the warning with the reason, while the rest of the run goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/gui/NoticeTestSupport.h"
#include "gui/ComparisonTableView.h"
#include "tests/gui/SelectTestSupport.h"
#include "tests/support/Files.h"
#include "tests/support/TestPaths.h"

using vorbel_test::DialogAnswers;
using vorbel_test::TestSelectFiles;

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) { return vorbel_test::FixturesDir() + "/extract/" + name; }

using vorbel_test::Slurp;

// Each test starts with a selection window on screen and follows the same order: Run() or a direct
// click on the run button, then Table() to reach the result. Table() also checks that the
// selection window has closed, so it belongs after the run.
class BadInputRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before the run, so that Table() can tell the run's table window from tables already
    // shown.
    _tablesBefore = vorbel_test::ShownWindows<ComparisonTableView>().size();
    _window = new TestSelectFiles();
    _window->Show(true);
  }
  void TearDown() override {
    // The reference is already null here if the run closed the window. It is still set when a test
    // stops early.
    if (_window) _window->Destroy();
    for (ComparisonTableView* table : vorbel_test::ShownWindows<ComparisonTableView>()) table->Destroy();
    // Destroy() on a top-level window only schedules its deletion; the idle pass carries it out,
    // so no window lives on into the next test.
    wxTheApp->ProcessIdle();
  }

  // A new selection window in place of the one shown, starting from settings.
  void Reopen(const vorbel::RunSettings& settings) {
    // The settings are handed over at construction, so a test with its own settings needs a new
    // window. Assigning to _window makes the weak reference follow the new one.
    _window->Destroy();
    _window = new TestSelectFiles(settings);
    _window->Show(true);
  }

  // Adds paths, presses "Run Vorbel" and returns the warning's text ("" when
  // none was shown); problems is how many files the run cannot use. When
  // withoutTrigrams is given, the run ends with the warning about documents
  // without trigrams, whose text goes there.
  wxString Run(const std::vector<std::string>& paths, int problems, wxString* withoutTrigrams = nullptr) {
    _window->AddDocuments(vorbel_test::ToArray(paths));
    _problems = problems;
    wxString message;
    DialogAnswers answers;
    // The answers are prepared before the click, since a modal dialog would otherwise hold up the
    // click handler with nobody to close it. The order matters too: the warning about unusable
    // files is expected first, the one about missing trigrams second.
    if (_problems > 0) answers.ExpectMessage(wxID_OK, &message);
    wxString caption;
    if (withoutTrigrams != nullptr) answers.ExpectMessage(wxID_OK, withoutTrigrams, &caption);
    vorbel_test::Click(_window->GetControlsForTesting().run);
    if (withoutTrigrams != nullptr) {
      EXPECT_EQ(caption, "Warning: Some documents have no trigrams");
    }
    return message;
  }

  // The table window the run opened, or null.
  const vorbel::DocumentList* Table() {
    EXPECT_TRUE(vorbel_test::WaitGone(_window)) << "the selection window gives way to the table";
    const std::vector<ComparisonTableView*> tables = vorbel_test::ShownWindows<ComparisonTableView>();
    // Exactly one new table must have appeared; with none or several the result is null, so
    // callers assert on it before use. The list belongs to the table window and lasts only until
    // that is destroyed, at the latest in TearDown().
    if (tables.size() != _tablesBefore + 1) return nullptr;
    return &tables.back()->GetDocumentList();
  }

  // Turns null by itself when the window is destroyed, which is what Table() waits for.
  wxWeakRef<TestSelectFiles> _window;
  size_t _tablesBefore = 0;
  int _problems = 0;  // problem files the warning counts
};

TEST_F(BadInputRunTest, OddBytesAndAwkwardNamesReadAsTheEssay) {
  vorbel_test::TempFolder folder("bad-input-odd");
  const std::string essay = Slurp(Fixture("essay.txt"));
  std::string crOnly = essay, nul = essay, utf16 = "\xFF\xFE";
  // Every line feed becomes a carriage return, so the file has no line feed left to break lines
  // at.
  for (char& c : crOnly) c = c == '\n' ? '\r' : c;
  // The NUL bytes stand where the spaces were, so the words match the essay's only if a NUL
  // separates words instead of joining them.
  for (char& c : nul) c = c == ' ' ? '\0' : c;
  // A zero byte after each essay byte, so "A" becomes 41 00, following the little-endian byte
  // order mark FF FE. This is valid UTF-16 only for ASCII text. The braces build a two-character
  // string; parentheses would mean a repeat count.
  for (char c : essay) utf16 += std::string{c, '\0'};
  std::vector<std::string> paths = {folder.Write("plain essay.txt", essay), folder.Write("cr-only.txt", crOnly),
                                    folder.Write("nul.txt", nul), folder.Write("utf16.txt", utf16)};
  // Spaces, both kinds of quotes, a line break and a leading dash are characters a command line
  // could split on or take for an option.
  for (const auto& [fixture, name] : {std::pair{"essay.doc", "it's \"quoted\".doc"}, std::pair{"essay.rtf", "line\nbreak.rtf"},
                                      std::pair{"essay.pdf", "-rf.pdf"}}) {
    fs::copy_file(Fixture(fixture), folder.path() / name);
    paths.push_back((folder.path() / name).string());
  }

  Run(paths, 0);
  const vorbel::DocumentList* list = Table();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 7);
  for (int i = 0; i < list->Size(); ++i) {
    // Seven documents make 7 * 6 / 2 = 21 pairs, each compared with exactly 1 and no tolerance.
    for (int j = i + 1; j < list->Size(); ++j) {
      EXPECT_EQ(list->ComputeResemblance(i, j), 1.0f)
          << list->GetDocument(i)->GetOriginalPathname() << " / " << list->GetDocument(j)->GetOriginalPathname();
    }
  }
}

TEST_F(BadInputRunTest, FilesThatCannotBeUsedAreNamedWithTheirReason) {
  vorbel_test::TempFolder folder("bad-input-unusable");
  const fs::path noConverters = folder.path() / "bin";
  fs::create_directories(noConverters);
  const std::string essay = Slurp(Fixture("essay.txt"));
  // The PNG header contains NUL bytes, so its length of 16 is given; without it the string would
  // end after the first 8 bytes. The last two paths only name files, which are copied there below.
  const std::vector<std::string> paths = {
      folder.Write("a.txt", essay), folder.Write("b.txt", essay), folder.Write("empty.txt", ""),
      folder.Write("photo.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "IDAT IEND"),
      (folder.path() / "essay.doc").string(), (folder.path() / "essay.pdf").string()};
  fs::copy_file(Fixture("essay.doc"), paths[4]);
  fs::copy_file(Fixture("essay.pdf"), paths[5]);

  // Neither converter is on the search path for this run.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The folder is empty, so a search along PATH finds no program. PATH belongs to the whole
  // process, hence it is put back straight after the run, before an assertion can leave the test.
  setenv("PATH", noConverters.c_str(), 1);
  wxString withoutTrigrams;
  // The three problems are the photo, the .doc and the .pdf. The empty file is not one of them: it
  // stays in the run and is named in the second warning.
  const wxString message = Run(paths, 3, &withoutTrigrams);
  setenv("PATH", path.c_str(), 1);

  EXPECT_TRUE(message.StartsWith(vorbel_test::LeftOutMessage(_problems, 0))) << message;
  EXPECT_NE(message.Find("- the file is not text: it is a PNG image"), wxNOT_FOUND) << message;
  EXPECT_NE(message.Find("- abiword is not installed"), wxNOT_FOUND) << message;
  EXPECT_NE(message.Find("- pdftotext is not installed"), wxNOT_FOUND) << message;
  const vorbel::DocumentList* list = Table();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 3) << "the two essays and the empty file";
  EXPECT_EQ(list->ComputeResemblance(0, 1), 1.0f);
  // Files left out take no place in the list, so the empty file has index 2.
  EXPECT_EQ(list->CountMatches(0, 2), 0);
  EXPECT_EQ(list->CountTrigrams(2), 0);
  EXPECT_EQ(withoutTrigrams, vorbel_test::WithoutTrigramsMessage({{"empty.txt", vorbel::TextQuality::NoTrigrams::kEmpty}}));
}

TEST_F(BadInputRunTest, DocumentsThatHideWordsAreNamedAfterTheRun) {
  vorbel_test::TempFolder folder("bad-input-hidden-words");
  const std::string essay = Slurp(Fixture("essay.txt"));
  // A soft hyphen after every "e" hides nearly every word from A to Z.
  std::string disguised;
  // "the" becomes "the" plus a soft hyphen, and "essay" gets one after its first letter. A capital
  // "E" is left alone.
  for (char c : essay) disguised += c == 'e' ? std::string("e\u00AD") : std::string(1, c);
  const std::vector<std::string> paths = {folder.Write("a.txt", essay), folder.Write("copy.txt", disguised)};
  // Run() is not used here because the one caption it checks is that of the warning about
  // trigrams.
  _window->AddDocuments(vorbel_test::ToArray(paths));
  wxString message, caption;
  {
    DialogAnswers answers;
    answers.ExpectMessage(wxID_OK, &message, &caption);
    vorbel_test::Click(_window->GetControlsForTesting().run);
  }
  EXPECT_EQ(caption, "Warning: Some documents hide words");
  EXPECT_TRUE(message.StartsWith("1 document may hide words from the comparison")) << message;
  EXPECT_NE(message.Find("\n- copy.txt: "), wxNOT_FOUND) << message;
  // The plain essay must not be named; "copy.txt" does not contain "a.txt", so the search cannot
  // hit it by accident.
  EXPECT_EQ(message.Find("a.txt"), wxNOT_FOUND) << message;
  EXPECT_NE(message.Find("\"Letters of every alphabet\""), wxNOT_FOUND) << message;
  ASSERT_NE(Table(), nullptr);
}

TEST_F(BadInputRunTest, DocumentsWithoutTrigramsAreNamedAfterTheRun) {
  vorbel_test::TempFolder folder("bad-input-no-trigrams");
  const std::string essay = Slurp(Fixture("essay.txt"));
  const std::string russian =
      "\xD0\xAD\xD1\x82\xD0\xBE \xD0\xBC\xD0\xBE\xD1\x91 \xD1\x8D\xD1\x81\xD1\x81\xD0\xB5 \xD0\xBE "
      "\xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0\xD1\x85.\n";
  // The two essays stand first and last, with the four documents without trigrams between them.
  const std::vector<std::string> paths = {folder.Write("a.txt", essay), (folder.path() / "Scan.PDF").string(),
                                          folder.Write("empty.doc", ""), folder.Write("ru1.txt", russian),
                                          folder.Write("ru2.txt", russian), folder.Write("b.txt", essay)};
  fs::copy_file(Fixture("essay-scan.pdf"), paths[1]);

  wxString message;
  // No problem files are expected: a document without trigrams counts as usable, so only the
  // second warning appears.
  Run(paths, 0, &message);

  // The whole text is compared, so the order of the entries counts as well. An empty .doc has a
  // different reason from the empty .txt in the test above, and two identical files each get their
  // own entry.
  EXPECT_EQ(message, vorbel_test::WithoutTrigramsMessage({{"Scan.PDF", vorbel::TextQuality::NoTrigrams::kNoTextLayer},
                                                             {"empty.doc", vorbel::TextQuality::NoTrigrams::kConvertedEmpty},
                                                             {"ru1.txt", vorbel::TextQuality::NoTrigrams::kLettersOutsideAtoZ},
                                                             {"ru2.txt", vorbel::TextQuality::NoTrigrams::kLettersOutsideAtoZ}}));
  const vorbel::DocumentList* list = Table();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 6) << "documents without trigrams stay in the table";
  // Indexes 0 and 5 are the two essays, which shows that the documents between them kept their
  // places.
  EXPECT_EQ(list->ComputeResemblance(0, 5), 1.0f);
}

TEST_F(BadInputRunTest, AMissingDestinationFolderFailsOnlyWhatMustBeWritten) {
  vorbel_test::TempFolder folder("bad-input-no-destination");
  const std::string essay = Slurp(Fixture("essay.txt"));
  const std::vector<std::string> paths = {folder.Write("a.txt", essay), folder.Write("b.txt", essay),
                                          (folder.path() / "essay.doc").string()};
  fs::copy_file(Fixture("essay.doc"), paths[2]);
  const std::string gone = (folder.path() / "gone").string();
  // A copy, so the changed destination does not reach the program's own settings.
  vorbel::RunSettings settings = wxGetApp().GetSettings();
  settings.destinationFolder = gone;
  Reopen(settings);

  // Only the .doc fails, as its converted text has to be written to the destination; the .txt
  // files are read in place.
  const wxString message = Run(paths, 1);

  EXPECT_NE(message.Find(wxString::FromUTF8("- the destination folder " + gone + " does not exist")), wxNOT_FOUND)
      << message;
  EXPECT_FALSE(fs::exists(gone)) << "the folder is not made behind the user's back";
  const vorbel::DocumentList* list = Table();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 2) << "the two essays left where they are";
  EXPECT_EQ(list->ComputeResemblance(0, 1), 1.0f);
}

}  // namespace
