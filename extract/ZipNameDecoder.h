// Reads the entry names of one ZIP archive into UTF-8.
//
// A name stored with the archive's UTF-8 flag is UTF-8. One stored without
// it is in whatever code page the tool that wrote it used: Windows' own
// "compressed folder" and most older tools write the DOS code page of the
// teacher's or student's system (437 in America, 850 in Western Europe, 866
// in Russia, Shift_JIS in Japan, ...), a few write the Windows code page.
// Nothing in the archive says which, and one name is too short to tell, so
// the code page is chosen once for all the names of an archive that are not
// UTF-8, taken together: each candidate decodes them, and the one whose
// reading looks most like names (letters of one alphabet within a word, no
// box-drawing or other symbols against letters, accented letters a minority
// of Latin ones) wins. The candidates are the DOS code pages 437, 850 and
// 866, Windows-1252 and Windows-1251, and whatever ICU's charset detector
// makes of the names (through TextEncoding::EncodingOf: Shift_JIS, GB18030,
// Big5, EUC-KR, ...). Where they read equally well, the earlier in that list
// wins: 437 is what ZIP was born with.
#ifndef VORBEL_EXTRACT_ZIPNAMEDECODER_H_
#define VORBEL_EXTRACT_ZIPNAMEDECODER_H_

#include <string>
#include <string_view>
#include <vector>

namespace vorbel {

class ZipNameDecoder {
 public:
  // A decoder for the names rawNames (as stored, any mix of UTF-8 and other
  // bytes): the code page is chosen over those of them that are not valid
  // UTF-8. With none, every name is UTF-8 and the code page is "ibm-437".
  explicit ZipNameDecoder(const std::vector<std::string>& rawNames);

  // raw (a name of the archive, as stored) in UTF-8: unchanged when it is
  // valid UTF-8 already, else decoded in CodePage(), each byte that cannot
  // be read as U+FFFD.
  std::string ToUtf8(std::string_view raw) const;

  // The code page chosen, as ICU names it: "ibm-437", "ibm-850", "ibm-866",
  // "windows-1252", "windows-1251", "Shift_JIS", "GB18030", ...
  const std::string& CodePage() const { return _codePage; }

 private:
  std::string _codePage;  // ICU's name of the code page of the names that are not UTF-8
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_ZIPNAMEDECODER_H_
