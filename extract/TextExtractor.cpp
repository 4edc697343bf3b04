#include "extract/TextExtractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Assert.h"
#include "extract/ConvertedTextCache.h"
#include "extract/ConverterProcess.h"
#include "extract/DestinationNames.h"
#include "extract/HtmlText.h"
#include "extract/NotebookText.h"
#include "engine/FileKinds.h"
#include "engine/FileText.h"
#include "engine/TextEncoding.h"
#include "engine/Threads.h"
#include "engine/Version.h"
#include "extract/TextQuality.h"
#include "extract/TextRepair.h"

namespace vorbel {

namespace fs = std::filesystem;

namespace {

// Why path cannot be read as a document, if it cannot. Opening and
// reading is the only test that answers for permissions, folders and special
// files alike; O_NONBLOCK keeps a named pipe from stalling the run. When head
// is given it receives the file's first bytes (up to kHeadSize), so one
// opening also serves the checks of the file's start.
// Enough of a file's start to tell text from a binary file.
constexpr size_t kHeadSize = 64 * 1024;

std::optional<Problem> ReadProblem(const std::string& path, std::string* head = nullptr) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return Problem{errno == ENOENT || errno == ENOTDIR ? Problem::Cause::kFileMissing
                                                       : Problem::Cause::kFileUnreadable};
  }
  std::optional<Problem> problem;
  struct stat st;
  char one;
  ssize_t got = 0;
  if (::fstat(fd, &st) != 0) {
    problem = Problem{Problem::Cause::kFileUnreadable};
  } else if (S_ISDIR(st.st_mode)) {
    problem = Problem{Problem::Cause::kFileIsFolder};
  } else if (!S_ISREG(st.st_mode)) {
    problem = Problem{Problem::Cause::kFileNotRegular};
  } else if (head == nullptr) {
    if (::read(fd, &one, 1) < 0) problem = Problem{Problem::Cause::kFileUnreadable};
  } else {
    head->resize(kHeadSize);
    size_t filled = 0;
    while (filled < kHeadSize && (got = ::read(fd, head->data() + filled, kHeadSize - filled)) > 0) {
      filled += static_cast<size_t>(got);
    }
    head->resize(filled);
    if (got < 0) problem = Problem{Problem::Cause::kFileUnreadable};
  }
  ::close(fd);
  return problem;
}

// What path is when it starts with the signature of a common binary format,
// or "" when it may be text. A picture or a word-processor file saved under
// a .txt name would otherwise be read byte by byte: hundreds of garbage
// trigrams, some of them shared with any other file of the same format.
// Only signatures are trusted, so a text with a stray NUL byte still counts
// as text.
std::string BinaryKind(std::string_view start) {
  static const struct {
    std::string_view signature;
    const char* kind;
  } kSignatures[] = {
      {"\x89PNG\r\n\x1a\n", "a PNG image"},
      {"\xFF\xD8\xFF", "a JPEG image"},
      {"GIF87a", "a GIF image"},
      {"GIF89a", "a GIF image"},
      {"%PDF-", "a PDF document"},
      {"PK\x03\x04", "a ZIP archive (or a .docx or .odt document)"},
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "a Word 97-2003 document"},
      {"\x7F" "ELF", "a program"},
  };
  for (const auto& s : kSignatures) {
    if (start.substr(0, s.signature.size()) == s.signature) return s.kind;
  }
  return std::string();
}

// Why the file whose start is head is no text to read, if it is not: a
// known binary format, or bytes no text holds. A binary file read as text
// gives random trigrams, and read as code a structure shared with any other
// binary file.
std::optional<Problem> NotTextProblem(std::string_view head) {
  if (std::string kind = BinaryKind(head); !kind.empty()) return Problem{Problem::Cause::kNotText, kind};
  if (!TextEncoding::LooksLikeText(head)) return Problem{Problem::Cause::kBinaryFile};
  return std::nullopt;
}

