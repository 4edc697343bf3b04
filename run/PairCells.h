// The cells of a pair as the tables written for other programs print them:
// the command line's CSV, TSV, JSON and text tables, and the table window's
// CSV export. One place, so that a spreadsheet reads both programs' files
// alike.
#ifndef VORBEL_RUN_PAIRCELLS_H_
#define VORBEL_RUN_PAIRCELLS_H_

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "run/PairTable.h"
#include "run/ReviewMarks.h"

namespace vorbel {

// A name, path or note for a CSV or TSV cell, where a spreadsheet may read
// it: as ShownName shows it, and starting with a quote where a spreadsheet
// would take it for a formula. Students choose their file names, and one
// named "=HYPERLINK(...)" or "+cmd|..." would otherwise run when the teacher
// opens the table; the quote makes the spreadsheet show the text, quote
// hidden. Only texts: the numbers the program writes are left alone.
std::string SpreadsheetText(const std::string& text);

class PairCells {
 public:
  struct Row {
    std::string name1, path1, name2, path2, similarity, common, trigrams1, trigrams2;
    std::string share1, share2;  // DocumentList::ComputeShares, printed as the similarity is
    bool archive2;               // the second document is an archive document (the first never is)
  };

  // REQUIRES: table outlives the object.
  explicit PairCells(const PairTable& table);

  // Whether the run has archive documents: then the formats for programs
  // say of each pair whether its second document is one.
  bool HasArchive() const { return _hasArchive; }
  // The cells of r: the names as the table has them, the paths as the user
  // gave them, the similarity whatever the table ranks by.
  Row operator()(const PairRow& r) const;

 private:
  const PairTable& _table;
  const DocumentList& _list;
  std::vector<std::string> _paths;  // original path of each document
  bool _hasArchive;                 // some document is an archive document
};

// The mark of the pair of documents (first, second), or null.
using MarkOfPair = std::function<const ReviewMark*(int first, int second)>;

// Calls visit(row) for every row of table in order but those in leaveOut
// (ascending rows), a block of rows at a time: a large table never has all
// its rows, let alone their texts, in memory at once.
void ForEachPairRow(const PairTable& table, const std::vector<size_t>& leaveOut,
                    const std::function<void(const PairRow&)>& visit);

// Writes the rows of table in order, but those in leaveOut, as CSV (RFC
// 4180, lines ending in CR LF) or TSV: name1, path1, name2, path2,
// similarity, common, trigrams1, trigrams2, archive2 when the run has an
// archive, share1, share2; and with markOf, mark and note last. Returns
// whether every byte was written.
bool WritePairsSeparated(const PairTable& table, bool csv, std::FILE* out, const std::vector<size_t>& leaveOut = {},
                         const MarkOfPair& markOf = nullptr);

// WritePairsSeparated as CSV into the file path: written beside it under
// another name, then renamed over it, so that a full disk or a failure
// leaves whatever was at path as it was and no half-written table. On
// failure returns false with the reason in *error, naming the file.
bool SavePairsCsv(const PairTable& table, const std::vector<size_t>& leaveOut, const MarkOfPair& markOf,
                  const std::string& path, std::string* error);

}  // namespace vorbel

#endif  // VORBEL_RUN_PAIRCELLS_H_
