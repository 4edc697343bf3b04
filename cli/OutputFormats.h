// Prints the selected pairs as a terminal table, CSV (RFC 4180), TSV or JSON.
#ifndef VORBEL_CLI_OUTPUTFORMATS_H_
#define VORBEL_CLI_OUTPUTFORMATS_H_

#include <cstdio>
#include <vector>

#include "CliOptions.h"
#include "DocumentList.h"
#include "PairRows.h"

namespace vorbel_cli {

// Each row: both documents' file names and original paths, the similarity
// ("%f"), the shared trigrams and each document's distinct trigrams.
void WritePairs(const vorbel::DocumentList& list, const std::vector<PairRow>& rows, OutputFormat format,
                std::FILE* out);

}  // namespace vorbel_cli

#endif  // VORBEL_CLI_OUTPUTFORMATS_H_
