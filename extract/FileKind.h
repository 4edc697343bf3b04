// A file's kind by the extension of its path name, which decides what
// extraction does with it and, for the first document, whether a run compares
// text or program code.
//
// The extension is the text after the last "." anywhere in the path (so
// "archive.old/readme" has "old/readme"), compared byte for byte: "essay.TXT"
// is of no known kind.
#ifndef VORBEL_EXTRACT_FILEKIND_H_
#define VORBEL_EXTRACT_FILEKIND_H_

#include <string>

#include "DocumentList.h"

namespace vorbel {

// Whether the extension of pathname is exactly extension.
bool IsFileType(const std::string& pathname, const std::string& extension);
inline bool IsTxtType(const std::string& pathname) { return IsFileType(pathname, "txt"); }
inline bool IsPdfType(const std::string& pathname) { return IsFileType(pathname, "pdf"); }
inline bool IsRtfType(const std::string& pathname) { return IsFileType(pathname, "rtf"); }
inline bool IsDocType(const std::string& pathname) { return IsFileType(pathname, "doc"); }
// Program source: .cpp, .c, .java or .h.
bool IsCodeType(const std::string& pathname);
// None of the kinds above.
bool IsUnknownType(const std::string& pathname);

// Whether any document of list, by its current path name, is of a kind that
// is converted before reading (.doc, .rtf, .pdf or unknown).
bool MayNeedConversions(const DocumentList& list);

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_FILEKIND_H_
