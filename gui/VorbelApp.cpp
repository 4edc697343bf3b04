#include "VorbelApp.h"

#include <wx/display.h>
#include <wx/filename.h>

#include <csignal>
#include <cstdio>

#include "HelpFrame.h"
#include "SelectFiles.h"
#include "Version.h"

namespace {

// Debian's toolkit is built with its internal checks on, and by default a
// failed one opens a modal dialog in front of a teacher who can do nothing
// with it. It is a fault in the program, not in the user's work: it is written
// to standard error for whoever looks into it, and the program carries on.
void LogAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  std::fprintf(stderr, "wxvorbel: internal check failed at %s:%d in %s: %s %s\n",
               static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(func.utf8_str()),
               static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
}

}  // namespace

VorbelApp::VorbelApp()
    : _helpFrame(nullptr),
      _textType(true),
      _copyAll(false),
      _convertAll(false),
      _ignoreUnknown(true),
      _nextFramePosition(0, 0) {
  wxSetAssertHandler(LogAssertion);
  _extractFolder = wxFileName::GetCwd() + wxFileName::GetPathSeparator() + "VorbelAppTempFolder";
  if (!wxFileName::DirExists(_extractFolder)) wxFileName::Mkdir(_extractFolder, 0777);
}

VorbelApp::~VorbelApp() = default;

bool VorbelApp::OnInit() {
  if (!wxApp::OnInit()) return false;
  // Past a file-size limit (ulimit -f) a write would end the program and every
  // open window with it; ignored, the write fails with EFBIG and the report or
  // copy that hit the limit is told as not written.
  std::signal(SIGXFSZ, SIG_IGN);
  _helpFrame = new HelpFrame();
  SelectFiles* selectFiles = new SelectFiles();
  selectFiles->Show(true);
  return true;
}

wxString VorbelApp::GetVersionString() const { return vorbel::kVersionString; }

// The command line's reports carry the same line.
wxString VorbelApp::GetGeneratedByString() const { return wxString::FromUTF8(vorbel::GeneratedByString()); }

void VorbelApp::ShowSelectionHelp() {
  if (_helpFrame == nullptr) _helpFrame = new HelpFrame();
  _helpFrame->ShowSelectionHelp();
}

void VorbelApp::ShowTableHelp() {
  if (_helpFrame == nullptr) _helpFrame = new HelpFrame();
  _helpFrame->ShowTableHelp();
}

void VorbelApp::ShowComparisonHelp() {
  if (_helpFrame == nullptr) _helpFrame = new HelpFrame();
  _helpFrame->ShowComparisonHelp();
}

void VorbelApp::CloseHelp() {
  if (_helpFrame == nullptr) return;
  _helpFrame->Destroy();
  _helpFrame = nullptr;
}

vorbel::ExtractionSettings VorbelApp::GetExtractionSettings() const {
  vorbel::ExtractionSettings settings;
  settings.extractFolder = std::string(_extractFolder.ToUTF8());
  settings.convertAll = _convertAll;
  settings.copyAll = _copyAll;
  settings.ignoreUnknown = _ignoreUnknown;
  return settings;
}

wxPoint VorbelApp::GetNextFramePosition(int width, int height) {
  const wxPoint result = _nextFramePosition;
  const wxSize display = wxGetDisplaySize();
  _nextFramePosition.y += 30;
  if (_nextFramePosition.y + height > display.GetHeight()) {
    _nextFramePosition.y = 0;
    _nextFramePosition.x += 30;
    if (_nextFramePosition.x + width > display.GetWidth()) _nextFramePosition.x = 0;
  }
  return result;
}
