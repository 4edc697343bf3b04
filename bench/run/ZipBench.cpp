// What opening a class's .zip download costs, and how soon a bomb is stopped:
//   - unpacking a download of essays (a folder per student), and the whole
//     run from the archive against the run from the folder it was made of;
//   - one entry of 2 GB of zeros whose central directory claims a kilobyte
//     and whose own header no size, so that only the count of the bytes
//     unpacked can stop it;
//   - 16 archives of 16 archives of 64 MB of zeros each (16 GB in all).
// Each bomb's time is until the unpacker gives up; what it leaves on disk is
// printed with it.
// Usage: zip_bench [ESSAYS]   (default: 1000)
#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/engine/EssayCorpus.h"
#include "bench/ReadAndCompare.h"
#include "run/RunAnalysis.h"
#include "extract/ZipUnpacker.h"

namespace {

namespace fs = std::filesystem;
using vorbel_bench::Best;
using vorbel_bench::Clock;
using vorbel_bench::Seconds;
using vorbel_bench::Slurp;

// A ZIP archive written entry by entry.
class Zip {
 public:
  Zip(const std::string& path, int level) : _a(archive_write_new()) {
    archive_write_set_format_zip(_a);
    archive_write_set_options(_a, ("zip:compression-level=" + std::to_string(level)).c_str());
    archive_write_open_filename(_a, path.c_str());
  }
  ~Zip() {
    archive_write_close(_a);
    archive_write_free(_a);
  }
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;

  void File(const std::string& name, const std::string& bytes) {
    Header(name, bytes.size(), true);
    archive_write_data(_a, bytes.data(), bytes.size());
  }
  // Without stated, the entry's own header gives no size.
  void Zeros(const std::string& name, uint64_t size, bool stated = true) {
    Header(name, size, stated);
    const std::vector<char> block(1 << 20, '\0');
    for (uint64_t left = size; left > 0;) {
      const size_t n = left < block.size() ? static_cast<size_t>(left) : block.size();
      archive_write_data(_a, block.data(), n);
      left -= n;
    }
  }

 private:
  void Header(const std::string& name, uint64_t size, bool stated) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    if (stated) archive_entry_set_size(e, static_cast<la_int64_t>(size));
    archive_write_header(_a, e);
    archive_entry_free(e);
  }

  archive* _a;
};

// Makes the first entry's central directory record claim stated bytes.
void ClaimFirstEntrySize(const std::string& path, uint32_t stated) {
  std::string bytes = Slurp(path);
  const size_t at = bytes.find("PK\x01\x02");
  for (size_t i = 0; i < 4; ++i) bytes[at + 24 + i] = static_cast<char>((stated >> (8 * i)) & 0xFF);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

uintmax_t BytesUnder(const fs::path& folder) {
  uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes;
}

// Unpacks archive into a fresh folder; prints the time, what was unpacked
// and refused, and what is left on disk.
void Bomb(const char* what, const std::string& archive, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto start = Clock::now();
  const vorbel::ZipUnpacker::Result result = vorbel::ZipUnpacker().Unpack(archive, folder.string());
  const double seconds = Seconds(start);
  std::printf("%-34s %8.2f s  %5zu files, %5zu refused, %6.1f MB left on disk (archive %.1f MB)\n", what, seconds,
              result.files.size(), result.refused.size(), BytesUnder(folder) / 1048576.0,
              fs::file_size(archive) / 1048576.0);
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  const int essays = argc > 1 ? std::atoi(argv[1]) : 1000;
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const fs::path root = base ? base : "/tmp/vorbel-bench";
  const fs::path work = root / "zip";
  fs::remove_all(work);
  fs::create_directories(work);

  vorbel_bench::EssayCorpusOptions options;
  options.essays = essays;
  const std::vector<std::string> paths = vorbel_bench::MakeEssayCorpus((root / "essays").string(), options);
  const std::string download = (work / "class.zip").string();
  {
    Zip zip(download, 6);
    for (size_t i = 0; i < paths.size(); ++i) {
      zip.File("Student " + std::to_string(i) + "_" + std::to_string(10000 + i) + "_assignsubmission_file_/" +
                   fs::path(paths[i]).filename().string(),
               Slurp(paths[i]));
    }
  }
  const double unpack = Best([&] {
    fs::remove_all(work / "unpacked");
    fs::create_directories(work / "unpacked");
    const auto start = Clock::now();
    vorbel::ZipUnpacker().Unpack(download, (work / "unpacked").string());
    return Seconds(start);
  });
  fs::remove_all(work / "unpacked");
  vorbel::RunSettings settings;
  settings.destinationFolder = (work / "dest").string();
  const auto wholeRun = [&settings](const std::vector<std::string>& inputs) {
    return Best([&] {
      const auto start = Clock::now();
      const vorbel::RunResult run = vorbel::RunAnalysis(inputs, settings, nullptr);
      if (run.status != vorbel::RunResult::kCompleted) std::exit(1);
      return Seconds(start);
    });
  };
  std::printf("class download of %d essays (%.1f MB zipped)\n", essays, fs::file_size(download) / 1048576.0);
  std::printf("  unpack alone                   %8.3f s\n", unpack);
  std::printf("  whole run from the archive     %8.3f s\n", wholeRun({download}));
  std::printf("  whole run from the files       %8.3f s\n", wholeRun(paths));

  const std::string single = (work / "single-bomb.zip").string();
  {
    Zip zip(single, 9);
    zip.Zeros("zeros.txt", uint64_t{2} << 30, false);
  }
  ClaimFirstEntrySize(single, 1024);
  Bomb("2 GB entry, claiming 1 KB", single, work / "out");

  const std::string leaf = (work / "leaf.zip").string(), middle = (work / "middle.zip").string();
  const std::string nested = (work / "nested-bomb.zip").string();
  {
    Zip zip(leaf, 9);
    zip.Zeros("zeros.txt", uint64_t{64} << 20);
  }
  {
    Zip zip(middle, 0);
    for (int i = 0; i < 16; ++i) zip.File("leaf" + std::to_string(i) + ".zip", Slurp(leaf));
  }
  {
    Zip zip(nested, 0);
    for (int i = 0; i < 16; ++i) zip.File("middle" + std::to_string(i) + ".zip", Slurp(middle));
  }
  Bomb("16 x 16 x 64 MB nested (16 GB)", nested, work / "out");
  fs::remove_all(work);
  return 0;
}
