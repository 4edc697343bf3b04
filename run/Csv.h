// Cells of CSV files the program writes for spreadsheets: the command line's
// tables and the teacher's marks.
#ifndef VORBEL_RUN_CSV_H_
#define VORBEL_RUN_CSV_H_

#include <algorithm>
#include <string>
#include <string_view>

namespace vorbel {

// s as one CSV field: quoted, its quotes doubled, when it holds a comma, a
// quote or a line break; as it is otherwise.
inline std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string quoted = "\"";
  for (char c : s) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// s as one TSV field. TSV has no quoting: tabs and line breaks inside a
// field become spaces.
inline std::string TsvField(std::string s) {
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return s;
}

// Whether a spreadsheet would take a cell starting so for a formula (or a
// command): text the students chose, such as a file named "=HYPERLINK(...)",
// must start with a quote instead, which the spreadsheet hides.
inline bool StartsLikeFormula(std::string_view cell) {
  return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

}  // namespace vorbel

#endif  // VORBEL_RUN_CSV_H_
