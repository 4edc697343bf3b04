#include "run/ReportTarget.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Assert.h"
#include "engine/FileKinds.h"
#include "run/RunAnalysis.h"

namespace vorbel {

namespace fs = std::filesystem;

namespace {

constexpr char kPdfSignature[] = "%PDF-";

// Whether the two paths lead to one file: followed through links, so a link
// to a document or a hard link to it counts as the document itself.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

// The checks every kind of file the program writes for the user shares: it
// is not one of documents, nor a folder or anything but an ordinary file.
// Sets *exists to whether something is there.
bool CheckWrittenFile(const std::string& target, const std::vector<std::string>& documents, bool* exists,
                      std::string* reason) {
  VORBEL_ASSERT(!target.empty(), "!target.empty()");
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  *exists = fs::exists(status);
  if (!*exists) return true;  // nothing there to lose (a broken link is replaced, not followed)
  for (const std::string& document : documents) {
    if (SameFile(target, document)) {
      *reason = "it is one of the documents of this run";
      return false;
    }
  }
  if (fs::is_directory(status)) {
    *reason = "it is a folder";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    // A device or a pipe: never read to look, it might never answer.
    *reason = "it is not an ordinary file";
    return false;
  }
  return true;
}

}  // namespace

bool HasPdfExtension(const std::string& name) { return IsPdfType(name); }

bool CheckCsvTarget(const std::string& target, const std::vector<std::string>& documents, std::string* reason) {
  bool exists = false;
  return CheckWrittenFile(target, documents, &exists, reason);
}

bool CheckReportTarget(const std::string& target, const std::vector<std::string>& documents, std::string* reason) {
  bool exists = false;
  if (!CheckWrittenFile(target, documents, &exists, reason)) return false;
  if (!exists) return true;
  std::ifstream in(target, std::ios::binary);
  char head[sizeof kPdfSignature - 1] = {};
  in.read(head, sizeof head);
  if (in.bad() || !in.is_open()) {
    *reason = "it exists and cannot be read to make sure it is a PDF";
    return false;
  }
  const std::streamsize got = in.gcount();
  if (got == 0) return true;
  if (got < static_cast<std::streamsize>(sizeof head) || !std::equal(head, head + sizeof head, kPdfSignature)) {
    *reason = "it is an existing file that is not a PDF";
    return false;
  }
  return true;
}

std::vector<std::string> FilesOfRun(const RunResult& run) {
  std::vector<std::string> files;
  for (int i = 0; i < run.documents.Size(); ++i) {
    const Document* document = run.documents.GetDocument(i);
    files.push_back(document->GetOriginalPathname());
    if (document->GetPathname() != document->GetOriginalPathname()) files.push_back(document->GetPathname());
  }
  files.insert(files.end(), run.notices.extraction.problemFiles.begin(), run.notices.extraction.problemFiles.end());
  files.insert(files.end(), run.notices.extraction.ignoredFiles.begin(), run.notices.extraction.ignoredFiles.end());
  return files;
}

}  // namespace vorbel
