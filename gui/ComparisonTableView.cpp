#include "ComparisonTableView.h"

ComparisonTableView::ComparisonTableView() : wxFrame(nullptr, wxID_ANY, "Vorbel: Table of comparisons") {}

void ComparisonTableView::SetDocumentList(vorbel::DocumentList& list) {
  _documentList = std::move(list);
  _documentList.ComputeSimilarities();
}

void ComparisonTableView::SaveReportFor(int, int) {}

wxString ComparisonTableView::ExtractFileName(int i) const {
  const std::string path = _documentList.GetDocument(i)->GetPathname();
  return wxString::FromUTF8(path.substr(path.find_last_of('/') + 1));
}
