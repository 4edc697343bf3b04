// Helpers for the analysis window's tests: a compared list of small files
// behind a real table window, and the styles of a text control read back as
// one letter per character.
#ifndef VORBEL_TESTS_GUI_ANALYSISTESTSUPPORT_H_
#define VORBEL_TESTS_GUI_ANALYSISTESTSUPPORT_H_

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/ComparisonTableView.h"
#include "gui/DocumentComparisonView.h"
#include "engine/DocumentList.h"
#include "gui/DocumentView.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/engine/TestFiles.h"

namespace vorbel_test {

// A fresh folder per test, removed afterwards.
using AnalysisScratch = vorbel::ScratchFolder;

// A table window holding a compared list of the given files. Windows opened
// on it are destroyed with it at the end of the test.
class AnalysisTable {
 public:
  // Each entry: file name and its bytes. All documents get type.
  // make, when given, makes the table window from the run; code is read
  // with reading, words with letters.
  using Maker = std::function<ComparisonTableView*(vorbel::RunResult)>;
  AnalysisTable(const AnalysisScratch& scratch, const std::vector<std::pair<std::string, std::string>>& files,
                vorbel::Document::DocumentType type, const Maker& make = nullptr,
                vorbel::CodeReading reading = vorbel::CodeReading::kExact,
                vorbel::Letters letters = vorbel::Letters::kAscii) {
    std::vector<std::string> paths;
    for (const auto& [name, bytes] : files) paths.push_back(scratch.Write(name, bytes));
    Build(paths, type, make, reading, letters);
  }
  // Existing files, read in place.
  AnalysisTable(const std::vector<std::string>& paths, vorbel::Document::DocumentType type) {
    Build(paths, type, nullptr);
  }
  ~AnalysisTable() {
    _table->Destroy();
    Pump();
  }
  AnalysisTable(const AnalysisTable&) = delete;
  AnalysisTable& operator=(const AnalysisTable&) = delete;

  ComparisonTableView* Table() const { return _table; }
  const vorbel::DocumentList& List() const { return _table->GetDocumentList(); }

  // Opens, shows and loads the analysis window of (first, second), as the
  // pair table does.
  DocumentComparisonView* Open(int first, int second, bool load = true) {
    DocumentComparisonView* view = _table->OpenAnalysis(first, second);
    if (load) view->LoadDocuments();
    Pump();
    return view;
  }

 private:
  void Build(const std::vector<std::string>& paths, vorbel::Document::DocumentType type, const Maker& make,
             vorbel::CodeReading reading = vorbel::CodeReading::kExact,
             vorbel::Letters letters = vorbel::Letters::kAscii) {
    vorbel::RunResult run = ReadRun(paths, type, reading, letters);
    _table = make ? make(std::move(run)) : new ComparisonTableView(std::move(run), Requests());
  }

  ComparisonTableView* _table;  // destroyed by the destructor
};

// Whether colour is one a passage is shown in (bold blue is the first).
inline bool IsPassageColour(const wxColour& colour) {
  for (int k = 0; k < 8; ++k) {
    if (colour == DocumentView::PassageColour(k)) return true;
  }
  return false;
}

// One letter per character of control's text: '.' plain, 'b' bold in a
// passage's colour (bold blue without passages) with no background of its
// own, 'w' the same on white, 'Y' the same on yellow, '?' anything else.
inline std::string Marks(wxTextCtrl* control) {
  std::string marks;
  const wxColour yellow = wxTheColourDatabase->Find("YELLOW");
  for (long p = 0; p < control->GetLastPosition(); ++p) {
    wxTextAttr attr;
    control->GetStyle(p, attr);
    const bool blue = attr.HasTextColour() && IsPassageColour(attr.GetTextColour());
    const bool bold = attr.HasFontWeight() && attr.GetFontWeight() == wxFONTWEIGHT_BOLD;
    const bool background = attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk();
    if (!blue && !bold && !background) {
      marks += '.';
    } else if (!blue || !bold) {
      marks += '?';
    } else if (!background) {
      marks += 'b';
    } else if (attr.GetBackgroundColour() == *wxWHITE) {
      marks += 'w';
    } else if (attr.GetBackgroundColour() == yellow) {
      marks += 'Y';
    } else {
      marks += '?';
    }
  }
  return marks;
}

// The marks expected when exactly the given pieces of text (UTF-8, each
// found at its first place at or after the previous piece) carry mark.
inline std::string MarksOf(const wxString& text, const std::vector<std::string>& pieces, char mark = 'b') {
  std::string marks(text.length(), '.');
  size_t from = 0;
  for (const std::string& piece : pieces) {
    const wxString wanted = wxString::FromUTF8(piece);
    const size_t at = text.find(wanted, from);
    EXPECT_NE(at, wxString::npos) << "\"" << piece << "\" is not in the text";
    if (at == wxString::npos) continue;
    for (size_t k = at; k < at + wanted.length(); ++k) marks[k] = mark;
    from = at + wanted.length();
  }
  return marks;
}

// The static text among window's descendants whose label starts with prefix.
inline wxStaticText* FindLabel(wxWindow* window, const wxString& prefix) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child); text != nullptr && text->GetLabel().StartsWith(prefix)) {
      return text;
    }
    if (wxStaticText* found = FindLabel(child, prefix)) return found;
  }
  return nullptr;
}

}  // namespace vorbel_test

#endif  // VORBEL_TESTS_GUI_ANALYSISTESTSUPPORT_H_
