// The converted-text cache: a second extraction of the same files runs no
// converter and gives the same files byte for byte; anything that could
// change a converter's output misses; failures, damaged entries and a cache
// that cannot be written never cost a document its text.
#include "extract/ConvertedTextCache.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/extract/ExtractTestSupport.h"
#include "extract/TextExtractor.h"

namespace vorbel {
namespace {

using namespace std::chrono_literals;

// An empty list with the right type, to compare with the lists of problems and of folder entries.
const std::vector<std::string> kNone;

// The files of folder with their bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  // Keyed by file name, so comparing two of these maps compares both which files exist and what is
  // in them.
  std::map<std::string, std::string> files;
  for (const std::string& name : Listing(folder)) files[name] = Slurp((folder / name).string());
  return files;
}

// The text of a document the stand-in converters converted: they write the
// input's bytes and "final words" with an "fi" ligature, which only our own
// repair spells out.
std::string Repaired(const std::string& input) { return input + "final words\n"; }

// Each test gets its own scratch folder with sources, destination and cache side by side. Extract
// empties the destination but leaves the cache, so what a later extraction finds ready can only
// have come from the cache.
class ConvertedTextCacheTest : public ::testing::Test {
 protected:
  ConvertedTextCacheTest() {
    fs::create_directories(_scratch.Root() / "src");
    fs::create_directories(_scratch.Root() / "dest");
    _abiWord = Converter("abiword", "");
    _pdfToText = Converter("pdftotext", "");
  }

  // A stand-in converter that counts its runs in one file shared by all of
  // them, runs more (shell commands) first, then writes its text.
  std::string Converter(const std::string& name, const std::string& more) {
    // The script tells the two programs apart by their arguments: after -layout come input and
    // output, otherwise the input is the fourth argument and the output is the second without
    // --to-name=. The run is logged first, so a converter that is killed or stopped later still
    // counts. The octal bytes 357 254 201 are EF AC 81, the ligature U+FB01.
    return WriteScript(_scratch, name,
                       "echo " + name + " >> '" + _scratch.Path("runs") + "'\n" + more +
                           "case $1 in -layout) in=$2 out=$3;; *) in=$4 out=${2#--to-name=};; esac\n"
                           "cat \"$in\" > \"$out\" && printf '\\357\\254\\201nal words\\n' >> \"$out\"\n");
  }
  int Runs() const {
    // One line for each run, whichever converter wrote it. Tests compare with an earlier count or
    // know the total from the start.
    const std::string runs = Slurp(_scratch.Path("runs"));
    return static_cast<int>(std::count(runs.begin(), runs.end(), '\n'));
  }

  std::string Src(const std::string& name = "") const { return (_scratch.Root() / "src" / name).string(); }
  std::string Dest(const std::string& name = "") const { return (_scratch.Root() / "dest" / name).string(); }
  std::string Cache() const { return _scratch.Path("cache"); }
  std::string Write(const std::string& name, const std::string& bytes) {
    // Names such as one/x.doc bring a subfolder that may not exist yet.
    fs::create_directories(fs::path(Src(name)).parent_path());
    return _scratch.Write("src/" + name, bytes);
  }

  // Extracts paths into an emptied destination folder with the cache (or
  // without it when cacheFolder is ""), as a run would.
  ExtractionResult Extract(const std::vector<std::string>& paths, DocumentList* list, bool convertAll = false,
                           const std::string& cacheFolder = "use Cache()", ExtractionProgress* progress = nullptr) {
    // Without this the files of the run before would still be there, and equal contents would
    // prove nothing.
    fs::remove_all(Dest());
    fs::create_directories(Dest());
    ExtractionSettings settings;
    settings.extractFolder = Dest();
    settings.convertAll = convertAll;
    // A default argument cannot call a member function, so this odd string stands for Cache(). An
    // empty string has to stay free, since it means no cache.
    settings.cacheFolder = cacheFolder == "use Cache()" ? Cache() : cacheFolder;
    AddAll(paths, list);
    // A new extractor for each call, as in a new run of the program: nothing is carried over in
    // memory.
    TextExtractor extractor(settings);
    extractor.SetAbiWordProgram(_abiWord);
    extractor.SetPdfToTextProgram(_pdfToText);
    extractor.SetConverterTimeout(_timeout);
    return extractor.ExtractFiles(list, progress);
  }

