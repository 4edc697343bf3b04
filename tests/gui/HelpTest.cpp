// The help window: one window for every Help button, opened at the button's
// page, hidden (never destroyed) by Close and by its close box.
#include <gtest/gtest.h>
#include <wx/notebook.h>

#include "engine/FileKinds.h"
#include "gui/HelpFrame.h"
#include "gui/WindowPlacement.h"
#include "tests/gui/SelectTestSupport.h"

namespace {

wxNotebook* Notebook(HelpFrame* help) { return help->GetControlsForTesting().notebook; }

// Looks only at the page's direct children and returns the first text control, or null if there is
// none. The loop over the pages asserts a non-null result for each of them before later lines
// dereference it unchecked.
wxTextCtrl* PageText(HelpFrame* help, size_t page) {
  for (wxWindow* child : Notebook(help)->GetPage(page)->GetChildren()) {
    if (auto* text = wxDynamicCast(child, wxTextCtrl)) return text;
  }
  return nullptr;
}

// False also covers a control that reports no style, so a check for plain text means something
// only beside one that finds bold in the same control.
bool IsBoldAt(wxTextCtrl* text, long position) {
  wxTextAttr style;
  if (!text->GetStyle(position, style)) return false;
  return style.HasFontWeight() && style.GetFontWeight() == wxFONTWEIGHT_BOLD;
}

TEST(HelpTest, HelpButtonsShareOneWindowThatCloseOnlyHides) {
  VorbelApp& app = wxGetApp();
  SelectFiles* window = new SelectFiles(app.GetSettings(), app.MakeRequests());
  window->Show(true);

  vorbel_test::Click(window, wxID_HELP);
  // The weak reference turns null when the window is destroyed, so the checks below can tell
  // hidden from destroyed without touching a dangling pointer.
  wxWeakRef<HelpFrame> help(app.GetHelpFrame());
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->IsShown());
  EXPECT_EQ(Notebook(help.get())->GetSelection(), HelpFrame::kSelectPage);
  // Down and right of the window that asked, whole on the screen.
  const wxPoint helpAt = help->GetScreenPosition(), windowAt = window->GetScreenPosition();
  EXPECT_GT(helpAt.x, windowAt.x);
  EXPECT_GT(helpAt.y, windowAt.y);
  EXPECT_TRUE(WorkAreaOf(help.get()).Contains(help->GetScreenRect()));
  vorbel_test::ExpectEveryButtonWholeDownToTheLeastSize(help.get());

  vorbel_test::Click(help.get(), wxID_CLOSE);
  // wxWidgets deletes a destroyed top-level window only in idle time; without this pass a wrongly
  // destroyed window would still look alive.
  wxTheApp->ProcessIdle();
  ASSERT_TRUE(help) << "Close hides the window, it does not destroy it";
  EXPECT_FALSE(help->IsShown());

  app.ShowHelp(HelpTopic::kTable);
  EXPECT_EQ(app.GetHelpFrame(), help.get());
  EXPECT_TRUE(help->IsShown());
  EXPECT_EQ(Notebook(help.get())->GetSelection(), HelpFrame::kComparePage);

  // Another Help button while it is open switches the same window.
  app.ShowHelp(HelpTopic::kAnalysis);
  EXPECT_EQ(Notebook(help.get())->GetSelection(), HelpFrame::kAnalysePage);

  // Takes the close event's path rather than the button's; wxWidgets' default handling of that
  // event would destroy the frame.
  help->Close();  // the close box
  wxTheApp->ProcessIdle();
  ASSERT_TRUE(help);
  EXPECT_FALSE(help->IsShown());

  // The window was hidden on the Analyse page, so this shows that the button's page wins over the
  // page last open.
  vorbel_test::Click(window, wxID_HELP);
  EXPECT_TRUE(help->IsShown());
  EXPECT_EQ(Notebook(help.get())->GetSelection(), HelpFrame::kSelectPage);
  EXPECT_EQ(vorbel_test::ShownWindows<HelpFrame>().size(), 1u) << "no second help window is ever made";

  help->Show(false);
  window->Destroy();
}

TEST(HelpTest, PagesHaveTheirTabsAndBoldHeadings) {
  // Built directly, not through the application, so the test must destroy it itself.
  HelpFrame* help = new HelpFrame();
  EXPECT_EQ(help->GetTitle(), "Vorbel: Help");
  EXPECT_FALSE(help->IsShown()) << "built hidden";
  wxNotebook* notebook = Notebook(help);
  ASSERT_EQ(notebook->GetPageCount(), 5u);
  EXPECT_EQ(notebook->GetSelection(), HelpFrame::kAboutPage);

  // In page order: the index is both the row here and the notebook page.
  const struct {
    const char* tab;
    wxString heading;
  } pages[] = {{"About", "Vorbel 4.0"},
               {"Credits", "How Vorbel was Created"},
               {"Select", "Selecting the Documents to Compare"},
               {"Compare", "Vorbel's Table of Comparisons"},
               {"Analyse", "Analysis Window"}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(notebook->GetPageText(i), pages[i].tab);
    wxTextCtrl* text = PageText(help, i);
    ASSERT_NE(text, nullptr);
    const wxString value = text->GetValue();
    EXPECT_TRUE(value.StartsWith(pages[i].heading + "\n\n")) << pages[i].tab;
    EXPECT_TRUE(IsBoldAt(text, 0)) << pages[i].tab;
    // The heading's n characters and two newlines fill positions 0 to n + 1, so n + 3 is the
    // body's second character. For "Vorbel 4.0", n is 10, the body starts at 12 and 13 is checked.
    EXPECT_FALSE(IsBoldAt(text, static_cast<long>(pages[i].heading.length()) + 3)) << pages[i].tab;
    EXPECT_EQ(text->GetInsertionPoint(), 0) << "opens at its top";
    EXPECT_FALSE(text->IsEditable());
  }

  EXPECT_TRUE(PageText(help, HelpFrame::kAboutPage)->GetValue().Contains("A typical session proceeds in three steps:\n1. "));
  const wxString credits = PageText(help, HelpFrame::kCreditsPage)->GetValue();
  EXPECT_TRUE(credits.Contains("abiword") && credits.Contains("pdftotext"));
  // A missing word would give npos and pass this comparison; the check above rules that out.
  EXPECT_GT(credits.rfind("abiword"), credits.length() - 120) << "the Credits page ends with the converters";
  const wxString select = PageText(help, HelpFrame::kSelectPage)->GetValue();
  EXPECT_TRUE(select.Contains("two documents in the list, one of them not from the archive.)\n\nFurther settings:\n\nAdvanced users"));
  // Every kind the program knows is named where the help lists them.
  for (vorbel::FileKind kind : {vorbel::FileKind::kTxt, vorbel::FileKind::kPdf, vorbel::FileKind::kRtf,
                                vorbel::FileKind::kWordProcessor, vorbel::FileKind::kCode}) {
    for (const std::string& extension : vorbel::ExtensionsOf(kind)) {
      // The character after the extension must match too, or ".docx" would stand in for a missing
      // ".doc".
      EXPECT_TRUE(select.Contains(" ." + extension + ",") || select.Contains(" ." + extension + " "))
          << "." << extension << " is not named on the selection page";
    }
  }
  EXPECT_TRUE(credits.Contains("abiword (for .doc, .docx, .odt and .rtf files)")) << credits;
  help->Destroy();
}

}  // namespace
