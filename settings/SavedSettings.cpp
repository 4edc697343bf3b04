#include "settings/SavedSettings.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vorbel {

namespace {

constexpr const char* kDocumentTypeKey = "DocumentType";
constexpr const char* kDestinationKey = "DestinationFolder";
constexpr const char* kCopyAllKey = "CopyAll";
constexpr const char* kConvertAllKey = "ConvertAll";
constexpr const char* kIgnoreUnknownKey = "IgnoreUnknown";
constexpr const char* kSubmissionsKey = "Submissions";
constexpr const char* kCodeReadingKey = "CodeReading";
constexpr const char* kLettersKey = "Letters";
constexpr const char* kMeasureKey = "Measure";
constexpr const char* kAttemptsKey = "Attempts";
// Template k (from 1) is kTemplatesGroup/k; the first missing number ends them.
constexpr const char* kTemplatesGroup = "Templates";
constexpr const char* kCacheConvertedTextKey = "CacheConvertedText";
constexpr const char* kReportFolderKey = "ReportFolder";
constexpr const char* kHideNotCopyingKey = "HideNotCopying";
constexpr const char* kDocumentFolderKey = "DocumentFolder";
// Entry k (from 1) of the last list is kLastListGroup/k, of its archive
// kLastArchiveGroup/k; the first missing number ends them.
constexpr const char* kLastListGroup = "LastList";
constexpr const char* kLastArchiveGroup = "LastArchive";

// Entries 1, 2, ... of group, up to the first missing or empty one.
std::vector<std::string> ReadNumbered(const wxFileConfig& store, const char* group) {
  std::vector<std::string> values;
  wxString text;
  for (int k = 1; store.Read(wxString::Format("%s/%d", group, k), &text) && !text.empty(); ++k) {
    values.emplace_back(text.utf8_str());
  }
  return values;
}

// Replaces group by values, numbered from 1. A value the store cannot hold
// (a file name that is not UTF-8) is left out rather than written empty,
// which would end the values read back at it.
void WriteNumbered(wxFileConfig& store, const char* group, const std::vector<std::string>& values) {
  store.DeleteGroup(group);
  // Written from inside the group: a path on every entry is taken apart anew
  // each time, which for a class of thousands costs tenths of a second.
  const wxString was = store.GetPath();
  store.SetPath(wxString("/") + group);
  size_t k = 0;
  for (const std::string& value : values) {
    const wxString text = wxString::FromUTF8(value);
    if (text.empty()) continue;
    store.Write(wxString::Format("%zu", ++k), text);
  }
  store.SetPath(was);
}

// Reads the file itself rather than letting the toolkit open it, so that a
// store that cannot be read is simply no store: the toolkit would report it in
// a message box at every start.
std::unique_ptr<wxFileConfig> OpenStore(const wxString& path) {
  wxLogNull quiet;
  if (wxFileName::FileExists(path)) {
    wxFileInputStream in(path);
    if (in.IsOk()) return std::make_unique<wxFileConfig>(in, wxConvUTF8);
  }
  return std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
}

bool ReadBool(const wxFileConfig& store, const char* key, bool fallback) {
  wxString text;
  if (!store.Read(key, &text)) return fallback;
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return fallback;
}

// Writes store as the file at path (by default the settings file), replacing
// the file as a whole.
bool SaveStore(wxFileConfig& store, std::string* error, const std::string& file = SavedSettingsPath()) {
  const wxFileName path(wxString::FromUTF8(file));
  if (!path.DirExists() && !wxFileName::Mkdir(path.GetPath(), 0700, wxPATH_MKDIR_FULL)) {
    *error = "Cannot create the folder " + std::string(path.GetPath().utf8_str());
    return false;
  }
  // Written beside the file and renamed over it, so a crash or a full disk
  // leaves the old settings whole.
  const wxString target = path.GetFullPath();
  const wxString temporary = target + ".new";
  {
    wxFileOutputStream out(temporary);
    if (!out.IsOk() || !store.Save(out, wxConvUTF8) || !out.Close()) {
      wxRemoveFile(temporary);
      *error = "Cannot write the file " + std::string(target.utf8_str());
      return false;
    }
  }
  if (!wxRenameFile(temporary, target, true)) {
    wxRemoveFile(temporary);
    *error = "Cannot replace the file " + std::string(target.utf8_str());
    return false;
  }
  return true;
}

// The text kept under key in the settings file; "" when there is none.
std::string LoadValue(const char* key) {
  wxLogNull quiet;
  const std::unique_ptr<wxFileConfig> store = OpenStore(wxString::FromUTF8(SavedSettingsPath()));
  wxString text;
  if (!store->Read(key, &text)) return std::string();
  return std::string(text.utf8_str());
}

// Keeps value under key, the rest of the settings file as saved.
bool SaveValue(const char* key, const std::string& value, std::string* error) {
  wxLogNull quiet;
  const std::unique_ptr<wxFileConfig> store = OpenStore(wxString::FromUTF8(SavedSettingsPath()));
  store->Write(key, wxString::FromUTF8(value));
  return SaveStore(*store, error);
}

}  // namespace

