#include "gui/VorbelApp.h"

#include <wx/filename.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "gui/HelpFrame.h"
#include "settings/SavedSettings.h"
#include "gui/SelectFiles.h"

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

VorbelApp::VorbelApp() : _helpFrame(nullptr) {
  wxSetAssertHandler(LogAssertion);
  // Only the default folder is made here: a folder the user chose and that
  // has gone since is not made behind their back.
  const wxString folder = wxString::FromUTF8(vorbel::DefaultDestinationFolder());
  if (!wxFileName::DirExists(folder)) wxFileName::Mkdir(folder, 0777);
}

VorbelApp::~VorbelApp() = default;

bool VorbelApp::OnInit() {
  if (!wxApp::OnInit()) return false;
  // Past a file-size limit (ulimit -f) a write would end the program and every
  // open window with it; ignored, the write fails with EFBIG and the report or
  // copy that hit the limit is told as not written.
  std::signal(SIGXFSZ, SIG_IGN);
  _helpFrame = new HelpFrame();
  auto* selectFiles = new SelectFiles(GetSettings(), MakeRequests());
  selectFiles->Show(true);
  return true;
}

const vorbel::RunSettings& VorbelApp::GetSettings() {
  if (!_settings) _settings = vorbel::LoadSavedSettings();
  return *_settings;
}

AppRequests VorbelApp::MakeRequests() {
  AppRequests requests;
  requests.showHelp = [this](HelpTopic topic, wxWindow* asking) { ShowHelp(topic, asking); };
  requests.closeHelp = [this] { CloseHelp(); };
  requests.saveSettings = [this](const vorbel::RunSettings& settings) { SaveSettings(settings); };
  requests.chooseMeasure = [this](vorbel::Measure measure) {
    vorbel::RunSettings settings = GetSettings();
    if (settings.measure == measure) return;
    settings.measure = measure;
    SaveSettings(settings);
  };
  return requests;
}

void VorbelApp::ShowHelp(HelpTopic topic, wxWindow* asking) {
  if (_helpFrame == nullptr) _helpFrame = new HelpFrame();
  _helpFrame->ComeUpFrom(asking);
  switch (topic) {
    case HelpTopic::kSelection:
      _helpFrame->ShowSelectionHelp();
      break;
    case HelpTopic::kTable:
      _helpFrame->ShowTableHelp();
      break;
    case HelpTopic::kAnalysis:
      _helpFrame->ShowComparisonHelp();
      break;
  }
}

void VorbelApp::CloseHelp() {
  if (_helpFrame == nullptr) return;
  _helpFrame->Destroy();
  _helpFrame = nullptr;
}

void VorbelApp::SaveSettings(const vorbel::RunSettings& settings) {
  _settings = settings;
  std::string error;
  if (!vorbel::SaveSettings(settings, &error)) {
    wxMessageBox(wxString::FromUTF8(error) + "\n\nThe settings apply until Vorbel is closed.",
                 "Vorbel: Settings not saved", wxOK | wxICON_WARNING);
  }
}
