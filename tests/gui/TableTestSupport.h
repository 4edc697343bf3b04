// Helpers for the table window's tests: small files in a scratch folder, read
// into a list that a real table window takes over, and what the window shows.
#ifndef VORBEL_TESTS_GUI_TABLETESTSUPPORT_H_
#define VORBEL_TESTS_GUI_TABLETESTSUPPORT_H_

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/ComparisonTableView.h"
#include "engine/DocumentList.h"
#include "gui/DocumentListCtrl.h"
#include "gui/ReportChoiceDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/engine/TestFiles.h"

namespace vorbel_test {

// A fresh folder per test, removed afterwards.
class TableScratch : public vorbel::ScratchFolder {
 public:
  wxString Folder() const { return wxString::FromUTF8(Root().string()); }
};

// Destroys window as the toolkit does and makes sure it is gone.
inline void DestroyNow(wxWindow* window) {
  window->Destroy();
  for (int i = 0; i < 100 && wxTheApp->IsScheduledForDestruction(window); ++i) {
    Pump();
    wxTheApp->ProcessIdle();
  }
}

// A shown table window holding the given files (name, text), all read as
// natural-language text. The window (with what it opened) is destroyed at the
// end, unless the test closed it.
class TableWindow {
 public:
  TableWindow(const TableScratch& scratch, const std::vector<std::pair<std::string, std::string>>& files,
              AppRequests requests = Requests()) {
    std::vector<std::string> paths;
    for (const auto& [name, text] : files) paths.push_back(scratch.Write(name, text));
    Open(paths, std::move(requests));
  }
  explicit TableWindow(const std::vector<std::string>& paths) { Open(paths, Requests()); }
  ~TableWindow() {
    if (_table != nullptr) DestroyNow(_table);
  }
  TableWindow(const TableWindow&) = delete;
  TableWindow& operator=(const TableWindow&) = delete;

  ComparisonTableView* Table() const { return _table; }
  DocumentListCtrl* List() const { return _table->GetListCtrl(); }
  // The test closed the window itself.
  void Forget() { _table = nullptr; }

  wxString Status(int field) const { return _table->GetStatusBar()->GetStatusText(field); }
  // "name1|name2|similarity" of every row, top to bottom.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (long r = 0; r < List()->GetItemCount(); ++r) {
      rows.push_back(std::string((List()->OnGetItemText(r, 0) + "|" + List()->OnGetItemText(r, 1) + "|" +
                                  List()->OnGetItemText(r, 2))
                                     .utf8_str()));
    }
    return rows;
  }
  // Cell text of the selected row in column, or "" when none is selected.
  std::string Selected(long column) const {
    const long row = List()->GetSelectedRow();
    return row < 0 ? std::string() : std::string(List()->OnGetItemText(row, column).utf8_str());
  }
  // Selects row alone, as a click would.
  void Select(long row) const {
    const long old = List()->GetSelectedRow();
    if (old >= 0) List()->SetItemState(old, 0, wxLIST_STATE_SELECTED);
    List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // Waits until every report worker has been reported on.
  bool WaitForReports() const {
    return PumpUntil([this] { return _table->CountRunningReports() == 0; }, std::chrono::seconds(60));
  }

 private:
  void Open(const std::vector<std::string>& paths, AppRequests requests) {
    _table = new ComparisonTableView(ReadRun(paths), std::move(requests));
    _table->Show();
    Pump();
  }

  ComparisonTableView* _table = nullptr;  // destroyed by this object unless forgotten
};

// Answers the dialog that asks which pairs a table report or a CSV export
// lists with choice (all pairs unless told), recording its title.
inline void ExpectReportChoice(DialogAnswers& answers, vorbel::ReportChoice choice = {}, wxString* title = nullptr) {
  answers.Expect([=](wxDialog* dialog) {
    auto* choices = dynamic_cast<ReportChoiceDialog*>(dialog);
    EXPECT_NE(choices, nullptr) << "expected the choice of pairs, got " << dialog->GetTitle().utf8_str();
    if (choices == nullptr) return static_cast<int>(wxID_CANCEL);
    if (title != nullptr) *title = dialog->GetTitle();
    choices->SetChoice(choice);
    return static_cast<int>(wxID_OK);
  });
}

// The text of a PDF file as pdftotext gives it (pages separated by form
// feeds), or "" when it cannot be read as a PDF.
inline std::string PdfText(const std::string& pdf) {
  const std::string out = pdf + ".txt";
  // posix_spawn and waitpid rather than wxExecute: the toolkit's wait relies
  // on SIGCHLD waking its select(), which never happens under ThreadSanitizer.
  const char* argv[] = {"pdftotext", "-layout", pdf.c_str(), out.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    return std::string();
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
  std::ifstream in(out, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(out);
  return text;
}

// The windows of type T whose parent is parent, leaving out closed ones.
template <typename T>
std::vector<T*> ChildrenOfType(wxWindow* parent) {
  std::vector<T*> found;
  for (wxWindow* child : parent->GetChildren()) {
    auto* window = dynamic_cast<T*>(child);
    if (window != nullptr && !window->IsBeingDeleted() && !wxTheApp->IsScheduledForDestruction(window)) {
      found.push_back(window);
    }
  }
  return found;
}

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_GUI_TABLETESTSUPPORT_H_
