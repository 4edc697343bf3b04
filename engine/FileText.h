// Reads a whole file as bytes.
#ifndef VORBEL_ENGINE_FILETEXT_H_
#define VORBEL_ENGINE_FILETEXT_H_

#include <string>

namespace vorbel {

// Replaces *text by the bytes of the file at path. Returns false, leaving
// *text empty, when the file cannot be opened or read (missing, no permission,
// a folder). A file larger than the largest int position is cut there.
bool ReadFileText(const std::string& path, std::string* text);

}  // namespace vorbel

#endif  // VORBEL_ENGINE_FILETEXT_H_
