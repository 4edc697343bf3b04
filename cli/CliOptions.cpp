#include "CliOptions.h"

#include <CLI/CLI.hpp>
#include <wx/init.h>

#include <iostream>
#include <map>

#include "SavedSettings.h"
#include "Version.h"

namespace vorbel_cli {

namespace {

constexpr const char* kDescription =
    "Vorbel finds copying between documents. It converts the documents to text, compares\n"
    "every pair by the share of distinct three-token sequences (trigrams) they have in\n"
    "common, and prints the pairs ranked by similarity. Word-processor (.doc, .docx, .odt)\n"
    "and rich-text (.rtf) files are converted with abiword, PDF files with pdftotext;\n"
    "extensions count in any case.\n";

constexpr const char* kExamples =
    "\nExamples:\n"
    "  vorbel-cli examples/essays                    rank every pair of essays in a folder\n"
    "  vorbel-cli --top 10 --min-similarity 0.2 submissions/\n"
    "  vorbel-cli --type code --format csv src/ > pairs.csv\n"
    "  vorbel-cli --report table.pdf essays/         also write the table as a PDF report\n"
    "  vorbel-cli --pair-report a.txt b.txt ab.pdf essays/\n"
    "  vorbel-cli --matches a.txt b.txt essays/      list the trigrams a.txt and b.txt share\n"
    "\nA DOC is a path as found in the run or a file name that is unique in it.\n"
    "Exit status: 0 success, 1 a run-time failure, 2 a usage error.\n";

}  // namespace

ParseOutcome ParseCommandLine(int argc, char** argv) {
  CliOptions o;
  CLI::App app(kDescription, "vorbel-cli");
  app.footer(kExamples);
  app.set_version_flag("--version", vorbel::kVersionString, "Print the version and exit");
  app.get_formatter()->column_width(34);

  std::string type, dest, sort = "similarity", format = "text";
  bool copyAll = false, convertAll = false, useSaved = false;
  app.add_option("PATH", o.paths, "Files and folders to compare (folders are searched recursively)")
      ->required()
      ->check(CLI::ExistingPath);
  app.add_option("--type", type, "Read documents as natural-language text or program code\n"
                                 "(default: code when the first document is a program source:\n"
                                 ".c .cc .cpp .cxx .h .hh .hpp .cs .java .kt .scala .go .rs .swift\n"
                                 ".m .js .ts .php .py .rb, in any case)")
      ->check(CLI::IsMember({"text", "code"}));
  app.add_option("--dest", dest, "Folder in which each run makes its own working folder for converted\n"
                                 "and copied files (default: ./VorbelAppTempFolder); not searched for documents");
  app.add_flag("--copy-all", copyAll, "Copy files that need no conversion into the destination folder too");
  app.add_flag("--convert-all", convertAll, "Convert every file with the word-processor converter");
  bool keepUnknown = false;
  app.add_flag("--keep-unknown", keepUnknown, "Analyse files of unknown type too, as plain text");
  app.add_option("--converter-timeout", o.converterTimeout,
                 "Stop a converter that runs longer than SECONDS; its file is not analysed (default: " +
                     std::to_string(o.converterTimeout) + ")")
      ->check(CLI::Range(1, 86400))
      ->type_name("SECONDS");
  app.add_option("--sort", sort, "Order of the pairs: similarity (default, most similar first), doc1 or doc2")
      ->check(CLI::IsMember({"similarity", "doc1", "doc2"}));
  app.add_option("--format", format, "Output format: text (default), csv, tsv or json")
      ->check(CLI::IsMember({"text", "csv", "tsv", "json"}));
  app.add_option("--min-similarity", o.minSimilarity, "Leave out pairs less similar than X (0 to 1)")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--top", o.top, "Print at most N pairs")->check(CLI::NonNegativeNumber);
  app.add_option("--report", o.report, "Write the table of the printed pairs as a PDF report");
  app.add_option("--pair-report", o.pairReport, "Write the report of one pair (DOC1 DOC2 FILE.pdf)")
      ->expected(3);
  app.add_option("--matches", o.matches, "List the trigrams two documents share (DOC1 DOC2)")->expected(2);
  app.add_flag("--keep-converted", o.keepConverted,
               "Keep the run's working folder, with the converted and copied texts, in the\n"
               "destination folder after the run (it is removed by default)");
  app.add_flag("-q,--quiet", o.quiet, "No progress bar and no warnings");
  app.add_flag("--use-saved-settings", useSaved,
               "Start from the settings saved by the window program; the options above override them");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return ParseOutcome{std::nullopt, app.exit(e)};
  } catch (const CLI::CallForVersion& e) {
    return ParseOutcome{std::nullopt, app.exit(e)};
  } catch (const CLI::ParseError& e) {
    std::cerr << "vorbel-cli: " << e.what() << "\n" << kUsageHint << "\n";
    return ParseOutcome{std::nullopt, 2};
  }
  // A script behaves the same whatever someone clicked in the window
  // program, unless it asks for the saved settings.
  vorbel::RunSettings& s = o.settings;
  if (useSaved) {
    const wxInitializer toolkit;  // the store is read with the toolkit's base library
    s = vorbel::LoadSavedSettings();
    // The window program's type follows its first document; a script's run
    // is decided by its own documents unless --type says otherwise.
    s.documentType.reset();
  }
  if (!type.empty()) s.documentType = type == "text" ? vorbel::Document::TextDocument : vorbel::Document::CodeDocument;
  if (!dest.empty()) s.destinationFolder = dest;
  if (copyAll) s.copyAll = true;
  if (convertAll) s.convertAll = true;
  if (keepUnknown) s.ignoreUnknown = false;
  o.sort = sort == "doc1"   ? vorbel::PairTable::kByFirst
           : sort == "doc2" ? vorbel::PairTable::kBySecond
                            : vorbel::PairTable::kBySimilarity;
  static const std::map<std::string, OutputFormat> formats = {
      {"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"tsv", OutputFormat::Tsv}, {"json", OutputFormat::Json}};
  o.format = formats.at(format);
  return ParseOutcome{std::move(o), 0};
}

}  // namespace vorbel_cli
