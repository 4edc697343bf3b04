// The list of the trigrams a pair shares, in byte order of their texts. It is
// virtual: the texts stay in the analysis window and the list keeps only the
// order. Picking a row searches both document panes for that trigram.
#ifndef VORBEL_GUI_TRIGRAMLIST_H_
#define VORBEL_GUI_TRIGRAMLIST_H_

#include <wx/listctrl.h>

#include <functional>
#include <string>
#include <vector>

class TrigramList : public wxListCtrl {
 public:
  // An empty single-column report list without header, child of parent,
  // showing trigrams; picking one calls onPick with its text.
  // REQUIRES: trigrams outlives the list.
  TrigramList(wxWindow* parent, const std::vector<std::string>* trigrams,
              std::function<void(const std::string&)> onPick);

  TrigramList(const TrigramList&) = delete;
  TrigramList& operator=(const TrigramList&) = delete;

  // Orders the rows by the byte-wise order of the trigrams' texts.
  // REQUIRES: count is the number of trigrams.
  void SortTrigrams(int count);
  // Number (in the analysis window) of the trigram shown on row.
  int GetTrigramNumber(long row) const { return _rows[static_cast<size_t>(row)]; }

  wxString OnGetItemText(long item, long column) const override;
  // Selection and activation alike: search both panes for the row's trigram.
  void OnListItemActivated(wxListEvent& event);

 private:
  // Orders trigram numbers by their texts, byte by byte (capitals before
  // small letters, digits and punctuation by their codes; no locale).
  struct trigramcmp {
    const std::vector<std::string>* names;  // the texts, by trigram number; not owned
    bool operator()(int x, int y) const {
      return (*names)[static_cast<size_t>(x)] < (*names)[static_cast<size_t>(y)];
    }
  };

  const std::vector<std::string>* _trigrams;          // the texts shown, by trigram number; not owned
  std::function<void(const std::string&)> _onPick;   // searches the panes for a trigram
  std::vector<int> _rows;                   // trigram number shown on each row
  long _tipRow = -1;                        // the row whose tooltip is up, or -1
};

#endif  // VORBEL_GUI_TRIGRAMLIST_H_
