#include "run/RunPlan.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <system_error>

#include "engine/DocumentList.h"
#include "run/InputFiles.h"
#include "run/ZipInput.h"

namespace vorbel {

namespace {

// The places in paths of the files OneDocumentPerFile keeps.
std::vector<size_t> FirstMentions(const std::vector<std::string>& paths, size_t* repeatedFiles) {
  namespace fs = std::filesystem;
  std::vector<size_t> unique;
  // A file that exists is known by its device and inode, which every
  // spelling and link share; one that does not by its plain absolute
  // spelling, so that its problem is told once.
  std::set<std::pair<dev_t, ino_t>> seenFiles, repeatedKnown;
  std::set<std::string> seenMissing, repeatedMissing;
  for (const std::string& path : paths) {
    bool first;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
      const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
      first = seenFiles.insert(key).second;
      if (!first) repeatedKnown.insert(key);
    } else {
      std::error_code ec;
      const fs::path absolute = fs::absolute(path, ec);
      const std::string key = (ec ? fs::path(path) : absolute).lexically_normal().string();
      first = seenMissing.insert(key).second;
      if (!first) repeatedMissing.insert(key);
    }
    if (first) unique.push_back(static_cast<size_t>(&path - paths.data()));
  }
  if (repeatedFiles != nullptr) *repeatedFiles = repeatedKnown.size() + repeatedMissing.size();
  return unique;
}

}  // namespace

std::vector<std::string> OneDocumentPerFile(const std::vector<std::string>& paths, size_t* repeatedFiles) {
  std::vector<std::string> unique;
  for (size_t k : FirstMentions(paths, repeatedFiles)) unique.push_back(paths[k]);
  return unique;
}

long long RunPlan::NumberOfPairs() const {
  return DocumentList::PairsFor(static_cast<long long>(newDocuments), static_cast<long long>(documentNames.size()));
}

RunPlan PlanRun(const Selection& selection, const RunSettings& settings) {
  RunPlan plan;
  // New documents first, then the archive's; a file given as both is new.
  // Each file keeps the path it was chosen through, folder or file.
  std::vector<std::string> files, chosen;
  size_t newFiles = 0;
  for (const std::vector<std::string>* group : {&selection.documents, &selection.archive}) {
    for (const std::string& path : *group) {
      for (std::string& file : CollectInputFiles({path}, settings.destinationFolder, &plan.notices.unlistedFolders)) {
        files.push_back(std::move(file));
        chosen.push_back(path);
      }
    }
    if (group == &selection.documents) newFiles = files.size();
  }
  for (size_t k : FirstMentions(files, &plan.notices.repeatedFiles)) {
    plan.files.push_back(files[k]);
    plan.chosen.push_back(chosen[k]);
    if (k < newFiles) ++plan.newFiles;
  }
  // A template saved in the settings may have been deleted since: it is
  // named and left out rather than failing every run.
  std::vector<std::string> templates;
  for (const std::string& path : selection.templates) {
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
      plan.notices.missingTemplates.push_back(path);
    } else {
      templates.push_back(path);
    }
  }
  plan.templates =
      OneDocumentPerFile(CollectInputFiles(templates, settings.destinationFolder, &plan.notices.unlistedFolders));
  for (size_t k = 0; k < plan.files.size(); ++k) {
    const std::vector<std::string> names = DocumentNamesOfFile(plan.files[k]);
    plan.documentNames.insert(plan.documentNames.end(), names.begin(), names.end());
    if (k < plan.newFiles) plan.newDocuments += names.size();
  }
  plan.documentType = selection.documentType;
  return plan;
}

}  // namespace vorbel
