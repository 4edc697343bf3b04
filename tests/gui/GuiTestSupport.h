// Helpers for driving real windows in tests: answering modal dialogs and
// pumping events until something has happened.
#ifndef VORBEL_TESTS_GUI_GUITESTSUPPORT_H_
#define VORBEL_TESTS_GUI_GUITESTSUPPORT_H_

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/filedlg.h>
#include <wx/dirdlg.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/AppRequests.h"
#include "run/RunAnalysis.h"
#include "gui/VorbelApp.h"

namespace vorbel_test {

// The dialog a test lets the toolkit show for real (DialogAnswers::ExpectShown),
// which the test program's hook for unexpected dialogs leaves alone.
inline const wxDialog*& DialogShownForReal() {
  static const wxDialog* dialog = nullptr;
  return dialog;
}

// Calls act once dialog is on screen, from the event loop the modal dialog
// runs, so that act can answer it through the toolkit's own widgets. On a
// busy machine a native dialog may take an answer before it is ready for it
// and stay open: act is then repeated each second, and after ten tries the
// test fails and the dialog is cancelled, so a test never hangs on it. The
// owner stops the timer when the dialog ends (DialogAnswers::Exit).
class WhenShown : public wxTimer {
 public:
  WhenShown(wxDialog* dialog, std::function<void(wxDialog*)> act) : _dialog(dialog), _act(std::move(act)) {
    Start(20);
  }
  void Notify() override {
    if (!_dialog->IsShown()) return;
    if (_tries == 10) {
      Stop();
      ADD_FAILURE() << "the dialog shown for real stayed open after ten answers";
      _dialog->EndModal(wxID_CANCEL);
      return;
    }
    if (_tries++ == 0) Start(1000);
    _act(_dialog);
  }
  bool Watches(const wxDialog* dialog) const { return dialog == _dialog; }

 private:
  wxDialog* _dialog;                       // not owned; alive while it is shown
  std::function<void(wxDialog*)> _act;     // answers the dialog
  int _tries = 0;                          // answers given so far
};

// Answers modal dialogs in the order they are expected. While one is alive,
// every ShowModal (message boxes, file and folder dialogs, own dialogs) is
// handed to the next answer instead of being shown; an unexpected dialog
// fails the test and is cancelled. Answers not used by the end fail the test.
//
// File and folder dialogs answered this way report the chosen path through
// GetDirectory()/GetFilename(); GetPath() stays empty on GTK. Only a dialog
// the toolkit shows (ExpectShown) and the user answers fills GetPath().
class DialogAnswers : public wxModalDialogHook {
 public:
  using Answer = std::function<int(wxDialog*)>;

  DialogAnswers() { Register(); }
  ~DialogAnswers() override {
    Unregister();
    EXPECT_TRUE(_answers.empty()) << _answers.size() << " expected dialog(s) never appeared";
  }

  void Expect(Answer answer) { _answers.push_back(std::move(answer)); }

  // A dialog the toolkit shows for real; once it is on screen, act answers
  // it as a user would, through its native widgets.
  void ExpectShown(std::function<void(wxDialog*)> act) {
    Expect([this, act](wxDialog* dialog) {
      DialogShownForReal() = dialog;
      _whenShown = std::make_unique<WhenShown>(dialog, act);
      return static_cast<int>(wxID_NONE);
    });
  }

  // A message box: records its message (and caption) and returns code
  // (wxID_OK, wxID_YES, wxID_NO, ...: ShowModal codes, not wxYES/wxNO).
  void ExpectMessage(int code, wxString* message = nullptr, wxString* caption = nullptr) {
    Expect([=](wxDialog* dialog) {
      auto* box = dynamic_cast<wxMessageDialog*>(dialog);
      EXPECT_NE(box, nullptr) << "expected a message box, got " << dialog->GetTitle().utf8_str();
      if (box != nullptr && message != nullptr) *message = box->GetMessage();
      if (caption != nullptr) *caption = dialog->GetTitle();
      return code;
    });
  }

  // A file dialog answered with OK and the given folder and file name; its
  // message is recorded.
  void ExpectFile(const wxString& folder, const wxString& name, wxString* message = nullptr) {
    Expect([=](wxDialog* dialog) {
      auto* files = dynamic_cast<wxFileDialog*>(dialog);
      EXPECT_NE(files, nullptr) << "expected a file dialog, got " << dialog->GetTitle().utf8_str();
      if (files == nullptr) return static_cast<int>(wxID_CANCEL);
      if (message != nullptr) *message = files->GetMessage();
      files->SetDirectory(folder);
      files->SetFilename(name);
      return static_cast<int>(wxID_OK);
    });
  }

