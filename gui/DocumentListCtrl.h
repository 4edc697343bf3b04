// The pair table of the table window: one row per pair of documents with the
// two file names and the pair's similarity. It is a virtual list: it keeps only
// which pair stands on which row and computes each cell's text on request.
//
// All of it runs on the GUI thread. Report workers never read the control:
// they get a snapshot (TakeTableRows) taken on the GUI thread.
#ifndef VORBEL_GUI_DOCUMENTLISTCTRL_H_
#define VORBEL_GUI_DOCUMENTLISTCTRL_H_

#include <wx/listctrl.h>
#include <wx/wx.h>

#include <string>
#include <vector>

class ComparisonTableView;

namespace vorbel {
class DocumentList;
}

// The rows of the table as they stand at one moment, in display order; plain
// values that another thread may read.
struct TableRows {
  std::vector<std::string> names;  // file name of every document, by index (UTF-8)
  std::vector<int> first;          // per row: index of the pair's first document
  std::vector<int> second;         // per row: index of the pair's second document
  std::vector<float> similarity;   // per row: the pair's similarity (NaN: no trigrams)
};

class DocumentListCtrl : public wxListCtrl {
 public:
  // The row orders; kUnsorted until the first sort after a fill.
  enum SortOrder { kUnsorted = -1, kByFirst = 0, kBySecond = 1, kBySimilarity = 2 };

  // Pairs x before y when x is more similar. A pair without a similarity
  // (neither document has a trigram) comes after every number; two such pairs
  // are equivalent. This keeps the order a strict weak ordering.
  struct resemblancecmp {
    const std::vector<float>* similarities;  // by pair number; not owned
    bool operator()(int x, int y) const;
  };
  // Pairs x before y when the chosen document of x has a smaller file name,
  // compared byte for byte. Names are given as ranks (equal names, equal rank).
  struct namecmp {
    const std::vector<int>* ranks;      // name rank by document index; not owned
    const std::vector<int>* documents;  // _document1 or _document2; not owned
    bool operator()(int x, int y) const;
  };

  // A hidden, empty table in report, virtual, single-selection mode with the
  // three columns; tableView is the window whose document list it shows.
  DocumentListCtrl(ComparisonTableView* tableView, wxWindow* parent);

  DocumentListCtrl(const DocumentListCtrl&) = delete;
  DocumentListCtrl& operator=(const DocumentListCtrl&) = delete;

  // Rebuilds pairs and rows (row r shows pair r) from the table window's
  // document list, whose similarities must have been computed.
  void UpdatedDocumentList();

  // Rows by similarity, most similar first; status "Rearranged table by similarity".
  // Does nothing (no status text either) when already in that order.
  void SortOnResemblance();
  // Rows by the file name of the first (which = 0) or second (1) document of
  // each pair, ascending, byte-wise. Sets no status text.
  void SortOnDocument(int which);
  // SortOnDocument(0) or (1), then their status text, even when the order was
  // already in force.
  void SortOnDocument1();
  void SortOnDocument2();
  int GetSortOrder() const { return _sortOrder; }

  // Selects the topmost visible row; nothing when there are no rows.
  void SelectFirstItem();
  // Opens the analysis window of the pair on row.
  void ShowItem(long row);
  // ShowItem of the selected row; nothing when none is selected.
  void ShowSelectedItem();
  // The selected row, or -1.
  long GetSelectedRow() const;
  // The pair number shown on row. REQUIRES: 0 <= row < GetNumberItems().
  int GetPairOnRow(long row) const { return _rows[static_cast<size_t>(row)]; }
  // The two documents of pair p, smaller index first.
  int GetFirstDocument(int p) const { return _document1[static_cast<size_t>(p)]; }
  int GetSecondDocument(int p) const { return _document2[static_cast<size_t>(p)]; }

  int GetNumberItems() const { return static_cast<int>(_rows.size()); }
  wxString GetPathname(int i) const;
  wxString GetOriginalPathname(int i) const;
  // Last component of document i's path: name and extension, no folder.
  wxString ExtractFileName(int i) const;

  // The report of the selected row's pair; nothing when none is selected.
  void SaveSelectedItem();
  // Asks for a file name and starts the worker that writes the report of the
  // pair (document1, document2). REQUIRES: document1 < document2.
  void SaveReportFor(int document1, int document2);

  // The rows in their current order, for the table report.
  TableRows TakeTableRows() const;

  // The text of a cell, computed when the toolkit asks for it.
  wxString OnGetItemText(long item, long column) const override;

 private:
  void OnListItemActivated(wxListEvent& event);
  void OnSortColumn(wxListEvent& event);

  const vorbel::DocumentList& List() const;
  // Puts the rows in the order cmp gives, keeping the selected pair selected.
  template <typename Compare>
  void Rearrange(Compare cmp);

  ComparisonTableView* _tableView;  // the table window; outlives the control
  std::vector<int> _document1;      // per pair: index of its first document
  std::vector<int> _document2;      // per pair: index of its second document
  std::vector<float> _similarity;   // per pair: its similarity, computed once
  std::vector<int> _rows;           // per row: the pair shown; a permutation of the pairs
  std::vector<wxString> _names;     // per document: its file name as shown
  std::vector<int> _nameRanks;      // per document: rank of its name in byte order
  int _sortOrder;                   // a SortOrder

  wxDECLARE_EVENT_TABLE();
};

#endif  // VORBEL_GUI_DOCUMENTLISTCTRL_H_
