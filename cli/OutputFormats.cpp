/*
 * Renders pairs, histograms, groups and marks to an open stream, in a layout chosen by format
 * except for the marks, which have one. For pairs in JSON and text, PairCells turns each table row
 * into cells of text; WriteJson converts the figures back to numbers and WriteText aligns the
 * cells. Names and paths are cleaned for where they go: TextCell for spreadsheets, ValidUtf8 and
 * then Dump for JSON, ShownName for the terminal. Nothing is kept between calls.
 */
#include "cli/OutputFormats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/TextEncoding.h"
#include "reports/PairReportData.h"
#include "run/Csv.h"
#include "run/PairCells.h"

namespace vorbel_cli {

namespace {

using vorbel::PairRow;

using Cells = vorbel::PairCells::Row;
using CellMaker = vorbel::PairCells;
using vorbel::TextEncoding;

// A name or path for a CSV or TSV cell (SpreadsheetText).
std::string TextCell(const std::string& text) { return vorbel::SpreadsheetText(text); }

// A JSON value as text. Strings are valid UTF-8 (TextEncoding::ValidUtf8)
// and the library escapes the controls below U+0020 as JSON requires; DEL
// and U+0080 to U+009F may stand raw in JSON, but a terminal acts on some
// of them, so they get the same \u escape. Outside strings JSON text is
// ASCII, so they can only be characters of strings here.
std::string Dump(const nlohmann::ordered_json& json, int indent) {
  // Other non-ASCII characters stay as UTF-8, since ensure_ascii is false. The replace handler
  // puts U+FFFD in place of invalid UTF-8, where the library's default handler would throw.
  const std::string text = json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const bool del = byte(i) == 0x7F;
    // UTF-8 encodes U+0080 to U+009F as C2 followed by 80 to 9F; C2 A0 and above stand for U+00A0
    // onward and pass through. The length test has to come before the read of the second byte.
    const bool c1 = byte(i) == 0xC2 && i + 1 < text.size() && byte(i + 1) <= 0x9F;  // U+0080 to U+009F
    if (del || c1) {
      if (c1) ++i;  // the second byte is the code point
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte(i));
      out += escape;
    } else {
      out += text[i];
    }
  }
  return out;
}

using vorbel::CsvField;
using vorbel::TsvField;

// Calls visit(row) for every row of table in order (ForEachPairRow).
template <typename Visit>
void ForEachRow(const vorbel::PairTable& table, Visit visit) {
  vorbel::ForEachPairRow(table, {}, visit);
}

// Streams the array row by row, so the JSON of only one row is held at a time. The comma is
// written before a row, not after it, and the first row gets none, so there is no trailing comma
// to take back. An ordered_json object keeps its keys in the order they are added here.
void WriteJson(const CellMaker& make, const vorbel::PairTable& table, std::FILE* out) {
  std::fputs("[", out);
  bool first = true;
  ForEachRow(table, [&](const PairRow& r) {
    const Cells c = make(r);
    nlohmann::ordered_json row;
    row["name1"] = TextEncoding::ValidUtf8(c.name1);
    row["path1"] = TextEncoding::ValidUtf8(c.path1);
    row["name2"] = TextEncoding::ValidUtf8(c.name2);
    row["path2"] = TextEncoding::ValidUtf8(c.path2);
    // The printed six-decimal value, as a number.
    row["similarity"] = nlohmann::json::parse(c.similarity);
    // The cells are text, and std::stoll makes the counts numbers again so that JSON prints them
    // unquoted. They must stay plain digits: with a thousands separator, "1,234" would be read as
    // 1.
    row["common"] = std::stoll(c.common);
    row["trigrams1"] = std::stoll(c.trigrams1);
    row["trigrams2"] = std::stoll(c.trigrams2);
    if (make.HasArchive()) row["archive2"] = c.archive2;
    row["share1"] = nlohmann::json::parse(c.share1);
    row["share2"] = nlohmann::json::parse(c.share2);
    const std::string text = Dump(row, -1);
    std::fprintf(out, "%s\n  %s", first ? "" : ",", text.c_str());
    first = false;
  });
  std::fputs(first ? "]\n" : "\n]\n", out);
}

// Display width of a UTF-8 string in terminal columns (one per character).
size_t Width(const std::string& s) {
  size_t w = 0;
  // Counts the bytes that are not continuation bytes (10xxxxxx). "é" is C3 A9: C3 counts and A9
  // does not, so its width is 1 while size() is 2.
  for (unsigned char c : s) w += (c & 0xC0) != 0x80;
  return w;
}

