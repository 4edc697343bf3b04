#include "FileKind.h"

namespace vorbel {

bool IsFileType(const std::string& pathname, const std::string& extension) {
  const size_t dot = pathname.rfind('.');
  if (dot == std::string::npos) return false;
  return pathname.compare(dot + 1, std::string::npos, extension) == 0;
}

bool IsCodeType(const std::string& pathname) {
  return IsFileType(pathname, "cpp") || IsFileType(pathname, "c") || IsFileType(pathname, "java") ||
         IsFileType(pathname, "h");
}

bool IsUnknownType(const std::string& pathname) {
  return !(IsDocType(pathname) || IsRtfType(pathname) || IsPdfType(pathname) || IsTxtType(pathname) ||
           IsCodeType(pathname));
}

bool MayNeedConversions(const DocumentList& list) {
  for (int i = 0; i < list.Size(); ++i) {
    const std::string pathname = list.GetDocument(i)->GetPathname();
    if (IsUnknownType(pathname) || IsDocType(pathname) || IsRtfType(pathname) || IsPdfType(pathname)) return true;
  }
  return false;
}

}  // namespace vorbel
