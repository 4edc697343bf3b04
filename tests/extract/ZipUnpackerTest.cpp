// Unpacking a class's ZIP download: hostile names and links never write
// outside the folder, the limits stop bombs, and each refusal names the entry
// and why while the rest is unpacked.
#include "extract/ZipUnpacker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/extract/ExtractTestSupport.h"
#include "tests/extract/ZipTestSupport.h"

namespace vorbel {
namespace {

using vorbel_test::ZipWriter;

// An archive is unpacked into sentinel/target; nothing may appear anywhere
// else under the scratch folder.
class ZipUnpackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Target());
    fs::create_directories(_folder.Root() / "archives");
  }

  std::string Archive(const std::string& name) const { return (_folder.Root() / "archives" / name).string(); }
  std::string Target() const { return (_folder.Root() / "sentinel" / "target").string(); }

  // Everything under the scratch folder that is neither an archive nor
  // inside the target: what an escape would have written.
  std::vector<std::string> Outside() const {
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(_folder.Root()); it != fs::recursive_directory_iterator(); ++it) {
      const fs::path p = it->path();
      if (p == _folder.Root() / "archives" || p == _folder.Root() / "sentinel" || p == fs::path(Target())) {
        if (p != _folder.Root() / "sentinel") it.disable_recursion_pending();
        continue;
      }
      found.push_back(p.string());
    }
    return found;
  }

  // Every file under the target, with a check that none is a link.
  std::vector<std::string> FilesInTarget() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Target())) {
      EXPECT_FALSE(entry.is_symlink()) << entry.path();
      if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  static std::vector<std::string> EntryNames(const ZipUnpacker::Result& result) {
    std::vector<std::string> names;
    for (const auto& file : result.files) names.push_back(file.entryName);
    return names;
  }

  // The reason each refused entry was given, by name.
  static std::map<std::string, std::string> Refusals(const ZipUnpacker::Result& result) {
    std::map<std::string, std::string> reasons;
    for (const RefusedEntry& r : result.refused) reasons[r.name] = Describe(r.reason);
    return reasons;
  }

  // Why the archive could not be read, or "" when it could.
  static std::string Error(const ZipUnpacker::Result& result) {
    return result.error ? Describe(*result.error) : std::string();
  }

  ScratchFolder _folder;
};

TEST_F(ZipUnpackerTest, UnpacksEveryFileUnderItsNameInByteOrder) {
  ZipWriter(Archive("class.zip"))
      .Folder("Zoe Brown_2_assignsubmission_file_/")
      .File("Zoe Brown_2_assignsubmission_file_/essay.txt", "zoe's essay")
      .File("Alice Smith_1_assignsubmission_file_/essay.txt", "alice's essay")
      .File("./notes.txt", "flat")
      .File("Alice Smith_1_assignsubmission_file_/empty.txt", "");

  const ZipUnpacker::Result result = ZipUnpacker().Unpack(Archive("class.zip"), Target());

  EXPECT_EQ(Error(result), "");
  EXPECT_TRUE(result.refused.empty());
  EXPECT_EQ(EntryNames(result), (std::vector<std::string>{"Alice Smith_1_assignsubmission_file_/empty.txt",
                                                          "Alice Smith_1_assignsubmission_file_/essay.txt",
                                                          "Zoe Brown_2_assignsubmission_file_/essay.txt",
                                                          "notes.txt"}));
  for (const auto& file : result.files) {
    EXPECT_EQ(file.path.rfind(Target() + "/", 0), 0u) << file.path;
    EXPECT_EQ(fs::path(file.path).filename(), fs::path(file.entryName).filename());
  }
  EXPECT_EQ(Slurp(result.files[1].path), "alice's essay");
  EXPECT_EQ(Slurp(result.files[2].path), "zoe's essay");
  EXPECT_EQ(FilesInTarget().size(), 4u);
  EXPECT_TRUE(Outside().empty());
}

