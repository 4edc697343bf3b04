// What a user chose for one run: the documents, the archive of earlier work,
// the templates, and how the documents are to be read. Both programs build
// one (the window from its list and settings, the command line from its
// arguments) and hand it to PlanRun.
#ifndef VORBEL_RUN_SELECTION_H_
#define VORBEL_RUN_SELECTION_H_

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/Document.h"
#include "run/RunSettings.h"

namespace vorbel {

struct Selection {
  // Files, folders and .zip archives of new documents, in the order chosen.
  std::vector<std::string> documents;
  // Files, folders and .zip archives of archive documents (earlier years'
  // work, known sources): compared with the new documents only.
  std::vector<std::string> archive;
  // Files, folders and .zip archives whose trigrams count in no document.
  std::vector<std::string> templates;
  // How every document is read; unset: as the kind of the first new
  // document says (DocumentTypeFor).
  std::optional<Document::DocumentType> documentType;

  // The selection of documents and archive with the templates and the
  // reading type that settings carry.
  static Selection Of(std::vector<std::string> documents, std::vector<std::string> archive,
                      const RunSettings& settings) {
    return {std::move(documents), std::move(archive), settings.templates, settings.documentType};
  }
};

}  // namespace vorbel

#endif  // VORBEL_RUN_SELECTION_H_
