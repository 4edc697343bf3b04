// Which pairs a table report (or a table exported as CSV) lists: every pair
// in the table's order, the rows the window shows, the pairs with the
// highest scores, or those at or above a score. The last two are chosen as
// the command line's --top and --min-similarity choose them (a PairTable
// with a Filter), so both programs give the same pairs for the same numbers.
#ifndef VORBEL_RUN_REPORTSELECTION_H_
#define VORBEL_RUN_REPORTSELECTION_H_

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "run/PairTable.h"
#include "run/TableSnapshot.h"

namespace vorbel {

struct ReportChoice {
  enum class Pairs {
    kAll,      // every row of the table, in its present order
    kShown,    // the rows the table shows, in its present order: all but those hidden
    kTop,      // the top pairs by the table's measure, highest first; ties by pair number
    kAtLeast,  // the pairs whose score by the table's measure is at least minimum, highest first
  };
  Pairs pairs = Pairs::kAll;
  long long top = 10;    // kTop: how many
  double minimum = 0.5;  // kAtLeast: the least score listed (a pair without trigrams scores 0)
};

// What the pairs of a choice are, in words for a dialog or a note: "the 10
// most similar pairs", "the pairs whose larger share is at least 0.4".
std::string DescribeChoice(const ReportChoice& choice, Measure measure);

class ReportSelection {
 public:
  // The pairs of table that choice lists. hiddenRows are the rows of table's
  // present order the window hides (ascending), left out by kShown only;
  // hiddenWhy says why they are hidden, for the report's note.
  // REQUIRES: table outlives the selection and is not changed while it lives.
  ReportSelection(const PairTable& table, const ReportChoice& choice, std::vector<size_t> hiddenRows = {},
                  std::string hiddenWhy = std::string());

  ReportSelection(const ReportSelection&) = delete;
  ReportSelection& operator=(const ReportSelection&) = delete;

  // How many pairs the choice lists.
  size_t NumberOfRows() const;
  // The table the rows are taken from: table itself, or for kTop and
  // kAtLeast a table of just the pairs chosen.
  const PairTable& GetTable() const { return _chosen ? *_chosen : _table; }
  // The rows left out of GetTable() (kShown only; else empty).
  const std::vector<size_t>& GetLeftOutRows() const { return _leftOut; }
  // The rows chosen, the first maxRows of them when there are more, as
  // PairTable::TakeSnapshot takes them, with a note that says which pairs
  // they are whenever they are not all of the run's.
  TableSnapshot TakeSnapshot(size_t maxRows = static_cast<size_t>(-1)) const;

 private:
  const PairTable& _table;            // the window's table; not owned
  ReportChoice _choice;
  std::vector<size_t> _leftOut;       // rows of _table left out (kShown)
  std::string _hiddenWhy;             // why _leftOut are hidden
  std::unique_ptr<PairTable> _chosen; // kTop, kAtLeast: the pairs chosen, by score; else null
};

}  // namespace vorbel

#endif  // VORBEL_RUN_REPORTSELECTION_H_
