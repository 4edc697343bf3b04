#include "extract/FileKind.h"

#include <algorithm>

namespace vorbel {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The extension of pathname in lower case, or "" when it has no dot.
std::string LowerExtension(const std::string& pathname) {
  const size_t dot = pathname.rfind('.');
  if (dot == std::string::npos) return std::string();
  std::string extension = pathname.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(), LowerAscii);
  return extension;
}

// The known kinds, in the order KindOf tries them.
constexpr FileKind kKnownKinds[] = {FileKind::kTxt, FileKind::kPdf, FileKind::kRtf, FileKind::kWordProcessor,
                                    FileKind::kCode};

}  // namespace

const std::vector<std::string>& ExtensionsOf(FileKind kind) {
  static const std::vector<std::string> kTxt = {"txt"};
  static const std::vector<std::string> kPdf = {"pdf"};
  static const std::vector<std::string> kRtf = {"rtf"};
  static const std::vector<std::string> kWordProcessor = {"doc", "docx", "odt"};
  // C and C++ first, the languages the program was first written for; then
  // by family, as the help and the file dialog name them.
  static const std::vector<std::string> kCode = {
      "c",  "cc", "cpp", "cxx", "h", "hh", "hpp",  // C, C++
      "cs",                                         // C#
      "java", "kt", "scala",                        // the Java machine
      "go", "rs", "swift", "m",                     // Go, Rust, Swift, Objective-C
      "js", "ts", "php", "py", "rb",                // JavaScript, TypeScript, PHP, Python, Ruby
  };
  static const std::vector<std::string> kNone;
  switch (kind) {
    case FileKind::kTxt: return kTxt;
    case FileKind::kPdf: return kPdf;
    case FileKind::kRtf: return kRtf;
    case FileKind::kWordProcessor: return kWordProcessor;
    case FileKind::kCode: return kCode;
    case FileKind::kUnknown: break;
  }
  return kNone;
}

std::string DescribeExtensions(FileKind kind) {
  std::string text;
  for (const std::string& extension : ExtensionsOf(kind)) text += (text.empty() ? "." : ", .") + extension;
  return text;
}

FileKind KindOf(const std::string& pathname) {
  const std::string extension = LowerExtension(pathname);
  if (extension.empty()) return FileKind::kUnknown;
  for (FileKind kind : kKnownKinds) {
    const std::vector<std::string>& known = ExtensionsOf(kind);
    if (std::find(known.begin(), known.end(), extension) != known.end()) return kind;
  }
  return FileKind::kUnknown;
}

bool IsFileType(const std::string& pathname, const std::string& extension) {
  const size_t dot = pathname.rfind('.');
  if (dot == std::string::npos) return false;
  std::string wanted = extension;
  std::transform(wanted.begin(), wanted.end(), wanted.begin(), LowerAscii);
  return LowerExtension(pathname) == wanted;
}

bool MayNeedConversions(const DocumentList& list) {
  for (int i = 0; i < list.Size(); ++i) {
    const FileKind kind = KindOf(list.GetDocument(i)->GetPathname());
    if (kind != FileKind::kTxt && kind != FileKind::kCode) return true;
  }
  return false;
}

}  // namespace vorbel
