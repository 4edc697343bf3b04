// Writes the report of one pair on a worker thread. It re-reads the two
// documents' files and asks the analysis result, through its const queries
// only, which trigrams they share; the table window keeps that result alive
// until every worker has finished.
#ifndef VORBEL_GUI_SAVECOMPARISONTHREAD_H_
#define VORBEL_GUI_SAVECOMPARISONTHREAD_H_

#include <string>

#include "gui/ReportThread.h"

namespace vorbel {
class DocumentList;
}

class SaveComparisonThread : public ReportThread {
 public:
  // The report of the pair (document1, document2) of documentList, written to
  // filename with generatedBy in every footer.
  // REQUIRES: 0 <= document1 < document2 < documentList->Size(), similarities
  // computed, and documentList alive and unchanged until the thread ends.
  SaveComparisonThread(std::string filename, const vorbel::DocumentList* documentList, int document1,
                       int document2, std::string generatedBy);

  bool IsTableReport() const override { return false; }

 protected:
  bool WriteReport(std::string* error) override;

 private:
  const vorbel::DocumentList* _documentList;  // the table window's result; not owned
  const int _document1;                       // index of the first document
  const int _document2;                       // index of the second; greater than _document1
  const std::string _generatedBy;             // footer line
};

#endif  // VORBEL_GUI_SAVECOMPARISONTHREAD_H_
