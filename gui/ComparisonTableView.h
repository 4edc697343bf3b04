// The table window: one row per pair of documents with its similarity, most
// similar first. After a run it is the main window and owns the result.
#ifndef VORBEL_GUI_COMPARISONTABLEVIEW_H_
#define VORBEL_GUI_COMPARISONTABLEVIEW_H_

#include <wx/wx.h>

#include "DocumentList.h"

class ComparisonTableView : public wxFrame {
 public:
  ComparisonTableView();

  // Takes over the result of a run (list is left empty) and computes the
  // similarity of every pair.
  void SetDocumentList(vorbel::DocumentList& list);
  // Asks for a file and writes the report of the pair.
  void SaveReportFor(int document1, int document2);
  // File name (last path component) of document i.
  wxString ExtractFileName(int i) const;

  const vorbel::DocumentList& GetDocumentList() const { return _documentList; }

 private:
  vorbel::DocumentList _documentList;  // the run's result, owned
};

#endif  // VORBEL_GUI_COMPARISONTABLEVIEW_H_
