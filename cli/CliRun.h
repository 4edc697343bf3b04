// One run of the command-line program: collect the files, extract, read,
// compare, print and write the reports asked for.
#ifndef VORBEL_CLI_CLIRUN_H_
#define VORBEL_CLI_CLIRUN_H_

#include "cli/CliOptions.h"

namespace vorbel_cli {

// Returns the exit status: 0 success, 1 a run-time failure (after a message
// on standard error), 2 a usage error.
int RunCli(const CliOptions& options);

}  // namespace vorbel_cli

#endif  // VORBEL_CLI_CLIRUN_H_