// Whether path is a report this program wrote: a PDF whose document
// information names kReportCreator as its creator. A teacher who keeps the
// reports beside the class's work would otherwise find last term's report
// compared with every essay it quotes. The dictionary is never compressed,
// so the bytes are searched as they are; the whole file, since where the
// dictionary lies is up to the writer.
bool IsOwnReport(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char start[5];
  if (!in.read(start, sizeof start) || std::string_view(start, sizeof start) != "%PDF-") return false;
  const std::string marker = std::string("/Creator (") + kReportCreator + ")";
  std::string window;
  std::vector<char> chunk(1 << 16);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    window.append(chunk.data(), static_cast<size_t>(in.gcount()));
    if (window.find(marker) != std::string::npos) return true;
    // Keep enough of the end for a marker that straddles two chunks.
    window.erase(0, window.size() - std::min(window.size(), marker.size() - 1));
  }
  return false;
}

// What the checks of a file read where it lies found. They only read, so
// they are made ahead of the document's turn, on other threads.
struct LeftInPlaceCheck {
  std::optional<Problem> problem;  // why the file is no text to read, if it is not
  bool utf16 = false;              // it starts with a UTF-16 byte order mark: read from a UTF-8 copy
  bool ownReport = false;          // a report this program wrote
};

LeftInPlaceCheck CheckLeftInPlace(const std::string& path) {
  LeftInPlaceCheck check;
  std::string head;
  check.problem = ReadProblem(path, &head);
  if (check.problem) return check;
  // Only a PDF can be one of the program's reports.
  check.ownReport = head.starts_with("%PDF-") && IsOwnReport(path);
  check.utf16 = TextRepair::HasUtf16ByteOrderMark(head);
  if (!check.utf16) check.problem = NotTextProblem(head);
  return check;
}

// The checks of the documents first to end - 1 of list whose action is to
// be read where they lie (the others' are left empty), on several threads
// when there are many.
std::vector<LeftInPlaceCheck> CheckLeftInPlace(const DocumentList& list, const std::vector<ExtractionAction>& actions,
                                               int first, int end) {
  std::vector<LeftInPlaceCheck> checks(static_cast<size_t>(end - first));
  std::vector<int> todo;
  for (int i = first; i < end; ++i) {
    if (actions[static_cast<size_t>(i)] == ExtractionAction::LeaveInPlace) todo.push_back(i);
  }
  const size_t threads = ThreadsFor(todo.size() >= 32);
  const auto work = [&](size_t t) {
    for (size_t k = t; k < todo.size(); k += threads) {
      checks[static_cast<size_t>(todo[k] - first)] = CheckLeftInPlace(list.GetDocument(todo[k])->GetPathname());
    }
  };
  RunOnThreads(threads, work);
  return checks;
}

// Removes a file that stands where a new one is to be written. Removing
// first (rather than truncating) never writes through a symbolic link into
// some other folder and does not trip over a read-only leftover.
void RemoveOld(const std::string& path) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

// Each returns why target could not be written, or nothing. The system's
// reason is kept: a full disk, a read-only folder and a name the file system
// refuses each call for something else.
std::error_code CopyTo(const std::string& source, const std::string& target) {
  RemoveOld(target);
  std::error_code ec;
  if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec) {
    ec = std::make_error_code(std::errc::io_error);
  }
  return ec;
}

std::error_code WriteTo(const std::string& target, const std::string& bytes) {
  RemoveOld(target);
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return std::error_code(errno, std::generic_category());
  int error = 0;
  for (size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      error = n == 0 ? EIO : errno;
    }
  }
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) {
    ::unlink(target.c_str());  // half a text is no text
    return std::error_code(error, std::generic_category());
  }
  return {};
}

// The name a converter gets for a file of its working directory. "./" keeps
// a name that starts with "-" from being an option and one with a ":" from
// being taken for a URI by AbiWord.
std::string LocalName(const std::string& path) { return "./" + fs::path(path).filename().string(); }

