// Prints the selected pairs, the histogram of similarities or the groups of
// documents as a terminal table, CSV (RFC 4180), TSV or JSON.
#ifndef VORBEL_CLI_OUTPUTFORMATS_H_
#define VORBEL_CLI_OUTPUTFORMATS_H_

#include <cstdio>
#include <vector>

#include "cli/CliOptions.h"
#include "run/Distribution.h"
#include "run/Groups.h"
#include "run/PairTable.h"
#include "run/ReviewMarks.h"

namespace vorbel_cli {

// Each row of table, in its order: both documents' file names and original paths, the similarity
// ("%f"), the shared trigrams, each document's distinct trigrams and the share of each
// document's trigrams found in the other (printed as the similarity).
void WritePairs(const vorbel::PairTable& table, OutputFormat format, std::FILE* out);

// The marks of the pairs of table's documents, as CSV: name1, path1, name2,
// path2, mark, note, marked; the header alone when there are none.
void WriteMarks(const std::vector<vorbel::ReviewMarks::MarkedPair>& marks, const vorbel::PairTable& table,
                std::FILE* out);

// Each bin of distribution, lowest first, with its range and pairs (in text
// with a bar on a log scale), then the pairs without trigrams on a line of
// their own.
// measure names the score distribution counts.
void WriteHistogram(const vorbel::Distribution& distribution, vorbel::Measure measure, OutputFormat format,
                    std::FILE* out);

// Each group in order with its highest and lowest similarity (over every
// compared pair of two members), its members' names and paths and, in text
// and JSON, its linking pairs. table gives the documents' names and the
// measure the groups' figures are of.
void WriteGroups(const std::vector<vorbel::Group>& groups, const vorbel::SimilarityThreshold& threshold,
                 const vorbel::PairTable& table, OutputFormat format, std::FILE* out);

}  // namespace vorbel_cli

#endif  // VORBEL_CLI_OUTPUTFORMATS_H_
