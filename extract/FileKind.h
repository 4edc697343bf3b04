// A file's kind by the extension of its path name, which decides what
// extraction does with it and, for the first document, whether a run compares
// text or program code.
//
// The extension is the text after the last "." anywhere in the path (so
// "archive.old/readme" has "old/readme"). Letters compare without regard to
// case, A-Z against a-z only: school computers and cameras save "ESSAY.TXT"
// and "Scan.PDF", and a teacher means the same kind by them as by
// "essay.txt".
#ifndef VORBEL_EXTRACT_FILEKIND_H_
#define VORBEL_EXTRACT_FILEKIND_H_

#include <string>
#include <vector>

#include "engine/DocumentList.h"

namespace vorbel {

enum class FileKind {
  kTxt,            // plain text: .txt
  kPdf,            // .pdf, converted with pdftotext
  kRtf,            // rich text: .rtf, converted with AbiWord
  kWordProcessor,  // .doc, .docx, .odt, converted with AbiWord
  kCode,           // program source: read as code, not converted
  kUnknown,        // none of these
};

// The kind of the file at pathname.
FileKind KindOf(const std::string& pathname);

// The extensions of kind, lower case and without the dot, in the order they
// are named to users; none for kUnknown.
const std::vector<std::string>& ExtensionsOf(FileKind kind);

// The extensions of kind as users read them: ".c, .cpp, .h".
std::string DescribeExtensions(FileKind kind);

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
// None of the kinds above.
inline bool IsUnknownType(const std::string& pathname) { return KindOf(pathname) == FileKind::kUnknown; }

// Whether any document of list, by its current path name, is of a kind that
// is converted before reading (word-processor, rich text, PDF or unknown).
bool MayNeedConversions(const DocumentList& list);

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_FILEKIND_H_
