/*
 * Builds a resizable dialog with five tabs of read-only text and keeps it for as long as the user
 * may ask for help. The constructor does all the writing: it makes the five text panels, fills
 * each with a bold heading and plain paragraphs, and then adds them to the notebook as tabs. After
 * that the text stays as it is, and the three public help calls go through ShowPage, which picks a
 * tab by its position, shows the window and raises it. Closing, by button or title bar, hides the
 * window, so its size and tab are there for the next call. ComeUpFrom sets the position and has to
 * run before the page is shown, since it leaves a visible window alone.
 */
#include "gui/HelpFrame.h"

#include <wx/notebook.h>
#include <wx/statline.h>

#include <initializer_list>
#include <string>

#include "engine/FileKinds.h"
#include "engine/Version.h"
#include "gui/WindowPlacement.h"

namespace {

using vorbel::Converter;
using vorbel::DescribeExtensions;
using vorbel::FileKind;

// A page: a panel holding one read-only rich text control that fills it.
wxTextCtrl* AddTextPanel(wxNotebook* notebook, wxPanel** panel) {
  *panel = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  // The control is a child of the panel, not of the notebook, so that the panel's sizer can lay it
  // out. wxTE_READONLY stops the user's typing but not AppendText, which is how WritePage fills
  // the page afterwards. wxTE_RICH2 is what lets one control hold both bold and plain text on
  // Windows, and wxTE_NOHIDESEL keeps a selection visible there when the focus moves to another
  // window, for example while the reader follows the instructions. wxTE_WORDWRAP wraps the long
  // paragraphs between words, since the strings hold line breaks only at their ends.
  auto* text = new wxTextCtrl(*panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NOHIDESEL | wxTE_WORDWRAP);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Proportion 1 with wxEXPAND makes the text take whatever room the panel has, less a border of 5
  // pixels on each side: a panel of 400 by 300 leaves 390 by 290 for the text. The wrapping
  // follows that width when the window is resized.
  sizer->Add(text, 1, wxEXPAND | wxALL, 5);
  (*panel)->SetSizer(sizer);
  // Two pointers go back to the caller: the control as the result, for writing the text, and the
  // panel through the out parameter, for AddPage later on. Neither is to be deleted by the caller,
  // as the notebook destroys the panel and the panel destroys the control.
  return text;
}

// Writes the heading in bold and the paragraphs in the plain style, and puts
// the insertion point at the start so that the page opens at its top.
void WritePage(wxTextCtrl* text, const wxTextAttr& headingStyle, const wxTextAttr& plainStyle,
               const wxString& heading, std::initializer_list<std::string> paragraphs) {
  // The default style applies to text appended after it is set and leaves earlier text alone, so
  // each SetDefaultStyle has to come just before the text it is meant for.
  text->SetDefaultStyle(headingStyle);
  text->AppendText(heading);
  // Ends the bold. A style with no font or colour in it resets the control's default instead of
  // being ignored, so this works even when the plain style taken from the control was empty. The
  // control is left in the plain style, and text appended to it later would be plain too.
  text->SetDefaultStyle(plainStyle);
  // Nothing is put between paragraphs: each string brings its own line breaks, usually two
  // newlines for a blank line, or one within a list of steps. The conversion has to be FromUTF8
  // because the texts hold letters outside ASCII, such as the Cyrillic 'о' on the Select page,
  // which is two bytes in UTF-8 and one character on screen. Bytes that are not valid UTF-8 give
  // an empty string, so a source file saved in another encoding would lose the whole paragraph.
  // Headings do not pass through here and are best kept to ASCII. An empty list leaves a page with
  // its heading alone.
  for (const std::string& paragraph : paragraphs) text->AppendText(wxString::FromUTF8(paragraph));
  // AppendText leaves the insertion point after the last paragraph, and the view may have scrolled
  // along with it. Both this and ShowPosition come after the loop, since another append would move
  // the point to the end again.
  text->SetInsertionPoint(0);
  text->ShowPosition(0);
}

}  // namespace

