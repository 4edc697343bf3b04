// Where a report may be written. A report replaces whatever has its name, so
// a mistyped or shell-expanded name could destroy a student's essay, or the
// only copy of some other file, with nothing said. Both programs check the
// name the user gave before anything is written; the command line checks it
// before any work at all.
#ifndef VORBEL_RUN_REPORTTARGET_H_
#define VORBEL_RUN_REPORTTARGET_H_

#include <string>
#include <vector>

namespace vorbel {

struct RunResult;

// Whether name ends in ".pdf", in any case.
bool HasPdfExtension(const std::string& name);

// Whether a report may be written to target (a path as the user gave it)
// in a run over documents. It may not when target is one of documents (the
// same path, another path to the same file, or a link to it), a folder or
// another file that is not a regular one, or an existing file whose content
// is not a PDF (does not start with "%PDF-"). An existing PDF may be
// replaced, as may an empty file, which holds nothing to lose. Returns false
// with the reason in *reason, a phrase that follows the name: "it is one of
// the documents compared".
// REQUIRES: !target.empty()
bool CheckReportTarget(const std::string& target, const std::vector<std::string>& documents, std::string* reason);

// Whether a table exported as CSV may replace target: as CheckReportTarget,
// but any ordinary file that is not one of documents may be replaced, since
// the dialog asks first and only names ending in ".csv" reach here.
// REQUIRES: !target.empty()
bool CheckCsvTarget(const std::string& target, const std::vector<std::string>& documents, std::string* reason);

// The files a report of run must never replace: every document as the user
// selected it and as it was read (a converted or copied text), and the files
// extraction left out.
std::vector<std::string> FilesOfRun(const RunResult& run);

}  // namespace vorbel

#endif  // VORBEL_RUN_REPORTTARGET_H_