  ScratchFolder _scratch;  // src/ the documents, dest/ the destination, cache/ the cache, runs the count
  std::string _abiWord, _pdfToText;  // the converters the extractions use
  // Tests that need a converter to run out of time shorten this before they call Extract.
  std::chrono::milliseconds _timeout = kConverterTimeout;
};

TEST_F(ConvertedTextCacheTest, ASecondExtractionConvertsNothingAndWritesTheSameFiles) {
  const std::string garbage = [] {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += "\x01\x02" "Ab\xEF\xBF\xBD\x1Fx\n";
    return bytes;
  }();
  // The two x.doc files would both become x.txt, which tests the numbering to x-2.txt as well. The
  // last file needs no converter.
  const std::vector<std::string> paths = {Write("one/x.doc", "the first essay"), Write("two/x.doc", "the second essay"),
                                          Write("b.pdf", "%PDF-1.4 a third"), Write("damaged.rtf", garbage),
                                          Write("plain.txt", "a text as handed in")};

  std::vector<std::map<std::string, std::string>> written;
  std::vector<std::vector<std::string>> pathnames;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run" : "second run");
    DocumentList list;
    const ExtractionResult result = Extract(paths, &list);
    // The total is 4 after either run: two x.doc, the PDF and the damaged file. The damaged one is
    // not converted again either, yet the second run must still report it with the same reason.
    EXPECT_EQ(Runs(), 4) << "the second run converts nothing";
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.problemFiles, std::vector<std::string>{Src("damaged.rtf")});
    EXPECT_EQ(Described(result.problemReasons),
              std::vector<std::string>{"the converted text is garbage, not words: a damaged or mislabelled file?"});
    pathnames.push_back(Pathnames(list));
    written.push_back(Contents(Dest()));
  }
  // Four paths for five files: the damaged one has left the list, and the plain text is still read
  // from its source folder.
  EXPECT_EQ(pathnames[0], (std::vector<std::string>{Dest("x.txt"), Dest("x-2.txt"), Dest("b.txt"), Src("plain.txt")}));
  EXPECT_EQ(written[0].at("x-2.txt"), Repaired("the second essay"));
  EXPECT_EQ(written[0].size(), 3u) << "no working copy or garbage left behind";
  EXPECT_EQ(pathnames[1], pathnames[0]);
  EXPECT_EQ(written[1], written[0]);
}

TEST_F(ConvertedTextCacheTest, RealConvertersGiveTheSameBytesFromTheCache) {
  // AbiWord is to convert without a display, so the variable is unset for this test.
  ScopedEnv noDisplay("DISPLAY", nullptr);
  _abiWord = "abiword";
  _pdfToText = "pdftotext";
  std::vector<std::string> paths;
  for (const char* kind : {"doc", "docx", "odt", "rtf", "pdf"}) {
    const std::string path = Src(std::string(kind) + "." + kind);
    fs::copy_file(Fixture(std::string("essay.") + kind), path);
    paths.push_back(path);
  }
  for (const bool convertAll : {false, true}) {  // convert-all sends the PDF to AbiWord
    SCOPED_TRACE(convertAll ? "convert-all" : "defaults");
    std::vector<std::map<std::string, std::string>> written;
    for (const std::string& cache : {std::string(), Cache(), Cache()}) {  // no cache, a miss, a hit
      DocumentList list;
      const ExtractionResult result = Extract(paths, &list, convertAll, cache);
      EXPECT_EQ(Described(result.problemReasons), kNone);
      written.push_back(Contents(Dest()));
    }
    // Fatal, because the look-up by name below would throw if pdf.txt were missing.
    ASSERT_EQ(written[0].size(), paths.size());
    EXPECT_NE(written[0].at("pdf.txt").find("different"), std::string::npos) << "its ligatures are spelt out";
    EXPECT_EQ(written[1], written[0]);
    EXPECT_EQ(written[2], written[0]);
  }
  // The default pass leaves one entry for each of the five files. Under convert-all the four
  // word-processor files are found again, and only the PDF adds an entry, which makes six.
  EXPECT_EQ(Listing(Cache()).size(), paths.size() + 1) << "AbiWord's text of the PDF is kept apart";
}

