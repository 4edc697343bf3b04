/*
 * Runs the poppler tools as child processes and parses the files they write. Text, Words and
 * Picture name these files after the PDF, read them whole and delete them, so the PDF's folder
 * must be writable. Failure shows differently in each: a marker text, an empty list, or a Picture
 * that is not Ok.
 */
#include "tests/support/PdfReadBack.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

extern char** environ;

namespace vorbel {
namespace inspect {

bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // The pointers lead into args, which must outlive the spawn; the null ends the list.
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // A signal can interrupt the wait, so it is repeated until the child is reaped.
  while (waitpid(pid, &status, 0) < 0) {
  }
  // The exit status means something only after a normal exit; a child killed by a signal counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Output(std::vector<std::string> args, const std::string& scratch) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 is redirected in the child only, so the test's own output is untouched.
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

std::string Text(const std::string& pdf, bool layout) {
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

std::vector<std::string> Pages(const std::string& pdf) {
  std::vector<std::string> pages;
  const std::string text = Text(pdf);
  size_t from = 0;
  // pdftotext ends each page with a form feed, so "a\fb\f" gives two pages. The failure marker has
  // none and gives no pages.
  for (size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', from)) {
    pages.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return pages;
}

std::vector<Word> Words(const std::string& pdf) {
  const std::string out = pdf + ".html";
  std::vector<Word> words;
  if (!Run({"pdftotext", "-bbox", pdf, out})) return words;
  const std::string html = Slurp(out);
  std::filesystem::remove(out);
  static const std::regex word(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  int page = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    // The page alternative captures nothing, so an empty first group marks a new page.
    if ((*it)[1].length() == 0) {
      ++page;
      continue;
    }
    words.push_back(Word{page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         (*it)[5]});
  }
  return words;
}

std::vector<Word> Find(const std::vector<Word>& words, const std::string& text) {
  std::vector<Word> found;
  std::copy_if(words.begin(), words.end(), std::back_inserter(found), [&](const Word& w) { return w.text == text; });
  return found;
}

Picture::Picture(const std::string& pdf, int page) {
  const std::string prefix = pdf + "-page" + std::to_string(page);
  // With -singlefile no page number is added to the name, so the output is exactly prefix.ppm.
  if (!Run({"pdftoppm", "-r", "144", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile", pdf,
            prefix})) {
    // The width stays 0, which makes Ok false.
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
  // Exactly one whitespace byte follows the 255; skipping more could swallow pixels.
  _pixels = ppm.substr(at + 1);
}

Rgb Picture::Ink(const Word& w) const {
  Rgb best{255, 255, 255};
  // Half a point is one pixel at 144 dpi. A box from 10 to 22 is scanned from 11 to 20.5; one at
  // most 2 points high yields white.
  for (double y = w.yMin + 1; y < w.yMax - 1; y += 0.5) {
    for (double x = w.xMin; x < w.xMax; x += 0.5) {
      const Rgb c = At(x, y);
      if (c.r + c.g + c.b < best.r + best.g + best.b) best = c;
    }
  }
  return best;
}

}  // namespace inspect
}  // namespace vorbel
