#include "OutputFormats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "PairReportData.h"

namespace vorbel_cli {

namespace {

using vorbel::PairRow;

struct Cells {
  std::string name1, path1, name2, path2, similarity, common, trigrams1, trigrams2;
  bool archive2;  // the second document is an archive document (the first never is)
};

class CellMaker {
 public:
  explicit CellMaker(const vorbel::PairTable& table)
      : _table(table), _list(table.GetDocumentList()), _hasArchive(_list.NumberOfNewDocuments() < _list.Size()) {
    for (int i = 0; i < _list.Size(); ++i) _paths.push_back(_list.GetDocument(i)->GetOriginalPathname());
  }
  // Whether the run has archive documents: then the formats for programs
  // say of each pair whether its second document is one.
  bool HasArchive() const { return _hasArchive; }
  Cells operator()(const PairRow& r) const {
    const size_t a = static_cast<size_t>(r.document1), b = static_cast<size_t>(r.document2);
    return Cells{_table.GetName(r.document1),
                 _paths[a],
                 _table.GetName(r.document2),
                 _paths[b],
                 vorbel::FormatSimilarity(r.similarity),
                 std::to_string(_list.CountMatches(r.document1, r.document2)),
                 std::to_string(_list.CountTrigrams(r.document1)),
                 std::to_string(_list.CountTrigrams(r.document2)),
                 _list.GetDocument(r.document2)->IsArchive()};
  }

 private:
  const vorbel::PairTable& _table;
  const vorbel::DocumentList& _list;
  std::vector<std::string> _paths;  // original path of each document
  bool _hasArchive;                 // some document is an archive document
};

const char* const kHeader[] = {"name1", "path1", "name2", "path2", "similarity", "common", "trigrams1", "trigrams2"};

std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string quoted = "\"";
  for (char c : s) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// TSV has no quoting: tabs and line breaks inside a field become spaces.
std::string TsvField(std::string s) {
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return s;
}

void WriteSeparated(const CellMaker& make, const std::vector<PairRow>& rows, bool csv, std::FILE* out) {
  const char* const separator = csv ? "," : "\t";
  const char* const lineEnd = csv ? "\r\n" : "\n";
  for (size_t i = 0; i < std::size(kHeader); ++i) std::fprintf(out, "%s%s", i ? separator : "", kHeader[i]);
  if (make.HasArchive()) std::fprintf(out, "%sarchive2", separator);
  std::fputs(lineEnd, out);
  for (const PairRow& r : rows) {
    const Cells c = make(r);
    const std::string* fields[] = {&c.name1, &c.path1, &c.name2, &c.path2, &c.similarity, &c.common, &c.trigrams1, &c.trigrams2};
    std::string line;
    for (size_t i = 0; i < std::size(fields); ++i) {
      if (i) line += separator;
      line += csv ? CsvField(*fields[i]) : TsvField(*fields[i]);
    }
    if (make.HasArchive()) line += std::string(separator) + (c.archive2 ? "yes" : "no");
    line += lineEnd;
    std::fwrite(line.data(), 1, line.size(), out);
  }
}

void WriteJson(const CellMaker& make, const std::vector<PairRow>& rows, std::FILE* out) {
  std::fputs("[", out);
  bool first = true;
  for (const PairRow& r : rows) {
    const Cells c = make(r);
    nlohmann::ordered_json row;
    row["name1"] = c.name1;
    row["path1"] = c.path1;
    row["name2"] = c.name2;
    row["path2"] = c.path2;
    // The printed six-decimal value, as a number.
    row["similarity"] = nlohmann::json::parse(c.similarity);
    row["common"] = std::stoll(c.common);
    row["trigrams1"] = std::stoll(c.trigrams1);
    row["trigrams2"] = std::stoll(c.trigrams2);
    if (make.HasArchive()) row["archive2"] = c.archive2;
    // Paths are bytes; anything that is not UTF-8 is replaced rather than
    // making the whole output invalid.
    const std::string text = row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fprintf(out, "%s\n  %s", first ? "" : ",", text.c_str());
    first = false;
  }
  std::fputs(first ? "]\n" : "\n]\n", out);
}

// Display width of a UTF-8 string in terminal columns (one per character).
size_t Width(const std::string& s) {
  size_t w = 0;
  for (unsigned char c : s) w += (c & 0xC0) != 0x80;
  return w;
}

void WriteText(const CellMaker& make, const std::vector<PairRow>& rows, std::FILE* out) {
  std::vector<Cells> cells;
  cells.reserve(rows.size());
  for (const PairRow& r : rows) cells.push_back(make(r));
  for (Cells& c : cells) {
    if (c.archive2) c.name2 += vorbel::kArchiveMark;
  }
  // A file name may hold a line break or a tab; printed raw it would split
  // its row in two. Terminals show such characters as "?", and so does the
  // table; the other formats quote or escape them.
  for (Cells& c : cells) {
    for (std::string* s : {&c.name1, &c.name2, &c.path1, &c.path2}) {
      std::replace_if(s->begin(), s->end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }, '?');
    }
  }
  const char* const titles[] = {"Similarity", "Common", "Trigrams 1", "Trigrams 2", "Document 1", "Document 2", "Path 1", "Path 2"};
  size_t widths[8];
  for (size_t i = 0; i < 8; ++i) widths[i] = std::string(titles[i]).size();
  auto fieldsOf = [](const Cells& c) {
    return std::vector<const std::string*>{&c.similarity, &c.common, &c.trigrams1, &c.trigrams2,
                                           &c.name1,      &c.name2,  &c.path1,     &c.path2};
  };
  for (const Cells& c : cells) {
    const auto f = fieldsOf(c);
    for (size_t i = 0; i < 8; ++i) widths[i] = std::max(widths[i], Width(*f[i]));
  }
  auto line = [&](const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < 8; ++i) {
      const bool number = i < 4;
      const size_t pad = widths[i] - Width(values[i]);
      if (number) text.append(pad, ' ');
      text += values[i];
      if (i + 1 < 8) {
        if (!number) text.append(pad, ' ');
        text += "  ";
      }
    }
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out);
  };
  line(std::vector<std::string>(std::begin(titles), std::end(titles)));
  for (const Cells& c : cells) {
    std::vector<std::string> values;
    for (const std::string* f : fieldsOf(c)) values.push_back(*f);
    line(values);
  }
}

}  // namespace

void WritePairs(const vorbel::PairTable& table, OutputFormat format, std::FILE* out) {
  const CellMaker make(table);
  std::vector<PairRow> rows;
  rows.reserve(table.NumberOfRows());
  for (size_t r = 0; r < table.NumberOfRows(); ++r) rows.push_back(table.GetRow(r));
  switch (format) {
    case OutputFormat::Csv:
      WriteSeparated(make, rows, true, out);
      break;
    case OutputFormat::Tsv:
      WriteSeparated(make, rows, false, out);
      break;
    case OutputFormat::Json:
      WriteJson(make, rows, out);
      break;
    case OutputFormat::Text:
      WriteText(make, rows, out);
      break;
  }
}

}  // namespace vorbel_cli
