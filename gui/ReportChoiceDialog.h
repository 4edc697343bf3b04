// Asks which pairs a table report or a CSV export lists: all pairs (the
// default), the pairs the table shows, the top N, or those at or above a
// score. The numbers are the table's measure's: under "Larger share" the
// larger of each pair's two shares, as the command line's --top and
// --min-similarity take them.
#ifndef VORBEL_GUI_REPORTCHOICEDIALOG_H_
#define VORBEL_GUI_REPORTCHOICEDIALOG_H_

#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include "run/ReportSelection.h"

class ReportChoiceDialog : public wxDialog {
 public:
  // The choice starts at all pairs, with the numbers of last (its top and
  // minimum). hidden is how many rows the table hides now.
  ReportChoiceDialog(wxWindow* parent, const wxString& title, vorbel::Measure measure, long long pairs, size_t hidden,
                     const vorbel::ReportChoice& last);

  ReportChoiceDialog(const ReportChoiceDialog&) = delete;
  ReportChoiceDialog& operator=(const ReportChoiceDialog&) = delete;

  // What the controls say now. REQUIRES: IsValid().
  vorbel::ReportChoice GetChoice() const;
  // Sets the controls to choice, as the user would.
  void SetChoice(const vorbel::ReportChoice& choice);
  // Whether the numbers the choice needs are numbers in their range; when
  // not, *why says so.
  bool IsValid(wxString* why) const;

  struct Controls {
    wxRadioButton* all;
    wxRadioButton* shown;
    wxRadioButton* top;
    wxRadioButton* atLeast;
    wxSpinCtrl* topCount;      // N of the top N
    wxTextCtrl* minimum;       // the least score, 0 to 1
  };
  const Controls& GetControlsForTesting() const { return _controls; }

 private:
  void OnOk(wxCommandEvent& event);
  void EnableNumbers();

  Controls _controls{};  // owned by the dialog
};

#endif  // VORBEL_GUI_REPORTCHOICEDIALOG_H_
