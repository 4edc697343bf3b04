/*
 * Turns the program's arguments into a ParseOutcome: either filled options with status 0, or no
 * options and the status to exit with. The parser library checks the shape of the command line and
 * fills local variables. Numbers, report names and options that cannot be combined are then
 * checked by hand, and each failure goes through UsageError, which prints one message and gives
 * status 2. The run settings come last: defaults or saved settings first, then whatever was given
 * on the command line over them. That order is what lets an option override a saved setting.
 */
#include "cli/CliOptions.h"

#include <CLI/CLI.hpp>
#include <wx/init.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <system_error>

#include "engine/FileKinds.h"
#include "engine/TextEncoding.h"
#include "run/ReportTarget.h"
#include "settings/SavedSettings.h"
#include "engine/Version.h"

namespace vorbel_cli {

namespace {

// Builds the text at the top of --help. The extension lists are asked of DescribeExtensions when
// it runs, so a change to the known file kinds shows here without an edit. The line breaks are
// fixed in the literals, so a list that grows makes its line longer; it is not wrapped as
// ExtensionLines does.
std::string Description() {
  using vorbel::DescribeExtensions;
  using vorbel::FileKind;
  return "Vorbel finds copying between documents. It converts the documents to text, compares\n"
         "every pair by the share of distinct three-token sequences (trigrams) they have in\n"
         "common, and prints the pairs ranked by similarity. Word-processor (" +
         DescribeExtensions(FileKind::kWordProcessor) + ")\nand rich-text (" + DescribeExtensions(FileKind::kRtf) +
         ") files are converted with abiword, PDF files with pdftotext;\n"
         "web pages (" + DescribeExtensions(FileKind::kHtml) + ") are read for the text they show, notebooks (" +
         DescribeExtensions(FileKind::kNotebook) + ")\nfor their cells; reports written by Vorbel are left out;\n"
         "extensions count in any case.\n";
}

// The extensions of kind as a list of its own, ".c .cc .cpp", broken into
// lines of at most width characters.
std::string ExtensionLines(vorbel::FileKind kind, size_t width) {
  // Fills lines greedily: text holds the finished lines, each with its newline, and line the one
  // being filled.
  std::string text, line;
  for (const std::string& extension : vorbel::ExtensionsOf(kind)) {
    // The 2 is the space and the dot that would join the extension to the line. With a width of 8
    // and c, cc, cpp: ".c .cc" takes 6, and adding cpp would make 6 + 2 + 3 = 11, so ".cpp" starts
    // a new line. An empty line is never broken, so an extension wider than width still gets a
    // line of its own instead of an empty one before it.
    if (!line.empty() && line.size() + 2 + extension.size() > width) {
      text += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "." : " .") + extension;
  }
  // The last line carries no newline, so the caller can go on in the same line, as the help of
  // --type does with ", in any case)".
  return text + line;
}

// Shown by --help after the options. Of the statuses listed, ParseCommandLine itself gives 0 and
// 2. The rule that --histogram, --groups and --matches exclude each other is kept by the count of
// them there; change the text and the check together.
constexpr const char* kExamples =
    "\nExamples:\n"
    "  vorbel-cli examples/essays                    rank every pair of essays in a folder\n"
    "  vorbel-cli --top 10 --min-similarity 0.2 submissions/\n"
    "  vorbel-cli --type code --format csv src/ > pairs.csv\n"
    "  vorbel-cli --report table.pdf essays/         also write the table as a PDF report\n"
    "  vorbel-cli --pair-report a.txt b.txt ab.pdf essays/\n"
    "  vorbel-cli --matches a.txt b.txt essays/      list the trigrams a.txt and b.txt share\n"
    "  vorbel-cli --histogram essays/                how the similarities of all pairs are spread\n"
    "  vorbel-cli --groups 0.4 essays/               students linked by pairs of 0.4 or more\n"
    "  vorbel-cli --measure containment essays/      rank a short copy of a long essay first\n"
    "\nA DOC is a path as found in the run, a file name that is unique in it, or the name the\n"
    "table shows (\"Alice Smith\").\n"
    "--histogram, --groups and --matches each print instead of the pairs: give one at most;\n"
    "--report and --pair-report are written with any of them.\n"
    "Exit status: 0 success (every chosen document is in the table), 1 a run-time failure,\n"
    "2 a usage error, 3 the run completed but left documents out (said on standard error\n"
    "even with --quiet), 128 + the signal's number when SIGINT (130), SIGHUP or SIGTERM\n"
    "cancels the run.\n";

// A usage error found after the parser: what was wrong, and the usual hint.
ParseOutcome UsageError(const std::string& message) {
  // The message may quote an argument, which a glob may have made of a
  // student's file name.
  std::cerr << "vorbel-cli: " << vorbel::TextEncoding::ShownLines(message) << "\n" << kUsageHint << "\n";
  // Without options there is nothing to run: the caller has only the status to go by. The message
  // has already been printed.
  return ParseOutcome{std::nullopt, 2};
}

// from_chars takes no plus sign; a person may write one.
const char* SkipPlus(const std::string& text) {
  // Skips the plus only when something other than a sign follows: "+5" is read as 5, while "+",
  // "++5" and "+-5" keep theirs, so that from_chars stops at once and the text is refused. The
  // result points into text and is valid only as long as text is.
  const char* begin = text.data();
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') ++begin;
  return begin;
}

// The shortest text that reads back as value: 0 and 1, not 0.000000.
std::string Shortest(double value) {
  // to_chars writes no terminating null, so the string is made from the two ends. The shortest
  // form of a double takes at most 24 characters ("-2.2250738585072014e-308"), so 32 leave room
  // and the error code needs no look.
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// text as a decimal number ("0.5", ".5", "1e-1"), or why it is not one.
// The parser's own conversion lets "nan" through (it compares as neither
// too small nor too large) and calls "0,5" out of range.
bool ToNumber(const std::string& option, const std::string& text, double low, double high, double* value,
              std::string* error) {
  // Two outcomes are kept apart: text that is no number, and a number outside the range. Reading
  // must stop exactly at end, so "0.5x" and "0,5" (which stops at the comma) are not numbers.
  // Empty text does stop at end, but fails with invalid_argument. "nan" and "inf" are read without
  // failure, hence the test for a finite value.
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(SkipPlus(text), end, *value, std::chars_format::general);
  if (stop != end || (failure != std::errc() && failure != std::errc::result_out_of_range) ||
      (failure == std::errc() && !std::isfinite(*value))) {
    *error = option + ": '" + text + "' is not a number";
    return false;
  }
  // The failure is tested before the value, because from_chars leaves *value as it was when the
  // number does not fit a double. "1e999" is thus called out of range, not "not a number".
  if (failure == std::errc::result_out_of_range || *value < low || *value > high) {
    *error = option + ": '" + text + "' is not between " + Shortest(low) + " and " + Shortest(high);
    return false;
  }
  return true;
}

// text as a whole number from low to high, or why it is not one. A number
// too large for any count stands for the largest.
bool ToWholeNumber(const std::string& option, const std::string& text, long long low, long long high,
                   long long* value, std::string* error) {
  // Whole numbers only: "12.5" stops at the dot and "1e3" at the e, so neither reaches end and
  // both are refused.
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(SkipPlus(text), end, *value);
  if (stop != end || (failure != std::errc() && failure != std::errc::result_out_of_range)) {
    *error = option + ": '" + text + "' is not a whole number";
    return false;
  }
  // from_chars has stored nothing here, so the nearest limit is put in its place and the range
  // check below decides. "99999999999999999999" passes for --top, whose upper bound is that same
  // limit, but is refused for --converter-timeout, which ends at 86400.
  if (failure == std::errc::result_out_of_range) {
    *value = text[0] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  // When high is the largest long long, only the lower bound can be broken, and the message names
  // that one alone: --top -1 gives "is less than 0", --converter-timeout 0 gives "is not between 1
  // and 86400".
  if (*value < low || *value > high) {
    *error = option + ": '" + text + "' is " +
             (high == std::numeric_limits<long long>::max()
                  ? "less than " + std::to_string(low)
                  : "not between " + std::to_string(low) + " and " + std::to_string(high));
    return false;
  }
  return true;
}

// A report's name: given, and a PDF's, so that a document name that slipped
// into its place (a shell pattern expands to several names) is never taken
// for it.
bool CheckReportName(const std::string& option, const std::string& name, std::string* error) {
  // An empty name gets its own message; the extension check below would refuse it with a less
  // helpful one.
  if (name.empty()) {
    *error = option + ": no file name was given";
    return false;
  }
  if (!vorbel::HasPdfExtension(name)) {
    *error = option + " '" + name + "': a report's name must end in .pdf";
    return false;
  }
  return true;
}

}  // namespace

// The parser keeps references to the variables given to it and writes them during app.parse, so
// each has to be declared in this scope and outlive that call. An option that overrides a saved
// setting goes into a local first, because --use-saved-settings replaces o.settings as a whole
// after the parse; written there directly, it would be lost. Options outside the settings, such as
// o.paths and o.archives, are bound to o at once.
ParseOutcome ParseCommandLine(int argc, char** argv) {
  CliOptions o;
  CLI::App app(Description(), "vorbel-cli");
  app.footer(kExamples);
  app.set_version_flag("--version", vorbel::kVersionString, "Print the version and exit");
  app.get_formatter()->column_width(34);

  // Empty means "not given" and leaves the setting alone. Only sort and format start with a value:
  // they are not part of the settings and are always converted at the end.
  std::string type, codeReading, letters, attempts, dest, sort = "similarity", format = "text", measure;
  bool copyAll = false, convertAll = false, useSaved = false, noCache = false;
  const std::string zip = vorbel::DescribeExtensions(vorbel::FileKind::kZip);
  app.add_option("PATH", o.paths, "Files and folders to compare (folders are searched recursively; a " + zip +
                                      "\nstands for the files in it)")
      ->required()
      ->check(CLI::ExistingPath);
  // The list on lines of its own, shorter than the prose of the other options.
  app.add_option("--type", type, "Read documents as natural-language text or program code\n"
                                 "(default: code when the first document is a program source:\n" +
                                     ExtensionLines(vorbel::FileKind::kCode, 64) + ", in any case)")
      ->check(CLI::IsMember({"text", "code"}));
  app.add_option("--code-reading", codeReading,
                 "How program code is compared: exact (default: every name, comment and literal\n"
                 "as written) or structure (comments left out, names that are not keywords\n"
                 "made one, so renamed and re-commented copies still match)")
      ->check(CLI::IsMember({"exact", "structure"}));
  app.add_option("--letters", letters,
                 "Which letters make words: ascii (default: A to Z only) or all (letters of every\n"
                 "alphabet, for essays in Russian, Greek, Chinese, ... and accented letters)")
      ->check(CLI::IsMember({"ascii", "all"}));
  app.add_option("--dest", dest, "Folder in which each run makes its own working folder for converted\n"
                                 "and copied files (default: ./VorbelAppTempFolder); not searched for documents");
  // Each setting the saved settings hold can be turned off again here.
  bool noCopyAll = false, noConvertAll = false, noKeepUnknown = false, noSubmissions = false, noTemplates = false,
       cache = false;
  // Registers a switch and its opposite. Two variables are needed to tell three cases apart: on,
  // off, and neither, which leaves the saved or default setting as it is. Because of excludes,
  // giving both is a usage error, so at most one of the two is true after the parse.
  const auto pair = [&app](const std::string& on, bool* onValue, const std::string& onHelp, const std::string& off,
                           bool* offValue, const std::string& offHelp) {
    CLI::Option* yes = app.add_flag(on, *onValue, onHelp);
    app.add_flag(off, *offValue, offHelp)->excludes(yes);
  };
  pair("--copy-all", &copyAll, "Copy files that need no conversion into the destination folder too", "--no-copy-all",
       &noCopyAll, "Do not (the default; overrides a saved setting)");
  pair("--convert-all", &convertAll, "Convert every file with the word-processor converter", "--no-convert-all",
       &noConvertAll, "Do not (the default; overrides a saved setting)");
  bool keepUnknown = false;
  pair("--keep-unknown", &keepUnknown, "Analyse files of unknown type too, as plain text", "--no-keep-unknown",
       &noKeepUnknown, "Leave them out (the default; overrides a saved setting)");
  bool submissions = false;
  pair("--submissions", &submissions,
       "Each student of a class download (a PATH folder or " + zip + ") is one document,\n"
       "the student's files joined: a folder per student, or files sharing a student's\n"
       "prefix as the learning platforms name them; other files stay one document each",
       "--no-submissions", &noSubmissions, "Every file is a document (the default; overrides a saved setting)");
  app.add_option("--attempts", attempts,
                 "Where a class download shows several attempts of a student: latest (default:\n"
                 "the latest is compared, the earlier ones left out) or all (each is a document,\n"
                 "never paired with another attempt of the same student)")
      ->check(CLI::IsMember({"latest", "all"}));
  // Numbers are taken as text and converted below, to say exactly what is
  // wrong with one that is not.
  std::string converterTimeout, minSimilarity, top;
  // The default in the help is read from o, so it follows the field's initial value.
  app.add_option("--converter-timeout", converterTimeout,
                 "Stop a converter that runs longer than SECONDS; its file is not analysed (default: " +
                     std::to_string(o.converterTimeout) + ")")
      ->type_name("SECONDS");
  app.add_option("--sort", sort, "Order of the pairs: similarity (default, most similar first), doc1 or doc2")
      ->check(CLI::IsMember({"similarity", "doc1", "doc2"}));
  app.add_option("--measure", measure,
                 "The score that ranks and filters the pairs (--sort similarity, --min-similarity,\n"
                 "--top), the histogram and the groups: similarity (default: shared trigrams over\n"
                 "both documents' together) or containment (the larger of share1 and share2, the\n"
                 "part of each document's trigrams found in the other: a short copy of a long\n"
                 "original scores high). Every format prints the similarity and both shares")
      ->check(CLI::IsMember({"similarity", "containment"}));
  app.add_option("--format", format, "Output format: text (default), csv, tsv or json")
      ->check(CLI::IsMember({"text", "csv", "tsv", "json"}));
  app.add_option("--min-similarity", minSimilarity, "Leave out pairs less similar than X (0 to 1)")->type_name("X");
  app.add_option("--top", top, "Print at most N pairs")->type_name("N");
  // The option is kept to ask its count() after the parse: o.report alone could not tell an empty
  // name from no --report at all.
  CLI::Option* report = app.add_option("--report", o.report, "Write the table of the printed pairs as a PDF report");
  app.add_option("--marks", o.marks,
                 "Write the marks kept by the window program for pairs of these documents\n"
                 "(confirmed, not copying or reviewed, with the notes) to FILE as CSV")
      ->type_name("FILE.csv");
  // Exactly their own arguments, so that PATHs may follow them.
  app.add_option("--pair-report", o.pairReport, "Write the report of one pair (DOC1 DOC2 FILE.pdf)")
      ->expected(3)
      ->allow_extra_args(false);
  app.add_option("--matches", o.matches, "List the trigrams two documents share (DOC1 DOC2)")
      ->expected(2)
      ->allow_extra_args(false);
  app.add_flag("--histogram", o.histogram,
               "Instead of the pairs, print how many pairs fall in each twentieth of similarity\n"
               "(0 to 0.05 ... 0.95 to 1, lower edge included) and how many have no trigram;\n"
               "bars on a log scale. Counts every pair, whatever --min-similarity or --top");
  std::string groups;
  app.add_option("--groups", groups,
                 "Instead of the pairs, print the groups of documents linked by pairs of similarity\n"
                 "THRESHOLD or more (0.5 is a start), chains included: A with B and B with C is\n"
                 "one group. Highest and lowest are over every compared pair of two members")
      ->type_name("THRESHOLD");
  std::vector<std::string> templates;
  // One path for each --template: without allow_extra_args(false) the option would also take the
  // PATHs that follow it. The same holds for --archive below.
  CLI::Option* templateOption =
      app.add_option("--template", templates,
                     "Text every student was given (the prompt, a worksheet, starter code): its\n"
                     "trigrams count in no document. A file, folder or .zip; may be repeated")
          ->type_name("PATH")
          ->check(CLI::ExistingPath)
          ->allow_extra_args(false);
  app.add_flag("--no-templates", noTemplates, "Use no template (the default; overrides saved templates)")
      ->excludes(templateOption);
  app.add_option("--archive", o.archives,
                 "Earlier years' work or known sources: compared with the documents, never\n"
                 "with each other. A file or folder; may be repeated")
      ->type_name("PATH")
      ->check(CLI::ExistingPath)
      ->allow_extra_args(false);
  app.add_flag("--keep-converted", o.keepConverted,
               "Keep the run's working folder, with the converted and copied texts, in the\n"
               "destination folder after the run (it is removed by default)");
  // Here the first switch is the negative one: noCache stands in the place of the on value and
  // cache in that of the off value. The line that applies them below reads cache.
  pair("--no-cache", &noCache,
       "Convert every document afresh: neither use nor keep converted texts in the\n"
       "cache ($XDG_CACHE_HOME/vorbel/converted, by default ~/.cache/vorbel/converted)",
       "--cache", &cache, "Use and keep the cache (the default; overrides a saved setting)");
  app.add_flag("-q,--quiet", o.quiet, "No progress bar and no warnings");
  app.add_flag("--use-saved-settings", useSaved,
               "Start from the settings saved by the window program: the destination folder,\n"
               "copy-all, convert-all, keep-unknown, submissions, attempts, the cache, the code\n"
               "reading, the letters, the measure and the templates (a saved template that no\n"
               "longer exists is named and left out). The options above override them, each\n"
               "--no-... turns one off");

  // Help and version requests arrive as exceptions derived from ParseError, so their handlers must
  // stand before its own; after it, --help would end as a usage error. For these two app.exit
  // prints the text and returns 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return ParseOutcome{std::nullopt, app.exit(e)};
  } catch (const CLI::CallForVersion& e) {
    return ParseOutcome{std::nullopt, app.exit(e)};
  } catch (const CLI::ParseError& e) {
    // Not app.exit, which would return the library's own error codes instead of the 2 promised in
    // the help.
    return UsageError(e.what());
  }
  std::string error;
  // Asks whether the option was given, not whether its text is empty, so that an empty argument is
  // reported as not a number instead of being passed over. The same goes for the options below.
  if (app.count("--converter-timeout") > 0) {
    long long seconds = 0;
    // The bounds, one second to 24 hours, also make sure that the value fits the int it is cast
    // to.
    if (!ToWholeNumber("--converter-timeout", converterTimeout, 1, 86400, &seconds, &error)) return UsageError(error);
    o.converterTimeout = static_cast<int>(seconds);
  }
  if (app.count("--min-similarity") > 0) {
    double value = 0;
    if (!ToNumber("--min-similarity", minSimilarity, 0.0, 1.0, &value, &error)) return UsageError(error);
    o.minSimilarity = value;
  }
  if (app.count("--top") > 0) {
    long long value = 0;
    // 0 is accepted, and is not the same as leaving --top out, when o.top is not assigned at all.
    if (!ToWholeNumber("--top", top, 0, std::numeric_limits<long long>::max(), &value, &error)) {
      return UsageError(error);
    }
    o.top = value;
  }
  if (app.count("--groups") > 0) {
    // Parse gives nothing for text it refuses. Unlike --min-similarity, 0 is not accepted here, as
    // the message says.
    o.groups = vorbel::SimilarityThreshold::Parse(groups);
    if (!o.groups) {
      return UsageError("--groups: '" + groups +
                        "' is not a similarity above 0 and at most 1 written as a decimal, such as 0.5");
    }
  }
  // Counts the options that print in place of the pairs: --histogram with --groups 0.5 makes 2 and
  // is refused. --report and --pair-report are not counted, since they write files beside whatever
  // is printed.
  const int replacing = (o.histogram ? 1 : 0) + (o.groups ? 1 : 0) + (o.matches.empty() ? 0 : 1);
  if (replacing > 1) return UsageError("--histogram, --groups and --matches each print instead of the pairs: give one");
  // expected(3) leaves pairReport either empty or with DOC1, DOC2 and FILE.pdf, so index 2 exists
  // whenever it is not empty. If both names are wrong, only the one of --report is named, because
  // the second check is then not run.
  if ((report->count() > 0 && !CheckReportName("--report", o.report, &error)) ||
      (!o.pairReport.empty() && !CheckReportName("--pair-report", o.pairReport[2], &error))) {
    return UsageError(error);
  }
  // A script behaves the same whatever someone clicked in the window
  // program, unless it asks for the saved settings.
  vorbel::RunSettings& s = o.settings;
  // Has to come before every assignment to s below: it replaces all settings at once and would
  // wipe out options already applied.
  if (useSaved) {
    const wxInitializer toolkit;  // the store is read with the toolkit's base library
    s = vorbel::LoadSavedSettings();
    // The window program's type follows its first document; a script's run
    // is decided by its own documents unless --type says otherwise.
    s.documentType.reset();
  }
  // With no --type the field stays empty, and the first document decides, as the help of --type
  // says.
  if (!type.empty()) s.documentType = type == "text" ? vorbel::Document::TextDocument : vorbel::Document::CodeDocument;
  // The result is used without a test because IsMember has let only the listed names through. A
  // name added to such a list must also be known to its ...FromName function, or an empty optional
  // is dereferenced here. The same holds for the letters, the measure and the attempts.
  if (!codeReading.empty()) s.codeReading = *vorbel::CodeReadingFromName(codeReading);
  if (!letters.empty()) s.letters = *vorbel::LettersFromName(letters);
  if (!measure.empty()) s.measure = *vorbel::MeasureFromName(measure);
  if (!dest.empty()) s.destinationFolder = dest;
  // Templates on the command line take the place of the saved ones; they are not added to them.
  if (!templates.empty()) s.templates = templates;
  // --no-templates cannot be given with --template, so what is cleared here can only be saved
  // templates.
  if (noTemplates) s.templates.clear();
  // Assigned only if one of the pair was given, and the positive variable then holds the answer:
  // --copy-all gives true, --no-copy-all leaves copyAll false and so stores false over a saved
  // true. With neither, the setting stays.
  if (copyAll || noCopyAll) s.copyAll = copyAll;
  if (convertAll || noConvertAll) s.convertAll = convertAll;
  // The setting has the opposite sense of the option, hence the negation: --keep-unknown stores
  // false.
  if (keepUnknown || noKeepUnknown) s.ignoreUnknown = !keepUnknown;
  if (submissions || noSubmissions) s.submissions = submissions;
  if (!attempts.empty()) s.attempts = *vorbel::AttemptsFromName(attempts);
  // With --no-cache, cache is still false, and that is what is stored; with --cache it is true.
  if (noCache || cache) s.cacheConvertedText = cache;
  // IsMember admits three names, so the last branch is reached only by "similarity", the default.
  o.sort = sort == "doc1"   ? vorbel::PairTable::kByFirst
           : sort == "doc2" ? vorbel::PairTable::kBySecond
                            : vorbel::PairTable::kBySimilarity;
  static const std::map<std::string, OutputFormat> formats = {
      {"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"tsv", OutputFormat::Tsv}, {"json", OutputFormat::Json}};
  // at() throws for a name not in the map, so the map and the IsMember list of --format have to
  // hold the same names.
  o.format = formats.at(format);
  return ParseOutcome{std::move(o), 0};
}

}  // namespace vorbel_cli
