// Looks at a written PDF the way a reader does: its text as poppler extracts
// it, the boxes of its words, and the colours of rendered pixels. The poppler
// tools are run directly, each argument on its own, without a shell.
#ifndef VORBEL_TESTS_PDF_PDFREADBACK_H_
#define VORBEL_TESTS_PDF_PDFREADBACK_H_

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace vorbel {
namespace inspect {

inline bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a program prints on standard output, or "" if it could not be run.
inline std::string Output(std::vector<std::string> args, const std::string& scratch) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return "";
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  std::string out = Slurp(scratch);
  std::filesystem::remove(scratch);
  return out;
}

// The fonts a document uses, one line each as pdffonts lists them: name,
// type, encoding, and whether it is embedded.
inline std::string Fonts(const std::string& pdf) { return Output({"pdffonts", pdf}, pdf + ".fonts"); }

// The text of the whole document, pages separated by form feeds.
inline std::string Text(const std::string& pdf, bool layout = true) {
  const std::string out = pdf + ".txt";
  std::vector<std::string> args = {"pdftotext"};
  if (layout) args.push_back("-layout");
  args.push_back(pdf);
  args.push_back(out);
  if (!Run(args)) return "<pdftotext failed>";
  std::string text = Slurp(out);
  std::filesystem::remove(out);
  return text;
}

// Text of each page.
inline std::vector<std::string> Pages(const std::string& pdf) {
  std::vector<std::string> pages;
  const std::string text = Text(pdf);
  size_t from = 0;
  for (size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', from)) {
    pages.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return pages;
}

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

inline std::vector<Word> Words(const std::string& pdf) {
  const std::string out = pdf + ".html";
  std::vector<Word> words;
  if (!Run({"pdftotext", "-bbox", pdf, out})) return words;
  const std::string html = Slurp(out);
  std::filesystem::remove(out);
  static const std::regex word(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  int page = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    if ((*it)[1].length() == 0) {
      ++page;
      continue;
    }
    words.push_back(Word{page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         (*it)[5]});
  }
  return words;
}

inline std::vector<Word> Find(const std::vector<Word>& words, const std::string& text) {
  std::vector<Word> found;
  std::copy_if(words.begin(), words.end(), std::back_inserter(found), [&](const Word& w) { return w.text == text; });
  return found;
}

struct Rgb {
  int r, g, b;
};

// One page rendered at 144 dpi (two pixels per point).
class Picture {
 public:
  Picture(const std::string& pdf, int page) {
    const std::string prefix = pdf + "-page" + std::to_string(page);
    if (!Run({"pdftoppm", "-r", "144", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile", pdf,
              prefix})) {
      return;
    }
    const std::string ppm = Slurp(prefix + ".ppm");
    std::filesystem::remove(prefix + ".ppm");
    // P6 <width> <height> 255 <bytes>
    size_t at = 2;
    int fields[3];
    for (int& f : fields) {
      while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
      size_t used = 0;
      f = std::stoi(ppm.substr(at, 12), &used);
      at += used;
    }
    _width = fields[0];
    _height = fields[1];
    _pixels = ppm.substr(at + 1);
  }
  bool Ok() const { return _width > 0 && _pixels.size() >= static_cast<size_t>(_width) * _height * 3; }
  // The pixel at (x, y) in points.
  Rgb At(double x, double y) const {
    const size_t i = (static_cast<size_t>(y * 2) * _width + static_cast<size_t>(x * 2)) * 3;
    return Rgb{static_cast<unsigned char>(_pixels[i]), static_cast<unsigned char>(_pixels[i + 1]),
               static_cast<unsigned char>(_pixels[i + 2])};
  }
  // The darkest pixel inside a word's box: the colour its letters are drawn in.
  Rgb Ink(const Word& w) const {
    Rgb best{255, 255, 255};
    for (double y = w.yMin + 1; y < w.yMax - 1; y += 0.5) {
      for (double x = w.xMin; x < w.xMax; x += 0.5) {
        const Rgb c = At(x, y);
        if (c.r + c.g + c.b < best.r + best.g + best.b) best = c;
      }
    }
    return best;
  }

 private:
  int _width = 0;
  int _height = 0;
  std::string _pixels;  // RGB bytes, row by row
};

inline bool IsBlue(Rgb c) { return c.b > 200 && c.r < 80 && c.g < 80; }
inline bool IsBlack(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }

}  // namespace inspect
}  // namespace vorbel

#endif  // VORBEL_TESTS_PDF_PDFREADBACK_H_
