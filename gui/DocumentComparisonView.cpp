#include "DocumentComparisonView.h"

#include "ComparisonTableView.h"

DocumentComparisonView::DocumentComparisonView(ComparisonTableView* tableView, const wxString& title,
                                               int firstDocument, int secondDocument)
    : wxFrame(tableView, wxID_ANY, title),
      _tableView(tableView),
      _firstDocument(firstDocument),
      _secondDocument(secondDocument) {}

void DocumentComparisonView::LoadDocuments() {}
