// What a run will compare, found before anything is converted or written:
// the files behind the folders chosen, one document per file, the entries of
// archives, the templates, and what the user is told about the walk. The
// command line checks its options against a plan; the run follows it.
#ifndef VORBEL_RUN_RUNPLAN_H_
#define VORBEL_RUN_RUNPLAN_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "run/RunNotices.h"
#include "run/RunSettings.h"
#include "run/Selection.h"

namespace vorbel {

struct RunPlan {
  std::vector<std::string> files;   // one per file: the new ones first, then the archive's; folders walked
  std::vector<std::string> chosen;  // for each of files, the path of the selection that brought it in
  size_t newFiles = 0;              // how many of files are new
  std::vector<std::string> templates;  // the template files, folders walked, each once
  // The names of the documents as far as they are known before the run
  // (DocumentNames of files): new ones first.
  std::vector<std::string> documentNames;
  size_t newDocuments = 0;  // how many of documentNames are new
  std::optional<Document::DocumentType> documentType;  // as the selection chose
  RunNotices notices;                                   // folders not listed, files given more than once

  // The pairs the run will compare as far as documentNames tell: each new
  // document with every document after it.
  long long NumberOfPairs() const;
};

// The plan of a run of selection: its folders walked as CollectInputFiles
// does (without settings' destination folder), each file kept once
// (OneDocumentPerFile), archives listed. Writes nothing.
RunPlan PlanRun(const Selection& selection, const RunSettings& settings);

// paths with every file after its first mention left out: the same path
// again, another spelling of it, a link to it, a file also reached through
// its folder. *repeatedFiles (when given) is set to the number of files that
// were mentioned more than once.
std::vector<std::string> OneDocumentPerFile(const std::vector<std::string>& paths, size_t* repeatedFiles = nullptr);

}  // namespace vorbel

#endif  // VORBEL_RUN_RUNPLAN_H_