// The cells of r as the text table prints them.
Cells TextCells(const CellMaker& make, const PairRow& r) {
  Cells c = make(r);
  if (c.archive2) c.name2 += vorbel::kArchiveMark;
  // A file name may hold a line break, a tab or an escape sequence; printed
  // raw it would split its row or drive the terminal.
  for (std::string* s : {&c.name1, &c.name2, &c.path1, &c.path2}) {
    *s = TextEncoding::ShownName(*s);
  }
  return c;
}

// Prints a header and one line per pair, each column as wide as its widest cell. That width is
// known only after the last row, hence two passes over the table. Both must take their cells from
// TextCells, because the padding relies on the measured and the printed cells being the same.
void WriteText(const CellMaker& make, const vorbel::PairTable& table, std::FILE* out) {
  const char* const titles[] = {"Similarity", "Common", "Trigrams 1", "Trigrams 2", "Document 1",
                                "Document 2", "Path 1",  "Path 2",     "Share 1",    "Share 2"};
  constexpr size_t kColumns = std::size(titles);
  size_t widths[kColumns];
  for (size_t i = 0; i < kColumns; ++i) widths[i] = std::string(titles[i]).size();
  auto fieldsOf = [](const Cells& c) {
    return std::vector<const std::string*>{&c.similarity, &c.common, &c.trigrams1, &c.trigrams2, &c.name1,
                                           &c.name2,      &c.path1,  &c.path2,     &c.share1,    &c.share2};
  };
  // Numbers are right-aligned: the four first columns and the shares.
  const auto isNumber = [](size_t i) { return i < 4 || i >= 8; };
  // The widths first, then the rows: each row's cells are made twice.
  ForEachRow(table, [&](const PairRow& r) {
    const Cells c = TextCells(make, r);
    const auto f = fieldsOf(c);
    for (size_t i = 0; i < kColumns; ++i) widths[i] = std::max(widths[i], Width(*f[i]));
  });
  auto line = [&](const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < kColumns; ++i) {
      const bool number = isNumber(i);
      // The subtraction is unsigned, so a value wider than its column would ask for a huge pad;
      // the first pass rules that out by measuring each cell. In a column 10 wide, as "Similarity"
      // makes it, "0.512300" gets 2 spaces in front.
      const size_t pad = widths[i] - Width(values[i]);
      if (number) text.append(pad, ' ');
      text += values[i];
      if (i + 1 < kColumns) {
        if (!number) text.append(pad, ' ');
        text += "  ";
      }
    }
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out);
  };
  line(std::vector<std::string>(std::begin(titles), std::end(titles)));
  ForEachRow(table, [&](const PairRow& r) {
    const Cells c = TextCells(make, r);
    std::vector<std::string> values;
    for (const std::string* f : fieldsOf(c)) values.push_back(*f);
    line(values);
  });
}

// A row of fields, CSV-quoted or TSV-cleaned, with its line end.
std::string SeparatedLine(const std::vector<std::string>& fields, bool csv) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += csv ? "," : "\t";
    line += csv ? CsvField(fields[i]) : TsvField(fields[i]);
  }
  return line + (csv ? "\r\n" : "\n");
}

void Put(const std::string& text, std::FILE* out) { std::fwrite(text.data(), 1, text.size(), out); }

// A similarity as the table prints it, as a JSON number.
nlohmann::json SimilarityNumber(float similarity) { return nlohmann::json::parse(vorbel::FormatSimilarity(similarity)); }

}  // namespace

