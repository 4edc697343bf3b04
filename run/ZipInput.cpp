#include "run/ZipInput.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "run/InputFiles.h"

namespace vorbel {

namespace {

namespace fs = std::filesystem;

// The folder in the run's working folder that archives are unpacked into.
// Hidden, so that no working copy (named after a document) can take its name.
constexpr const char* kUnpackFolderName = ".vorbel-unpacked";

// Whether a folder walk would pass over the entry: a part of its name is
// hidden, or it is one of the copies macOS adds under "__MACOSX", which hold
// a file's attributes and would be read as binary noise.
bool PassedOver(const std::string& entryName) {
  size_t start = 0;
  while (start < entryName.size()) {
    size_t end = entryName.find('/', start);
    if (end == std::string::npos) end = entryName.size();
    const std::string_view part(entryName.data() + start, end - start);
    if (part.starts_with('.') || part == "__MACOSX") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::vector<std::string> ZipInputs::OriginalPaths() const {
  std::vector<std::string> paths;
  paths.reserve(documents.size());
  for (const RunInput& input : documents) paths.push_back(input.originalPath);
  return paths;
}

ZipInputs ExpandZipInputs(const std::vector<std::string>& paths, const std::string& runFolder,
                          const std::optional<Problem>& folderProblem, RunProgress* progress) {
  ZipInputs inputs;
  const auto archives = std::count_if(paths.begin(), paths.end(), ZipUnpacker::IsZipName);
  if (archives == 0) {
    for (size_t k = 0; k < paths.size(); ++k) inputs.documents.push_back({paths[k], paths[k], k});
    return inputs;
  }

  std::string folder;
  std::optional<Problem> problem = folderProblem;
  if (!runFolder.empty()) {
    folder = (fs::path(runFolder) / kUnpackFolderName).string();
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (ec) problem = Problem{Problem::Cause::kUnpackFolderNotMade, runFolder};
  } else if (!problem) {
    problem = Problem{Problem::Cause::kNoUnpackFolder};
  }
  std::function<bool()> keepGoing;
  if (progress != nullptr) keepGoing = [progress] { return progress->KeepWaiting(); };

  const ZipUnpacker unpacker;
  int done = 0;
  for (size_t given = 0; given < paths.size(); ++given) {
    const std::string& path = paths[given];
    if (!ZipUnpacker::IsZipName(path)) {
      inputs.documents.push_back({path, path, given});
      continue;
    }
    if (progress != nullptr && !progress->Update(done++, static_cast<int>(archives), kUnpackingMessage)) {
      inputs.cancelled = true;
      return inputs;
    }
    if (problem) {
      inputs.problemArchives.push_back(path);
      inputs.problemReasons.push_back(*problem);
      continue;
    }
    const ZipUnpacker::Result result = unpacker.Unpack(path, folder, keepGoing);
    if (result.cancelled) {
      inputs.cancelled = true;
      return inputs;
    }
    size_t kept = 0;
    for (const ZipUnpacker::File& file : result.files) {
      if (PassedOver(file.entryName)) continue;
      // An archive that is a document is its one file, named as given.
      inputs.documents.push_back({file.path, file.entryName.empty() ? path : path + "/" + file.entryName, given});
      ++kept;
    }
    inputs.refused.insert(inputs.refused.end(), result.refused.begin(), result.refused.end());
    if (result.error) {
      inputs.problemArchives.push_back(path);
      inputs.problemReasons.push_back(*result.error);
    } else if (kept == 0 && result.refused.empty()) {
      inputs.problemArchives.push_back(path);
      inputs.problemReasons.push_back({Problem::Cause::kArchiveEmpty});
    }
  }
  if (progress != nullptr) progress->Unpacked(inputs.refused);
  return inputs;
}

std::vector<std::string> DocumentNames(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const std::string& given : paths) {
    std::error_code error;
    if (std::filesystem::is_directory(given, error)) {
      // A folder stands for its files as the run walks it, an archive among
      // them for the archive's files.
      std::vector<std::string> unlisted;
      const std::vector<std::string> files = DocumentNames(CollectInputFiles({given}, "", &unlisted));
      names.insert(names.end(), files.begin(), files.end());
      continue;
    }
    const std::vector<std::string> mine = DocumentNamesOfFile(given);
    names.insert(names.end(), mine.begin(), mine.end());
  }
  return names;
}

std::vector<std::string> DocumentNamesOfFile(const std::string& path) {
  if (!ZipUnpacker::IsZipName(path) || !ZipUnpacker::DocumentExtension(path).empty()) return {path};
  std::vector<std::string> names;
  for (const std::string& entryName : ZipUnpacker::ListFiles(path)) {
    if (!PassedOver(entryName)) names.push_back(path + "/" + entryName);
  }
  return names;
}

void AddArchiveProblems(const ZipInputs& inputs, ExtractionResult* extraction) {
  extraction->problemFiles.insert(extraction->problemFiles.begin(), inputs.problemArchives.begin(),
                                  inputs.problemArchives.end());
  extraction->problemReasons.insert(extraction->problemReasons.begin(), inputs.problemReasons.begin(),
                                    inputs.problemReasons.end());
}

}  // namespace vorbel