TEST_F(ConvertedTextCacheTest, WhatCouldChangeTheTextMisses) {
  const std::string doc = Write("a.doc", "an essay of words");
  const std::string pdf = Write("b.pdf", "%PDF-1.4 other words");
  DocumentList first;
  Extract({doc}, &first);
  ASSERT_EQ(Runs(), 1);
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> paths;
    bool convertAll;
    std::string expected;  // the text of the only document
  };
  // The order matters, as each change stays in force for the rows after it: a.doc keeps its other
  // words, and the new converter stays in use. The upgrade row writes a different script to the
  // same path, so the path alone cannot identify a converter.
  const std::vector<Case> cases = {
      {"as before", [] {}, {doc}, false, Repaired("an essay of words")},
      {"the file changed", [&] { Write("a.doc", "an essay of other words"); }, {doc}, false,
       Repaired("an essay of other words")},
      {"the same bytes under another extension", [&] { Write("a.rtf", "an essay of other words"); },
       {Src("a.rtf")}, false, Repaired("an essay of other words")},
      {"another converter", [&] { _abiWord = Converter("abiword2", ""); }, {doc}, false,
       Repaired("an essay of other words")},
      {"the converter upgraded where it is", [&] { _abiWord = Converter("abiword2", "true\n"); }, {doc}, false,
       Repaired("an essay of other words")},
      {"a PDF by pdftotext", [] {}, {pdf}, false, Repaired("%PDF-1.4 other words")},
      {"the PDF by AbiWord under convert-all", [] {}, {pdf}, true, Repaired("%PDF-1.4 other words")},
      {"a damaged entry",
       [&] {
         // resize_file cuts or pads each entry to 100 bytes, so no entry keeps its proper length
         // unless it had just that.
         for (const std::string& name : Listing(Cache())) fs::resize_file(fs::path(Cache()) / name, 100);
       },
       {pdf}, true, Repaired("%PDF-1.4 other words")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    const int before = Runs();
    // The first pass must convert and store, the second must find. Only the row named as before
    // finds its text in both, thanks to the extraction ahead of the table.
    for (int run = 0; run < 2; ++run) {
      DocumentList list;
      const ExtractionResult result = Extract(c.paths, &list, c.convertAll);
      EXPECT_EQ(result.problemFiles, kNone);
      ASSERT_EQ(list.Size(), 1);
      EXPECT_EQ(Slurp(list.GetDocument(0)->GetPathname()), c.expected);
    }
    // Made a std::string so that the characters are compared, not two pointers.
    EXPECT_EQ(Runs(), before + (c.name == std::string("as before") ? 0 : 1)) << "converted once, then found";
  }
}

TEST_F(ConvertedTextCacheTest, FailedConversionsAreNeverKept) {
  const std::string doc = Write("a.doc", "an essay of words");
  // Cancels once the converter is under way.
  struct CancelWhileWaiting : ScriptedProgress {
    // Set anew for each run, since what counts as started depends on how many runs came before.
    std::function<bool()> started;
    bool KeepWaiting() override { return !started(); }
  };
  struct Case {
    const char* name;
    std::string more;  // what the converter does first
    std::vector<std::string> problems;
    bool cancel;
  };
  // The first converter writes its whole text and then exits with 3: the document is extracted
  // without a complaint, but the text must not be kept. The second dies before it writes any, and
  // the last two sleep far longer than the time limit.
  const std::vector<Case> cases = {
      {"exits with failure after writing", "trap 'exit 3' EXIT\n", kNone, false},
      {"killed", "kill -9 $$\n", {_scratch.Path("abiword") + " could not convert the file"}, false},
      {"timed out", "sleep 5\n", {_scratch.Path("abiword") + " did not finish within 300 milliseconds"}, false},
      {"cancelled", "sleep 5\n", kNone, true},
  };
  _timeout = 300ms;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with no cache, so an entry found at the end can only be its own.
    fs::remove_all(Cache());
    _abiWord = Converter("abiword", c.more);
    const int before = Runs();
    for (int run = 0; run < 2; ++run) {
      DocumentList list;
      CancelWhileWaiting cancelling;
      // The script logs its run before it sleeps, so this turns true only once the converter is
      // going. In the second run one line is already there from the first, hence before + run:
      // with before at 4, the second waits for the count to reach 6.
      cancelling.started = [&] { return Runs() > before + run; };
      const ExtractionResult result = Extract({doc}, &list, false, Cache(), c.cancel ? &cancelling : nullptr);
      EXPECT_EQ(result.completed, !c.cancel);
      EXPECT_EQ(Described(result.problemReasons), c.problems);
    }
    EXPECT_EQ(Runs(), before + 2) << "converted again";
    // The cache folder may never have been made. Missing and empty are both right; a leftover
    // partial file is not.
    EXPECT_EQ(fs::exists(Cache()) ? Listing(Cache()) : kNone, kNone);
  }
}

