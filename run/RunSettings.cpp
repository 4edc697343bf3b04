#include "run/RunSettings.h"

#include <filesystem>
#include <system_error>

#include "extract/ConvertedTextCache.h"
#include "engine/FileKinds.h"

namespace vorbel {

std::string DefaultDestinationFolder() {
  std::error_code error;
  std::filesystem::path cwd = std::filesystem::current_path(error);
  // A working folder that has gone away still gives a usable relative name;
  // creating it later fails with a message that names it.
  if (error) cwd = ".";
  return (cwd / kDefaultDestinationName).string();
}

Document::DocumentType DocumentTypeFor(const std::vector<std::string>& paths) {
  if (paths.empty()) return Document::TextDocument;
  return IsCodeType(paths.front()) ? Document::CodeDocument : Document::TextDocument;
}

ExtractionSettings RunSettings::GetExtractionSettings() const {
  ExtractionSettings settings;
  settings.extractFolder = destinationFolder;
  settings.copyAll = copyAll;
  settings.convertAll = convertAll;
  settings.ignoreUnknown = ignoreUnknown;
  if (cacheConvertedText) settings.cacheFolder = ConvertedTextCache::DefaultFolder();
  return settings;
}

const char* AttemptsName(Attempts attempts) { return attempts == Attempts::kAll ? "all" : "latest"; }

std::optional<Attempts> AttemptsFromName(std::string_view name) {
  if (name == "latest") return Attempts::kLatest;
  if (name == "all") return Attempts::kAll;
  return std::nullopt;
}

}  // namespace vorbel
