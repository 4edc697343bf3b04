// A small PDF document with the drawing calls the reports use: cells, flowing
// text, line steps, the core fonts, colours, a footer hook and a total-pages
// alias. Pages are A4 portrait, lengths in millimetres from the top left,
// font sizes in points. Margins copy the usual defaults: 10 mm left, top and
// right, an automatic page break 20 mm above the bottom edge, 1 mm cell margin.
//
// Texts are UTF-8; a text that is not valid UTF-8 is taken byte for byte as
// Windows-1252. While every text fits WinAnsi (Windows-1252), the document is
// printed in the core fonts and embeds no font. Once a text needs more
// (Cyrillic, Greek, Polish, Chinese, ...), the document switches to embedded
// Unicode fonts for good: DejaVu Sans for Arial, DejaVu Serif for Times, and
// for the characters DejaVu lacks (Chinese, Japanese, Korean) WenQuanYi
// Micro Hei, switching font inside a text as its characters need; a style
// the CJK font lacks is imitated (bold by stroking the outlines too, italic
// by shearing). Every width is measured in the font that prints it.
// Right-to-left text prints in the order it is stored, and a character
// beyond U+FFFF as the replacement character. Without the font files the
// document stays in the core fonts, where a character WinAnsi lacks prints
// as "?".
//
// Thread safety: one document belongs to one thread; separate documents may be
// drawn and saved on separate threads at once.
#ifndef VORBEL_PDF_PDFDOCUMENT_H_
#define VORBEL_PDF_PDFDOCUMENT_H_

#include <memory>
#include <string>
#include <string_view>

namespace vorbel {

class PdfDocument {
 public:
  // Sides of a cell's border, to be or-ed together.
  enum Border { kBorderNone = 0, kBorderLeft = 1, kBorderRight = 2, kBorderTop = 4, kBorderBottom = 8, kBorderFrame = 15 };
  // Where a Cell leaves the position: right of it, or at the left margin of
  // the next line.
  enum LineMove { kRight = 0, kNextLine = 1 };
  enum Align { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

  // A4 portrait in millimetres, no page yet, font Arial regular 12, black
  // text, white fill, black lines 0.2 mm wide.
  PdfDocument();
  virtual ~PdfDocument();

  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Whether some character of text prints as itself only in a Unicode font.
  static bool NeedsUnicodeFonts(std::string_view text);

  // From now on every text is measured and printed in the Unicode fonts.
  // Returns whether they are in use (false when their files are missing).
  // A document switches by itself when it first meets a text that needs
  // them, but texts measured before that were measured in the core fonts: a
  // caller that lays out by measuring (GetStringWidth) calls this before its
  // first text when any of its texts needs it.
  bool UseUnicodeFonts();
  bool UsesUnicodeFonts() const;

  // Every occurrence of alias in a cell's text is replaced by the total
  // number of pages when the document is saved.
  void AliasNbPages(const std::string& alias = "{nb}");

  // Ends the current page (drawing its Footer) and starts a new one at the
  // top left margin; font, colours and line width carry over.
  void AddPage();
  // 1 on the first page; 0 before AddPage.
  int PageNo() const;

  // family "Arial" (Helvetica) or "Times", case-insensitive; style "", "B",
  // "I" or "BI". An empty family keeps the current family, size 0 keeps the
  // current size. An unknown family is taken as Arial.
  void SetFont(const std::string& family, const std::string& style = "", double size = 0);

  // One cell at the current position. width 0 reaches to the right margin.
  // border is a set of Border sides (kBorderFrame for all four). ln kRight
  // leaves the position right of the cell; kNextLine moves to the left margin,
  // down by height. fill 1 paints the cell with the fill colour first. The
  // text is on one line and is not cut: a text wider than the cell runs past
  // its sides. A cell that would cross the page-break line starts a new page
  // first (except inside Footer).
  // REQUIRES: a page has been added.
  void Cell(double width, double height = 0, const std::string& text = "", int border = kBorderNone,
            int ln = kRight, int align = kAlignLeft, int fill = 0);

  // Flowing text from the current position with the given line height,
  // wrapped at the right margin (at the last space that fits, inside a word
  // only when a word is wider than a whole line) and at the text's own line
  // breaks. Afterwards the position is just after the last character
  // written, so consecutive calls continue the same line.
  // REQUIRES: a page has been added.
  void WriteCell(double height, const std::string& text, int border = kBorderNone, int fill = 0);

  // To the left margin, down by height; without an argument (or a negative
  // one), down by the height of the last cell drawn.
  void Ln(double height = -1);

  // To the left margin at y; a negative y counts from the bottom edge.
  void SetY(double y);
  double GetX() const { return _x; }
  double GetY() const { return _y; }

  // Width in millimetres of text in the current font.
  double GetStringWidth(const std::string& text) const;

  // Colours: RGB from 0 to 255, a grey level, or a colour name ("BLACK",
  // "WHITE", "BLUE", "RED", "GREEN", "YELLOW"; others are black). Text is
  // drawn in the text colour, cell backgrounds in the fill colour, borders in
  // the draw colour.
  void SetFillColor(int red, int green, int blue);
  void SetFillColor(int grey) { SetFillColor(grey, grey, grey); }
  void SetFillColor(const std::string& name);
  void SetDrawColor(int red, int green, int blue);
  void SetDrawColor(int grey) { SetDrawColor(grey, grey, grey); }
  void SetDrawColor(const std::string& name);
  void SetTextColor(int red, int green, int blue);
  void SetTextColor(int grey) { SetTextColor(grey, grey, grey); }
  void SetTextColor(const std::string& name);
  void SetLineWidth(double width);

  // Draws the footer of the page that is ending; called for every page, the
  // last one included, with automatic page breaks off. The default draws
  // nothing.
  virtual void Footer() {}

  // Closes the document (the last page's Footer, the page-count alias) and
  // writes it to path, replacing any file there. The file is written under a
  // temporary name in the same folder and then renamed, so path never holds
  // half a report. Returns false with the reason in plain words in *error
  // (if error is not null) when the file could not be written; nothing is
  // then left at path or under the temporary name. A document is closed once;
  // saving again writes the same document.
  bool SaveAsFile(const std::string& path, std::string* error = nullptr);

 private:
  struct State;

  // The characters text prints, switching to the Unicode fonts first if
  // they need it.
  std::u32string Characters(std::string_view text) const;
  // Cell with text already made printable, on one line.
  void DrawCell(double width, double height, const std::u32string& text, int border, int ln, int align, int fill);
  // Draws the last footer and the page-count texts; nothing can be drawn after.
  void Close();

  std::unique_ptr<State> _state;  // the libharu document, fonts, pages, pending aliases; owned

  double _x = 10;  // current position, millimetres from the left edge
  double _y = 10;  // current position, millimetres from the top edge
};

}  // namespace vorbel

#endif  // VORBEL_PDF_PDFDOCUMENT_H_