std::string SavedSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  wxString base;
  if (xdg != nullptr && xdg[0] == '/') {
    base = wxString::FromUTF8(xdg);
  } else {
    base = wxFileName::GetHomeDir() + "/.config";
  }
  return std::string((base + "/vorbel/settings.conf").utf8_str());
}

RunSettings LoadSavedSettings() {
  RunSettings settings;
  const std::unique_ptr<wxFileConfig> store = OpenStore(wxString::FromUTF8(SavedSettingsPath()));
  wxString text;
  if (store->Read(kDocumentTypeKey, &text)) {
    if (text == "text") settings.documentType = Document::TextDocument;
    if (text == "code") settings.documentType = Document::CodeDocument;
  }
  if (store->Read(kDestinationKey, &text) && !text.empty()) settings.destinationFolder = std::string(text.utf8_str());
  settings.copyAll = ReadBool(*store, kCopyAllKey, settings.copyAll);
  settings.convertAll = ReadBool(*store, kConvertAllKey, settings.convertAll);
  settings.ignoreUnknown = ReadBool(*store, kIgnoreUnknownKey, settings.ignoreUnknown);
  settings.submissions = ReadBool(*store, kSubmissionsKey, settings.submissions);
  settings.cacheConvertedText = ReadBool(*store, kCacheConvertedTextKey, settings.cacheConvertedText);
  if (store->Read(kCodeReadingKey, &text)) {
    settings.codeReading = CodeReadingFromName(std::string(text.utf8_str())).value_or(settings.codeReading);
  }
  if (store->Read(kAttemptsKey, &text)) {
    settings.attempts = AttemptsFromName(std::string(text.utf8_str())).value_or(settings.attempts);
  }
  if (store->Read(kLettersKey, &text)) {
    settings.letters = LettersFromName(std::string(text.utf8_str())).value_or(settings.letters);
  }
  if (store->Read(kMeasureKey, &text)) {
    settings.measure = MeasureFromName(std::string(text.utf8_str())).value_or(settings.measure);
  }
  settings.templates = ReadNumbered(*store, kTemplatesGroup);
  return settings;
}

