// The text of a notebook (.ipynb): its cells' sources, as a program or as
// prose, without the outputs a run of it left behind.
#ifndef VORBEL_EXTRACT_NOTEBOOKTEXT_H_
#define VORBEL_EXTRACT_NOTEBOOKTEXT_H_

#include <optional>
#include <string>
#include <string_view>

namespace vorbel {

struct NotebookText {
  std::string text;       // the cells' sources, each ending in '\n', one after the other
  std::string extension;  // the extension of a source in the notebook's language
                          // ("py"), "" when none is known
};

// The cells of the notebook json: with codeOnly its code cells, read as a
// program in the language its metadata names (kernelspec.language, else
// language_info.name); otherwise its markdown and code cells, read as
// prose. Nothing when json is no notebook.
std::optional<NotebookText> ReadNotebook(std::string_view json, bool codeOnly);

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_NOTEBOOKTEXT_H_
