// vorbel-cli: the analysis from the command line, for folders of submissions
// and scripts.
#include <csignal>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) a write would kill the program without
  // a word; ignored, it fails with EFBIG, and the report or copy that hit the
  // limit is named as not written like any other failed write.
  std::signal(SIGXFSZ, SIG_IGN);
  const vorbel_cli::ParseOutcome parsed = vorbel_cli::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitStatus;
  return vorbel_cli::RunCli(*parsed.options);
}
