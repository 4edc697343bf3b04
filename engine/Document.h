// One input file of a comparison: the path the user chose, the path actually
// read (extraction may point it at a converted text file), how it is tokenised,
// the count of its distinct trigrams, and the state of one reading that yields
// one trigram at a time with its positions.
#ifndef VORBEL_ENGINE_DOCUMENT_H_
#define VORBEL_ENGINE_DOCUMENT_H_

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/CodeLanguage.h"
#include "engine/TokenReader.h"
#include "engine/TokenSet.h"
#include "engine/TrigramWindow.h"

namespace vorbel {

// One file of a submission whose files are compared as one text: where its
// text starts in that text, and its name within the submission.
struct DocumentPart {
  size_t start = 0;  // byte offset in the document's text
  std::string name;  // path relative to the submission's folder
};

class Document {
 public:
  enum DocumentType { TextDocument = 0, CodeDocument = 1 };

  // Both paths are pathname; trigram count 0; not reading.
  Document(const std::string& pathname, DocumentType type);
  // A document read from pathname that the user knows as originalPathname:
  // a file unpacked from an archive is named through the archive.
  Document(const std::string& pathname, const std::string& originalPathname, DocumentType type);
  ~Document();

  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  void SetPathname(const std::string& pathname) { _pathname = pathname; }
  std::string GetPathname() const { return _pathname; }
  std::string GetOriginalPathname() const { return _originalPathname; }

  // The file, folder or archive the user chose that brought this document
  // in; names and submissions are told relative to it. The original path
  // when not set.
  void SetGivenPath(const std::string& path) { _givenPath = path; }
  const std::string& GetGivenPath() const { return _givenPath.empty() ? _originalPathname : _givenPath; }

  // The name every table and report shows; the original path's file name
  // when not set.
  void SetDisplayName(const std::string& name) { _displayName = name; }
  std::string GetDisplayName() const {
    return !_displayName.empty() ? _displayName : _originalPathname.substr(_originalPathname.rfind('/') + 1);
  }

  // A submission's files, in the order their texts were joined; empty for a
  // document of one file. Shown as headings, never compared.
  void SetParts(std::vector<DocumentPart> parts) { _parts = std::move(parts); }
  const std::vector<DocumentPart>& GetParts() const { return _parts; }

  void SetType(DocumentType type) { _type = type; }
  DocumentType GetType() const { return _type; }
  bool IsTextType() const { return _type == TextDocument; }

  // How the document is read when it is code; exact for a new document.
  void SetCodeReading(CodeReading reading) { _codeReading = reading; }
  CodeReading GetCodeReading() const { return _codeReading; }
  // Which letters make words and names; A to Z for a new document.
  void SetLetters(Letters letters) { _letters = letters; }
  Letters GetLetters() const { return _letters; }

  // An archive document (an earlier year's work, a known source) is compared
  // with the new documents only, never with another archive document.
  void SetArchive(bool archive) { _archive = archive; }
  bool IsArchive() const { return _archive; }

  // Who handed the document in, as far as the download it came from tells
  // (a key, not a name); "" when unknown. Two documents of one submitter
  // (two attempts of one student) are never shown as a pair.
  void SetSubmitter(const std::string& submitter) { _submitter = submitter; }
  const std::string& GetSubmitter() const { return _submitter; }

  int GetTrigramCount() const { return _trigramCount; }
  void ResetTrigramCount() { _trigramCount = 0; }
  void IncrementTrigramCount() { ++_trigramCount; }
  void AddToTrigramCount(int count) { _trigramCount += count; }

  // Starts reading the file at the current path name and reads its first two
  // tokens. Throws InputFileError when the file cannot be opened or read, or
  // when a reading of the file is still open (CloseInput was not called).
  void StartInput(TokenSet* tokenSet);
  // Starts reading input, which the caller keeps alive until CloseInput.
  void StartInput(std::istream& input, TokenSet* tokenSet);
  // The common second half of both StartInput: makes the reader for the
  // document's type and primes the window with two tokens.
  void InitialiseInput(TokenSet* tokenSet);

  // Advances the window by one token; true when a new token was read.
  // REQUIRES: a reading was started and not closed.
  bool ReadTrigram(TokenSet* tokenSet) {
    VORBEL_ASSERT(_window != nullptr, "reading started");
    return _window->ReadTrigram(tokenSet);
  }
  // The current trigram: token numbers (0 the oldest) and positions.
  // REQUIRES: a reading was started and not closed.
  unsigned int GetToken(int i) const { return Window().GetToken(i); }
  int GetTrigramStart() const { return Window().GetTrigramStart(); }
  int GetTrigramStart(int i) const { return Window().GetTrigramStart(i); }
  int GetTrigramEnd() const { return Window().GetTrigramEnd(); }

  // Ends the reading; releases the file's bytes.
  void CloseInput();

  // A new token reader for type over text, which must outlive it, reading
  // the letters A to Z and code exactly.
  static std::unique_ptr<TokenReader> MakeReader(DocumentType type, std::string_view text);
  // A new token reader over text, which must outlive it, reading as this
  // document is read: its type, its letters, its code reading and, for the
  // structure reading, the language its original path's extension names.
  std::unique_ptr<TokenReader> MakeReader(std::string_view text) const;
  // The parts of text this document's reading leaves unread although they
  // are not blanks (comments and the tokens it leaves out, for the structure
  // reading), in text order: they are never shown as shared, even inside a
  // shared passage.
  std::vector<TextRange> UnreadRanges(std::string_view text) const;

 private:
  // The language the structure reading reads this document in.
  CodeLanguage Language() const;

  const TrigramWindow& Window() const {
    VORBEL_ASSERT(_window != nullptr, "reading started");
    return *_window;
  }

  std::string _pathname;          // the file that is read; extraction may replace it
  std::string _originalPathname;  // the path as the user selected it; never changed
  std::string _givenPath;         // the chosen file, folder or archive it came through; "" for the original path
  std::string _displayName;       // the name tables show; "" for the original path's file name
  std::vector<DocumentPart> _parts;  // a submission's files in its text; empty for one file
  DocumentType _type;             // how the text is tokenised
  CodeReading _codeReading = CodeReading::kExact;  // how code is tokenised
  Letters _letters = Letters::kAscii;              // which letters make words
  bool _archive = false;          // compared with new documents only
  std::string _submitter;         // who handed it in; "" unknown
  int _trigramCount;              // distinct trigrams found by the last ReadDocument
  std::string _file;              // bytes of the file being read by StartInput(TokenSet*)
  bool _fileOpen;                 // a reading of the file is in progress
  std::string_view _input;        // the text of the current reading (_file or a caller's stream copy)
  std::unique_ptr<TrigramWindow> _window;  // reader and the last three tokens, owned
};

}  // namespace vorbel

#endif  // VORBEL_ENGINE_DOCUMENT_H_
