// Hands out the names of working copies and outputs in the destination
// folder for one extraction run.
//
// A document whose file name is B.E gets the working copy B.E and the output
// B.txt. Two documents of a run never get the same name (x.doc from two
// folders would otherwise be read with one text, a false perfect match), and
// no name is ever that of a document of the run (with the destination set to
// the documents' own folder, essay.doc's essay.txt would overwrite the
// student's essay.txt). A name that is taken gets the first free "-2", "-3",
// ... before its extension: x-2.txt. A name longer than the folder's file
// system holds (255 bytes, less on some) is shortened at the end of its stem,
// on a UTF-8 character boundary, keeping its number and extension. Files
// already in the folder that are not documents of the run may be overwritten.
#ifndef VORBEL_EXTRACT_DESTINATIONNAMES_H_
#define VORBEL_EXTRACT_DESTINATIONNAMES_H_

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace vorbel {

class DestinationNames {
 public:
  explicit DestinationNames(const std::string& folder);

  DestinationNames(const DestinationNames&) = delete;
  DestinationNames& operator=(const DestinationNames&) = delete;

  // Marks path, the file of a document of the run, as never to be written.
  void ReserveDocument(const std::string& path);

  // The working copy for the document read from source. When the name B.E in
  // the folder is source itself and inPlaceAllowed, that is the answer (the
  // file is then used where it is) and *inPlace is set; otherwise a free name.
  std::string WorkingCopy(const std::string& source, bool inPlaceAllowed, bool* inPlace);

  // The output for the document read from source: B.txt in the folder, or a
  // free name. It may be the document's own workingCopy (a B.txt under
  // convert-all): the converter then writes its result over the copy.
  // extension (with its dot) names another kind of text than ".txt".
  std::string Output(const std::string& source, const std::string& workingCopy,
                     const std::string& extension = ".txt");

  // The file name (without folder) split at its last dot: B and E; E is empty
  // and hasDot false when there is no dot.
  static void SplitFileName(const std::string& path, std::string* base, std::string* extension, bool* hasDot);

  // base, then "-number" when number is 2 or more, then extension (with its
  // dot), in at most limit bytes: the end of base is cut, on a UTF-8
  // character boundary, when the whole would be longer.
  static std::string FitName(const std::string& base, int number, const std::string& extension, size_t limit);

  // Whether a and b name the same file: the same file on disk when both
  // exist, else the same normalised absolute path.
  static bool SameFile(const std::string& a, const std::string& b);

 private:
  std::string Key(const std::string& path) const;
  // The first of base+ext, base-2+ext, ... that is not Taken (or is allowed),
  // each shortened to fit NameLimit.
  std::string FreeName(const std::string& base, const std::string& extension, const std::string& allowed);
  // The most bytes a file name in the folder may have.
  size_t NameLimit();

  std::string _folder;           // the destination folder, as given
  std::set<std::string> _taken;  // keys of documents' files and of names handed out
  // Documents' files whose keys are not in _taken yet. A key follows every
  // link of the path, which costs a few system calls per document; a run
  // that writes nothing into the folder never needs them.
  std::vector<std::string> _unkeyedDocuments;
  size_t _nameLimit = 0;  // NameLimit once asked, else 0
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_DESTINATIONNAMES_H_
