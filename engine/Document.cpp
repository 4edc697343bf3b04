#include "engine/Document.h"

#include <iterator>

#include "engine/CCodeReader.h"
#include "engine/FileText.h"
#include "engine/InputFileError.h"
#include "engine/StructureReader.h"
#include "engine/UnicodeReaders.h"
#include "engine/WordReader.h"

namespace vorbel {

Document::Document(const std::string& pathname, DocumentType type) : Document(pathname, pathname, type) {}

Document::Document(const std::string& pathname, const std::string& originalPathname, DocumentType type)
    : _pathname(pathname), _originalPathname(originalPathname), _type(type), _trigramCount(0), _fileOpen(false) {}

Document::~Document() = default;

std::unique_ptr<TokenReader> Document::MakeReader(DocumentType type, std::string_view text) {
  if (type == CodeDocument) return std::make_unique<CCodeReader>(text);
  return std::make_unique<WordReader>(text);
}

CodeLanguage Document::Language() const {
  // A submission's folder has no extension: its first file of a known
  // language tells how the whole is read.
  for (const DocumentPart& part : _parts) {
    const CodeLanguage language = CodeLanguageOf(part.name);
    if (language != CodeLanguage::kOther) return language;
  }
  return CodeLanguageOf(_originalPathname);
}

std::unique_ptr<TokenReader> Document::MakeReader(std::string_view text) const {
  if (_type == CodeDocument && _codeReading == CodeReading::kStructure) {
    return std::make_unique<StructureReader>(text, Language());
  }
  if (_letters == Letters::kAll) {
    if (_type == CodeDocument) return std::make_unique<UnicodeCodeReader>(text);
    return std::make_unique<UnicodeWordReader>(text);
  }
  return MakeReader(_type, text);
}

std::vector<TextRange> Document::UnreadRanges(std::string_view text) const {
  if (_type != CodeDocument || _codeReading != CodeReading::kStructure) return {};
  StructureReader reader(text, Language());
  while (reader.ReadToken()) {
  }
  return reader.Skipped();
}

void Document::StartInput(TokenSet* tokenSet) {
  if (_fileOpen) throw InputFileError(_pathname);
  _window.reset();
  if (!ReadFileText(_pathname, &_file)) throw InputFileError(_pathname);
  _fileOpen = true;
  _input = _file;
  InitialiseInput(tokenSet);
}

void Document::StartInput(std::istream& input, TokenSet* tokenSet) {
  _window.reset();
  // The caller's stream is read in full now; the copy lives until the next
  // reading or CloseInput.
  _file.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
  _input = _file;
  InitialiseInput(tokenSet);
}

void Document::InitialiseInput(TokenSet* tokenSet) {
  _window = std::make_unique<TrigramWindow>(MakeReader(_input));
  _window->ReadTrigram(tokenSet);
  _window->ReadTrigram(tokenSet);
}

void Document::CloseInput() {
  _fileOpen = false;
  _window.reset();
  _input = std::string_view();
  std::string().swap(_file);
}

}  // namespace vorbel
