// The names extraction hands out in the destination folder, for arbitrary
// document names from several folders (the destination among them). Every
// name must lie directly inside the destination folder, no two names of a
// run may be the same file, no name may be longer than a file system holds,
// and no name may be a document's own file - except a document used in
// place, and a converter's output written over its own working copy.
//
// Input: documents separated by "\n"; the first byte of each picks its folder
// (the destination, one of two others, or a subfolder of the destination) and
// whether it may be used in place; the rest is its file name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "extract/DestinationNames.h"
#include "fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;

struct Doc {
  std::string path;
  bool inPlaceAllowed;
};

std::string Normal(const std::string& path) { return fs::absolute(fs::path(path)).lexically_normal().string(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& root = vorbel_fuzz::ScratchFolder("names");
  const fs::path dest = root / "dest";
  const fs::path folders[] = {dest, root / "a", root / "b", dest / "sub"};

  std::vector<Doc> docs;
  size_t i = 0;
  while (i < size && docs.size() < 64) {
    const uint8_t pick = data[i++];
    std::string name;
    while (i < size && data[i] != '\n') {
      // A file name holds any byte but "/" and NUL; those two cannot occur
      // in a name a file dialog or a folder listing gives.
      if (data[i] != '/' && data[i] != 0) name.push_back(static_cast<char>(data[i]));
      ++i;
    }
    ++i;
    // "", "." and ".." name folders, never a document's file: extraction
    // tests that a document is a readable file before it asks for names.
    if (name.empty() || name == "." || name == ".." || name.size() > 255) continue;
    docs.push_back({(folders[pick & 3] / name).string(), (pick & 4) != 0});
  }

  vorbel::DestinationNames names(dest.string());
  std::map<std::string, size_t> documentFiles;  // normalised path -> document
  for (size_t d = 0; d < docs.size(); ++d) {
    names.ReserveDocument(docs[d].path);
    documentFiles.emplace(Normal(docs[d].path), d);
  }

  std::map<std::string, size_t> handedOut;  // normalised name -> document it was given to
  const std::string folder = Normal(dest.string());
  for (size_t d = 0; d < docs.size(); ++d) {
    bool inPlace = false;
    const std::string copy = names.WorkingCopy(docs[d].path, docs[d].inPlaceAllowed, &inPlace);
    const std::string output = names.Output(docs[d].path, copy);
    for (const std::string& name : {copy, output}) {
      const fs::path normal = fs::path(Normal(name));
      FUZZ_CHECK(normal.parent_path().string() == folder, "names stay directly inside the destination folder");
      const std::string file = normal.filename().string();
      FUZZ_CHECK(!file.empty() && file != "." && file != "..", "a name is a file name");
      FUZZ_CHECK(file.size() <= 255, "a name fits the file system");
    }
    const std::string copyKey = Normal(copy), outputKey = Normal(output);
    if (inPlace) {
      FUZZ_CHECK(docs[d].inPlaceAllowed, "in place only when allowed");
      FUZZ_CHECK(copyKey == Normal(docs[d].path), "a copy in place is the document itself");
      FUZZ_CHECK(outputKey != copyKey, "the output never overwrites a document used in place");
    } else {
      auto other = documentFiles.find(copyKey);
      FUZZ_CHECK(other == documentFiles.end(), "a working copy is never a document's file");
    }
    auto other = documentFiles.find(outputKey);
    FUZZ_CHECK(other == documentFiles.end(), "an output is never a document's file");
    for (const std::string& key : {copyKey, outputKey}) {
      if (inPlace && key == copyKey) continue;
      auto earlier = handedOut.find(key);
      FUZZ_CHECK(earlier == handedOut.end() || earlier->second == d, "no two documents of a run share a name");
      handedOut.emplace(key, d);
    }
  }
  return 0;
}