TEST_F(ZipUnpackerTest, RefusesEveryNameThatCouldLeadOutsideOrClash) {
  const std::string absolute = (_folder.Root() / "absolute.txt").string();
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {"../escape1.txt", "its name leads out of the archive (\"..\")"},
      {"sub/../../escape2.txt", "its name leads out of the archive (\"..\")"},
      {"..\\escape3.txt", "its name leads out of the archive (\"..\")"},
      {"sub\\..\\..\\escape4.txt", "its name leads out of the archive (\"..\")"},
      {absolute, "its name is an absolute path"},
      {"\\\\server\\share\\escape5.txt", "its name is an absolute path"},
      {"C:\\escape6.txt", "its name starts with a drive letter"},
      {"c:escape7.txt", "its name starts with a drive letter"},
      {"line\nbreak.txt", "its name holds control characters"},
      {"./", "it has no name"},
      {"good.txt", "another entry of the archive has the same name"},
      {"good.txt/inner.txt", "a file of the archive has the name of its folder"},
  };
  {
    ZipWriter zip(Archive("hostile.zip"));
    zip.File("good.txt", "kept");
    for (const auto& c : cases) zip.File(c.name, "escaped");
  }

  const ZipUnpacker::Result result = ZipUnpacker().Unpack(Archive("hostile.zip"), Target());

  EXPECT_EQ(Error(result), "");
  EXPECT_EQ(EntryNames(result), std::vector<std::string>{"good.txt"});
  EXPECT_EQ(Slurp(result.files[0].path), "kept");
  const auto refusals = Refusals(result);
  EXPECT_EQ(refusals.size(), std::size(cases));
  for (const auto& c : cases) {
    // libarchive itself may already have turned "\" into "/".
    std::string shown = c.name == "line\nbreak.txt" ? "line?break.txt" : c.name;
    if (refusals.count(shown) == 0) std::replace(shown.begin(), shown.end(), '\\', '/');
    const auto found = refusals.find(shown);
    ASSERT_NE(found, refusals.end()) << shown;
    EXPECT_EQ(found->second, c.reason) << shown;
    EXPECT_EQ(result.refused[0].archive, Archive("hostile.zip"));
  }
  EXPECT_EQ(FilesInTarget().size(), 1u);
  EXPECT_TRUE(Outside().empty()) << Outside().front();
}

TEST_F(ZipUnpackerTest, NamesTooLongForTheFileSystemAreShortenedNotRefused) {
  // Zip tools of systems that count characters write names of more than 255
  // bytes (150 accented letters are 300). Names that only differ after the
  // cut, and the files of one long folder, must still come out apart and
  // together as they were.
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "\xC3\xA9";
  const std::string n300(300, 'n');
  const std::vector<std::pair<std::string, std::string>> entries = {
      {n300 + ".txt", "one"},
      {n300 + "x.txt", "two"},
      {"sub/" + n300 + ".txt", "three"},
      {accents + "/a.txt", "four"},
      {accents + "/b.txt", "five"},
      {accents + "x/a.txt", "six"},
  };
  {
    ZipWriter zip(Archive("long.zip"));
    for (const auto& [name, text] : entries) zip.File(name, text);
  }

  const ZipUnpacker::Result result = ZipUnpacker().Unpack(Archive("long.zip"), Target());

  EXPECT_EQ(Error(result), "");
  EXPECT_TRUE(Refusals(result).empty());
  ASSERT_EQ(result.files.size(), entries.size());
  std::map<std::string, std::string> byName;
  for (const auto& file : result.files) {
    byName[file.entryName] = Slurp(file.path);
    for (const auto& part : fs::relative(file.path, Target())) {
      EXPECT_LE(part.string().size(), 255u) << file.path;
    }
    EXPECT_EQ(fs::path(file.path).extension(), ".txt");
  }
  for (const auto& [name, text] : entries) EXPECT_EQ(byName[name], text) << name;
  // The two files of one long folder share it.
  EXPECT_EQ(fs::path(result.files[3].path).parent_path(), fs::path(result.files[4].path).parent_path());
  EXPECT_EQ(FilesInTarget().size(), entries.size());
  EXPECT_TRUE(Outside().empty());
}