  int Enter(wxDialog* dialog) override {
    // A file dialog on GTK passes the hook twice on its way to the screen.
    if (dialog == DialogShownForReal()) return wxID_NONE;
    if (_answers.empty()) {
      ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle().utf8_str();
      return wxID_CANCEL;
    }
    Answer answer = std::move(_answers.front());
    _answers.pop_front();
    return answer(dialog);
  }
  void Exit(wxDialog* dialog) override {
    if (DialogShownForReal() == dialog) DialogShownForReal() = nullptr;
    if (_whenShown != nullptr && _whenShown->Watches(dialog)) _whenShown->Stop();
  }

 private:
  std::deque<Answer> _answers;
  std::unique_ptr<WhenShown> _whenShown;  // for the last dialog shown for real
};

// Processes pending events until condition holds or the time is up; returns
// whether it holds.
inline bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxMilliSleep(5);
  }
  return true;
}

// Processes what is pending now (a few rounds, for events that cause events).
inline void Pump() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
  }
}

// Expects every shown button and check box of window (its panels' too) to
// stand whole in the window: its full height, inside the client area. when
// names the moment in the message. Places are the toolkit's own, as the
// window's layout gives them for the size it was last given (a display
// without a window manager may pass that size on to the screen later).
inline void ExpectEveryButtonWhole(wxWindow* window, const std::string& when) {
  std::function<void(wxWindow*)> layOut = [&](wxWindow* w) {
    if (w->GetSizer() != nullptr) w->Layout();
    for (wxWindow* child : w->GetChildren()) {
      if (!child->IsTopLevel()) layOut(child);
    }
  };
  layOut(window);
  const wxRect client(wxPoint(0, 0), window->GetClientSize());
  std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
      if (!child->IsShown() || child->IsTopLevel()) continue;
      if (dynamic_cast<wxButton*>(child) != nullptr || dynamic_cast<wxCheckBox*>(child) != nullptr) {
        wxPoint at = child->GetPosition();
        for (wxWindow* p = child->GetParent(); p != window; p = p->GetParent()) {
          at += p->GetPosition() + p->GetClientAreaOrigin();
        }
        const wxRect place(at, child->GetSize());
        EXPECT_GE(place.GetHeight(), child->GetBestSize().GetHeight()) << when << ": " << child->GetLabel();
        EXPECT_TRUE(client.Contains(place)) << when << ": " << child->GetLabel() << " at " << place.x << ","
                                            << place.y << " " << place.width << "x" << place.height << " in "
                                            << client.width << "x" << client.height;
      }
      visit(child);
    }
  };
  visit(window);
}

// ExpectEveryButtonWhole with window as it is, then at its least size; it
// is given back its size after.
inline void ExpectEveryButtonWholeDownToTheLeastSize(wxWindow* window) {
  Pump();
  ExpectEveryButtonWhole(window, "as it is");
  const wxSize was = window->GetSize();
  window->SetSize(50, 50);
  Pump();
  ExpectEveryButtonWhole(window, "at its least size");
  window->SetSize(was);
  Pump();
}

// Sends a click to control (a button of a window's GetControlsForTesting()),
// as the toolkit does: to the control itself, from where it rises to the
// window.
inline void Click(wxWindow* control) {
  ASSERT_NE(control, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, control->GetId());
  event.SetEventObject(control);
  control->GetEventHandler()->ProcessEvent(event);
}

// Sends a click on the window's button with a stock id (wxID_HELP,
// wxID_CLOSE, ...) to the window, which handles it by that id.
inline void Click(wxWindow* window, wxStandardID id) {
  wxCommandEvent event(wxEVT_BUTTON, id);
  wxWindow* button = window->FindWindow(id);
  if (button != nullptr) event.SetEventObject(button);
  window->GetEventHandler()->ProcessEvent(event);
}

// A completed run over the files at paths, read in place as type: what
// RunAnalysis gives for files that need no conversion, without a destination
// folder.
inline vorbel::RunResult ReadRun(const std::vector<std::string>& paths,
                                 vorbel::Document::DocumentType type = vorbel::Document::TextDocument,
                                 vorbel::CodeReading reading = vorbel::CodeReading::kExact,
                                 vorbel::Letters letters = vorbel::Letters::kAscii) {
  vorbel::RunResult run;
  run.documentType = type;
  run.codeReading = reading;
  run.letters = letters;
  for (const std::string& path : paths) {
    auto document = std::make_unique<vorbel::Document>(path, type);
    document->SetCodeReading(reading);
    document->SetLetters(letters);
    run.documents.AddDocument(std::move(document));
  }
  run.documents.ResetReading();
  for (int i = 0; i < run.documents.Size(); ++i) run.documents.ReadDocument(i);
  run.documents.ComputeSimilarities();
  run.notices.extraction.completed = true;
  run.status = vorbel::RunResult::kCompleted;
  return run;
}

// What the application hands its windows.
inline AppRequests Requests() { return wxGetApp().MakeRequests(); }

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_GUI_GUITESTSUPPORT_H_
