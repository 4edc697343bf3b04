// A file's kind by the extension of its path name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocumentList.h"
#include "FileKind.h"

namespace vorbel {
namespace {

// Checks how a path's ending decides its kind, and how the kinds of a list's documents decide
// whether conversion may be needed. The first test puts each path through the type predicates; the
// other two build a DocumentList and ask MayNeedConversions, once before and after a document's
// path is changed.
TEST(FileKindTest, KindIsTheCaseSensitiveTextAfterTheLastDot) {
  const struct {
    const char* path;
    const char* kind;
  } cases[] = {
      {"essay.txt", "txt"},     {"notes.TXT", "unknown"},    {"a.doc", "doc"},        {"b.rtf", "rtf"},
      {"c.pdf", "pdf"},         {"main.c", "code"},          {"a.h", "code"},         {"Prog.java", "code"},
      {"x.cpp", "code"},        {"x.CPP", "unknown"},        {"x.cc", "unknown"},     {"x.hpp", "unknown"},
      {"archive.old/readme", "unknown"}, {"trailing.", "unknown"}, {"noext", "unknown"},
      {"/home/u/archive.txt/readme", "unknown"}, {"x.tar.pdf", "pdf"}, {"REPORT.DOC", "unknown"},
  };
  for (const auto& c : cases) {
    const std::string p = c.path;
    // The first predicate that accepts the path names the kind, so IsUnknownType is compared
    // separately below.
    const std::string kind = IsDocType(p) ? "doc" : IsRtfType(p) ? "rtf" : IsPdfType(p) ? "pdf"
                           : IsTxtType(p) ? "txt" : IsCodeType(p) ? "code" : "unknown";
    EXPECT_EQ(kind, c.kind) << c.path;
    EXPECT_EQ(IsUnknownType(p), std::string(c.kind) == "unknown") << c.path;
  }
  // The cut is at the last dot of the whole path, folders included: "archive.old/readme" yields
  // "old/readme", which matches no known kind.
  EXPECT_TRUE(IsFileType("archive.old/readme", "old/readme"));
}

TEST(FileKindTest, KindFollowsTheCurrentPathNotTheOriginal) {
  DocumentList list;
  list.AddDocument(std::make_unique<Document>("/in/essay.doc", Document::TextDocument));
  EXPECT_TRUE(MayNeedConversions(list));
  list.GetDocument(0)->SetPathname("/out/essay.txt");
  EXPECT_FALSE(MayNeedConversions(list)) << "a converted document needs nothing more";
}

// One document that is neither plain text nor code is enough, and a name without an extension
// counts as such.
TEST(FileKindTest, MayNeedConversions) {
  const struct {
    std::vector<std::string> paths;
    bool expected;
  } cases[] = {
      {{"a.txt", "b.c", "c.cpp", "d.java", "e.h"}, false},
      {{"a.txt", "b.pdf"}, true},
      {{"a.txt", "README"}, true},
      {{"a.doc"}, true},
      {{"a.rtf"}, true},
      {{}, false},
  };
  for (const auto& c : cases) {
    DocumentList list;
    for (const auto& p : c.paths) list.AddDocument(std::make_unique<Document>(p, Document::TextDocument));
    // back() on an empty vector is undefined, hence the label for the empty list.
    EXPECT_EQ(MayNeedConversions(list), c.expected) << (c.paths.empty() ? "empty" : c.paths.back());
  }
}

}  // namespace
}  // namespace vorbel