// Makes the whole window, with all its text, in one go, and leaves it hidden, as a wxDialog is
// until Show is called; ShowPage does that. The size is given outright, with no Fit on the sizer,
// because the text controls have no natural size that would suit the long pages. The minimise,
// maximise and resize styles are added because a dialog does not have them by default, and a
// reader wants to keep this one open beside the window being explained.
HelpFrame::HelpFrame()
    : wxDialog(nullptr, wxID_ANY, "Vorbel: Help", wxDefaultPosition, wxSize(450, 400),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER) {
  // Takes the place of the dialog's own handling of the title bar's close box. The handler does
  // not call Skip, so nothing after it acts on the event and hiding is all that happens.
  Bind(wxEVT_CLOSE_WINDOW, &HelpFrame::OnSystemClose, this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* notebook = new wxNotebook(this, wxID_ANY);
  // Kept in the member because ShowPage needs the notebook long after the constructor has
  // returned. The pointer does not own it: the dialog destroys the notebook with its other
  // children, so it is valid exactly as long as the dialog's children are.
  _controls.notebook = notebook;
  // The notebook is the only item here with proportion 1, so it gets all the height left over. The
  // line and the button under it have 0 and keep their own height however tall the window becomes.
  sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
  sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
             wxEXPAND | wxALL, 5);
  // With an empty label and a stock id wxWidgets supplies the label itself, in the user's language
  // where it has a translation. Another id would need a label written here, and the Bind below
  // would have to change with it.
  _controls.close = new wxButton(this, wxID_CLOSE, wxEmptyString);
  sizer->Add(_controls.close, 0, wxALIGN_RIGHT | wxALL, 5);
  // Bound on the dialog and not on the button: button events travel up to the parent window, and
  // the last argument restricts the handler to the one with wxID_CLOSE. Another button added to
  // this window with the same id would hide it too.
  Bind(wxEVT_BUTTON, &HelpFrame::OnUserClose, this, wxID_CLOSE);

  // Filled in by AddTextPanel through its second argument and used again only at the end, when the
  // panels become tabs. The text controls are what the code between needs, so each page is held as
  // a pair of pointers, panel and text.
  wxPanel* aboutPanel = nullptr;
  wxPanel* creditsPanel = nullptr;
  wxPanel* selectPanel = nullptr;
  wxPanel* comparePanel = nullptr;
  wxPanel* analysePanel = nullptr;
  // All five pages are made before any is written, because the styles below are read from the
  // first one and then used for every page. The panels are children of the notebook from here on,
  // but have no tab until AddPage is called for them.
  wxTextCtrl* about = AddTextPanel(notebook, &aboutPanel);
  wxTextCtrl* credits = AddTextPanel(notebook, &creditsPanel);
  wxTextCtrl* select = AddTextPanel(notebook, &selectPanel);
  wxTextCtrl* compare = AddTextPanel(notebook, &comparePanel);
  wxTextCtrl* analyse = AddTextPanel(notebook, &analysePanel);

  // Taken before the first WritePage call, while the control still has the style it was created
  // with. WritePage changes the default style of the control it writes to, so this reading must
  // not move below the calls.
  const wxTextAttr plainStyle = about->GetDefaultStyle();
  wxTextAttr headingStyle = plainStyle;
  // A control's default style need not name a font, and GetFont on such a style would give no
  // usable font to embolden. In that case the font the control itself is shown in is used. Either
  // way the heading keeps the face and size of the text under it.
  wxFont headingFont = plainStyle.HasFont() ? plainStyle.GetFont() : about->GetFont();
  headingFont.SetWeight(wxFONTWEIGHT_BOLD);
  // Only headingStyle gets the bold font. It began as a copy of plainStyle, so any colours are the
  // same in both, and plainStyle stays as it was for the paragraphs.
  headingStyle.SetFont(headingFont);

  // The version constant is turned into a wxString first, so that the + joins text; the two
  // newlines are part of the heading and leave a blank line after it, as in the other headings.
  // Within the braces a comma starts a new paragraph, while literals that merely follow each other
  // are joined by the compiler into one. A line break in the source therefore shows nowhere on the
  // page: spaces and newlines have to be written inside the quotes. The tab names quoted in the
  // text have to agree with the AddPage calls at the end.
  WritePage(about, headingStyle, plainStyle, wxString(vorbel::kVersionString) + "\n\n",
            {"Vorbel finds passages that have been copied between textual documents, whether they are written "
             "in a natural language, such as essays and reports, or are computer programs.  For every pair of "
             "documents it computes a measure of similarity from the sequences of words, or of program symbols, "
             "that the two documents have in common.\n\n",
             "Large collections of documents can be processed in a single run, producing a table with every pair "
             "of compared documents arranged in order of similarity.  A detailed analysis of each pair of "
             "documents shows every occurrence of copied text.  Reports of the table of comparisons and the "
             "detailed analysis may be saved for later reviewing or printing.\n\n",
             "A typical session proceeds in three steps:\n",
             "1. The files containing the documents to analyse are selected, using the computer's file selector.\n",
             "2. A table is created, showing every pair of comparisons made, arranged in order of similarity.\n",
             "3. A detailed analysis of the copying present in each pair of documents may be viewed or saved.\n\n",
             "Each step is explained on its own page of this window: 'Select', 'Compare' and 'Analyse'.  The "
             "same pages open at the right place when you press the Help button of the window you are working "
             "in.\n\n",
             "Vorbel is provided as it is, without warranty of any kind, and its authors accept no liability for "
             "any use made of its results.  A high similarity is a reason to read two documents side by side, "
             "not proof of copying: shared passages may be quotations, set phrases, or text that every answer "
             "to the same task contains.  Any decision about a student's or pupil's work remains the reader's "
             "own.\n"});

  // The file extensions in the last paragraph come from DescribeExtensions, the second argument
  // being the word set between them, so they need no editing here when the kinds of files change.
  // The formula in the first paragraph divides the shared trigrams by the distinct ones of both
  // documents taken together, counting a shared one once: with 50 and 60 trigrams, 30 of them
  // shared, it gives 30 / (50 + 60 - 30) = 0.375. The Compare page describes the same measure, so
  // the two have to be changed together.
  WritePage(credits, headingStyle, plainStyle, "How Vorbel was Created\n\n",
            {"Vorbel grew out of a simple observation: two people writing independently on the same topic use "
             "many of the same words, but seldom the same runs of three words.  A passage that has been copied, "
             "even when it has been lightly edited, keeps most of its three-word runs.  Counting the distinct "
             "runs of three tokens (trigrams) that two documents share, and dividing by the number of distinct "
             "trigrams in either of them, gives a similarity score that is quick to compute for every pair in a "
             "large collection and that points straight at the passages concerned.\n\n",
             "The same method works for computer programs once they are broken into the symbols, names and "
             "numbers of the language instead of words, so Vorbel reads essays and program code alike.\n\n",
             "Vorbel was written by its developers as a tool for teachers, and it was shaped by the people who "
             "tried it on real coursework and told us what they needed: a table that can be rearranged, a view "
             "that shows every copied passage in both documents, and reports that can be filed or printed.\n\n",
             "Text conversion is done by calling abiword (for " + DescribeExtensions(Converter::kAbiWord, " and ") +
                 " files) and pdftotext (for " + DescribeExtensions(Converter::kPdfToText, " and ") + " files).\n"});

  // This is the page ShowSelectionHelp opens. Button labels, folder names and limits, such as 1 GB
  // of remembered text or three levels of nested archives, are typed into the strings and do not
  // follow the program: whoever changes one has to change it here as well. The extensions do
  // follow it, through DescribeExtensions for each of six kinds, joined by 'or' here and not
  // 'and'. In that long sum each + needs a std::string on its left; two bare literals cannot be
  // added, so moving the pieces about may stop it compiling.
  WritePage(select, headingStyle, plainStyle, "Selecting the Documents to Compare\n\n",
            {"The first step in running Vorbel is to identify the documents to be compared.  Add the filenames of "
             "documents to the list by using the 'Add Documents ...' button, and choosing the filenames to "
             "compare.  You can repeat the operation to add documents from different folders.  (If all your "
             "files are in a single folder, you can usually open that folder, select the first item, and then "
             "press CONTROL and A together to select all the files.)\n\n",
             "A whole folder, such as a class's submissions, is added with 'Add Folder ...': every file in it and "
             "in its folders is compared, except hidden files and Vorbel's own working folders.  You can also drag "
             "files and folders from your file manager and drop them onto the list.\n\n",
             "Work from earlier years, or known sources such as a published answer, can be added with 'Add "
             "Archive ...'.  Archive documents are listed after the others, in grey and marked '(archive)'.  Each "
             "is compared with the documents you added with 'Add Documents ...', never with another archive "
             "document, so a large archive costs little time or memory.\n\n",
             "Text that every student was given, such as the assignment's prompt, a worksheet's questions or "
             "starter code, makes every pair look alike.  Add the files that hold it with 'Templates ...': their "
             "trigrams are then left out of every count, and their text is shown grey in the analysis.  The list "
             "of templates is kept for the next time until you clear it; the line under the list of documents "
             "names the templates in use.\n\n",
             "If you make a mistake, select the entries you did not mean (click, with CONTROL or SHIFT for several) "
             "and press 'Remove' or the Delete key, or right-click them and choose 'Remove'.  'Clear Documents' "
             "removes every filename from the list.\n\n",
             "The dialogs for documents, folders, archives and templates open in the folder you last chose from, "
             "also after Vorbel is started again.  The list of each run is kept too: the next time Vorbel starts, "
             "'Reopen Last List' (which says how many entries the list had) fills the empty list with it.  Entries "
             "whose files or folders no longer exist are left out, and a note names them.\n\n",
             "A .zip file, such as a whole class downloaded from a learning platform, stands for the documents "
             "inside it: Vorbel unpacks it into its working folder and compares each file in it, named through "
             "the archive.  Entries that could write outside that folder (names with '..', links), that are too "
             "large or too many, or archives nested more than three deep are not unpacked; the warning before "
             "the analysis names each of them.  One .zip file alone is enough to run.  A Word or OpenDocument "
             "essay renamed to .zip is read as the essay it is, and a .zip can be a template too: every file in "
             "it is then a template.\n\n",
             "The table names each document by its path in the folder or .zip it came from.  The class is found "
             "first: a single folder at the top (an assignment or course folder, perhaps beside an index.html or a "
             "readme) is gone down through, and the line over the table says which folder was taken.  When a "
             "download follows the layout of Moodle (folders or file names 'Alice Smith_12345_assignsubmission_"
             "file_'), Canvas ('smithalice_12345_67890_essay.pdf'), Blackboard ('Essay_asmith_attempt_2024-01-01-"
             "12-00-00_essay.docx', with the attempt's receipt), Brightspace ('12345-67890 - Alice Smith - Jan 1, "
             "2024 1234 PM'), Teams or Google Classroom (a folder per student named by the student, when each folder is one "
             "submission), the student's name is shown instead, as the platform wrote it; Blackboard's receipts give the full "
             "name for the user name.  Receipts and index pages of the platform are read for names and never "
             "compared.  Two students of one name are told apart by the platform's id, 'John Smith (101)'.  "
             "Resting the mouse on a row shows the full paths.  Under 'Settings ...', 'Each folder (or archive) "
             "is one submission' makes every student of a chosen folder or .zip one document, the student's "
             "files joined, so that a program handed in as several files is compared as one.  Other files at "
             "the class's level stay one document each, and a run that would join a whole class into one "
             "document says so.  In the analysis each file's name is shown as a heading line, which is never "
             "compared nor highlighted.\n\n",
             "Where a download holds several attempts of a student (Blackboard's attempt times, Canvas's "
             "numbered resubmissions, two Brightspace folders of one student), the choice beside the "
             "submissions box compares the latest attempt of each student (the line over the table says how "
             "many earlier ones were left out), or every attempt as a document of its own.  Two attempts, or two "
             "files, of one student are never paired.\n\n",
             "Finally, when you have selected all the documents you want to compare, click on 'Run Vorbel' to "
             "perform the analysis and comparisons.  (Note, 'Run Vorbel' is only available if there are at least "
             "two documents in the list, one of them not from the archive.)\n\n",
             "Further settings:\n\n",
             "Advanced users may use the 'Settings ...' button to reveal some further settings.  The settings "
             "affect how Vorbel handles documents which do not appear to be plain text.  They are kept for the next "
             "time Vorbel starts once you press OK.\n\n",
             "Vorbel is capable of analysing two types of documents: natural language, where tokens are "
             "typically taken as words; and computer programs, where tokens are symbols within the language.  "
             "Vorbel will determine the type based on the first listed document's filename.  If the choice is "
             "wrong, because, for example, computer programs have been saved with a 'txt' extension, then the "
             "type may be changed by clicking on the appropriate choice.  Note, Vorbel's choice will be correct "
             "in most cases, but if you want to change it, this must be done after adding all the documents for "
             "comparison.\n\n",
             "Students who copy a program often rename its variables and rewrite its comments.  Check 'Program "
             "code: compare structure, not names' to compare programs by what stays: comments are left out, "
             "every name that is not a keyword of the language (told by the file's extension) is read as the "
             "same word 'id' (a member's name after an object, such as 'length' in 's.length()', keeps its "
             "text), and each string is one token.  Forms that do the same are read alike: every loop keyword "
             "is read as 'loop' and every comparison of order as '<', and the words that only decorate a "
             "declaration (such as 'public' or 'static'), the type that opens a declaration and the braces "
             "that only group statements are left out.  Renamed and re-commented copies then score as copies, "
             "and copies with rewritten loops and conditions come closer.  The common trigrams are then listed "
             "in that form (such as 'id = id +'); clicking one still marks the real text in both documents.  "
             "Small programs written independently for one task also come closer to each other this way, so "
             "read the table as a ranking.\n\n",
             "When converting files, Vorbel saves the converted text into a working folder of its own, made "
             "for each run inside the named folder, and removes it when the table of results is closed; two "
             "runs at once never share their files, and nothing else in the named folder is changed.  The user "
             "can direct Vorbel to use a different folder using the 'Browse ...' button.\n",
             "Vorbel will only copy the converted files to the destination folder; check the first box if you "
             "want every file to be copied.\n\n",
             "If you want every file to be treated as a word/rtf file (for example, with mislabelled student or "
             "pupil work), check the second box.\n\n",
             "If you want to ignore any unknown files (for example, output from compilers or image files), check "
             "the third box.  (Vorbel's initial settings mean it will ignore unknown filetypes.)\n\n",
             "Vorbel remembers the text of every file it converts, in a folder of your own cache "
             "(~/.cache/vorbel/converted), so that running it again over the same files only converts those that "
             "are new or have changed; the results are exactly the same either way.  The remembered texts take "
             "at most 1 GB, and the longest unused go first.  Uncheck 'Remember converted text, so that unchanged "
             "files are not converted again' to have every file converted afresh each time.\n\n",
             "Vorbel will treat files ending in " + DescribeExtensions(Converter::kAbiWord, " or ") +
                 " as word/rtf files, and use 'abiword' to convert them to text.  Files ending in " +
                 DescribeExtensions(Converter::kPdfToText, " or ") + " will be converted using 'pdftotext'.  " +
                 "Files ending in " + DescribeExtensions(FileKind::kTxt, " or ") +
                 " will be treated as plain text files, and not converted.  Files ending in " +
                 DescribeExtensions(FileKind::kCode, " or ") +
                 " will be treated as computer programs, and not converted.  Files ending in " +
                 DescribeExtensions(FileKind::kHtml, " or ") +
                 " are web pages (a learning platform saves a typed-in answer as onlinetext.html): Vorbel reads the "
                 "text they show, without their markup, scripts and styles.  Files ending in " +
                 DescribeExtensions(FileKind::kNotebook, " or ") +
                 " are notebooks: Vorbel reads their cells, never their outputs; when comparing computer programs "
                 "only the code cells, in the notebook's language.  Capital letters make no difference: "
                 "ESSAY.DOC is converted like essay.doc.\n\n",
             "Reports that Vorbel wrote are never compared, whatever their names: a report saved among the "
             "documents is named in the warning after the files are read, and left out.  The report dialogs "
             "open in a 'Vorbel reports' folder of your documents folder, and then in the folder of the last "
             "report you saved.\n\n",
             "Essays in other alphabets, or with accented letters: check 'Letters of every alphabet' so that "
             "Vorbel reads the letters of every script (Cyrillic, Greek, Arabic, Chinese, ...), not only A to Z.  "
             "Chinese and Japanese characters are each read as a word, and Thai, Lao, Khmer and Burmese are split "
             "into words with a dictionary, since these languages put no spaces between words.  Words are "
             "compared without regard to case, full-width letters or ligatures; invisible characters (soft "
             "hyphens, zero-width spaces, word joiners) inside a word are passed over, and a word that mixes "
             "look-alike letters of two alphabets (a Cyrillic 'о' in an English word) is read in its main "
             "alphabet.\n\n",
             "Files may be in UTF-8, in the older Windows-1252 encoding, or in another older encoding (Cyrillic, "
             "Central European, Greek, Japanese, Chinese, Korean) or UTF-16, which Vorbel recognises; a UTF-8 "
             "file with a few stray bytes is still read as UTF-8.  A file that is not text at all (a program or "
             "other binary file under a text or program name) is not read: it is named among the files not "
             "converted, as 'it is not text: a binary file?'.\n\n",
             "Words can be hidden from a comparison: a copy with an invisible character inside every word, with "
             "Cyrillic letters in place of Latin ones, or typed in full-width letters shares no words with its "
             "original when only A to Z are read.  After the run Vorbel names such documents in a message "
             "('Some documents hide words'), for example:\n\n"
             "    ben.txt: 96 words with invisible characters inside\n\n"
             "and in the report.  Check 'Letters of every alphabet' and run again to read through them.\n\n",
             "Otherwise essays are read as words made of the letters A to Z.  A document that gives no run of three words "
             "(or, for programs, of three symbols) - a scanned PDF with no text in it, an empty file, an essay in "
             "another alphabet - scores 0 against every other document; after the run Vorbel names such "
             "documents and says why, so that you can read them yourself.\n\n"});

  // ShowTableHelp opens this page. It explains why the table has shares beside the similarity,
  // which an example makes plain: if Document 2 has 100 distinct trigrams, all of them among the
  // 1000 of Document 1, the similarity is 100 / 1000 = 0.1, while Share 2 is 100 / 100 = 1 and
  // Share 1 is 0.1. Ranked by the larger share the pair stands at 1. The figures given for the
  // histogram steps and the proposed threshold are plain text as well, and have to be kept in step
  // by hand with the code that computes them.
  WritePage(compare, headingStyle, plainStyle, "Vorbel's Table of Comparisons\n\n",
            {"Vorbel produces a similarity score for every pair of documents in the selected list.  The "
             "similarity score runs from 0 (no copied sequences) to 1 (every sequence is copied).  Initially, the "
             "table is arranged with the most similar pairs of documents at the top.\n\n",
             "The similarity divides the shared trigrams by those of both documents together, so a short copy of "
             "part of a long text scores low.  The columns 'Share 1' and 'Share 2' therefore say how much of each "
             "document is found in the other: 1.000000 under Share 2 means every trigram of Document 2 is also in "
             "Document 1.  Click 'Larger share' (or the heading of either share) to rank the pairs by the larger "
             "of the two, so that a short copy ranks as high as a whole one; click 'Similarity' to go back.  The "
             "histogram, the groups and the table report then follow the ranking chosen, and Vorbel keeps the "
             "choice for the next run (it is also in Settings: 'Rank pairs by the larger share').\n\n",
             "A document marked '(hides words)' has invisible characters inside words, look-alike letters of "
             "another alphabet or full-width letters in its text; rest the mouse on a row to see what was found.\n\n",
             "The table may be rearranged into alphabetical order of name or numerical order of similarity by "
             "clicking on the respective button to the right (clicking on the column heading also rearranges the "
             "table).  The table, along with other relevant information, may be saved as a pdf file, using the "
             "'Save Report ...' button.  You first choose which pairs it lists: all pairs (the default), the "
             "pairs shown (in the table's order, without those hidden), the most similar N pairs, or the pairs "
             "whose similarity is at least a number from 0 to 1 (ranked by the larger share, these go by the "
             "larger share instead); then you are prompted for a folder and filename to save the report in.  "
             "Each pair you have marked has its mark and note on a line under it.\n\n",
             "'Export CSV ...' saves the same choice of pairs, in the table's order, as a table for a "
             "spreadsheet: the columns of vorbel-cli's CSV output with the mark and the note last.\n\n",
             "After a report, an analysis or a table is saved, a bar over the table says where it went; 'Open' "
             "opens the file and 'Show in folder' the folder it is in, with your desktop's usual programs "
             "(through xdg-open).\n\n",
             "You can see details of how the two documents are analysed, and the copied sequences, by clicking "
             "on a line in the table.  The 'Show Analysis' button will open a new window, showing the two "
             "documents; you can also show the analysis by double-clicking on the line.  The 'Save Analysis ...' "
             "button creates a pdf report highlighting the common trigrams in the two documents; the user will "
             "be prompted for a folder and filename to save the analysis in.\n\n",
             "The histogram over the table shows how many pairs fall in each step of 0.05 of similarity, and "
             "how many have no trigram at all; the bar heights are on a log scale so that a few very similar "
             "pairs still show beside thousands of dissimilar ones, and each bar is labelled with its count.  "
             "Click a bar to select the first pair of that range in the table as it is arranged now.  From the "
             "keyboard, Tab to the histogram, move between bars with the arrow keys and press Enter or Space.\n\n",
             "The 'Groups ...' button opens, beside the table, the groups of documents linked by pairs at least "
             "as similar as a threshold.  Links chain: if A is like B and B like C, all three form one group.  "
             "The threshold starts where the histogram shows a gap above most of the class: of the steps of 0.05 "
             "above those that hold nine pairs in ten, the first with pairs after at least two empty steps.  When "
             "there is no such gap it starts above most of the pairs, but never below 0.5, and with fewer than "
             "ten pairs at 0.5; the line under it says which.  Type another and press Enter or 'Apply'.  For each "
             "group you see its size and the highest and lowest similarity between two of its members (a lowest "
             "below the threshold means a chain rather than a circle), and each member on a line of its own with "
             "its strongest links, such as 'Alice (0.83 with Bob, 0.71 with Carol)'.  Choose a group to list the "
             "pairs that link it; choosing a pair selects it in the table, and 'Show Analysis' (or a "
             "double-click) opens it.\n\n",
             "To keep track of your review, right-click a pair (or select it and press the menu key) and mark "
             "it as 'confirmed copying', 'not copying' or 'reviewed', with a note if you wish; the Mark column "
             "shows it.  Marks are kept at once and belong to the two documents' texts, so they are shown again "
             "whenever the same documents are compared, whatever the files are called; a document whose text "
             "changed has none.  Nothing is ever marked but by you.  Tick 'Hide pairs marked not copying' to "
             "take the pairs you have cleared out of the table, so that what is left to review stands together; "
             "the selection moves to the next pair shown, and untick it to see them again.  The next table starts "
             "the way you left this one.\n\n",
             "You may open as many of the analysis windows as you wish.\n\n",
             "To change the list or the settings and run again, press 'New Comparison ...': the selection window "
             "comes back with the same list and settings, and this table closes with its analysis and groups "
             "windows.  Marks are already kept; a report still being written is finished first, after Vorbel "
             "asks you.  'Quit' ends Vorbel.\n"});

  // ShowComparisonHelp opens this page. The key names, the number of colours and the places of the
  // controls ('on the right', 'below it') describe the analysis window's layout as fixed text, so
  // a change to that layout or to its shortcuts calls for a change here.
  WritePage(analyse, headingStyle, plainStyle, "Analysis Window\n\n",
            {"The chosen documents are shown side by side, each headed by the student's name (and the file's, "
             "when it says more), with common trigrams highlighted in bold.  Clear 'Side by side' to show one "
             "above the other.  The window opens on most of the screen; its size, layout and dividers are kept "
             "for the next analysis window.  Program code is shown in a font whose columns line up, with line "
             "numbers in the margin.\n\n",
             "Common trigrams that follow each other in both documents form a passage: text found word for word "
             "in both.  Each passage has its own colour, the same in both documents; there are sixteen colours, "
             "chosen to be told apart by colour-blind readers too, and a seventeenth passage takes the first "
             "colour again.  In the margin beside each document a bar in the passage's colour runs along its "
             "lines, and its number stands where it starts.  The 'Passages' list on the right shows them longest "
             "first, with their length in words and the line where each starts in the first and in the second "
             "document.  Choose a passage in the list, or click on a coloured passage in either document, to "
             "show it in both documents: it keeps its colour and is underlined, its bar in the margin is wider, "
             "and both documents are scrolled to it.  The 'Next' and 'Previous' buttons under the list (keys F8 "
             "and Shift+F8) step through the passages in the list's order.  A passage of one document that the "
             "other has more than once is shown at its first place there.\n\n",
             "The list below it shows all of the common trigrams contained in these two documents; a trigram too "
             "long for the list is cut short, and shown whole when the mouse rests on it.  Click on a trigram in "
             "the list to highlight every occurrence of that trigram in the documents.  The 'Find' buttons below "
             "each document's display will allow you to step through every occurrence of the trigram in that "
             "document.\n\n",
             "To find any text in both documents, press Ctrl+F (or click the search field at the bottom), type "
             "it and press Enter; Enter again finds the next place.\n\n",
             "'Mark ...' marks the pair as 'confirmed copying', 'not copying' or 'reviewed', or adds a note, as "
             "in the table; the pair's mark is shown beside the button.\n\n",
             "You may save a pdf report of the comparison by clicking the 'Save Analysis' button on the lower "
             "right (or pressing Ctrl+S); the report will highlight the common trigrams in the passages' colours, "
             "mark where each passage starts with its number, and list the passages.  Esc or Ctrl+W closes the "
             "window.\n"});

  // The order of these calls fixes the positions that ShowPage selects by: About is 0, Credits 1,
  // Select 2, Compare 3 and Analyse 4. The constants kSelectPage, kComparePage and kAnalysePage
  // have to name the same positions. A tab put in before Select would move the last three up by
  // one, and every Help button would then open the page before the one it wants; a new tab at the
  // end disturbs nothing. The third argument selects About, so that is the page in front until a
  // help call picks another.
  notebook->AddPage(aboutPanel, "About", true);
  notebook->AddPage(creditsPanel, "Credits");
  notebook->AddPage(selectPanel, "Select");
  notebook->AddPage(comparePanel, "Compare");
  notebook->AddPage(analysePanel, "Analyse");

  // The window opens at 450 by 400 and may be made smaller, but not below this, so that the tabs
  // and the Close button stay within reach.
  SetMinSize(wxSize(300, 200));
  // Hands the sizer to the dialog, which then owns it and uses it to lay out the notebook, line
  // and button again whenever the window's size changes. It sets no size itself, so the one given
  // to the base class stays.
  SetSizer(sizer);
  // A null colour means no colour of its own: the dialog is drawn with the platform's usual
  // background.
  SetBackgroundColour(wxNullColour);
}

