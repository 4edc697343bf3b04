// The program's one help window: five tabbed pages of read-only text. Built
// hidden at start-up, shown at the page a Help button asks for, hidden again
// by Close or its close box, and destroyed only through
// VorbelApp::CloseHelp() when the program ends.
#ifndef VORBEL_GUI_HELPFRAME_H_
#define VORBEL_GUI_HELPFRAME_H_

#include <wx/wx.h>

class wxNotebook;

class HelpFrame : public wxDialog {
 public:
  // Page numbers of the notebook, in the order of the tabs.
  enum Page { kAboutPage = 0, kCreditsPage = 1, kSelectPage = 2, kComparePage = 3, kAnalysePage = 4 };

  // Builds the complete window, hidden, with no parent, at page "About".
  HelpFrame();

  HelpFrame(const HelpFrame&) = delete;
  HelpFrame& operator=(const HelpFrame&) = delete;

  // Select page "Select", "Compare" or "Analyse", show the window and raise it.
  // When hidden, moves to a step down from asking's window rather than the
  // screen's corner.
  void ComeUpFrom(wxWindow* asking);
  void ShowSelectionHelp();
  void ShowTableHelp();
  void ShowComparisonHelp();

  // The window's controls, bound to their handlers when it is made. Tests drive the
  // window through them as the user would.
  struct Controls {
    wxNotebook* notebook;  // the pages, as tabs
    wxButton* close;       // "Close": hides the window
  };
  const Controls& GetControlsForTesting() const { return _controls; }

 private:
  void ShowPage(int page);
  void OnUserClose(wxCommandEvent& event);
  void OnSystemClose(wxCloseEvent& event);

  Controls _controls{};  // owned by the window
};

#endif  // VORBEL_GUI_HELPFRAME_H_
