// Every token a reader gives, with its place, for the readers' tests.
#ifndef VORBEL_TESTS_ENGINE_READTOKENS_H_
#define VORBEL_TESTS_ENGINE_READTOKENS_H_

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/TokenReader.h"

namespace vorbel {

struct Read {
  std::string text;
  int start;
  int end;
  bool operator==(const Read&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Read& r) {
  return os << "{\"" << r.text << "\", " << r.start << ", " << r.end << "}";
}

// Reads to the end; a finished reader must stay finished.
inline std::vector<Read> ReadAll(TokenReader& reader) {
  std::vector<Read> out;
  while (reader.ReadToken()) {
    out.push_back({std::string(reader.GetTokenText()), reader.GetTokenStart(), reader.GetTokenEnd()});
  }
  EXPECT_TRUE(reader.IsFinished());
  EXPECT_FALSE(reader.ReadToken()) << "a finished reader stays finished";
  return out;
}
inline std::vector<Read> ReadAll(TokenReader&& reader) { return ReadAll(reader); }

}  // namespace vorbel

#endif  // VORBEL_TESTS_ENGINE_READTOKENS_H_
