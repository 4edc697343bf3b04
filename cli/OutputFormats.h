// Prints the selected pairs as a terminal table, CSV (RFC 4180), TSV or JSON.
#ifndef VORBEL_CLI_OUTPUTFORMATS_H_
#define VORBEL_CLI_OUTPUTFORMATS_H_

#include <cstdio>
#include <vector>

#include "CliOptions.h"
#include "PairTable.h"

namespace vorbel_cli {

// Each row of table, in its order: both documents' file names and original paths, the similarity
// ("%f"), the shared trigrams and each document's distinct trigrams.
void WritePairs(const vorbel::PairTable& table, OutputFormat format, std::FILE* out);

}  // namespace vorbel_cli

#endif  // VORBEL_CLI_OUTPUTFORMATS_H_
