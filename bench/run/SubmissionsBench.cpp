// From start to table for a class handed in as submissions of several files:
// a generated download of STUDENTS students (a folder each, 2 to 5 files of
// about 700 words each), run with each folder one submission and the pair
// table built (RunAnalysis + PairTable), from the .zip against the same
// files unpacked. Best of three runs each.
// Usage: submissions_bench [STUDENTS]   (default: 300)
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
#include "run/PairTable.h"
#include "bench/ReadAndCompare.h"
#include "bench/run/ZipFile.h"
#include "run/RunAnalysis.h"

namespace {

namespace fs = std::filesystem;
using vorbel_bench::Best;
using vorbel_bench::Clock;
using vorbel_bench::Seconds;
using vorbel_bench::Slurp;

}  // namespace

int main(int argc, char** argv) {
  const int students = argc > 1 ? std::atoi(argv[1]) : 300;
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const fs::path root = base ? base : "/tmp/vorbel-bench";
  const fs::path work = root / "submissions";
  fs::remove_all(work);
  fs::create_directories(work);

  // Student i hands in 2 + i % 4 files: 3.5 on average.
  std::vector<int> filesOf;
  int files = 0;
  for (int i = 0; i < students; ++i) {
    filesOf.push_back(2 + i % 4);
    files += filesOf.back();
  }
  vorbel_bench::EssayCorpusOptions options;
  options.essays = files;
  options.wordsPerEssay = 700;
  const std::vector<std::string> texts = vorbel_bench::MakeEssayCorpus((root / "submission-parts").string(), options);

  const fs::path folder = work / "download";
  const std::string download = (work / "download.zip").string();
  archive* zip = archive_write_new();
  archive_write_set_format_zip(zip);
  archive_write_open_filename(zip, download.c_str());
  size_t next = 0;
  for (int i = 0; i < students; ++i) {
    const std::string student =
        "Student " + std::to_string(i) + "_" + std::to_string(10000 + i) + "_assignsubmission_file_";
    fs::create_directories(folder / student);
    for (int k = 0; k < filesOf[static_cast<size_t>(i)]; ++k) {
      const std::string name = student + "/part" + std::to_string(k) + ".txt";
      const std::string bytes = Slurp(texts[next++]);
      std::ofstream(folder / name, std::ios::binary) << bytes;
      vorbel_bench::AddZipFile(zip, name, bytes);
    }
  }
  archive_write_close(zip);
  archive_write_free(zip);

  vorbel::RunSettings settings;
  settings.destinationFolder = (work / "dest").string();
  settings.submissions = true;
  size_t rows = 0;
  const auto toTable = [&](const std::string& input) {
    return Best([&] {
      const auto start = Clock::now();
      const vorbel::RunResult run = vorbel::RunAnalysis(std::vector<std::string>{input}, settings, nullptr);
      if (run.status != vorbel::RunResult::kCompleted || run.documents.Size() != students) std::exit(1);
      const vorbel::PairTable table(run.documents, vorbel::PairTable::kBySimilarity, {});
      rows = table.NumberOfRows();
      return Seconds(start);
    });
  };
  const double zipped = toTable(download), unpacked = toTable(folder.string());
  std::printf("class download of %d students, %d files (%.1f MB zipped), %zu pairs\n", students, files,
              fs::file_size(download) / 1048576.0, rows);
  std::printf("  start to table, from the .zip         %8.3f s\n", zipped);
  std::printf("  start to table, from the folder       %8.3f s\n", unpacked);
  fs::remove_all(work);
  return 0;
}
