// The kinds of file the program tells apart by name, in one table: for each
// extension its kind, the language a program source is read in, and the
// program that converts it to text. Every question of the form "what is
// this file" is answered here (which documents extraction converts and
// with what, whether a run compares text or code, how code is read, which
// files are archives, whether a report's name is a PDF's), and the lists of
// extensions that users are shown are made from it, so a new extension is
// one new row.
//
// The extension is the text after the last "." anywhere in the path (so
// "archive.old/readme" has "old/readme", which names no kind: a folder's
// name never gives a file a kind). Letters compare without regard to case,
// A-Z against a-z only: school computers and cameras save "ESSAY.TXT" and
// "Scan.PDF", and a teacher means the same kind by them as by "essay.txt".
#ifndef VORBEL_ENGINE_FILEKINDS_H_
#define VORBEL_ENGINE_FILEKINDS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CodeLanguage.h"

namespace vorbel {

class DocumentList;

enum class FileKind {
  kTxt,            // plain text: .txt
  kPdf,            // .pdf, converted with pdftotext
  kRtf,            // rich text: .rtf, converted with AbiWord
  kWordProcessor,  // .doc, .docx, .odt, converted with AbiWord
  kCode,           // program source: read as code, not converted
  kZip,            // .zip: an archive that stands for the files in it, unpacked before extraction
  kHtml,           // a web page: .html, .htm, its visible text read
  kNotebook,       // a notebook: .ipynb, its cells read
  kUnknown,        // none of these
};

// What turns a file of a kind into text: an outside program, or one built
// into Vorbel.
enum class Converter {
  kNone,       // read as it is
  kAbiWord,    // word-processor documents and rich text
  kPdfToText,  // PDF
  kHtml,       // web pages, read with an HTML parser (built in)
  kNotebook,   // notebooks, their cells taken out of the JSON (built in)
};

// One row of the table.
struct FileType {
  std::string_view extension;  // lower case, without the dot
  FileKind kind;
  CodeLanguage language;  // how a program source is read; kOther for every other kind
  Converter converter;
};

// Every row, each extension once, in the order extensions are named to
// users.
std::span<const FileType> FileTypes();

// The extension of path in lower case (A-Z only), or "" when it has no dot.
std::string Extension(std::string_view path);

// The row of path's extension, or nullptr when the table has none.
const FileType* FileTypeOf(std::string_view path);

// The kind of the file at pathname.
FileKind KindOf(const std::string& pathname);

// The program that converts the file at pathname to text, by its kind.
// Settings may send other files to a converter too (TextExtractor).
Converter ConverterOf(const std::string& pathname);

// The extensions of kind, lower case and without the dot, in the order they
// are named to users; none for kUnknown.
const std::vector<std::string>& ExtensionsOf(FileKind kind);

// The extensions converted with converter, in the order they are named to
// users.
const std::vector<std::string>& ExtensionsOf(Converter converter);

// The extensions of kind as users read them: ".c, .cpp, .h"; with lastJoin
// " or " before the last, as a sentence names them: ".c, .cpp or .h".
std::string DescribeExtensions(FileKind kind, std::string_view lastJoin = ", ");

// The extensions converted with converter as users read them, likewise.
std::string DescribeExtensions(Converter converter, std::string_view lastJoin = ", ");

// Whether the extension of pathname is extension, whatever the case of
// either.
bool IsFileType(const std::string& pathname, const std::string& extension);
inline bool IsTxtType(const std::string& pathname) { return KindOf(pathname) == FileKind::kTxt; }
inline bool IsPdfType(const std::string& pathname) { return KindOf(pathname) == FileKind::kPdf; }
inline bool IsRtfType(const std::string& pathname) { return KindOf(pathname) == FileKind::kRtf; }
// A word-processor document: .doc, .docx or .odt.
inline bool IsDocType(const std::string& pathname) { return KindOf(pathname) == FileKind::kWordProcessor; }
// Program source of a language taught in schools: C and C++, C#, Java,
// Kotlin, Scala, Go, Rust, Swift, Objective-C, JavaScript, TypeScript, PHP,
// Python, Ruby.
inline bool IsCodeType(const std::string& pathname) { return KindOf(pathname) == FileKind::kCode; }
inline bool IsZipType(const std::string& pathname) { return KindOf(pathname) == FileKind::kZip; }
// None of the kinds above.
inline bool IsUnknownType(const std::string& pathname) { return KindOf(pathname) == FileKind::kUnknown; }

// Whether any document of list, by its current path name, is of a kind that
// may be converted before reading: any but plain text and program source.
bool MayNeedConversions(const DocumentList& list);

}  // namespace vorbel

#endif  // VORBEL_ENGINE_FILEKINDS_H_
