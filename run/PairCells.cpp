/*
 * Turns ranked pairs into table cells and writes them as CSV or TSV. ForEachPairRow fetches the
 * rows in blocks and passes on those not left out; for each, WritePairsSeparated has PairCells
 * look up the figures, guards the texts with SpreadsheetText and then quotes them for the format.
 * SavePairsCsv runs that writer on a temporary file and renames it over the target only once every
 * write, flush and close has succeeded.
 */
#include "run/PairCells.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/TextEncoding.h"
#include "reports/PairReportData.h"
#include "run/Csv.h"

namespace vorbel {

// The formula test runs on the text as ShownName returns it, since that is what the spreadsheet
// will see: "=a" becomes "'=a".
std::string SpreadsheetText(const std::string& text) {
  std::string cell = TextEncoding::ShownName(text);
  if (StartsLikeFormula(cell)) cell.insert(0, 1, '\'');
  return cell;
}

// Holds references into table and copies only the paths, indexed by document number, so that each
// row finds its two without asking the list again.
PairCells::PairCells(const PairTable& table)
    : _table(table), _list(table.GetDocumentList()), _hasArchive(_list.NumberOfNewDocuments() < _list.Size()) {
  for (int i = 0; i < _list.Size(); ++i) _paths.push_back(_list.GetDocument(i)->GetOriginalPathname());
}

PairCells::Row PairCells::operator()(const PairRow& r) const {
  const size_t a = static_cast<size_t>(r.document1), b = static_cast<size_t>(r.document2);
  const DocumentList::Shares shares = _list.ComputeShares(r.document1, r.document2);
  return Row{_table.GetName(r.document1),
             _paths[a],
             _table.GetName(r.document2),
             _paths[b],
             // The row's own figure is its score, which is the similarity only by default.
             FormatSimilarity(_list.ComputeResemblance(r.document1, r.document2)),
             std::to_string(_list.CountMatches(r.document1, r.document2)),
             std::to_string(_list.CountTrigrams(r.document1)),
             std::to_string(_list.CountTrigrams(r.document2)),
             FormatSimilarity(shares.share1),
             FormatSimilarity(shares.share2),
             _list.GetDocument(r.document2)->IsArchive()};
}

// Walks the rows and leaveOut side by side, which is why leaveOut must ascend. With leaveOut {2,
// 5}, next stays at 2 until row 2 is skipped, then moves on to 5. A row number listed twice does
// no harm, as the inner loop passes both entries at the following row.
void ForEachPairRow(const PairTable& table, const std::vector<size_t>& leaveOut,
                    const std::function<void(const PairRow&)>& visit) {
  constexpr size_t kBlock = size_t{1} << 16;
  // Kept outside the block loop, because a block goes on in leaveOut where the last one stopped.
  size_t next = 0;  // the first row of leaveOut not passed yet
  for (size_t first = 0; first < table.NumberOfRows(); first += kBlock) {
    size_t row = first;
    for (const PairRow& r : table.GetRows(first, kBlock)) {
      while (next < leaveOut.size() && leaveOut[next] < row) ++next;
      if (next < leaveOut.size() && leaveOut[next] == row) {
        ++row;
        continue;
      }
      visit(r);
      ++row;
    }
  }
}

namespace {

// Must keep the order of the fields array in WritePairsSeparated, which fills these columns by
// position.
const char* const kHeader[] = {"name1", "path1", "name2", "path2", "similarity", "common", "trigrams1", "trigrams2"};

}  // namespace

bool WritePairsSeparated(const PairTable& table, bool csv, std::FILE* out, const std::vector<size_t>& leaveOut,
                         const MarkOfPair& markOf) {
  const PairCells make(table);
  constexpr size_t kTextFields = 4;  // the names and paths come first
  const std::string separator = csv ? "," : "\t";
  const char* const lineEnd = csv ? "\r\n" : "\n";
  const auto field = [csv](const std::string& cell) { return csv ? CsvField(cell) : TsvField(cell); };
  bool written = true;
  const auto put = [&](const std::string& line) {
    // fwrite stands before written, so later lines are still attempted after a failure, while the
    // result stays false.
    written = std::fwrite(line.data(), 1, line.size(), out) == line.size() && written;
  };
  std::string header;
  for (size_t i = 0; i < std::size(kHeader); ++i) header += (i ? separator : "") + kHeader[i];
  if (make.HasArchive()) header += separator + "archive2";
  // The shares go last, after archive2 too: a script that reads the columns
  // by position finds every older one where it was. The teacher's marks
  // follow them for the same reason.
  header += separator + "share1" + separator + "share2";
  if (markOf) header += separator + "mark" + separator + "note";
  put(header + lineEnd);
  ForEachPairRow(table, leaveOut, [&](const PairRow& r) {
    const PairCells::Row c = make(r);
    const std::string* fields[] = {&c.name1,      &c.path1,  &c.name2,     &c.path2,
                                   &c.similarity, &c.common, &c.trigrams1, &c.trigrams2};
    std::string line;
    for (size_t i = 0; i < std::size(fields); ++i) {
      if (i) line += separator;
      // Only the first four fields are texts a user can shape. The quote mark goes in before the
      // CSV or TSV quoting, so it ends up inside the cell.
      line += field(i < kTextFields ? SpreadsheetText(*fields[i]) : *fields[i]);
    }
    if (make.HasArchive()) line += separator + (c.archive2 ? "yes" : "no");
    line += separator + c.share1 + separator + c.share2;
    // A pair without a mark still gets both columns, left empty, so that every line has as many
    // fields as the header.
    if (markOf) {
      const ReviewMark* mark = markOf(r.document1, r.document2);
      line += separator + (mark ? VerdictName(mark->verdict) : "");
      line += separator + (mark ? field(SpreadsheetText(mark->note)) : "");
    }
    put(line + lineEnd);
  });
  return written;
}

bool SavePairsCsv(const PairTable& table, const std::vector<size_t>& leaveOut, const MarkOfPair& markOf,
                  const std::string& path, std::string* error) {
  const auto fail = [&](const std::string& why) {
    *error = "Could not write \"" + path + "\": " + why + ".";
    return false;
  };
  // In the same folder as path, since rename cannot move a file across file systems.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return fail(std::strerror(errno));
  // mkstemp makes the file for the user alone; a table saved for others to
  // read gets the usual rights.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::FILE* out = fdopen(fd, "wb");
  if (out == nullptr) {
    // Kept before close and remove, which may overwrite errno.
    const std::string why = std::strerror(errno);
    close(fd);
    std::remove(temporary.c_str());
    return fail(why);
  }
  // In each step below the call comes before "&& written", so the file is flushed and closed even
  // when an earlier step failed.
  bool written = WritePairsSeparated(table, true, out, leaveOut, markOf);
  written = std::fflush(out) == 0 && written;
  const int savedErrno = errno;
  // The data reaches the disk before the rename, so that a crash does not leave the new name on an
  // incomplete file.
  written = fsync(fileno(out)) == 0 && written;
  written = std::fclose(out) == 0 && written;
  if (!written) {
    std::remove(temporary.c_str());
    return fail(std::strerror(savedErrno != 0 ? savedErrno : EIO));
  }
  // Replaces an existing file in one step: a reader of path finds either the old table or the
  // whole new one.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temporary.c_str());
    return fail(why);
  }
  return true;
}

}  // namespace vorbel
