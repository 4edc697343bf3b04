// The command line of vorbel-cli, parsed.
#ifndef VORBEL_CLI_CLIOPTIONS_H_
#define VORBEL_CLI_CLIOPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "run/Groups.h"
#include "run/PairTable.h"
#include "run/RunSettings.h"
#include "extract/TextExtractor.h"

namespace vorbel_cli {

// The line that follows every usage error.
inline constexpr const char* kUsageHint = "Run 'vorbel-cli --help' for usage.";

enum class OutputFormat { Text, Csv, Tsv, Json };

struct CliOptions {
  std::vector<std::string> paths;        // files and folders to compare
  std::vector<std::string> archives;     // --archive: files and folders compared with paths' only
  // --type, --dest, --copy-all, --convert-all, --keep-unknown, --submissions, --template, --no-cache; with
  // --use-saved-settings, the window program's saved settings under the
  // options given.
  vorbel::RunSettings settings;
  int converterTimeout = static_cast<int>(vorbel::kConverterTimeout.count());  // --converter-timeout, in seconds
  vorbel::PairTable::SortOrder sort = vorbel::PairTable::kBySimilarity;
  OutputFormat format = OutputFormat::Text;
  std::optional<double> minSimilarity;   // --min-similarity: of the measure's score
  std::optional<long long> top;          // --top
  std::string report;                    // --report FILE.pdf
  std::vector<std::string> pairReport;   // --pair-report DOC1 DOC2 FILE.pdf
  std::string marks;                     // --marks FILE.csv: the teacher's marks of these documents' pairs
  std::vector<std::string> matches;      // --matches DOC1 DOC2
  // --histogram and --groups print these instead of the pairs; one at a time.
  bool histogram = false;                // --histogram: how the similarities are spread
  std::optional<vorbel::SimilarityThreshold> groups;  // --groups THRESHOLD
  bool quiet = false;
  bool keepConverted = false;            // --keep-converted: the run's working folder stays
};

// What parsing decided: run with the options, or stop with an exit status
// after the parser printed help, the version or a usage error.
struct ParseOutcome {
  std::optional<CliOptions> options;
  int exitStatus = 0;
};

ParseOutcome ParseCommandLine(int argc, char** argv);

}  // namespace vorbel_cli

#endif  // VORBEL_CLI_CLIOPTIONS_H_
