// After the analysis, the result is read from several threads at once: the
// table, report writers and analysis windows. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/DocumentList.h"
#include "tests/engine/ListBuilder.h"

namespace vorbel {
namespace {

TEST(ConcurrencyTest, RereadingTheSameDocumentWhilePairsAreQueried) {
  ScratchFolder folder;
  std::vector<std::string> texts;
  for (int d = 0; d < 6; ++d) {
    std::string text;
    for (int w = 0; w < 3000; ++w) text += "w" + std::to_string((w * (d + 3)) % 97) + " ";
    texts.push_back(text + " unique" + std::to_string(d));
  }
  DocumentList list;
  BuildList(folder, texts, Document::TextDocument, &list);
  const auto expected = list.FindSharedTrigrams(0, 0, 1, texts[0]);
  ASSERT_FALSE(expected.empty());
  const unsigned tokens = list.GetTokenSet()->Size();

  std::atomic<bool> mismatch{false};
  auto reread = [&] {
    for (int round = 0; round < 20; ++round) {
      // A text with words the list never saw, so unknown tokens are met too.
      if (list.FindSharedTrigrams(0, 0, 1, texts[0]).size() != expected.size()) mismatch = true;
      list.FindSharedTrigrams(0, 0, 1, "never seen before " + texts[0]);
    }
  };
  std::thread first(reread), second(reread);
  std::thread queries([&] {
    const DocumentList& view = list;
    for (int round = 0; round < 50; ++round) {
      for (int i = 0; i < view.Size(); ++i) {
        for (int j = i + 1; j < view.Size(); ++j) {
          view.ComputeResemblance(i, j);
          std::vector<std::string> shared;
          view.CollectMatchingTrigrams(i, j, &shared);
          if (static_cast<int>(shared.size()) != view.CountMatches(i, j)) mismatch = true;
        }
      }
    }
  });
  first.join();
  second.join();
  queries.join();
  EXPECT_FALSE(mismatch);
  EXPECT_EQ(list.GetTokenSet()->Size(), tokens);
}

}  // namespace
}  // namespace vorbel
