// The run's notices as the window program shows them, for tests that expect
// the message boxes of a run.
#ifndef VORBEL_TESTS_GUI_NOTICETESTSUPPORT_H_
#define VORBEL_TESTS_GUI_NOTICETESTSUPPORT_H_

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

#include "run/RunNotices.h"

namespace vorbel_test {

// The warning about files left out, for problems files not converted (with
// reasons), ignored files ignored and the refused entries of archives.
inline wxString LeftOutMessage(int problems, int ignored, const std::vector<vorbel::Problem>& reasons = {},
                               const std::vector<vorbel::RefusedEntry>& refused = {}) {
  vorbel::ExtractionResult extraction;
  extraction.problemFiles.assign(static_cast<size_t>(problems), "problem");
  extraction.problemReasons = reasons;
  extraction.ignoredFiles.assign(static_cast<size_t>(ignored), "ignored");
  return wxString::FromUTF8(vorbel::RunNotices::LeftOutMessage(extraction, refused).text);
}

// The warning about documents without trigrams, for their paths and why.
inline wxString WithoutTrigramsMessage(
    const std::vector<std::pair<std::string, vorbel::TextQuality::NoTrigrams>>& documents) {
  vorbel::RunNotices notices;
  for (const auto& [path, reason] : documents) notices.withoutTrigrams.push_back({-1, path, reason});
  return wxString::FromUTF8(notices.WithoutTrigramsMessage().text);
}

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_GUI_NOTICETESTSUPPORT_H_
