// A sentence in each script the reports must print, for tests that read a
// report back and check every character.
#ifndef VORBEL_TESTS_PDF_SCRIPTSAMPLES_H_
#define VORBEL_TESTS_PDF_SCRIPTSAMPLES_H_

#include <string>
#include <vector>

namespace vorbel {

struct ScriptSample {
  const char* language;
  const char* text;  // UTF-8
};

inline const std::vector<ScriptSample>& ScriptSamples() {
  static const std::vector<ScriptSample> samples = {
      {"Russian", "Ольга пишет сочинение о войне и мире"},
      {"Greek", "Ελένη γράφει για την Ακρόπολη"},
      {"Polish", "Zażółć gęślą jaźń w Łodzi"},
      {"French", "Élève à l’école, œuvre du garçon"},
      {"German", "Größe der Übung an der Straße"},
      {"Chinese", "学生的中文作文：春天来了"},
      {"Japanese", "日本語のテキスト、カタカナとひらがな"},
      {"Korean", "한국어 문장입니다"},
  };
  return samples;
}

// s without white space: pdftotext may space or break a line differently
// from how it was written, but never changes its characters.
inline std::string Squeezed(std::string s) {
  std::erase_if(s, [](unsigned char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; });
  return s;
}

}  // namespace vorbel

#endif  // VORBEL_TESTS_PDF_SCRIPTSAMPLES_H_