// Goes through the bins from 0 to kBins - 1 in each format and puts the pairs without trigrams
// last, apart from the bins. measure affects only the heading of the text form; the CSV, TSV and
// JSON output does not name it.
void WriteHistogram(const vorbel::Distribution& distribution, vorbel::Measure measure, OutputFormat format,
                    std::FILE* out) {
  using vorbel::Distribution;
  char edges[2][16];
  // Overwrites both texts on each call, so they have to be used before the call for the next bin.
  const auto edgeTexts = [&](int bin) {
    std::snprintf(edges[0], sizeof edges[0], "%.2f", Distribution::Edge(bin));
    std::snprintf(edges[1], sizeof edges[1], "%.2f", Distribution::Edge(bin + 1));
  };
  switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Tsv: {
      const bool csv = format == OutputFormat::Csv;
      Put(SeparatedLine({"from", "to", "pairs"}, csv), out);
      for (int k = 0; k < Distribution::kBins; ++k) {
        edgeTexts(k);
        Put(SeparatedLine({edges[0], edges[1], std::to_string(distribution.Count(k))}, csv), out);
      }
      // No range: these pairs have no similarity at all.
      Put(SeparatedLine({"no trigrams", "", std::to_string(distribution.WithoutTrigrams())}, csv), out);
      break;
    }
    case OutputFormat::Json: {
      nlohmann::ordered_json json;
      json["bins"] = nlohmann::json::array();
      for (int k = 0; k < Distribution::kBins; ++k) {
        edgeTexts(k);
        nlohmann::ordered_json bin;
        // Parsing the two-decimal text keeps the number short: an edge held as 0.15000000000000002
        // is written as 0.15.
        bin["from"] = nlohmann::json::parse(edges[0]);
        bin["to"] = nlohmann::json::parse(edges[1]);
        bin["pairs"] = distribution.Count(k);
        json["bins"].push_back(bin);
      }
      json["noTrigrams"] = distribution.WithoutTrigrams();
      Put(Dump(json, 2) + "\n", out);
      break;
    }
    case OutputFormat::Text: {
      constexpr double kBarWidth = 50;
      const long long largest = distribution.Largest();
      const auto bar = [&](long long pairs) {
        // An empty bin has no bar, while a bin with even one pair shows a mark. A share of 0.004
        // gives a length of 0.2, which rounds to 0 and is lifted to 1; a share of 0.5 gives 25
        // marks.
        if (pairs == 0) return std::string();
        const double length = Distribution::BarShare(pairs, largest) * kBarWidth;
        return std::string(static_cast<size_t>(std::max(1.0, std::round(length))), '#');
      };
      const std::string pairs = std::to_string(largest);
      // At least 5, the length of the heading "Pairs"; a largest count of 1234567 widens the
      // column to 7.
      const int width = static_cast<int>(std::max<size_t>(pairs.size(), 5));
      std::fprintf(out, "%-24s  %*s  %s\n", measure == vorbel::Measure::kContainment ? "Containment" : "Similarity",
                   width, "Pairs", "(bars on a log scale)");
      for (int k = 0; k < Distribution::kBins; ++k) {
        std::fprintf(out, "%-24s  %*lld  %s\n", Distribution::RangeLabel(k).c_str(), width, distribution.Count(k),
                     bar(distribution.Count(k)).c_str());
      }
      std::fprintf(out, "\n%-24s  %*lld  %s\n", vorbel::kNoTrigramsLabel, width, distribution.WithoutTrigrams(),
                   bar(distribution.WithoutTrigrams()).c_str());
      break;
    }
  }
}