// Who program is, as the converter's start will find it (on the search
// path, or for a name with a "/" from the working folder, where the child
// starts): its file with every link followed, size, modification time and
// file number. An upgraded converter, another one earlier on the search path
// or a test's stand-in script never shares another one's cached texts.
// "" when it cannot be found; the start then says why.
std::string ConverterIdentity(const std::string& program, const std::string& workingFolder) {
  const auto fromFolder = [&](const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : (fs::path(workingFolder) / path).string();
  };
  std::string found;
  if (program.find('/') != std::string::npos) {
    found = fromFolder(program);
  } else {
    const char* searchPath = std::getenv("PATH");
    // The C library's own search path when PATH is unset.
    std::string_view folders = searchPath != nullptr ? searchPath : "/bin:/usr/bin";
    while (found.empty()) {
      const size_t colon = folders.find(':');
      const std::string folder(folders.substr(0, colon));
      const std::string candidate = fromFolder((fs::path(folder.empty() ? "." : folder) / program).string());
      struct stat st;
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
        found = candidate;
      }
      if (colon == std::string_view::npos) break;
      folders.remove_prefix(colon + 1);
    }
  }
  if (found.empty()) return std::string();
  char* real = ::realpath(found.c_str(), nullptr);
  if (real == nullptr) return std::string();
  const std::string resolved = real;
  std::free(real);
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  return resolved + "\n" + std::to_string(st.st_size) + "\n" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + "\n" + std::to_string(st.st_ino);
}

}  // namespace

// One ExtractFiles call: the destination folder taken once, and the names
// handed out so far.
class TextExtractor::Run {
 public:
  Run(const TextExtractor& owner, DocumentList* list)
      : _owner(owner), _folder(owner._settings.extractFolder), _names(_folder) {
    for (int i = 0; i < list->Size(); ++i) _names.ReserveDocument(list->GetDocument(i)->GetPathname());
    if (!owner._settings.cacheFolder.empty()) _cache.emplace(owner._settings.cacheFolder);
  }

  // Each returns nothing on success, otherwise why the document has no text.
  // Convert asks progress (if any) whether to go on while the converter
  // works; when the user cancels, it undoes this document and Cancelled()
  // turns true.
  std::optional<Problem> Convert(Document* document, ExtractionAction action, ExtractionProgress* progress);
  // Takes the text out of a web page or a notebook here, in the program.
  std::optional<Problem> ConvertBuiltIn(Document* document, ExtractionAction action);
  std::optional<Problem> Copy(Document* document);
  // check is what CheckLeftInPlace found for the document's file.
  std::optional<Problem> LeaveInPlace(Document* document, const LeftInPlaceCheck& check);
  bool Cancelled() const { return _cancelled; }

 private:
  std::optional<Problem> FolderProblem() const {
    if (_owner._folderProblem) return _owner._folderProblem;
    std::error_code ec;
    if (!fs::is_directory(_folder, ec)) return Problem{Problem::Cause::kNoDestinationFolder, _folder};
    return std::nullopt;
  }
  Problem WriteProblem(const std::error_code& error) const {
    return {Problem::Cause::kDestinationNotWritable, _folder, error.message()};
  }
  // Writes source's text, UTF-16 turned into UTF-8, into the folder as a copy.
  std::optional<Problem> Reencode(Document* document);
  // The cache key of converting source with program in the way conversion
  // names, or "" when there is no cache or the key cannot be made.
  std::string CacheKey(const std::string& source, const std::string& program, const std::string& conversion);
  // Turns a converter's output into the text the document is read from, at
  // output: garbage is refused, ligatures are spelt out. onDisk says whether
  // output already holds text as it came. Returns nothing or why there is no
  // text.
  std::optional<Problem> Finish(const std::string& output, std::string text, bool onDisk);

  const TextExtractor& _owner;  // settings and converter set-up
  std::string _folder;          // the destination folder for this whole call
  DestinationNames _names;      // working copies and outputs handed out
  bool _cancelled = false;      // the user cancelled while a converter ran
  std::optional<ConvertedTextCache> _cache;        // set: converters' output is kept and reused
  std::map<std::string, std::string> _identities;  // ConverterIdentity of each program met, by program
};

std::string TextExtractor::Run::CacheKey(const std::string& source, const std::string& program,
                                         const std::string& conversion) {
  if (!_cache) return std::string();
  auto known = _identities.find(program);
  if (known == _identities.end()) known = _identities.emplace(program, ConverterIdentity(program, _folder)).first;
  if (known->second.empty()) return std::string();
  const std::string digest = ConvertedTextCache::FileDigest(source);
  if (digest.empty()) return std::string();
  return ConvertedTextCache::MakeKey({digest, conversion, known->second});
}

