// The vorbel-cli test fixture: the built program run in a scratch working
// folder, with its exit status and both output streams captured.
#ifndef VORBEL_TESTS_CLI_CLITESTSUPPORT_H_
#define VORBEL_TESTS_CLI_CLITESTSUPPORT_H_

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/Files.h"
#include "tests/support/TestPaths.h"

namespace vorbel_test {

namespace fs = std::filesystem;

// Runs the built program as a child process and hands what it did back to a test as plain values.
// A test lays out input with Write, then calls Run, which waits for the child and fills a Result
// from its exit status and two output files. CsvRows or ParseCsv can then split the captured text
// into fields. Everything lives under _dir, which SetUp makes afresh and TearDown deletes, so
// paths into it hold for one test only.
struct Result {
  int status = -1;
  std::string out, err;
};

// The fields of the rows of vorbel-cli's CSV, without the titles, for names
// without commas or quotes.
inline std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // titles
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    // An empty field between commas is kept, but one after the last comma is not: "a,,b" gives
    // three fields and "a,b," gives two.
    for (std::string f; std::getline(cells, f, ',');) fields.push_back(f);
    rows.push_back(fields);
  }
  return rows;
}

// RFC 4180: fields separated by commas, quoted when needed, CRLF line ends.
inline std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false, wasQuoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character, so "a""b" in quotes reads as
      // a"b; the extra ++i skips the second of the two.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = wasQuoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
      ++i;
    } else {
      field += c;
    }
  }
  // Each CRLF opens a new row at once, so text that ends in one leaves an empty row to drop here.
  // Empty text gives no rows.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs of the same test in parallel processes out of each other's folder.
    _dir = fs::temp_directory_path() /
           ("vorbel-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir / "work");
  }
  void TearDown() override { fs::remove_all(_dir); }

  // Runs vorbel-cli with args in a scratch working folder.
  Result Run(std::vector<std::string> args) {
    args.insert(args.begin(), vorbel_test::CliProgram());
    // The captures sit beside the work folder, not in it, so the program doesn't find them in its
    // working folder.
    const fs::path out = _dir / "stdout", err = _dir / "stderr";
    const pid_t pid = fork();
    if (pid == 0) {
      // Changing folder after the fork leaves the test process where it was. _exit ends the child
      // without running the exit handlers or flushing the stream buffers it inherited from the
      // test.
      if (chdir((_dir / "work").c_str()) != 0) _exit(127);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(o, 1);
      dup2(e, 2);
      // These pointers lead into the strings of args, which must stay unchanged until execv; execv
      // needs the closing null.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and gives -1; 127 can mean that execv failed.
    // The files are read only after waitpid, when the child has finished writing.
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = _dir / name;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a following Run. Binary mode keeps line ends as given.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  fs::path _dir;
};

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_CLI_CLITESTSUPPORT_H_
