// Prepares the documents of a list for reading: converts word-processor,
// rich-text and PDF files to text with the outside converters, copies files
// into the destination folder, leaves files out by type, and drops documents
// whose text could not be produced.
#ifndef VORBEL_EXTRACT_TEXTEXTRACTOR_H_
#define VORBEL_EXTRACT_TEXTEXTRACTOR_H_

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "extract/ExtractionProgress.h"
#include "extract/ExtractionSettings.h"
#include "extract/Problem.h"

namespace vorbel {

// What one extraction run did with the files it could not use.
struct ExtractionResult {
  bool completed = false;                 // false when the user cancelled
  std::vector<std::string> problemFiles;  // original paths whose text was not produced, in the order met
  std::vector<Problem> problemReasons;    // for each problem file, why
  std::vector<std::string> ignoredFiles;  // original paths left out for their type, in the order met
  std::vector<std::string> ownReports;    // original paths of reports this program wrote: never documents
};

// What happens to one document, decided by its current file name's kind and
// the settings.
enum class ExtractionAction {
  ConvertWithAbiWord,    // word-processor and rich-text files; every file not ignored under convert-all
  ConvertWithPdfToText,  // PDF files
  ConvertHtml,           // web pages: their visible text, taken out here
  ConvertNotebook,       // notebooks: their cells, taken out here
  Copy,                  // copy-all: into the destination folder, read from there
  Ignore,                // unknown kind while ignore-unknown is set: left out
  LeaveInPlace,          // read where it is
};

// The shown message before the k-th (from 1) of n documents, named by its
// file name as it may be shown: "Please wait, processing file 23 of 95:
// essay.docx".
std::string ProcessingFileMessage(int k, int n, const std::string& path);

// How long one converter may run before it is stopped and its document is
// counted as a problem file. AbiWord needs about a quarter of a second for an
// essay; two minutes leaves room for a long thesis on a slow machine while a
// hung converter still cannot freeze the program.
inline constexpr std::chrono::seconds kConverterTimeout{120};

class TextExtractor {
 public:
  explicit TextExtractor(const ExtractionSettings& settings);

  // Processes every document of list in order. Documents that are converted
  // or copied get their path name pointed at the new text file; problem and
  // ignored documents, and reports this program wrote (by the creator in
  // their PDF, whatever their name), are taken out of the list at the end (not when
  // cancelled: then nothing is dropped and nothing done is undone).
  // With a cache folder in the settings, a converter's output found there
  // is used instead of running the converter again, to the same effect;
  // only output of a converter that ran to a successful end is kept there.
  // progress may be null.
  ExtractionResult ExtractFiles(DocumentList* list, ExtractionProgress* progress);

  // The action for document under these settings (the first that applies):
  // the HTML parser for .html and .htm, the notebook's cells for .ipynb;
  // AbiWord for .doc, .docx, .odt, .rtf or, under convert-all, anything not
  // ignored; pdftotext for .pdf; copy under copy-all for text, code and (when
  // unknown files are not ignored) unknown files; ignore unknown files when
  // ignore-unknown is set; otherwise leave in place. Kinds are those of the
  // current path name (FileKinds.h), in any case.
  ExtractionAction ChooseAction(const Document& document) const;

  // The converter programs, looked up on the search path unless they hold a
  // "/"; "abiword" and "pdftotext" by default. Tests point them elsewhere.
  void SetAbiWordProgram(const std::string& program) { _abiWordProgram = program; }
  void SetPdfToTextProgram(const std::string& program) { _pdfToTextProgram = program; }
  // The time limit of one converter run; kConverterTimeout by default.
  void SetConverterTimeout(std::chrono::milliseconds timeout) { _converterTimeout = timeout; }
  // Why the destination folder cannot be written, when its owner already
  // knows: every document that needs the folder then becomes a problem file
  // with this reason, and nothing is written.
  void SetFolderProblem(const Problem& problem) { _folderProblem = problem; }

 private:
  class Run;  // the state of one ExtractFiles call

  ExtractionSettings _settings;                 // as given at construction
  std::string _abiWordProgram = "abiword";      // word-processor converter
  std::string _pdfToTextProgram = "pdftotext";  // PDF converter
  std::chrono::milliseconds _converterTimeout = kConverterTimeout;  // limit of one converter run
  std::optional<Problem> _folderProblem;        // set: the folder is not to be written
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_TEXTEXTRACTOR_H_
