/*
 * Narrows a pair table to the rows a report lists and puts the choice into words. The constructor
 * settles the choice once: all rows and the shown rows come from the caller's table, the shown
 * ones less a list of left-out rows, while a count or a threshold builds a second, filtered table.
 * Counting and snapshots then both work from GetTable() and the left-out rows.
 */
#include "run/ReportSelection.h"

#include <cstdio>
#include <utility>

namespace vorbel {

namespace {

// A threshold as the user typed it, without the zeros a fixed format adds:
// "0.4", "0.35".
std::string ShortNumber(double value) {
  char text[32];
  // Nine significant digits hide the binary rounding of a typed decimal: 0.35 prints as "0.35",
  // not 0.34999999999999998.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

std::string DescribeChoice(const ReportChoice& choice, Measure measure) {
  const bool containment = measure == Measure::kContainment;
  switch (choice.pairs) {
    case ReportChoice::Pairs::kAll:
      return "all pairs";
    case ReportChoice::Pairs::kShown:
      return "the pairs shown";
    case ReportChoice::Pairs::kTop:
      return "the " + std::to_string(choice.top) +
             (containment ? " pairs with the largest shares" : " most similar pairs");
    case ReportChoice::Pairs::kAtLeast:
      return std::string("the pairs whose ") + (containment ? "larger share" : "similarity") + " is at least " +
             ShortNumber(choice.minimum);
  }
  return std::string();
}

ReportSelection::ReportSelection(const PairTable& table, const ReportChoice& choice, std::vector<size_t> hiddenRows,
                                 std::string hiddenWhy)
    : _table(table), _choice(choice), _hiddenWhy(std::move(hiddenWhy)) {
  PairTable::Filter filter;
  filter.measure = table.GetMeasure();
  switch (choice.pairs) {
    case ReportChoice::Pairs::kAll:
      return;
    case ReportChoice::Pairs::kShown:
      // Only this case keeps hiddenRows. _chosen stays null, so they still index the caller's
      // table.
      _leftOut = std::move(hiddenRows);
      return;
    case ReportChoice::Pairs::kTop:
      filter.top = choice.top;
      break;
    case ReportChoice::Pairs::kAtLeast:
      filter.minSimilarity = choice.minimum;
      break;
  }
  _chosen = std::make_unique<PairTable>(table.GetDocumentList(), PairTable::kBySimilarity, filter);
}

// Ten rows with three hidden give 7. The subtraction is unsigned, so _leftOut must hold no more
// rows than the table has.
size_t ReportSelection::NumberOfRows() const { return GetTable().NumberOfRows() - _leftOut.size(); }

TableSnapshot ReportSelection::TakeSnapshot(size_t maxRows) const {
  TableSnapshot snapshot = GetTable().TakeSnapshot(maxRows, _leftOut, _hiddenWhy);
  // The table's own words say "the 3 most similar of 6 pairs" for pairs
  // chosen by a threshold; the reader should see the threshold instead.
  if (_choice.pairs == ReportChoice::Pairs::kAtLeast && snapshot.rows.size() == _chosen->NumberOfRows()) {
    const long long pairs = _table.GetDocumentList().NumberOfPairs();
    snapshot.rowsNote = "This report lists " + DescribeChoice(_choice, _table.GetMeasure()) + ": " +
                        std::to_string(snapshot.rows.size()) + " of " + std::to_string(pairs) +
                        (pairs == 1 ? " pair." : " pairs.");
  }
  return snapshot;
}

}  // namespace vorbel
