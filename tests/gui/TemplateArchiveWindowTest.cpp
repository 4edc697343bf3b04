// Templates and archives in the window program: chosen in the selection
// window, named over the table, the archive side marked in it, and template
// text shown grey in the analysis window while shared passages stay blue.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "tests/gui/AnalysisTestSupport.h"
#include "gui/ComparisonTableView.h"
#include "gui/DocumentComparisonView.h"
#include "gui/DocumentListCtrl.h"
#include "gui/DocumentNamesList.h"
#include "tests/gui/SelectTestSupport.h"
#include "gui/TemplatesDialog.h"

namespace vorbel_test {
namespace {

// A selection window whose templates dialog is filled with templates and
// confirmed, as a user would with "Add ..." and OK.
class TemplateSelectFiles : public TestSelectFiles {
 public:
  std::vector<std::string> templates;

 protected:
  bool ShowTemplatesDialog(TemplatesDialog* dialog) override {
    vorbel_test::ExpectEveryButtonWhole(dialog, "as it opens");
    dialog->AddTemplates(ToArray(templates));
    dialog->AddTemplates(ToArray(templates));  // listed once however often chosen
    return true;
  }
};

// One letter per character: 'g' grey, 'b' bold blue, '.' anything else.
std::string GreyAndBlue(wxTextCtrl* control) {
  std::string marks;
  for (long p = 0; p < control->GetLastPosition(); ++p) {
    wxTextAttr attr;
    control->GetStyle(p, attr);
    const bool bold = attr.HasFontWeight() && attr.GetFontWeight() == wxFONTWEIGHT_BOLD;
    if (attr.HasTextColour() && attr.GetTextColour() == wxColour(128, 128, 128) && !bold) {
      marks += 'g';
    } else if (attr.HasTextColour() && attr.GetTextColour() == *wxBLUE && bold) {
      marks += 'b';
    } else {
      marks += '.';
    }
  }
  return marks;
}

TEST(TemplateArchiveWindowTest, TemplatesAndArchiveFromSelectionToAnalysis) {
  TempFolder folder("templates-archive");
  const std::string prompt = "Explain in your own words why rivers flood in spring.\n";
  const std::string ann = folder.Write("ann.txt", prompt + "Snow melts in the mountains quickly.");
  const std::string bob = folder.Write("bob.txt", prompt + "Heavy rain falls on frozen ground.");
  const std::string cat = folder.Write("cat.txt", prompt + "Snow melts in the mountains quickly.");
  const std::string dan = folder.Write("dan.txt", prompt + "Heavy rain falls on frozen ground.");
  const std::string flood = folder.Write("flood.txt", prompt);

  vorbel::RunSettings settings = wxGetApp().GetSettings();
  settings.templates.clear();
  wxWeakRef<TemplateSelectFiles> window(new TemplateSelectFiles());
  window->Show(true);
  window->templates = {flood};
  window->AddDocuments(ToArray({ann}));
  {
    DialogAnswers answers;
    answers.Expect([](wxDialog* dialog) {
      EXPECT_EQ(dialog->GetTitle(), "Vorbel: Files already listed");
      return static_cast<int>(wxID_OK);
    });
    window->AddArchive(ToArray({cat, dan, ann}));  // ann is listed already
  }
  const SelectFiles::Controls& controls = window->GetControlsForTesting();
  EXPECT_TRUE(controls.run->IsEnabled()) << "one new document and the archive make pairs";
  window->AddDocuments(ToArray({bob}));
  wxListCtrl* list = controls.documentNames;
  ASSERT_EQ(list->GetItemCount(), 4);
  EXPECT_EQ(list->GetItemText(1), "bob.txt") << "new documents before the archive";
  EXPECT_EQ(list->GetItemText(2), "cat.txt (archive)");
  EXPECT_EQ(window->GetArchivePaths(), (std::vector<std::string>{cat, dan}));

  Click(controls.templates);
  EXPECT_EQ(window->GetSettings().templates, std::vector<std::string>{flood});
  EXPECT_EQ(controls.templatesLine->GetLabel(), "Templates: flood.txt");
  EXPECT_EQ(wxGetApp().GetSettings().templates, std::vector<std::string>{flood}) << "kept with the settings";

  ASSERT_TRUE(controls.run->IsEnabled());
  Click(controls.run);
  ASSERT_TRUE(WaitGone(window));
  const std::vector<ComparisonTableView*> tables = ShownWindows<ComparisonTableView>();
  ASSERT_FALSE(tables.empty());
  ComparisonTableView* table = tables.back();
  const vorbel::DocumentList& documents = table->GetDocumentList();
  EXPECT_EQ(documents.NumberOfTemplates(), 1);
  EXPECT_EQ(documents.NumberOfPairs(), 5) << "never cat with dan";
  EXPECT_NE(FindLabel(table, "2 documents are archive, marked (archive): compared with the new documents only"), nullptr);
  EXPECT_NE(FindLabel(table, "1 template (flood.txt): its 8 trigrams count in no document."), nullptr);
  // The copies come first, the archive side marked.
  EXPECT_EQ(table->GetListCtrl()->GetItemText(0, 1), "cat.txt (archive)");
  EXPECT_EQ(table->GetListCtrl()->GetItemText(0, 2), "1.000000");

  DocumentComparisonView* view = table->OpenAnalysis(0, 2);  // ann and cat
  view->LoadDocuments();
  Pump();
  wxTextCtrl* text = view->GetDocumentView1()->GetTextCtrl();
  const wxString shown = text->GetValue();
  std::string expected = MarksOf(shown, {"Explain in your own words why rivers flood in spring"}, 'g');
  const std::string blue = MarksOf(shown, {"in spring.\nSnow melts in the mountains quickly"}, 'b');
  for (size_t k = 0; k < expected.size(); ++k) {
    if (blue[k] == 'b') expected[k] = 'b';
  }
  // "in spring snow" runs from the prompt into the copy: both
  // documents have it, so it is shared and blue, over the grey.
  EXPECT_EQ(GreyAndBlue(text), expected);
  table->Destroy();
  Pump();
}

}  // namespace
}  // namespace vorbel_test
