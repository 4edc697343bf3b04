// Notebooks read by their cells: the code alone in the notebook's language,
// or the explanations and the code as prose; outputs never.
#include <gtest/gtest.h>

#include <string>

#include "extract/NotebookText.h"

namespace vorbel {
namespace {

// Feeds ReadNotebook a small notebook and compares the joined text of its cells and the file
// extension derived from its language. The sample mixes markdown, code and raw cells, gives source
// both as a list of lines and as one string, and carries an output, so one text shows what is kept
// and what is left out.
const char* const kNotebook = R"nb({
 "cells": [
  {"cell_type": "markdown", "metadata": {}, "source": ["# Means\n", "The mean of the values."]},
  {"cell_type": "code", "execution_count": 1, "metadata": {},
   "outputs": [{"output_type": "stream", "name": "stdout", "text": ["2.5\n"]}],
   "source": ["values = [1, 2, 3, 4]\n", "print(sum(values) / len(values))"]
},
  {"cell_type": "raw", "metadata": {}, "source": "not read"},
  {"cell_type": "code", "metadata": {}, "outputs": [], "source": "total = 0\n"}
 ],
 "metadata": {"kernelspec": {"display_name": "Python 3", "language": "python", "name": "python3"}},
 "nbformat": 4, "nbformat_minor": 5
})nb";

TEST(NotebookTextTest, CodeCellsInTheNotebooksLanguageOrEveryCellAsProse) {
  const auto code = ReadNotebook(kNotebook, true);
  ASSERT_TRUE(code);
  // The first code cell has no final newline and the last one has, yet each ends in exactly one.
  // The stored output 2.5 is absent.
  EXPECT_EQ(code->text, "values = [1, 2, 3, 4]\nprint(sum(values) / len(values))\ntotal = 0\n");
  EXPECT_EQ(code->extension, "py");

  const auto prose = ReadNotebook(kNotebook, false);
  ASSERT_TRUE(prose);
  EXPECT_EQ(prose->text,
            "# Means\nThe mean of the values.\nvalues = [1, 2, 3, "
            "4]\nprint(sum(values) / len(values))\ntotal = 0\n");
}

TEST(NotebookTextTest, TheLanguageComesFromEitherPlaceAndOnlyNotebooksAreRead) {
  const struct {
    const char* metadata;
    // Empty when the language is absent or, like R here, gets no extension; the notebook is still
    // read.
    const char* extension;
  } languages[] = {
      {R"({"language_info": {"name": "python", "version": "3.11"}})", "py"},
      {R"({"kernelspec": {"language": "C++"}})", "cpp"},
      {R"({"kernelspec": {"language": "javascript"}})", "js"},
      {R"({"kernelspec": {"language": "R"}})", ""},
      {R"({})", ""},
  };
  for (const auto& l : languages) {
    const std::string json = std::string(R"({"cells": [], "metadata": )") + l.metadata + "}";
    const auto notebook = ReadNotebook(json, true);
    // ASSERT ends the test here, since the next line dereferences the result.
    ASSERT_TRUE(notebook) << l.metadata;
    EXPECT_EQ(notebook->extension, l.extension) << l.metadata;
  }
  // Valid JSON is not enough: cells must be present and be a list.
  for (const char* notNotebook : {"", "not json", "[1, 2]", R"({"cells": 3})", R"({"nbformat": 4})"}) {
    EXPECT_FALSE(ReadNotebook(notNotebook, false)) << notNotebook;
  }
}

}  // namespace
}  // namespace vorbel
