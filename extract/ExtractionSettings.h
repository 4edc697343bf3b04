// The settings that steer text extraction, as the front ends hold them.
#ifndef VORBEL_EXTRACT_EXTRACTIONSETTINGS_H_
#define VORBEL_EXTRACT_EXTRACTIONSETTINGS_H_

#include <string>

namespace vorbel {

struct ExtractionSettings {
  std::string extractFolder;  // destination folder for converted text and copies
  bool convertAll = false;    // treat every file as a word-processor file
  bool copyAll = false;       // copy files that need no conversion as well
  bool ignoreUnknown = true;  // leave out files of unknown type
  std::string cacheFolder;    // converters' output kept between runs (ConvertedTextCache); "" for none
};

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_EXTRACTIONSETTINGS_H_
