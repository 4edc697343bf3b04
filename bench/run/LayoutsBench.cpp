// From start to table for a class download in each learning platform's
// layout: STUDENTS students of 2 files of about 700 words each, written as
// Moodle (folders, and flat), Canvas, Blackboard (with a receipt per
// attempt), Brightspace (with its index.html), and Teams (in an assignment
// folder), run with submissions on and the pair table built (RunAnalysis +
// PairTable), from the .zip and from the same files unpacked. Best of three
// runs each.
// Usage: layouts_bench [STUDENTS]   (default: 300)
#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ReadAndCompare.h"
#include "bench/engine/EssayCorpus.h"
#include "bench/run/ZipFile.h"
#include "run/PairTable.h"
#include "run/RunAnalysis.h"

namespace {

namespace fs = std::filesystem;
using vorbel_bench::Best;
using vorbel_bench::Clock;
using vorbel_bench::Seconds;
using vorbel_bench::Slurp;

// Student i's name in letters only, as Canvas writes names: "aab".
std::string Letters(int i) {
  std::string s;
  for (int k = 0; k < 3; ++k, i /= 26) s.insert(s.begin(), static_cast<char>('a' + i % 26));
  return s;
}

// The entries of one layout: (name in the download, text).
using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Layout(const std::string& layout, int students, const std::vector<std::string>& texts) {
  Entries entries;
  size_t next = 0;
  for (int i = 0; i < students; ++i) {
    const std::string id = std::to_string(10000 + i), name = "Student " + Letters(i);
    const std::string attempt = "Essay_u_" + Letters(i) + "_attempt_2024-03-04-09-15-00";
    for (int k = 0; k < 2; ++k) {
      const std::string part = "part" + std::to_string(k) + ".txt";
      std::string entry;
      if (layout == "moodle") entry = name + "_" + id + "_assignsubmission_file_/" + part;
      if (layout == "moodle-flat") entry = name + "_" + id + "_assignsubmission_file_" + part;
      if (layout == "canvas") entry = "student" + Letters(i) + "_" + id + "_" + std::to_string(900 + k) + "_" + part;
      if (layout == "blackboard") entry = attempt + "_" + part;
      if (layout == "brightspace") entry = "77-" + id + " - " + name + " - Mar 4, 2024 915 AM/" + part;
      if (layout == "teams") entry = "Essay 1/" + name + "/Submitted files/" + part;
      entries.emplace_back(entry, Slurp(texts[next++]));
    }
    if (layout == "blackboard") {
      entries.emplace_back(attempt + ".txt", "Name: " + name + " (u_" + Letters(i) + ")\nAssignment: Essay\n");
    }
  }
  if (layout == "brightspace") entries.emplace_back("index.html", "<html><body>Essay</body></html>\n");
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  const int students = argc > 1 ? std::atoi(argv[1]) : 300;
  const char* base = std::getenv("VORBEL_BENCH_DIR");
  const fs::path root = base ? base : "/tmp/vorbel-bench";
  const fs::path work = root / "layouts";
  fs::remove_all(work);
  fs::create_directories(work);
  vorbel_bench::EssayCorpusOptions options;
  options.essays = 2 * students;
  options.wordsPerEssay = 700;
  const std::vector<std::string> texts = vorbel_bench::MakeEssayCorpus((root / "layout-parts").string(), options);

  vorbel::RunSettings settings;
  settings.destinationFolder = (work / "dest").string();
  settings.submissions = true;
  std::printf("class downloads of %d students, 2 files of about 700 words each; start to table, best of 3\n",
              students);
  std::printf("  %-12s %10s %10s\n", "layout", ".zip", "folder");
  for (const std::string layout : {"moodle", "moodle-flat", "canvas", "blackboard", "brightspace", "teams"}) {
    const Entries entries = Layout(layout, students, texts);
    const fs::path folder = work / layout;
    const std::string download = (work / (layout + ".zip")).string();
    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    archive_write_open_filename(zip, download.c_str());
    for (const auto& [name, bytes] : entries) {
      fs::create_directories((folder / name).parent_path());
      std::ofstream(folder / name, std::ios::binary) << bytes;
      vorbel_bench::AddZipFile(zip, name, bytes);
    }
    archive_write_close(zip);
    archive_write_free(zip);
    const auto toTable = [&](const std::string& input) {
      return Best([&] {
        const auto start = Clock::now();
        const vorbel::RunResult run = vorbel::RunAnalysis(std::vector<std::string>{input}, settings, nullptr);
        if (run.status != vorbel::RunResult::kCompleted || run.documents.Size() != students) {
          std::fprintf(stderr, "%s: %d documents, not one per student\n", layout.c_str(), run.documents.Size());
          std::exit(1);
        }
        const vorbel::PairTable table(run.documents, vorbel::PairTable::kBySimilarity, {});
        return Seconds(start);
      });
    };
    const double zipped = toTable(download), unpacked = toTable(folder.string());
    std::printf("  %-12s %9.3fs %9.3fs\n", layout.c_str(), zipped, unpacked);
  }
  fs::remove_all(work);
  return 0;
}