std::optional<Problem> TextExtractor::Run::Finish(const std::string& output, std::string text, bool onDisk) {
  // A damaged or mislabelled file still "converts": AbiWord reads what it
  // cannot parse as plain text. Its bytes would be read as hundreds of
  // nonsense trigrams, some shared with any other such file.
  if (TextQuality::IsGarbage(text)) {
    RemoveOld(output);
    return Problem{Problem::Cause::kConvertedGarbage};
  }
  if (TextRepair::ExpandLigatures(&text) || !onDisk) {
    if (const std::error_code error = WriteTo(output, text)) return WriteProblem(error);
  }
  return std::nullopt;
}

std::optional<Problem> TextExtractor::Run::Convert(Document* document, ExtractionAction action,
                                                   ExtractionProgress* progress) {
  const std::string source = document->GetPathname();
  if (auto p = ReadProblem(source)) return p;
  if (auto p = FolderProblem()) return p;

  const bool abiWord = action == ExtractionAction::ConvertWithAbiWord;
  const std::string& program = abiWord ? _owner._abiWordProgram : _owner._pdfToTextProgram;
  // What decides the converter's output besides the source's bytes and the
  // program: its options, and for AbiWord the extension, which it goes by
  // when a file's start does not tell its format. Change this along with the
  // arguments below.
  std::string extension;
  bool hasDot = false;
  std::string base;
  DestinationNames::SplitFileName(source, &base, &extension, &hasDot);
  const std::string conversion = abiWord ? "abiword --to=txt ." + extension : "pdftotext -layout";
  const std::string key = CacheKey(source, program, conversion);

  bool inPlace = false;
  const std::string workingCopy = _names.WorkingCopy(source, true, &inPlace);
  const std::string output = _names.Output(source, workingCopy);
  const bool outputIsCopy = !inPlace && output == workingCopy;

  if (std::string cached; !key.empty() && _cache->Find(key, &cached)) {
    // The names above are taken all the same, so that every later document
    // is named as it would have been; no working copy is needed.
    RemoveOld(output);
    document->SetPathname(output);
    return Finish(output, std::move(cached), false);
  }

  if (!inPlace) {
    if (const std::error_code error = CopyTo(source, workingCopy)) return WriteProblem(error);
  }
  // An earlier run's output under this name must not pass for this one's
  // result if the converter fails now.
  if (!outputIsCopy) RemoveOld(output);
  document->SetPathname(output);

  std::vector<std::string> arguments;
  if (abiWord) {
    // "--to=B.txt" alone fails for names AbiWord parses as a URI or a bare
    // extension (a:b.txt, .txt); naming the format and the file apart works
    // for every name.
    arguments = {"--to=txt", "--to-name=" + LocalName(output), "--", LocalName(workingCopy)};
  } else {
    arguments = {"-layout", LocalName(workingCopy), LocalName(output)};
  }
  std::function<bool()> keepWaiting;
  if (progress != nullptr) keepWaiting = [progress] { return progress->KeepWaiting(); };
  const ConverterProcess::Result run =
      ConverterProcess::Run(program, arguments, _folder, _owner._converterTimeout, keepWaiting);
  if (!inPlace && (!outputIsCopy || run.outcome == ConverterProcess::Outcome::Stopped)) {
    std::error_code ec;
    fs::remove(workingCopy, ec);
  }

  switch (run.outcome) {
    case ConverterProcess::Outcome::NotInstalled:
      return Problem{Problem::Cause::kConverterNotInstalled, program};
    case ConverterProcess::Outcome::NotStarted:
      return Problem{Problem::Cause::kConverterNotStarted, program};
    case ConverterProcess::Outcome::Stopped:
      // Cancelled: as if this document had not been started.
      if (!outputIsCopy) RemoveOld(output);
      document->SetPathname(source);
      _cancelled = true;
      return std::nullopt;
    case ConverterProcess::Outcome::TimedOut:
      if (!outputIsCopy) RemoveOld(output);  // a half-written text is no text
      return Problem{Problem::Cause::kConverterTimedOut, program, {},
                     static_cast<uint64_t>(_owner._converterTimeout.count())};
    case ConverterProcess::Outcome::Finished:
      break;
  }
  std::error_code ec;
  if (!fs::exists(output, ec)) {
    if (run.exitStatus != 0) return Problem{Problem::Cause::kConverterFailed, program};
    return Problem{Problem::Cause::kNoConvertedText};
  }
  std::string text;
  if (!ReadFileText(output, &text)) return std::nullopt;
  // The converter's own output is kept, not the finished text, so that a
  // text from the cache goes through the very same Finish. A converter that
  // said it failed may have written half a text: that is used this once.
  if (!key.empty() && run.exitStatus == 0) _cache->Store(key, text);
  return Finish(output, std::move(text), true);
}

