// Builds a read and compared DocumentList from in-memory texts, or reads and
// compares one the test has filled itself.
#ifndef VORBEL_TESTS_ENGINE_LISTBUILDER_H_
#define VORBEL_TESTS_ENGINE_LISTBUILDER_H_

#include <memory>
#include <string>
#include <vector>

#include "engine/DocumentList.h"
#include "tests/engine/TestFiles.h"

namespace vorbel {

// Reads every document on the two-thread path the program takes, then counts
// the pairs.
inline void ReadAndCompare(DocumentList* list) {
  list->ReadDocuments(nullptr);
  list->ComputeSimilarities();
}

// Writes each text to doc<i>.txt in folder, adds them in order with type,
// and reads and compares them.
inline void BuildList(const ScratchFolder& folder, const std::vector<std::string>& texts,
                      Document::DocumentType type, DocumentList* list) {
  for (size_t i = 0; i < texts.size(); ++i) {
    list->AddDocument(std::make_unique<Document>(folder.Write("doc" + std::to_string(i) + ".txt", texts[i]), type));
  }
  ReadAndCompare(list);
}

}  // namespace vorbel

#endif  // VORBEL_TESTS_ENGINE_LISTBUILDER_H_
