/*
 * Asks which pairs a report should list and turns the answer into a ReportChoice. Four radio
 * buttons hold the kind of choice, and EnableNumbers lets a number be edited only while its button
 * is on. SetChoice fills the controls from code and GetChoice reads them back. OnOk lets the
 * dialog end only when IsValid accepts the input, so GetChoice is best called after OK.
 */
#include "gui/ReportChoiceDialog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The minimum as typed, a number from 0 to 1 ("0.4", ",4" is not one), or
// false.
bool ParseMinimum(const wxString& text, double* value) {
  const std::string typed(text.Strip(wxString::both).utf8_str());
  if (typed.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(typed.c_str(), &end);
  // The whole text has to be used up: "1x" stops at the x and is refused. So is "nan", since it
  // fails both comparisons.
  return end != nullptr && *end == '\0' && *value >= 0 && *value <= 1;
}

// A count as the spin control can hold it.
int SpinValue(long long top) { return static_cast<int>(std::clamp<long long>(top, 1, INT_MAX)); }

}  // namespace

// Of last, only the two numbers are used; the dialog opens on all pairs whatever kind it holds.
// The measure changes just the wording of two buttons.
ReportChoiceDialog::ReportChoiceDialog(wxWindow* parent, const wxString& title, vorbel::Measure measure,
                                       long long pairs, size_t hidden, const vorbel::ReportChoice& last)
    : wxDialog(parent, wxID_ANY, title) {
  const bool containment = measure == vorbel::Measure::kContainment;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, "Which pairs should it list?"), 0, wxALL, 10);

  // wxRB_GROUP opens a group that the three later buttons join by not having the flag, so turning
  // one on turns the others off.
  _controls.all = new wxRadioButton(this, wxID_ANY, wxString::Format("&All %lld pairs, in the table's order", pairs),
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  sizer->Add(_controls.all, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  _controls.shown = new wxRadioButton(
      this, wxID_ANY,
      hidden == 0 ? wxString("The pairs &shown, in the table's order")
                  : wxString::Format("The pairs &shown, in the table's order (without the %zu hidden)", hidden));
  sizer->Add(_controls.shown, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* topRow = new wxBoxSizer(wxHORIZONTAL);
  _controls.top = new wxRadioButton(this, wxID_ANY,
                                    containment ? "The pairs with the &largest shares:" : "The &most similar pairs:");
  topRow->Add(_controls.top, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  // SpinValue brings the count into the control's range: 0 becomes 1, and anything above INT_MAX
  // becomes INT_MAX.
  _controls.topCount = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxSP_ARROW_KEYS, 1, INT_MAX, SpinValue(last.top));
  _controls.topCount->SetToolTip("How many pairs, highest first; equal scores in the order of the documents");
  topRow->Add(_controls.topCount, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(topRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* minimumRow = new wxBoxSizer(wxHORIZONTAL);
  _controls.atLeast = new wxRadioButton(
      this, wxID_ANY,
      containment ? "The pairs whose larger share is at &least:" : "The pairs whose similarity is at &least:");
  minimumRow->Add(_controls.atLeast, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  _controls.minimum = new wxTextCtrl(this, wxID_ANY, wxString::Format("%g", last.minimum));
  _controls.minimum->SetToolTip("A number from 0 to 1; a pair scored exactly so is listed");
  minimumRow->Add(_controls.minimum, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(minimumRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

  sizer->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);

  _controls.all->SetValue(true);
  for (wxRadioButton* button : {_controls.all, _controls.shown, _controls.top, _controls.atLeast}) {
    button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableNumbers(); });
  }
  // Typing a number chooses what it is for.
  _controls.topCount->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
    // The 0 is never shown: SetChoice touches the minimum field only for kAtLeast, so a minimum
    // typed earlier stays.
    SetChoice({vorbel::ReportChoice::Pairs::kTop, _controls.topCount->GetValue(), 0});
  });
  Bind(wxEVT_BUTTON, &ReportChoiceDialog::OnOk, this, wxID_OK);
  // Setting a radio button from code sends no event, so the fields' first state has to be set by
  // hand.
  EnableNumbers();
  _controls.all->SetFocus();
}

void ReportChoiceDialog::EnableNumbers() {
  _controls.topCount->Enable(_controls.top->GetValue());
  _controls.minimum->Enable(_controls.atLeast->GetValue());
}

void ReportChoiceDialog::SetChoice(const vorbel::ReportChoice& choice) {
  using Pairs = vorbel::ReportChoice::Pairs;
  _controls.all->SetValue(choice.pairs == Pairs::kAll);
  _controls.shown->SetValue(choice.pairs == Pairs::kShown);
  _controls.top->SetValue(choice.pairs == Pairs::kTop);
  _controls.atLeast->SetValue(choice.pairs == Pairs::kAtLeast);
  if (choice.pairs == Pairs::kTop) _controls.topCount->SetValue(SpinValue(choice.top));
  // Seventeen significant digits read back as the same double, at the price of showing 0.1 as
  // 0.10000000000000001. ChangeValue sends no text event.
  if (choice.pairs == Pairs::kAtLeast) _controls.minimum->ChangeValue(wxString::Format("%.17g", choice.minimum));
  EnableNumbers();
}

// The minimum counts only while its button is on, so leftover text in the disabled field does not
// block OK. why is written only on failure.
bool ReportChoiceDialog::IsValid(wxString* why) const {
  double minimum = 0;
  if (_controls.atLeast->GetValue() && !ParseMinimum(_controls.minimum->GetValue(), &minimum)) {
    *why = wxString::Format("\"%s\" is not a number from 0 to 1, such as 0.4.", _controls.minimum->GetValue());
    return false;
  }
  return true;
}

vorbel::ReportChoice ReportChoiceDialog::GetChoice() const {
  using Pairs = vorbel::ReportChoice::Pairs;
  vorbel::ReportChoice choice;
  choice.pairs = _controls.shown->GetValue()   ? Pairs::kShown
                 : _controls.top->GetValue()   ? Pairs::kTop
                 : _controls.atLeast->GetValue() ? Pairs::kAtLeast
                                                 : Pairs::kAll;
  // Both numbers are read whatever the kind, so a result passed in as last shows them again. Text
  // that is not a valid minimum leaves the field as ReportChoice initialises it.
  choice.top = _controls.topCount->GetValue();
  double minimum = 0;
  if (ParseMinimum(_controls.minimum->GetValue(), &minimum)) choice.minimum = minimum;
  return choice;
}

void ReportChoiceDialog::OnOk(wxCommandEvent& event) {
  wxString why;
  if (!IsValid(&why)) {
    wxMessageBox(why, "Vorbel: Not a number", wxOK | wxICON_WARNING, this);
    _controls.minimum->SetFocus();
    // Returning without Skip stops the event here, which keeps the dialog open for another try.
    return;
  }
  event.Skip();  // the dialog's own handler ends it
}
