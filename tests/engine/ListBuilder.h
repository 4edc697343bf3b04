// Builds a read and compared DocumentList from in-memory texts.
#ifndef VORBEL_TESTS_ENGINE_LISTBUILDER_H_
#define VORBEL_TESTS_ENGINE_LISTBUILDER_H_

#include <memory>
#include <string>
#include <vector>

#include "DocumentList.h"
#include "TestFiles.h"

namespace vorbel {

// Writes each text to doc<i>.txt in folder, adds them in order with type,
// and runs the whole analysis.
inline void BuildList(const ScratchFolder& folder, const std::vector<std::string>& texts,
                      Document::DocumentType type, DocumentList* list) {
  for (size_t i = 0; i < texts.size(); ++i) {
    list->AddDocument(std::make_unique<Document>(folder.Write("doc" + std::to_string(i) + ".txt", texts[i]), type));
  }
  list->RunVorbel();
}

}  // namespace vorbel

#endif  // VORBEL_TESTS_ENGINE_LISTBUILDER_H_