std::optional<Problem> TextExtractor::Run::ConvertBuiltIn(Document* document, ExtractionAction action) {
  const std::string source = document->GetPathname();
  if (auto p = ReadProblem(source)) return p;
  if (auto p = FolderProblem()) return p;
  std::string bytes;
  if (!ReadFileText(source, &bytes)) return Problem{Problem::Cause::kFileUnreadable};
  std::string text, extension = ".txt";
  if (action == ExtractionAction::ConvertHtml) {
    text = HtmlText(bytes);
  } else {
    // In a comparison of programs only the code counts, read in the
    // notebook's language; in one of prose the explanations count too.
    const bool code = document->GetType() == Document::CodeDocument;
    std::optional<NotebookText> notebook = ReadNotebook(bytes, code);
    if (!notebook) return Problem{Problem::Cause::kNotNotebook};
    text = std::move(notebook->text);
    if (code && !notebook->extension.empty()) extension = "." + notebook->extension;
  }
  // The text as it came: the same words given as a .txt or a .py file give
  // the same figures.
  const std::string output = _names.Output(source, std::string(), extension);
  if (const std::error_code error = WriteTo(output, text)) return WriteProblem(error);
  document->SetPathname(output);
  return std::nullopt;
}

std::optional<Problem> TextExtractor::Run::Copy(Document* document) {
  const std::string source = document->GetPathname();
  std::string head;
  if (auto p = ReadProblem(source, &head)) return p;
  if (TextRepair::HasUtf16ByteOrderMark(head)) return Reencode(document);
  if (auto p = NotTextProblem(head)) return p;
  if (auto p = FolderProblem()) return p;
  bool inPlace = false;
  const std::string workingCopy = _names.WorkingCopy(source, true, &inPlace);
  if (!inPlace) {
    if (const std::error_code error = CopyTo(source, workingCopy)) return WriteProblem(error);
  }
  document->SetPathname(workingCopy);
  return std::nullopt;
}

std::optional<Problem> TextExtractor::Run::LeaveInPlace(Document* document, const LeftInPlaceCheck& check) {
  if (check.problem) return check.problem;
  if (check.utf16) return Reencode(document);
  return std::nullopt;
}

std::optional<Problem> TextExtractor::Run::Reencode(Document* document) {
  const std::string source = document->GetPathname();
  if (auto p = FolderProblem()) return p;
  std::string bytes;
  if (!ReadFileText(source, &bytes)) return Problem{Problem::Cause::kFileUnreadable};
  // Never in place: the student's own file stays as it was handed in.
  bool inPlace = false;
  const std::string copy = _names.WorkingCopy(source, false, &inPlace);
  if (const std::error_code error = WriteTo(copy, TextRepair::Utf16ToUtf8(bytes))) return WriteProblem(error);
  document->SetPathname(copy);
  return std::nullopt;
}

TextExtractor::TextExtractor(const ExtractionSettings& settings) : _settings(settings) {}