// Numbers the groups from 1 in the order given. CSV and TSV give the links just as a count, while
// JSON and text list each linking pair. With no groups, CSV and TSV consist of the header, JSON of
// an empty array and text of one sentence naming the threshold.
void WriteGroups(const std::vector<vorbel::Group>& groups, const vorbel::SimilarityThreshold& threshold,
                 const vorbel::PairTable& table, OutputFormat format, std::FILE* out) {
  const vorbel::DocumentList& list = table.GetDocumentList();
  const auto path = [&](int d) { return list.GetDocument(d)->GetOriginalPathname(); };
  const auto count = [&](const vorbel::PairRow& r) { return list.CountMatches(r.document1, r.document2); };
  // Also the JSON key of a link's score, so that key changes with the table's measure while
  // "highest" and "lowest" keep their names.
  const char* const measure = table.GetMeasure() == vorbel::Measure::kContainment ? "containment" : "similarity";
  switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Tsv: {
      // A row per member, the group's figures repeated: what a spreadsheet
      // filters and sorts.
      const bool csv = format == OutputFormat::Csv;
      Put(SeparatedLine({"group", "documents", "highest", "lowest", "links", "name", "path", "archive"}, csv), out);
      for (size_t g = 0; g < groups.size(); ++g) {
        const vorbel::Group& group = groups[g];
        for (int d : group.members) {
          Put(SeparatedLine({std::to_string(g + 1), std::to_string(group.members.size()),
                             vorbel::FormatSimilarity(group.highest.similarity),
                             vorbel::FormatSimilarity(group.lowest.similarity), std::to_string(group.links.size()),
                             TextCell(table.GetName(d)), TextCell(path(d)),
                             list.GetDocument(d)->IsArchive() ? "yes" : "no"},
                            csv),
              out);
        }
      }
      break;
    }
    case OutputFormat::Json: {
      nlohmann::ordered_json json = nlohmann::json::array();
      for (size_t g = 0; g < groups.size(); ++g) {
        const vorbel::Group& group = groups[g];
        nlohmann::ordered_json item;
        item["group"] = g + 1;
        // Goes through the printed text, because a float widened to double shows digits beyond its
        // precision: 0.1f would come out as 0.10000000149011612.
        item["highest"] = SimilarityNumber(group.highest.similarity);
        item["lowest"] = SimilarityNumber(group.lowest.similarity);
        item["members"] = nlohmann::json::array();
        for (int d : group.members) {
          nlohmann::ordered_json member;
          member["name"] = TextEncoding::ValidUtf8(table.GetName(d));
          member["path"] = TextEncoding::ValidUtf8(path(d));
          member["archive"] = list.GetDocument(d)->IsArchive();
          item["members"].push_back(member);
        }
        item["links"] = nlohmann::json::array();
        for (const vorbel::PairRow& r : group.links) {
          nlohmann::ordered_json link;
          link["name1"] = TextEncoding::ValidUtf8(table.GetName(r.document1));
          link["name2"] = TextEncoding::ValidUtf8(table.GetName(r.document2));
          link[measure] = SimilarityNumber(r.similarity);
          link["common"] = count(r);
          item["links"].push_back(link);
        }
        json.push_back(item);
      }
      Put(Dump(json, 2) + "\n", out);
      break;
    }
    case OutputFormat::Text: {
      const std::string at = threshold.ToString();
      if (groups.empty()) {
        std::fprintf(out, "No group: no pair has a %s of %s or more.\n", measure, at.c_str());
        break;
      }
      // An example of a chain: at a threshold of 0.5, A and B at 0.8 and B and C at 0.6 link all
      // three documents, though A and C may have only 0.1, which is then the lowest.
      std::fprintf(out,
                   "%zu %s of documents linked by pairs of %s %s or more; highest and lowest are over\n"
                   "every compared pair of two members, so a lowest below %s means a chain.\n",
                   groups.size(), groups.size() == 1 ? "group" : "groups", measure, at.c_str(), at.c_str());
      for (size_t g = 0; g < groups.size(); ++g) {
        const vorbel::Group& group = groups[g];
        std::fprintf(out, "\nGroup %zu: %zu documents, highest %s, lowest %s\n", g + 1, group.members.size(),
                     vorbel::FormatSimilarity(group.highest.similarity).c_str(),
                     vorbel::FormatSimilarity(group.lowest.similarity).c_str());
        // Measured per group, so a long label in one group does not widen the others. The padding
        // is added by hand because printf's field width counts bytes, not characters; it uses the
        // same cleaned labels as the maximum, so it cannot go below zero.
        size_t width = 0;
        for (int d : group.members) width = std::max(width, Width(TextEncoding::ShownName(table.GetLabel(d))));
        for (int d : group.members) {
          const std::string label = TextEncoding::ShownName(table.GetLabel(d));
          std::fprintf(out, "  %s%s  %s\n", label.c_str(), std::string(width - Width(label), ' ').c_str(),
                       TextEncoding::ShownName(path(d)).c_str());
        }
        std::fprintf(out, "  linked by:\n");
        for (const vorbel::PairRow& r : group.links) {
          std::fprintf(out, "    %s  %s  %s\n", vorbel::FormatSimilarity(r.similarity).c_str(),
                       TextEncoding::ShownName(table.GetLabel(r.document1)).c_str(),
                       TextEncoding::ShownName(table.GetLabel(r.document2)).c_str());
        }
      }
      break;
    }
  }
}

// CSV and TSV share WritePairsSeparated, whose flag is true for CSV; JSON and text take their
// cells from the one maker built here.
void WritePairs(const vorbel::PairTable& table, OutputFormat format, std::FILE* out) {
  const CellMaker make(table);
  switch (format) {
    case OutputFormat::Csv:
      vorbel::WritePairsSeparated(table, true, out);
      break;
    case OutputFormat::Tsv:
      vorbel::WritePairsSeparated(table, false, out);
      break;
    case OutputFormat::Json:
      WriteJson(make, table, out);
      break;
    case OutputFormat::Text:
      WriteText(make, table, out);
      break;
  }
}

// Writes one line per mark, in the order of marks. table turns the document indices into labels
// and paths, so the indices must belong to its document list, and pair.mark must point to a mark.
// The note is free text and goes through TextCell as the names do.
void WriteMarks(const std::vector<vorbel::ReviewMarks::MarkedPair>& marks, const vorbel::PairTable& table,
                std::FILE* out) {
  const vorbel::DocumentList& list = table.GetDocumentList();
  Put(SeparatedLine({"name1", "path1", "name2", "path2", "mark", "note", "marked"}, true), out);
  for (const vorbel::ReviewMarks::MarkedPair& pair : marks) {
    Put(SeparatedLine({TextCell(table.GetLabel(pair.document1)),
                       TextCell(list.GetDocument(pair.document1)->GetOriginalPathname()),
                       TextCell(table.GetLabel(pair.document2)),
                       TextCell(list.GetDocument(pair.document2)->GetOriginalPathname()),
                       vorbel::VerdictName(pair.mark->verdict), TextCell(pair.mark->note), pair.mark->marked},
                      true),
        out);
  }
}

}  // namespace vorbel_cli