// The three calls differ only in the page they name, and each may be made at any time after
// construction, whether the window is hidden, open on another tab or behind other windows. A
// caller that wants the window placed beside its own calls ComeUpFrom first.
void HelpFrame::ShowSelectionHelp() { ShowPage(kSelectPage); }
// The table's help is the tab labelled 'Compare', so this, and not ShowComparisonHelp, is the call
// for the window with the table of results.
void HelpFrame::ShowTableHelp() { ShowPage(kComparePage); }
// Comparison here means two documents side by side: the page opened is 'Analyse', which explains
// the analysis window.
void HelpFrame::ShowComparisonHelp() { ShowPage(kAnalysePage); }

// Chooses where the window will appear, without showing it. It has to be called before one of the
// Show...Help calls, because those make the window visible and from then on this returns at once.
// Once the user has closed the window it counts as hidden again, and the next call places it anew
// by the window that asks. With a null argument the position is left as it is.
void HelpFrame::ComeUpFrom(wxWindow* asking) {
  // Shown, it stays where the user put it.
  if (IsShown() || asking == nullptr) return;
  // The window asking may be a button or a panel deep inside another window, so its top-level
  // parent is looked up first; a window that is top-level already is its own answer. GetSize gives
  // the present size, so a window the user had enlarged before closing it is placed by its
  // enlarged size.
  Move(CascadeFrom(wxGetTopLevelParent(asking), GetSize(), 0));
}

// The common end of the three help calls. The tab is chosen before the window is shown, so that a
// hidden window does not come up on the page it was last left at and then change under the
// reader's eyes.
void HelpFrame::ShowPage(int page) {
  // SetSelection takes an unsigned index, hence the cast. The page must be from 0 to 4, the
  // positions of the five tabs; a negative value would turn into a huge index instead of meaning
  // no page.
  _controls.notebook->SetSelection(static_cast<size_t>(page));
  // Show, unlike ShowModal, returns at once, so the user can go on working in the other windows
  // while reading. On a window already visible it changes nothing, and the new tab is all that is
  // seen to happen.
  Show(true);
  // Needed for the case where the window is already open but covered by others: Show alone would
  // leave it behind them, and pressing Help would seem to do nothing.
  Raise();
}

// Hiding keeps the five pages with their text, the size and the chosen tab, so the next help call
// has nothing to build. The member pointers stay valid for the same reason, and ShowPage may use
// them straight away.
void HelpFrame::OnUserClose(wxCommandEvent&) { Show(false); }

// The window is kept for the next Help button; only VorbelApp::CloseHelp
// destroys it.
void HelpFrame::OnSystemClose(wxCloseEvent&) { Show(false); }
