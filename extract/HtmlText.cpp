/*
 * Parses a page with libxml2 and walks the resulting tree once, gathering what is to be read in
 * one string. The walk only marks where lines may break and collapses white space as it appends;
 * trimming and dropping empty lines wait for a second pass over the finished string. That is why
 * block elements can add line ends freely, even several in a row.
 */
#include "extract/HtmlText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "engine/TextEncoding.h"

namespace vorbel {

namespace {

// An exact, case-sensitive comparison: libxml2's HTML parser stores element names in lower case,
// so names passed in must be lower case too.
bool NameIs(const xmlNode* node, const char* name) {
  return node->name != nullptr && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool AnyName(const xmlNode* node, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (NameIs(node, name)) return true;
  }
  return false;
}

// Elements whose content no reader sees.
bool Hidden(const xmlNode* node) {
  return AnyName(node, {"head", "script", "style", "noscript", "template", "title", "object", "iframe", "svg"});
}

// Elements that start and end a line of their own.
bool Block(const xmlNode* node) {
  // Table cells are here as well as rows, so "<tr><td>a</td><td>b</td></tr>" ends up as two lines,
  // "a" and "b".
  return AnyName(node,
                 {"address", "article", "aside",    "blockquote", "body",    "caption", "dd",    "details", "div",
                  "dl",      "dt",      "fieldset", "figcaption", "figure",  "footer",  "form",  "h1",      "h2",
                  "h3",      "h4",      "h5",       "h6",         "header",  "hr",      "html",  "li",      "main",
                  "nav",     "ol",      "p",        "pre",        "section", "summary", "table", "tbody",   "td",
                  "tfoot",   "th",      "thead",    "tr",         "ul"});
}

// Compares ASCII characters only, whatever the locale, so the bytes of a UTF-8 no-break space
// count as part of a word.
bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Collects the text: words with single spaces between them, '\n' where a
// line ends. Lines are trimmed and empty ones dropped at the end.
class Collector {
 public:
  // Siblings are taken by the loop and children by recursion, so stack use grows with nesting, not
  // with page length. A null node, as from a page without a root, adds nothing.
  void Walk(const xmlNode* node, bool preformatted) {
    for (; node != nullptr; node = node->next) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        Text(reinterpret_cast<const char*>(node->content), preformatted);
      } else if (node->type == XML_ELEMENT_NODE && !Hidden(node)) {
        if (NameIs(node, "br")) {
          _text += '\n';
          continue;
        }
        const bool block = Block(node);
        // Line ends on both sides part a block from loose text around it: "<div>a<p>b</p>c</div>"
        // gives "\na\nb\nc\n".
        if (block) _text += '\n';
        Walk(node->children, preformatted || NameIs(node, "pre"));
        if (block) _text += '\n';
      }
    }
  }

  std::string Lines() const {
    std::string lines;
    size_t start = 0;
    while (start < _text.size()) {
      size_t end = _text.find('\n', start);
      if (end == std::string::npos) end = _text.size();
      size_t first = start, last = end;
      while (first < last && Space(_text[first])) ++first;
      while (last > first && Space(_text[last - 1])) --last;
      // "  a b \n \nc" becomes "a b\nc\n". Trimming applies to preformatted lines too, which lose
      // their indentation but keep their inner spacing.
      if (last > first) lines.append(_text, first, last - first).push_back('\n');
      start = end + 1;
    }
    return lines;
  }

 private:
  void Text(const char* text, bool preformatted) {
    if (text == nullptr) return;
    for (const char* c = text; *c != '\0'; ++c) {
      if (preformatted) {
        _text += *c == '\r' ? '\n' : *c;
      } else if (Space(*c)) {
        // Looks at the end of everything gathered so far, not of this node, so "a <b> b</b>" still
        // gets one space.
        if (!_text.empty() && _text.back() != ' ' && _text.back() != '\n') _text += ' ';
      } else {
        _text += *c;
      }
    }
  }

  std::string _text;
};

}  // namespace

std::string HtmlText(std::string_view html) {
  // The parser takes the length as an int, so a larger page would be cut or misread by the cast
  // below.
  if (html.empty() || html.size() > INT_MAX) return std::string();
  // Without a charset of its own libxml2 reads a page as Latin-1; editors
  // save UTF-8 and seldom say so.
  const char* encoding = TextEncoding::IsValidUtf8(html) ? "UTF-8" : nullptr;
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, encoding,
                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
      &xmlFreeDoc);
  if (doc == nullptr) return std::string();
  Collector collector;
  // The tree must outlive the walk, which reads node contents in place and copies them.
  collector.Walk(xmlDocGetRootElement(doc.get()), false);
  return collector.Lines();
}

}  // namespace vorbel
