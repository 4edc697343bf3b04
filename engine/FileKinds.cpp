/*
 * Answers questions about a file from its name alone, by searching one constant table of
 * extensions; no file is opened. A path is cut to its lower-case extension, that is matched
 * against the rows in order, and the kind or converter is read from the row found, with a fallback
 * when there is none. The lists of extensions shown to users are built from the same table on
 * first use and only read after that.
 */
#include "engine/FileKinds.h"

#include <array>

#include "engine/DocumentList.h"

namespace vorbel {

namespace {

using L = CodeLanguage;

// Works on bytes and ignores the locale, so the bytes of a non-ASCII UTF-8 letter stay as they
// are.
void LowerAscii(std::string* text) {
  for (char& c : *text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// Kinds in the order users are shown them, and within the program sources C
// and C++ first, the languages the program was first written for; then by
// family, as the help and the file dialog name them.
constexpr FileType kFileTypes[] = {
    {"txt", FileKind::kTxt, L::kOther, Converter::kNone},
    {"doc", FileKind::kWordProcessor, L::kOther, Converter::kAbiWord},
    {"docx", FileKind::kWordProcessor, L::kOther, Converter::kAbiWord},
    {"odt", FileKind::kWordProcessor, L::kOther, Converter::kAbiWord},
    {"rtf", FileKind::kRtf, L::kOther, Converter::kAbiWord},
    {"pdf", FileKind::kPdf, L::kOther, Converter::kPdfToText},
    {"html", FileKind::kHtml, L::kOther, Converter::kHtml},
    {"htm", FileKind::kHtml, L::kOther, Converter::kHtml},
    {"ipynb", FileKind::kNotebook, L::kOther, Converter::kNotebook},
    {"c", FileKind::kCode, L::kC, Converter::kNone},
    {"cc", FileKind::kCode, L::kCpp, Converter::kNone},
    {"cpp", FileKind::kCode, L::kCpp, Converter::kNone},
    {"cxx", FileKind::kCode, L::kCpp, Converter::kNone},
    {"h", FileKind::kCode, L::kCpp, Converter::kNone},  // C's or C++'s: C++'s keywords take in C's
    {"hh", FileKind::kCode, L::kCpp, Converter::kNone},
    {"hpp", FileKind::kCode, L::kCpp, Converter::kNone},
    {"cs", FileKind::kCode, L::kCSharp, Converter::kNone},
    {"java", FileKind::kCode, L::kJava, Converter::kNone},
    {"kt", FileKind::kCode, L::kKotlin, Converter::kNone},
    {"scala", FileKind::kCode, L::kScala, Converter::kNone},
    {"go", FileKind::kCode, L::kGo, Converter::kNone},
    {"rs", FileKind::kCode, L::kRust, Converter::kNone},
    {"swift", FileKind::kCode, L::kSwift, Converter::kNone},
    {"m", FileKind::kCode, L::kObjectiveC, Converter::kNone},
    {"js", FileKind::kCode, L::kJavaScript, Converter::kNone},
    {"ts", FileKind::kCode, L::kJavaScript, Converter::kNone},  // a superset of JavaScript
    {"php", FileKind::kCode, L::kPhp, Converter::kNone},
    {"py", FileKind::kCode, L::kPython, Converter::kNone},
    {"rb", FileKind::kCode, L::kRuby, Converter::kNone},
    {"zip", FileKind::kZip, L::kOther, Converter::kNone},
};

// Both sizes are taken from the last enumerator, so kUnknown and kNotebook must stay last in their
// enums: a value added after them would index past the arrays below.
constexpr size_t kKinds = static_cast<size_t>(FileKind::kUnknown) + 1;
constexpr size_t kConverters = static_cast<size_t>(Converter::kNotebook) + 1;

// The table's extensions by kind and by converter, each in table order.
struct ExtensionLists {
  std::array<std::vector<std::string>, kKinds> byKind;
  std::array<std::vector<std::string>, kConverters> byConverter;

  // Each row goes into one list of either array. Converter::kNone is a list like the others,
  // holding txt, zip and the program sources, while kUnknown's stays empty because no row has that
  // kind.
  ExtensionLists() {
    for (const FileType& type : kFileTypes) {
      byKind[static_cast<size_t>(type.kind)].emplace_back(type.extension);
      byConverter[static_cast<size_t>(type.converter)].emplace_back(type.extension);
    }
  }
};

// A local static is built once even when several threads come first together, and the references
// handed out from it stay valid while the program runs.
const ExtensionLists& Lists() {
  static const ExtensionLists lists;
  return lists;
}

// With " or " as lastJoin, html and htm give ".html or .htm"; a single extension gets no join, and
// an empty list gives an empty string.
std::string Describe(const std::vector<std::string>& extensions, std::string_view lastJoin) {
  std::string text;
  for (size_t i = 0; i < extensions.size(); ++i) {
    if (i > 0) text += i + 1 == extensions.size() ? lastJoin : std::string_view(", ");
    text += "." + extensions[i];
  }
  return text;
}

}  // namespace

std::span<const FileType> FileTypes() { return kFileTypes; }

// A path that ends in a dot gives "" too, just like one without a dot.
std::string Extension(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::string();
  std::string extension(path.substr(dot + 1));
  LowerAscii(&extension);
  return extension;
}

// The match is exact against lower-case rows, so a row written with a capital would never be
// found. "notes.tar.gz" is looked up as "gz" and gives nullptr. The row belongs to the constant
// table, so callers don't free it.
const FileType* FileTypeOf(std::string_view path) {
  const std::string extension = Extension(path);
  if (extension.empty()) return nullptr;
  for (const FileType& type : kFileTypes) {
    if (type.extension == extension) return &type;
  }
  return nullptr;
}

FileKind KindOf(const std::string& pathname) {
  const FileType* type = FileTypeOf(pathname);
  return type != nullptr ? type->kind : FileKind::kUnknown;
}

// kNone is the answer both for files read as they are and for files without a row; KindOf tells
// the two apart.
Converter ConverterOf(const std::string& pathname) {
  const FileType* type = FileTypeOf(pathname);
  return type != nullptr ? type->converter : Converter::kNone;
}

const std::vector<std::string>& ExtensionsOf(FileKind kind) { return Lists().byKind[static_cast<size_t>(kind)]; }

const std::vector<std::string>& ExtensionsOf(Converter converter) {
  return Lists().byConverter[static_cast<size_t>(converter)];
}

std::string DescribeExtensions(FileKind kind, std::string_view lastJoin) {
  return Describe(ExtensionsOf(kind), lastJoin);
}

std::string DescribeExtensions(Converter converter, std::string_view lastJoin) {
  return Describe(ExtensionsOf(converter), lastJoin);
}

// The table is not consulted, so extensions without a row work too; extension is given without its
// dot. The first test matters when extension is empty: "readme." then matches, but "readme" does
// not.
bool IsFileType(const std::string& pathname, const std::string& extension) {
  if (pathname.find('.') == std::string::npos) return false;
  std::string wanted = extension;
  LowerAscii(&wanted);
  return Extension(pathname) == wanted;
}

// Unknown kinds count as well, since settings may send such files to a converter. The first hit
// ends the search, and an empty list gives false.
bool MayNeedConversions(const DocumentList& list) {
  for (int i = 0; i < list.Size(); ++i) {
    const FileKind kind = KindOf(list.GetDocument(i)->GetPathname());
    if (kind != FileKind::kTxt && kind != FileKind::kCode) return true;
  }
  return false;
}

}  // namespace vorbel
