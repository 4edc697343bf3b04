// The text a reader sees in an HTML page: what a learning platform saves
// of an answer typed into its editor (onlinetext.html), or a page handed in.
#ifndef VORBEL_EXTRACT_HTMLTEXT_H_
#define VORBEL_EXTRACT_HTMLTEXT_H_

#include <string>
#include <string_view>

namespace vorbel {

// The visible text of html, in UTF-8: scripts, styles, the head and every
// tag gone, entities decoded, white space collapsed as a browser does (but
// kept as it is inside <pre>), and each block (a paragraph, a heading, a
// list item, a table row, a line break...) on a line of its own. Lines are
// trimmed, empty ones dropped, and each ends in '\n'. Pages that do not say
// their encoding are read as UTF-8 when they are valid UTF-8.
std::string HtmlText(std::string_view html);

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_HTMLTEXT_H_
