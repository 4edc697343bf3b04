#include "gui/DesktopOpener.h"

#include <unistd.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Whether program can be run from a folder of PATH.
bool FoundOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t at = 0;
  while (at <= folders.size()) {
    size_t end = folders.find(':', at);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = end > at ? folders.substr(at, end - at) : std::string(".");
    candidate += '/';
    candidate += program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// Tells the user when the opener ran but could not open what it was given
// (no program for the file type, the file gone since).
class OpenerProcess : public wxProcess {
 public:
  explicit OpenerProcess(std::string what) : _what(std::move(what)) {}
  void OnTerminate(int, int status) override {
    if (status != 0) {
      wxMessageBox(wxString::Format("xdg-open could not open\n%s\n\n(it ended with status %d). Please open it from "
                                    "your file manager.",
                                    wxString::FromUTF8(_what), status),
                   "Vorbel: Could not open", wxOK | wxICON_WARNING);
    }
    delete this;
  }

 private:
  std::string _what;  // the file or folder asked for
};

}  // namespace

std::vector<std::string> OpenFileCommand(const std::string& path) { return {"xdg-open", path}; }

std::vector<std::string> ShowFolderCommand(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return {"xdg-open", folder.empty() ? std::string(".") : folder.string()};
}

bool StartDesktopOpener(const std::vector<std::string>& argv, std::string* error) {
  if (argv.empty()) return false;
  if (!FoundOnPath(argv[0])) {
    *error = argv[0];
    *error += " was not found, so the desktop cannot be asked to open it. Installing xdg-utils provides it.";
    return false;
  }
  std::vector<wxString> words;
  for (const std::string& word : argv) words.push_back(wxString::FromUTF8(word));
  std::vector<const wchar_t*> pointers;
  for (const wxString& word : words) pointers.push_back(word.wc_str());
  pointers.push_back(nullptr);
  auto* process = new OpenerProcess(argv.back());
  if (wxExecute(pointers.data(), wxEXEC_ASYNC, process) == 0) {
    // Never started: the process object is ours to delete.
    delete process;
    *error = argv[0];
    *error += " could not be started.";
    return false;
  }
  return true;
}
