/*
 * Parses the notebook as JSON and joins the sources of the wanted cells in their order. Each
 * value's type is checked before it is used, so odd input never raises a type error: a wrong outer
 * shape gives nothing at all, while a malformed cell is merely skipped. The language is looked up
 * only when code alone is wanted.
 */
#include "extract/NotebookText.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace vorbel {

namespace {

using Json = nlohmann::json;

// A cell's source: one string, or (as most notebooks save it) its lines.
std::string Source(const Json& cell) {
  const auto source = cell.find("source");
  if (source == cell.end()) return std::string();
  if (source->is_string()) return source->get<std::string>();
  std::string text;
  if (source->is_array()) {
    for (const Json& line : *source) {
      // The pieces carry their own line ends, so none is added: ["a = 1\n", "b = 2"] gives "a =
      // 1\nb = 2".
      if (line.is_string()) text += line.get<std::string>();
    }
  }
  return text;
}

// A missing key and a value of the wrong type both give "", which lets the caller go on to its
// next choice.
std::string StringAt(const Json& json, const char* object, const char* key) {
  const auto outer = json.find(object);
  if (outer == json.end() || !outer->is_object()) return std::string();
  const auto value = outer->find(key);
  return value != outer->end() && value->is_string() ? value->get<std::string>() : std::string();
}

// The extension the program reads a source of language by, or "".
std::string ExtensionOf(std::string language) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes beyond ASCII can be.
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const struct {
    const char* language;
    const char* extension;
  } kLanguages[] = {
      {"python", "py"}, {"python3", "py"}, {"c", "c"},         {"c++", "cpp"},       {"cpp", "cpp"},
      {"c#", "cs"},     {"csharp", "cs"},  {"java", "java"},   {"kotlin", "kt"},     {"scala", "scala"},
      {"go", "go"},     {"rust", "rs"},    {"swift", "swift"}, {"javascript", "js"}, {"typescript", "ts"},
      {"php", "php"},   {"ruby", "rb"},
  };
  for (const auto& l : kLanguages) {
    // The whole name must match: "Python3" gives "py", but "Python 3" gives "".
    if (language == l.language) return l.extension;
  }
  return std::string();
}

}  // namespace

std::optional<NotebookText> ReadNotebook(std::string_view json, bool codeOnly) {
  // The false turns exceptions off; a syntax error comes back as a discarded value instead.
  const Json notebook = Json::parse(json, nullptr, false);
  if (notebook.is_discarded() || !notebook.is_object()) return std::nullopt;
  const auto cells = notebook.find("cells");
  if (cells == notebook.end() || !cells->is_array()) return std::nullopt;
  // From here on the result is a notebook, even if no cell qualifies and its text stays empty.
  NotebookText result;
  for (const Json& cell : *cells) {
    if (!cell.is_object()) continue;
    const auto type = cell.find("cell_type");
    if (type == cell.end() || !type->is_string()) continue;
    const std::string kind = type->get<std::string>();
    if (kind != "code" && (codeOnly || kind != "markdown")) continue;
    std::string source = Source(cell);
    if (source.empty()) continue;
    // Without this, cells "a = 1" and "b = 2" would run together as "a = 1b = 2". Calling back()
    // relies on the empty check above.
    if (source.back() != '\n') source += '\n';
    result.text += source;
  }
  if (codeOnly) {
    const auto metadata = notebook.find("metadata");
    if (metadata != notebook.end() && metadata->is_object()) {
      result.extension = ExtensionOf(StringAt(*metadata, "kernelspec", "language"));
      // Tried also when the first name is present but not in the table.
      if (result.extension.empty()) result.extension = ExtensionOf(StringAt(*metadata, "language_info", "name"));
    }
  }
  return result;
}

}  // namespace vorbel
