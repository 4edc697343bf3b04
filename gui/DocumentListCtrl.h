// The table window's list of pairs: a virtual report list that shows a
// PairTable row by row (first document, second document, similarity, and
// the share of each document found in the other, and the teacher's mark).
// A document whose text hides words is marked beside its name. It
// keeps no data of its own and changes nothing: the window that owns the
// table sorts it and then tells the list which pair to keep selected.
// Activating a row or clicking a column header is raised as the toolkit's
// own list events for that window to handle.
//
// Some rows of the table may be hidden (pairs the teacher marked not
// copying). The list's rows ("shown rows") are then the table's rows in
// order with those left out; a few hidden rows cost nothing, however large
// the table, since only the hidden ones are held.
#ifndef VORBEL_GUI_DOCUMENTLISTCTRL_H_
#define VORBEL_GUI_DOCUMENTLISTCTRL_H_

#include <wx/listctrl.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "run/PairTable.h"

class DocumentListCtrl : public wxListCtrl {
 public:
  // The columns, left to right.
  enum Column { kDocument1, kDocument2, kSimilarity, kShare1, kShare2, kMark, kColumns };
  // What follows the name of a document that hides words.
  static constexpr const char* kHiddenWordsMark = " (hides words)";

  // A hidden table in report, virtual, single-selection mode with the five
  // columns, showing table.
  // REQUIRES: table outlives the control.
  DocumentListCtrl(wxWindow* parent, const vorbel::PairTable& table);

  DocumentListCtrl(const DocumentListCtrl&) = delete;
  DocumentListCtrl& operator=(const DocumentListCtrl&) = delete;

  // Shows the table's rows as they are now, with pair (a pair number of the
  // table, or -1 for none) selected and scrolled into view.
  void ShowRows(long pair);
  // Selects the topmost visible row; nothing when there are no rows.
  void SelectFirstItem();

  // The selected row, or -1.
  long GetSelectedRow() const;
  // The pair shown on the selected row, or -1.
  long GetSelectedPair() const;
  // The pair number shown on row. REQUIRES: 0 <= row < GetNumberItems().
  int GetPairOnRow(long row) const { return static_cast<int>(_table.GetPairOnRow(TableRowOf(row))); }
  // The two documents of pair p, smaller index first.
  int GetFirstDocument(int p) const { return _table.GetPair(static_cast<size_t>(p)).document1; }
  int GetSecondDocument(int p) const { return _table.GetPair(static_cast<size_t>(p)).document2; }
  int GetNumberItems() const { return static_cast<int>(_table.NumberOfRows() - _hiddenRows.size()); }

  // Hides rows of the table (rows of its present order, ascending); none
  // when empty. The caller then calls ShowRows, and again after each sort
  // with the rows hidden in the new order.
  void SetHiddenRows(std::vector<size_t> rows);
  const std::vector<size_t>& GetHiddenRows() const { return _hiddenRows; }
  // The table's row shown on row. REQUIRES: 0 <= row < GetNumberItems().
  size_t TableRowOf(long row) const;
  // The row that shows the table's row, or -1 when it is hidden.
  long ShownRowOf(size_t tableRow) const;
  vorbel::PairTable::SortOrder GetSortOrder() const { return _table.GetSortOrder(); }

  // Marks the documents whose text hides words: hidden[d] says what was found
  // in document d ("" for nothing), for the row's tooltip.
  void MarkHiddenWords(std::vector<std::string> hidden);
  // What the Mark column says of the pair of documents (first, second):
  // the teacher's mark and note, or "".
  void SetMarkText(std::function<std::string(int, int)> markText) { _markText = std::move(markText); }

  // Marks the header of the column the rows go by, as they are now.
  void ShowRanking();

  // The text of a cell, computed when the toolkit asks for it.
  wxString OnGetItemText(long item, long column) const override;
  // Takes the row's tooltip away, so that a menu over the row is not hidden
  // under it; moving the mouse shows it again.
  void HideRowTip();
  // The tooltip of a row: the two documents' paths as the user gave them
  // (through the archive for a file in one), one a line, and what a document
  // that hides words was found to hide; "" for no row.
  wxString GetRowPaths(long item) const;

 private:
  // Shows the paths of the row under the mouse as the list's tooltip.
  void OnMotion(wxMouseEvent& event);

  // The name shown for document d: its label, marked when it hides words.
  wxString DocumentText(int d) const;

  const vorbel::PairTable& _table;  // the rows shown; owned by the table window
  std::vector<std::string> _hidden; // per document: what it hides, or ""; empty when none does
  std::function<std::string(int, int)> _markText;  // the Mark column's text of a pair; may be empty
  std::vector<size_t> _hiddenRows;  // rows of the table not shown, ascending
  long _tipRow = -1;                // the row whose paths the tooltip shows, or -1
  // The row last seen selected. Asking the toolkit which row is selected
  // walks every row of the list (millions for a large class); with one row
  // selectable at most, a row still selected is the answer.
  mutable long _selectedHint = -1;
};

#endif  // VORBEL_GUI_DOCUMENTLISTCTRL_H_
