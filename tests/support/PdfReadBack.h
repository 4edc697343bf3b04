// Looks at a written PDF the way a reader does: its text as poppler extracts
// it, the boxes of its words, and the colours of rendered pixels. The poppler
// tools are run directly, each argument on its own, without a shell.
#ifndef VORBEL_TESTS_SUPPORT_PDFREADBACK_H_
#define VORBEL_TESTS_SUPPORT_PDFREADBACK_H_

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/Files.h"

namespace vorbel {
namespace inspect {

// Runs a program (args[0], looked up on the search path) and waits for it;
// whether it ran and exited with status 0.
bool Run(std::vector<std::string> args);

using ::vorbel_test::Slurp;

// What a program prints on standard output, or "" if it could not be run.
// The output goes through the file scratch, which is removed.
std::string Output(std::vector<std::string> args, const std::string& scratch);

// The fonts a document uses, one line each as pdffonts lists them: name,
// type, encoding, and whether it is embedded.
inline std::string Fonts(const std::string& pdf) { return Output({"pdffonts", pdf}, pdf + ".fonts"); }

// The text of the whole document, pages separated by form feeds.
std::string Text(const std::string& pdf, bool layout = true);

// Text of each page.
std::vector<std::string> Pages(const std::string& pdf);

inline size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

struct Word {
  int page;                      // from 1
  double xMin, yMin, xMax, yMax;  // points from the top left
  std::string text;
};

// Every word of the document with its box.
std::vector<Word> Words(const std::string& pdf);

// The words among words whose text is text.
std::vector<Word> Find(const std::vector<Word>& words, const std::string& text);

struct Rgb {
  int r, g, b;
};

// One page rendered at 144 dpi (two pixels per point).
class Picture {
 public:
  Picture(const std::string& pdf, int page);
  bool Ok() const { return _width > 0 && _pixels.size() >= static_cast<size_t>(_width) * _height * 3; }
  // The pixel at (x, y) in points.
  Rgb At(double x, double y) const {
    const size_t i = (static_cast<size_t>(y * 2) * _width + static_cast<size_t>(x * 2)) * 3;
    return Rgb{static_cast<unsigned char>(_pixels[i]), static_cast<unsigned char>(_pixels[i + 1]),
               static_cast<unsigned char>(_pixels[i + 2])};
  }
  // The darkest pixel inside a word's box: the colour its letters are drawn in.
  Rgb Ink(const Word& w) const;

 private:
  int _width = 0;
  int _height = 0;
  std::string _pixels;  // RGB bytes, row by row
};

inline bool IsBlue(Rgb c) { return c.b > 200 && c.r < 80 && c.g < 80; }
inline bool IsBlack(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }

}  // namespace inspect
}  // namespace vorbel

#endif  // VORBEL_TESTS_SUPPORT_PDFREADBACK_H_