ExtractionAction TextExtractor::ChooseAction(const Document& document) const {
  const FileKind kind = KindOf(document.GetPathname());
  // A .zip that reaches extraction was not unpacked: its bytes are no text
  // the program reads, as with any file of unknown kind.
  const bool unknown = kind == FileKind::kUnknown || kind == FileKind::kZip;
  const bool ignored = _settings.ignoreUnknown && unknown;
  const Converter converter = ConverterOf(document.GetPathname());
  if (converter == Converter::kHtml) return ExtractionAction::ConvertHtml;
  if (converter == Converter::kNotebook) return ExtractionAction::ConvertNotebook;
  if ((_settings.convertAll || converter == Converter::kAbiWord) && !ignored) {
    return ExtractionAction::ConvertWithAbiWord;
  }
  if (converter == Converter::kPdfToText) return ExtractionAction::ConvertWithPdfToText;
  // Left now: text, code and unknown files.
  if (_settings.copyAll && !ignored) return ExtractionAction::Copy;
  if (ignored) return ExtractionAction::Ignore;
  return ExtractionAction::LeaveInPlace;
}

std::string ProcessingFileMessage(int k, int n, const std::string& path) {
  return "Please wait, processing file " + std::to_string(k) + " of " + std::to_string(n) + ": " +
         TextEncoding::ShownName(path.substr(path.rfind('/') + 1));
}

ExtractionResult TextExtractor::ExtractFiles(DocumentList* list, ExtractionProgress* progress) {
  VORBEL_ASSERT(list != nullptr, "list != nullptr");
  ExtractionResult result;
  Run run(*this, list);
  const int n = list->Size();
  std::vector<Document*> toDrop;
  std::vector<ExtractionAction> actions;
  actions.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) actions.push_back(ChooseAction(*list->GetDocument(i)));
  // The files read where they lie are checked a block at a time, ahead of
  // their turn; a block is short enough for Cancel to answer at once.
  constexpr int kBlock = 256;
  std::vector<LeftInPlaceCheck> checks;

  for (int i = 0; i < n; ++i) {
    if (progress != nullptr &&
        !progress->Update(i, n, ProcessingFileMessage(i + 1, n, list->GetDocument(i)->GetOriginalPathname()))) {
      result.completed = false;
      return result;
    }
    if (i % kBlock == 0) checks = CheckLeftInPlace(*list, actions, i, std::min(n, i + kBlock));
    Document* document = list->GetDocument(i);
    const std::string before = document->GetPathname();
    const ExtractionAction action = actions[static_cast<size_t>(i)];
    const LeftInPlaceCheck& check = checks[static_cast<size_t>(i % kBlock)];
    const bool ownReport = action == ExtractionAction::LeaveInPlace ? check.ownReport
                                                                     : action != ExtractionAction::Ignore &&
                                                                           IsOwnReport(before);
    if (ownReport) {
      result.ownReports.push_back(document->GetOriginalPathname());
      toDrop.push_back(document);
      continue;
    }
    std::optional<Problem> problem;
    switch (action) {
      case ExtractionAction::ConvertWithAbiWord:
        problem = run.Convert(document, ExtractionAction::ConvertWithAbiWord, progress);
        break;
      case ExtractionAction::ConvertWithPdfToText:
        problem = run.Convert(document, ExtractionAction::ConvertWithPdfToText, progress);
        break;
      case ExtractionAction::ConvertHtml:
      case ExtractionAction::ConvertNotebook:
        problem = run.ConvertBuiltIn(document, action);
        break;
      case ExtractionAction::Copy:
        problem = run.Copy(document);
        break;
      case ExtractionAction::Ignore:
        result.ignoredFiles.push_back(document->GetOriginalPathname());
        toDrop.push_back(document);
        break;
      case ExtractionAction::LeaveInPlace:
        problem = run.LeaveInPlace(document, check);
        break;
    }
    if (run.Cancelled()) {
      result.completed = false;
      return result;
    }
    // Whatever happened above, only a file that can be read is handed to the
    // engine, which would otherwise fail the whole run on this one document.
    // A file left in place has just been checked.
    const bool checked = action == ExtractionAction::LeaveInPlace && document->GetPathname() == before;
    if (!problem && !checked) problem = ReadProblem(document->GetPathname());
    if (problem) {
      result.problemFiles.push_back(document->GetOriginalPathname());
      result.problemReasons.push_back(*problem);
      toDrop.push_back(document);
    }
  }

  for (Document* document : toDrop) list->RemoveDocument(document);
  result.completed = true;
  return result;
}

}  // namespace vorbel