bool SaveSettings(const RunSettings& settings, std::string* error) {
  wxLogNull quiet;
  wxFileConfig store(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
  if (settings.documentType) {
    store.Write(kDocumentTypeKey, *settings.documentType == Document::CodeDocument ? "code" : "text");
  }
  store.Write(kDestinationKey, wxString::FromUTF8(settings.destinationFolder));
  store.Write(kCopyAllKey, settings.copyAll);
  store.Write(kConvertAllKey, settings.convertAll);
  store.Write(kIgnoreUnknownKey, settings.ignoreUnknown);
  store.Write(kSubmissionsKey, settings.submissions);
  store.Write(kCacheConvertedTextKey, settings.cacheConvertedText);
  store.Write(kCodeReadingKey, CodeReadingName(settings.codeReading));
  store.Write(kLettersKey, LettersName(settings.letters));
  store.Write(kMeasureKey, MeasureName(settings.measure));
  store.Write(kAttemptsKey, AttemptsName(settings.attempts));
  WriteNumbered(store, kTemplatesGroup, settings.templates);
  // What the window program keeps beside the settings is carried over.
  const std::unique_ptr<wxFileConfig> old = OpenStore(wxString::FromUTF8(SavedSettingsPath()));
  wxString text;
  for (const char* key : {kReportFolderKey, kDocumentFolderKey}) {
    if (old->Read(key, &text) && !text.empty()) store.Write(key, text);
  }
  if (LoadHideNotCopying()) store.Write(kHideNotCopyingKey, "1");
  for (const char* group : {kLastListGroup, kLastArchiveGroup}) WriteNumbered(store, group, ReadNumbered(*old, group));
  return SaveStore(store, error);
}

std::string LoadReportFolder() { return LoadValue(kReportFolderKey); }

bool SaveReportFolder(const std::string& folder, std::string* error) {
  return SaveValue(kReportFolderKey, folder, error);
}

bool LoadHideNotCopying() {
  wxLogNull quiet;
  return ReadBool(*OpenStore(wxString::FromUTF8(SavedSettingsPath())), kHideNotCopyingKey, false);
}

bool SaveHideNotCopying(bool hide, std::string* error) { return SaveValue(kHideNotCopyingKey, hide ? "1" : "0", error); }

namespace {

constexpr const char* kSideBySideKey = "AnalysisWindow/SideBySide";
constexpr const char* kWidthKey = "AnalysisWindow/Width";
constexpr const char* kHeightKey = "AnalysisWindow/Height";
constexpr const char* kMaximisedKey = "AnalysisWindow/Maximised";
constexpr const char* kSideListKey = "AnalysisWindow/SideListWidth";
constexpr const char* kDocumentSplitKey = "AnalysisWindow/DocumentSplit";

std::string WindowLayoutPath() {
  const std::string settings = SavedSettingsPath();
  return settings.substr(0, settings.rfind('/') + 1) + "windows.conf";
}

}  // namespace

AnalysisWindowLayout LoadAnalysisWindowLayout() {
  wxLogNull quiet;
  const std::unique_ptr<wxFileConfig> store = OpenStore(wxString::FromUTF8(WindowLayoutPath()));
  AnalysisWindowLayout layout;
  layout.sideBySide = ReadBool(*store, kSideBySideKey, layout.sideBySide);
  layout.maximised = ReadBool(*store, kMaximisedKey, layout.maximised);
  long number = 0;
  if (store->Read(kWidthKey, &number) && number > 0 && number < 100000) layout.width = static_cast<int>(number);
  if (store->Read(kHeightKey, &number) && number > 0 && number < 100000) layout.height = static_cast<int>(number);
  if (store->Read(kSideListKey, &number) && number > 0 && number < 100000) layout.sideListWidth = static_cast<int>(number);
  double split = 0;
  if (store->Read(kDocumentSplitKey, &split) && split > 0.05 && split < 0.95) layout.documentSplit = split;
  return layout;
}

bool SaveAnalysisWindowLayout(const AnalysisWindowLayout& layout, std::string* error) {
  wxLogNull quiet;
  wxFileConfig store(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
  store.Write(kSideBySideKey, layout.sideBySide);
  store.Write(kMaximisedKey, layout.maximised);
  store.Write(kWidthKey, static_cast<long>(layout.width));
  store.Write(kHeightKey, static_cast<long>(layout.height));
  store.Write(kSideListKey, static_cast<long>(layout.sideListWidth));
  store.Write(kDocumentSplitKey, layout.documentSplit);
  return SaveStore(store, error, WindowLayoutPath());
}

SavedList LoadLastList() {
  wxLogNull quiet;
  const std::unique_ptr<wxFileConfig> store = OpenStore(wxString::FromUTF8(SavedSettingsPath()));
  return {ReadNumbered(*store, kLastListGroup), ReadNumbered(*store, kLastArchiveGroup)};
}

bool SaveLastList(const SavedList& list, std::string* error) {
  wxLogNull quiet;
  const std::unique_ptr<wxFileConfig> store = OpenStore(wxString::FromUTF8(SavedSettingsPath()));
  WriteNumbered(*store, kLastListGroup, list.paths);
  WriteNumbered(*store, kLastArchiveGroup, list.archivePaths);
  return SaveStore(*store, error);
}

std::string LoadDocumentFolder() { return LoadValue(kDocumentFolderKey); }

bool SaveDocumentFolder(const std::string& folder, std::string* error) {
  return SaveValue(kDocumentFolderKey, folder, error);
}

}  // namespace vorbel
