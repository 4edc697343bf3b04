// Web pages read as the text a reader sees: no markup, script or style, the
// entities decoded, and a line for each block.
#include <gtest/gtest.h>

#include <string>

#include "extract/HtmlText.h"

namespace vorbel {
namespace {

TEST(HtmlTextTest, OnlyTheVisibleTextIsKeptWithABlockPerLine) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      // What a learning platform saves of an answer typed into its editor.
      {"<p>The river floods.</p><p>Farmers <b>move</b> uphill.</p>", "The river floods.\nFarmers move uphill.\n"},
      {"<html><head><title>Essay</title><style>p{color:red}</style></head>"
       "<body><script>var x = 'hidden words';</script><h1>Rivers</h1><div>They "
       "flow.</div></body></html>",
       "Rivers\nThey flow.\n"},
      {"Caf&eacute; &amp; cr&#232;me &lt;3 &#x263A;", "Caf\xC3\xA9 & cr\xC3\xA8me <3 \xE2\x98\xBA\n"},
      {"one<br>two<br/><br>three", "one\ntwo\nthree\n"},
      {"<ul><li>first</li><li>second</li></ul><table><tr><td>a</td><td>b</td></"
       "tr></table>",
       "first\nsecond\na\nb\n"},
      {"  many \n\t spaces   and\nlines  ", "many spaces and lines\n"},
      {"<p>in<i>line</i> words</p>", "inline words\n"},
      {"<pre>x = 1\n  y = 2</pre>", "x = 1\ny = 2\n"},  // its line breaks kept; lines are trimmed
      {"<!-- a comment --><p>kept</p><noscript>not</noscript>", "kept\n"},
      {"<p>unclosed <b>tags<p>still read", "unclosed tags\nstill read\n"},
      {"\xC3\xBC"
       "ber UTF-8 without a charset",
       "\xC3\xBC"
       "ber UTF-8 without a charset\n"},
      {"<meta charset=\"windows-1252\"><p>na\xEFve</p>", "na\xC3\xAFve\n"},
      {"", ""},
      {"<p> </p>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlText(c.html), c.text) << c.html;
}

}  // namespace
}  // namespace vorbel
