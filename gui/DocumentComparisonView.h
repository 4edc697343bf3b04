// The analysis window: one pair side by side with every shared trigram
// highlighted, and the list of shared trigrams.
#ifndef VORBEL_GUI_DOCUMENTCOMPARISONVIEW_H_
#define VORBEL_GUI_DOCUMENTCOMPARISONVIEW_H_

#include <wx/wx.h>

class ComparisonTableView;

class DocumentComparisonView : public wxFrame {
 public:
  DocumentComparisonView(ComparisonTableView* tableView, const wxString& title, int firstDocument,
                         int secondDocument);

  // Fills both document panes.
  void LoadDocuments();

 private:
  ComparisonTableView* _tableView;  // the window that opened it, also its parent
  int _firstDocument;               // index of the first document in the table's list
  int _secondDocument;              // index of the second document
};

#endif  // VORBEL_GUI_DOCUMENTCOMPARISONVIEW_H_