TEST_F(ZipUnpackerTest, NeverWritesThroughALink) {
  ZipWriter(Archive("links.zip"))
      .Symlink("up", "../..")
      .File("up/escape.txt", "through the link")
      .Symlink("abs", _folder.Root().string())
      .File("abs/escape.txt", "through the link")
      .File("real.txt", "real")
      .Hardlink("hard.txt", "../../../etc/passwd");
  // A link where the unpacker would make its first folder.
  fs::create_directory_symlink(_folder.Root(), fs::path(Target()) / "1");

  const ZipUnpacker::Result result = ZipUnpacker().Unpack(Archive("links.zip"), Target());

  const auto refusals = Refusals(result);
  EXPECT_EQ(refusals.at("up"), "it is a symbolic link");
  EXPECT_EQ(refusals.at("abs"), "it is a symbolic link");
  // The link was never made, so the files are written as plain ones inside.
  EXPECT_EQ(EntryNames(result), (std::vector<std::string>{"abs/escape.txt", "hard.txt", "real.txt", "up/escape.txt"}));
  // A ZIP archive has no hard links: the entry is an empty file of its own.
  struct stat st;
  ASSERT_EQ(::lstat(result.files[1].path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_nlink, 1u);
  EXPECT_EQ(st.st_size, 0);
  fs::remove(fs::path(Target()) / "1");
  EXPECT_EQ(FilesInTarget().size(), 4u);
  EXPECT_TRUE(Outside().empty()) << Outside().front();
}

TEST_F(ZipUnpackerTest, EachLimitRefusesTheEntriesBeyondIt) {
  ZipUnpacker::Limits limits;
  limits.maxEntries = 6;
  limits.maxEntrySize = 1 << 20;
  limits.maxTotalSize = 3 << 20;

  const std::string kilobytes600(600 << 10, 'x');
  {
    ZipWriter zip(Archive("count.zip"));
    for (char c = 'a'; c <= 'h'; ++c) zip.File(std::string(1, c) + ".txt", "x");
  }
  {
    ZipWriter zip(Archive("total.zip"));
    for (char c = 'a'; c <= 'f'; ++c) zip.File(std::string(1, c) + ".txt", kilobytes600);
  }
  ZipWriter(Archive("large.zip")).File("small.txt", "x").Zeros("large.txt", 5 << 20).File("z.txt", "z");
  ZipWriter(Archive("lying.zip")).Zeros("lying.txt", 5 << 20, false).File("z.txt", "z");
  vorbel_test::ClaimUnpackedSize(Archive("lying.zip"), "lying.txt", 100);

  const struct {
    std::string archive;
    std::vector<std::string> unpacked;
    std::vector<std::string> refused;
    std::string reason;
  } cases[] = {
      {"count.zip", {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"}, {"g.txt"},
       "the archive holds more than 6 entries; this one and all after it were not unpacked"},
      {"total.zip", {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}, {"f.txt"},
       "the archive unpacks to more than 3 MB in all"},
      {"large.zip", {"small.txt", "z.txt"}, {"large.txt"}, "it is larger than 1 MB unpacked"},
      {"lying.zip", {"z.txt"}, {"lying.txt"}, "it is larger than 1 MB unpacked"},
  };
  for (const auto& c : cases) {
    const std::string target = Target() + "/" + c.archive;
    fs::create_directory(target);
    const ZipUnpacker::Result result = ZipUnpacker(limits).Unpack(Archive(c.archive), target);
    EXPECT_EQ(Error(result), "") << c.archive;
    EXPECT_EQ(EntryNames(result), c.unpacked) << c.archive;
    ASSERT_EQ(result.refused.size(), c.refused.size()) << c.archive;
    for (size_t i = 0; i < c.refused.size(); ++i) {
      EXPECT_EQ(result.refused[i].name, c.refused[i]) << c.archive;
      EXPECT_EQ(Describe(result.refused[i].reason), c.reason) << c.archive;
    }
    // What was refused part way is gone.
    std::vector<std::string> onDisk;
    for (const auto& entry : fs::recursive_directory_iterator(target)) {
      if (entry.is_regular_file()) onDisk.push_back(entry.path().filename().string());
    }
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(onDisk, c.unpacked) << c.archive;
  }
  EXPECT_TRUE(Outside().empty());
}

TEST_F(ZipUnpackerTest, StopsAGigabyteBombAtTheDefaultLimits) {
  // 2 GB of zeros pack into about 9 MB. The central directory claims a
  // kilobyte and the entry's own header no size at all, so only the count
  // of the bytes as they are unpacked can stop it.
  ZipWriter(Archive("bomb.zip"))
      .File("a.txt", "kept")
      .Zeros("zeros.txt", uint64_t{2} << 30, false)
      .File("z.txt", "kept");
  vorbel_test::ClaimUnpackedSize(Archive("bomb.zip"), "zeros.txt", 1024);

  const ZipUnpacker::Result result = ZipUnpacker().Unpack(Archive("bomb.zip"), Target());

  EXPECT_EQ(EntryNames(result), (std::vector<std::string>{"a.txt", "z.txt"}));
  ASSERT_EQ(result.refused.size(), 1u);
  EXPECT_EQ(result.refused[0].name, "zeros.txt");
  EXPECT_EQ(Describe(result.refused[0].reason), "it is larger than 256 MB unpacked");
  uintmax_t bytes = 0;
  for (const std::string& file : FilesInTarget()) bytes += fs::file_size(file);
  EXPECT_EQ(bytes, 8u) << "what was written of the bomb is gone";
}

TEST_F(ZipUnpackerTest, OpensNestedArchivesToThreeLevelsAndSharesTheLimits) {
  ZipWriter(Archive("level4.zip")).File("d.txt", "four");
  ZipWriter(Archive("level3.zip")).File("c.txt", "three").File("level4.zip", Slurp(Archive("level4.zip")));
  ZipWriter(Archive("level2.zip")).File("b.txt", "two").File("deeper/level3.ZIP", Slurp(Archive("level3.zip")));
  ZipWriter(Archive("nested.zip"))
      .File("a.txt", "one")
      .File("Bob/level2.zip", Slurp(Archive("level2.zip")))
      .File("Eve/broken.zip", "not an archive");

  const ZipUnpacker::Result result = ZipUnpacker().Unpack(Archive("nested.zip"), Target());

  EXPECT_EQ(EntryNames(result), (std::vector<std::string>{"Bob/level2.zip/b.txt",
                                                          "Bob/level2.zip/deeper/level3.ZIP/c.txt", "a.txt"}));
  EXPECT_EQ(Slurp(result.files[1].path), "three");
  const auto refusals = Refusals(result);
  EXPECT_EQ(refusals.at("Bob/level2.zip/deeper/level3.ZIP/level4.zip"),
            "it is an archive inside 3 archives, more than is opened");
  EXPECT_EQ(refusals.at("Eve/broken.zip"), "the file is not a ZIP archive");
  // The nested archives themselves are not left lying about as documents.
  EXPECT_EQ(FilesInTarget().size(), 3u);

  // A download of 16 archives of 16 archives, each 256 KB of zeros, unpacks
  // to 64 MB; a total limit of 1 MB holds across all of them.
  ZipWriter(Archive("leaf.zip")).Zeros("zeros.txt", 256 << 10);
  {
    ZipWriter middle(Archive("middle.zip"));
    for (int i = 0; i < 16; ++i) middle.File("leaf" + std::to_string(i) + ".zip", Slurp(Archive("leaf.zip")));
  }
  {
    ZipWriter outer(Archive("fanout.zip"));
    for (int i = 0; i < 16; ++i) outer.File("middle" + std::to_string(i) + ".zip", Slurp(Archive("middle.zip")));
  }
  ZipUnpacker::Limits limits;
  limits.maxTotalSize = 1 << 20;
  const std::string target = Target() + "/fanout";
  fs::create_directory(target);
  const ZipUnpacker::Result fanout = ZipUnpacker(limits).Unpack(Archive("fanout.zip"), target);
  EXPECT_LT(fanout.files.size(), 4u);
  EXPECT_FALSE(fanout.refused.empty());
  uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(target)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  EXPECT_LE(bytes, limits.maxTotalSize);
  EXPECT_TRUE(Outside().empty());
}

TEST_F(ZipUnpackerTest, NamesComeOutInUtf8WhateverTheToolWrote) {
  ZipWriter(Archive("flagged.zip")).File("Zo\xC3\xAB/caf\xC3\xA9 \xE2\x82\xAC.txt", "utf-8");
  const ZipUnpacker::Result flagged = ZipUnpacker().Unpack(Archive("flagged.zip"), Target());
  EXPECT_EQ(EntryNames(flagged), std::vector<std::string>{"Zoë/café €.txt"});

  // Names stored without the UTF-8 flag, as bytes in the writer's code
  // page; the names of one archive are read together.
  const struct {
    const char* archive;
    std::vector<std::string> stored;
    std::vector<std::string> names;  // what each of stored comes out as
  } cases[] = {
      // Code page 437 (and 850 alike): 0x89 is e with diaeresis, 0x82 e with acute.
      {"cp437.zip", {"Zo\x89/caf\x82.txt"}, {"Zoë/café.txt"}},
      // 0x9B is o with stroke in 850, a cent sign in 437.
      {"cp850.zip", {"S\x9Bren/essay.txt", "Ren\x82/essay.txt"}, {"Søren/essay.txt", "René/essay.txt"}},
      {"cp866.zip",
       {"\x88\xA2\xA0\xAD\xAE\xA2 \x8F\xF1\xE2\xE0/\xE0\xA5\xE4\xA5\xE0\xA0\xE2.txt",
        "\x91\xA8\xA4\xAE\xE0\xAE\xA2\xA0 \x80\xAD\xAD\xA0/\xED\xE1\xE1\xA5.txt"},
       {"Иванов Пётр/реферат.txt", "Сидорова Анна/эссе.txt"}},
      {"shift-jis.zip",
       {"\x93" "c\x92\x86\x91\xBE\x98Y_\x83\x8C\x83|\x81[\x83g/\x89\xDB\x91\xE8" "1.txt",
        "\x8ER\x93" "c\x89\xD4\x8Eq_\x83\x8C\x83|\x81[\x83g/\x89\xDB\x91\xE8" "1.txt",
        "\x97\xE9\x96\xD8\x88\xEA\x98Y_\x8D\xEC\x95\xB6.txt"},
       {"田中太郎_レポート/課題1.txt", "山田花子_レポート/課題1.txt", "鈴木一郎_作文.txt"}},
      {"gbk.zip",
       {"\xD5\xC5\xCE\xB0_\xD7\xF7\xD2\xB5/\xC2\xDB\xCE\xC4.txt",
        "\xCD\xF5\xB7\xBC_\xD7\xF7\xD2\xB5/\xC2\xDB\xCE\xC4.txt", "\xC0\xEE\xC4\xC8_\xB1\xA8\xB8\xE6.txt"},
       {"张伟_作业/论文.txt", "王芳_作业/论文.txt", "李娜_报告.txt"}},
      {"windows-1252.zip", {"Caf\xE9 M\xFCller/r\xE9sum\xE9.txt"}, {"Café Müller/résumé.txt"}},
      {"ascii.zip", {"Alice Smith/essay.txt", "Bob/essay.txt"}, {"Alice Smith/essay.txt", "Bob/essay.txt"}},
  };
  for (const auto& c : cases) {
    {
      ZipWriter zip(Archive(c.archive), true);
      for (const std::string& name : c.stored) zip.File(name, name);
    }
    std::vector<std::string> sorted = c.names;
    std::sort(sorted.begin(), sorted.end());
    const ZipUnpacker::Result result = ZipUnpacker().Unpack(Archive(c.archive), Target());
    EXPECT_EQ(EntryNames(result), sorted) << c.archive;
    EXPECT_EQ(ZipUnpacker::ListFiles(Archive(c.archive)), sorted) << c.archive;
    for (const auto& file : result.files) {
      // Each file holds its stored name: the right bytes under each name.
      const size_t k = static_cast<size_t>(std::find(c.names.begin(), c.names.end(), file.entryName) - c.names.begin());
      ASSERT_LT(k, c.stored.size()) << file.entryName;
      EXPECT_EQ(Slurp(file.path), c.stored[k]);
      EXPECT_EQ(fs::path(file.path).filename(), fs::path(file.entryName).filename());
    }
  }
}

TEST_F(ZipUnpackerTest, AnArchiveThatCannotBeReadSaysWhy) {
  std::string noise;  // does not compress, so half the archive cuts it
  for (unsigned x = 1; noise.size() < 5000; x = x * 1103515245 + 12345) noise += static_cast<char>(x >> 16);
  ZipWriter(Archive("good.zip")).File("a.txt", noise).File("b.txt", "b");
  const std::string good = Slurp(Archive("good.zip"));
  _folder.Write("archives/text.zip", "just some text, not an archive");
  _folder.Write("archives/empty.zip", "");
  _folder.Write("archives/truncated.zip", good.substr(0, good.size() / 2));
  fs::create_directory(Archive("folder.zip"));

  const struct {
    std::string archive;
    std::string error;  // its start
  } cases[] = {
      {"text.zip", "the file is not a ZIP archive"},
      {"empty.zip", "the file is not a ZIP archive"},
      {"truncated.zip", "the archive is damaged ("},
      {"folder.zip", "the file cannot be read: it is a folder"},
      {"missing.zip", "the file does not exist"},
  };
  for (const auto& c : cases) {
    const ZipUnpacker::Result result = ZipUnpacker().Unpack(Archive(c.archive), Target());
    EXPECT_EQ(Error(result).rfind(c.error, 0), 0u) << c.archive << ": " << Error(result);
    EXPECT_TRUE(result.files.empty()) << c.archive;
  }
  EXPECT_TRUE(FilesInTarget().empty());

  // Stopping part way keeps nothing half written.
  int asked = 0;
  const ZipUnpacker::Result cancelled =
      ZipUnpacker().Unpack(Archive("good.zip"), Target(), [&asked] { return ++asked < 2; });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(EntryNames(cancelled), std::vector<std::string>{"a.txt"});
}

// An archive by its name alone, as a folder walk or a nested entry meets it:
// a folder named like an archive, or a file inside one, is no archive.
TEST(ZipNameTest, ArchiveByExtensionInAnyCase) {
  const struct {
    const char* path;
    bool zip;
  } cases[] = {
      {"class.zip", true},           {"CLASS.ZIP", true},          {"in/Week 3.Zip", true},
      {".zip", true},                {"class.zip/essay.txt", false}, {"class.zip/", false},
      {"class.zip/README", false},   {"zip", false},               {"a.zipx", false},
      {"a.zip.txt", false},          {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ZipUnpacker::IsZipName(c.path), c.zip) << "'" << c.path << "'";
}

}  // namespace
}  // namespace vorbel
