// vorbel-cli: the analysis from the command line, for folders of submissions
// and scripts.
#include "CliOptions.h"
#include "CliRun.h"

int main(int argc, char** argv) {
  const vorbel_cli::ParseOutcome parsed = vorbel_cli::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitStatus;
  return vorbel_cli::RunCli(*parsed.options);
}