TEST_F(ConvertedTextCacheTest, ACacheThatCannotBeWrittenStillConverts) {
  const std::string doc = Write("a.doc", "an essay of words");
  // Not even root can make a folder inside a file.
  const std::string blocked = _scratch.Write("blocked", "a file, not a folder");
  for (int run = 1; run <= 2; ++run) {
    DocumentList list;
    const ExtractionResult result = Extract({doc}, &list, false, blocked + "/cache");
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.problemFiles, kNone);
    EXPECT_EQ(Slurp(Dest("a.txt")), Repaired("an essay of words"));
    // Nothing could be stored, so the count goes up by one with each run.
    EXPECT_EQ(Runs(), run);
  }
}

TEST(ConvertedTextCacheStoreTest, DamagedEntriesAreRemovedNotRead) {
  ScratchFolder scratch;
  ConvertedTextCache cache(scratch.Path("cache"));
  const std::string key = ConvertedTextCache::MakeKey({"a", "b"});
  // The length is given because the text holds a zero byte, where a plain literal would end: 5 + 1
  // + 4 + 1 + 7 = 18.
  const std::string text = std::string("words\0and \xFF bytes\n", 18);
  // Each function turns a whole entry into a damaged one. They rely on the layout: a line ending
  // in 1 for the version, a later line that starts with the text's length, here 18, and the text
  // itself at the very end. A change of layout has to be followed here.
  const std::map<std::string, std::function<std::string(std::string)>> damages = {
      {"cut short", [](std::string e) { return e.substr(0, e.size() - 1); }},
      {"one more byte", [](std::string e) { return e + "x"; }},
      {"a byte of the text changed", [](std::string e) { return (e.back() = 'X', e); }},
      {"the length changed", [](std::string e) { return e.replace(e.find("\n18 "), 4, "\n17 "); }},
      {"an older layout", [](std::string e) { return e.replace(e.find(" 1\n"), 3, " 0\n"); }},
      {"empty", [](std::string) { return std::string(); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    cache.Store(key, text);
    const std::string path = cache.EntryPath(key);
    const std::string whole = Slurp(path);
    // The temporary stream closes at the end of the statement, so the damaged bytes are in the
    // file before Find opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damage(whole);
    std::string found = "untouched";
    EXPECT_FALSE(cache.Find(key, &found));
    // A miss must leave the caller's string alone as well as return false.
    EXPECT_EQ(found, "untouched");
    EXPECT_FALSE(fs::exists(path));
    // The removal must not block the key: the same text can be stored and found again.
    cache.Store(key, text);
    EXPECT_TRUE(cache.Find(key, &found));
    EXPECT_EQ(found, text);
  }
}

TEST(ConvertedTextCacheStoreTest, AFullCacheRemovesTheLeastRecentlyUsedFirst) {
  ScratchFolder scratch;
  const std::string text(1000, 'w');
  std::vector<std::string> keys;
  for (const char* part : {"first", "second", "third", "fourth"}) keys.push_back(ConvertedTextCache::MakeKey({part}));
  {
    // An entry is larger than its text, so its size on disk is measured in a separate cache first,
    // and the limit below is set from that.
    ConvertedTextCache sizing(scratch.Path("sizing"));
    sizing.Store(keys[0], text);
  }
  const auto entry = fs::file_size(fs::path(scratch.Path("sizing")) / keys[0]);
  ConvertedTextCache cache(scratch.Path("cache"), entry * 7 / 2);  // room for three and a half
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 3; ++i) {
    cache.Store(keys[i], text);
    // The entries are dated three, two and one hours back. Stores in quick succession might
    // otherwise carry times too close to tell apart.
    fs::last_write_time(cache.EntryPath(keys[i]), now - std::chrono::hours(3 - i));
  }
  std::string found;
  ASSERT_TRUE(cache.Find(keys[0], &found));  // the oldest entry is used again

  // The fourth entry goes over the limit of three and a half. The first has just been used, so the
  // second is now the oldest and has to go.
  cache.Store(keys[3], text);

  std::vector<bool> kept;
  for (const std::string& key : keys) kept.push_back(fs::exists(cache.EntryPath(key)));
  EXPECT_EQ(kept, (std::vector<bool>{true, false, true, true}));
  cache.Store(ConvertedTextCache::MakeKey({"too large"}), std::string(entry * 4, 'w'));
  EXPECT_EQ(Listing(scratch.Path("cache")).size(), 3u) << "a text larger than the cache is not kept";
}

TEST(ConvertedTextCacheStoreTest, RunsAtOnceNeverReadAnotherTextOrAHalfOne) {
  ScratchFolder scratch;
  std::vector<std::string> keys, texts;
  for (int i = 0; i < 8; ++i) {
    keys.push_back(ConvertedTextCache::MakeKey({std::to_string(i)}));
    // Texts differ in both letter and length, so one taken for another, or one read half written,
    // cannot compare equal.
    texts.push_back(std::string(200000 + i, static_cast<char>('a' + i)));
  }
  std::vector<pid_t> children;
  for (int process = 0; process < 3; ++process) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ConvertedTextCache cache(scratch.Path("cache"));
      bool right = true;
      for (int round = 0; round < 60; ++round) {
        // Since 5 and 8 have no common factor, each process goes through all eight keys in every
        // eight rounds. They start at 0, 3 and 6, so they meet on the same entries at different
        // moments.
        const int i = (round * 5 + process * 3) % 8;
        std::string found;
        // A miss is allowed while others are writing; only a wrong text counts against the run.
        if (cache.Find(keys[i], &found)) right = right && found == texts[i];
        cache.Store(keys[i], texts[i]);
      }
      ::_exit(right ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = -1;
    ::waitpid(pid, &status, 0);
    // A failed expectation inside a child would not reach this process, so the exit status carries
    // the result. A child that crashed fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run read a wrong text";
  }
  ConvertedTextCache cache(scratch.Path("cache"));
  for (int i = 0; i < 8; ++i) {
    std::string found;
    // With all writers gone, each key must be found whole, whichever process stored it last.
    EXPECT_TRUE(cache.Find(keys[i], &found) && found == texts[i]) << i;
  }
  EXPECT_EQ(Listing(scratch.Path("cache")).size(), 8u) << "no temporary file left";
}

TEST(ConvertedTextCacheStoreTest, TheUsersCacheFolderFollowsXdgCacheHome) {
  struct Case {
    const char* xdg;  // null: unset
    std::string folder;
  };
  // Only an absolute path in XDG_CACHE_HOME counts; a relative, empty or unset one falls back to
  // .cache under HOME.
  const std::vector<Case> cases = {
      {"/srv/caches", "/srv/caches/vorbel/converted"},
      {"relative/caches", "/home/teacher/.cache/vorbel/converted"},
      {"", "/home/teacher/.cache/vorbel/converted"},
      {nullptr, "/home/teacher/.cache/vorbel/converted"},
  };
  ScopedEnv home("HOME", "/home/teacher");
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_CACHE_HOME", c.xdg);
    EXPECT_EQ(ConvertedTextCache::DefaultFolder(), c.folder) << (c.xdg ? c.xdg : "unset");
  }
}

}  // namespace
}  // namespace vorbel
