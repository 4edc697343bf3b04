#include "pdf/PdfDocument.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hpdf.h>
#include <hpdf_font.h>
#include <hpdf_fontdef.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Assert.h"
#include "engine/TextEncoding.h"
#include "engine/Version.h"
#include "pdf/WinAnsi.h"

namespace vorbel {
namespace {

constexpr double kPageWidth = 210.0;   // A4, millimetres
constexpr double kPageHeight = 297.0;
constexpr double kScale = 72.0 / 25.4;  // points per millimetre
constexpr double kLeftMargin = 10.0;
constexpr double kTopMargin = 10.0;
constexpr double kRightMargin = 10.0;
constexpr double kBottomMargin = 20.0;  // the automatic page break lies this far above the bottom
constexpr double kCellMargin = 1.0;
constexpr int kTabSpaces = 4;

// The core font names, indexed by family (0 Arial, 1 Times) and style bits
// (1 bold, 2 italic).
constexpr const char* kFontNames[2][4] = {
    {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
    {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}};

// The Unicode fonts, in the same order, and the font for the characters
// they lack. Debian's fonts-dejavu-core has the upright styles,
// fonts-dejavu-extra the slanted ones, fonts-wqy-microhei the CJK font
// (Chinese, Japanese kana and Korean Hangul in one face, the first of its
// collection).
constexpr const char* kUnicodeFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kUnicodeFontFiles[2][4] = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
    {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}};
constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A style a font file lacks is imitated: bold by stroking the outlines as
// well as filling them, slanted by shearing the text.
constexpr double kFakeBoldStroke = 0.035;  // stroke width per point of font size
constexpr double kFakeSlant = 0.2;         // horizontal shift per unit of height

// The Unicode fonts cover the Basic Multilingual Plane at most: the PDF
// library encodes nothing beyond it.
constexpr size_t kCodePoints = 0x10000;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb NamedColour(const std::string& name) {
  std::string upper;
  for (char c : name) upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  if (upper == "WHITE") return {255, 255, 255};
  if (upper == "BLUE") return {0, 0, 255};
  if (upper == "RED") return {255, 0, 0};
  if (upper == "GREEN") return {0, 255, 0};
  if (upper == "YELLOW") return {255, 255, 0};
  return {0, 0, 0};
}

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The text of a single-line cell: tabs widened, line breaks as spaces.
std::u32string CellText(const std::u32string& characters) {
  std::u32string out;
  out.reserve(characters.size());
  for (char32_t c : characters) {
    if (c == '\t') {
      out.append(kTabSpaces, ' ');
    } else {
      out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    }
  }
  return out;
}

std::string WinAnsiText(const std::u32string& characters) {
  std::string out;
  out.reserve(characters.size());
  for (char32_t c : characters) out.push_back(WinAnsiCharacter(c));
  return out;
}

// The characters of a font file's Unicode cmap within the Basic Multilingual
// Plane; empty when the file is missing or is not a font.
std::vector<bool> Coverage(const std::string& path) {
  std::vector<bool> has;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return has;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
      has.assign(kCodePoints, false);
      FT_UInt glyph = 0;
      for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
        if (c < kCodePoints) has[c] = true;
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return has;
}

// The reason behind errno, in words a user can act on.
std::string PlainReason(int error) {
  switch (error) {
    case ENOENT: return "the folder does not exist";
    case ENOTDIR: return "a part of the folder path is not a folder";
    case EACCES:
    case EPERM: return "permission to write there was denied";
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    case EROFS: return "the disk is read-only";
    case EISDIR: return "a folder of that name is in the way";
    case ENAMETOOLONG: return "the file name is too long";
    default: {
      char buffer[256];
      const char* text = strerror_r(error, buffer, sizeof buffer);
      return text;
    }
  }
}

std::string WriteFailure(const std::string& path, const std::string& reason) {
  return "Could not write the report \"" + path + "\": " + reason + ".";
}

// The /ToUnicode map of a font whose character codes are the code points
// themselves: each code maps to its own character, surrogates aside.
std::string IdentityToUnicode() {
  std::string ranges;
  int count = 0;
  for (int high = 0; high < 0x100; ++high) {
    if (high >= 0xD8 && high <= 0xDF) continue;
    if (count % 100 == 0) {
      if (count > 0) ranges += "endbfrange\n";
      ranges += std::to_string(std::min(100, 0x100 - 8 - count)) + " beginbfrange\n";
    }
    char line[32];
    std::snprintf(line, sizeof line, "<%02X00> <%02XFF> <%02X00>\n", high, high, high);
    ranges += line;
    ++count;
  }
  return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
         "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
         "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
         "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
         ranges +
         "endbfrange\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

struct PdfDocument::State {
  // An embedded Unicode font, loaded from its file on first use.
  struct UnicodeFont {
    std::string path;              // the font file
    HPDF_Font font = nullptr;
    std::vector<bool> has;         // per BMP code point: whether the file has its glyph
    std::vector<int16_t> widths;   // per BMP code point, 1/1000 em; -1 until asked

    // Asking the library also marks the glyph for embedding, so only the
    // glyphs a document measures or prints end up in its file.
    double Width(char32_t c) {
      int16_t& w = widths[c];
      if (w < 0) w = static_cast<int16_t>(HPDF_Font_GetUnicodeWidth(font, static_cast<HPDF_UNICODE>(c)));
      return w;
    }
  };
  // A Unicode font as one family and style print it.
  struct Face {
    UnicodeFont* font = nullptr;
    bool fakeBold = false;
    bool fakeSlant = false;
    bool operator==(const Face&) const = default;
  };

  HPDF_Doc doc = nullptr;
  HPDF_STATUS firstError = HPDF_OK;     // the first error libharu reported, 0 if none
  HPDF_STATUS firstDetail = 0;
  std::vector<HPDF_Page> pages;         // in order; pages.back() is the current page
  std::array<std::array<HPDF_Font, 4>, 2> fonts{};  // loaded on first use
  std::array<std::array<std::array<double, 256>, 4>, 2> widths{};  // glyph widths, 1/1000 em
  std::array<std::array<bool, 4>, 2> loaded{};

  bool unicode = false;                 // texts print in the Unicode fonts, from now on
  std::map<std::string, std::unique_ptr<UnicodeFont>> unicodeFonts;  // by file; null when it cannot be used
  std::array<std::array<Face, 4>, 2> faces{};  // by family and style, chosen on first use
  std::array<std::array<bool, 4>, 2> facesChosen{};
  UnicodeFont* fallback = nullptr;      // for what DejaVu lacks; null when missing
  bool fallbackChosen = false;
  bool utfEncodings = false;            // the library's UTF-8 encoding is registered
  HPDF_Dict toUnicode = nullptr;        // the Unicode fonts' /ToUnicode stream, owned by doc

  // The drawing state callers set.
  int family = 0;          // 0 Arial, 1 Times
  int style = 0;           // bit 1 bold, bit 2 italic
  double fontSize = 12;    // points
  Rgb fillColour{255, 255, 255};
  Rgb drawColour{0, 0, 0};
  Rgb textColour{0, 0, 0};
  double lineWidth = 0.567 / kScale;
  double lastHeight = 0;   // height of the last cell, for Ln()
  bool inFooter = false;
  bool closed = false;
  std::u32string alias;    // replaced by the page count at closing; empty for none

  // What the current page's content stream has last been told, so that
  // unchanged settings are not repeated on every cell.
  HPDF_Font pageFont = nullptr;
  double pageFontSize = -1;
  bool pageFillKnown = false;
  Rgb pageFill{};
  bool pageStrokeKnown = false;
  Rgb pageStroke{};
  double pageLineWidth = -1;

  // A text holding the page-count alias, drawn at closing when the count is known.
  struct Pending {
    size_t page;
    double x, width, baseline;  // the cell's left edge and width, the text's baseline (mm)
    int align;
    int family, style;
    double fontSize;
    Rgb colour;
    bool unicode;               // in the Unicode fonts
    std::u32string text;        // alias not yet replaced
  };
  std::vector<Pending> pending;

  static void OnError(HPDF_STATUS error, HPDF_STATUS detail, void* self) {
    // Never throw from here: libharu is C and cannot be unwound through.
    auto* state = static_cast<State*>(self);
    if (state->firstError == HPDF_OK) {
      state->firstError = error;
      state->firstDetail = detail;
    }
  }

  HPDF_Font Font(int fam, int sty) {
    if (!loaded[fam][sty]) {
      loaded[fam][sty] = true;
      fonts[fam][sty] = HPDF_GetFont(doc, kFontNames[fam][sty], "WinAnsiEncoding");
      auto& table = widths[fam][sty];
      for (int c = 1; c < 256; ++c) {
        const HPDF_BYTE byte[2] = {static_cast<HPDF_BYTE>(c), 0};
        table[c] = fonts[fam][sty] ? HPDF_Font_TextWidth(fonts[fam][sty], byte, 1).width : 0;
      }
    }
    return fonts[fam][sty];
  }

  // The font in file path, or null when it is missing or the library cannot
  // load it; a failed load leaves the document as it was.
  UnicodeFont* LoadUnicodeFont(const std::string& path) {
    auto [at, added] = unicodeFonts.try_emplace(path);
    if (!added) return at->second.get();
    std::vector<bool> has = Coverage(path);
    if (has.empty() || doc == nullptr) return nullptr;
    const HPDF_STATUS error = firstError, detail = firstDetail;
    if (!utfEncodings) utfEncodings = HPDF_UseUTFEncodings(doc) == HPDF_OK;  // a second time is an error
    const bool collection = path.ends_with(".ttc");
    const char* name = collection ? HPDF_LoadTTFontFromFile2(doc, path.c_str(), 0, HPDF_TRUE)
                                  : HPDF_LoadTTFontFromFile(doc, path.c_str(), HPDF_TRUE);
    HPDF_Font font = name != nullptr ? HPDF_GetFont(doc, name, "UTF-8") : nullptr;
    if (font == nullptr) {
      HPDF_ResetError(doc);
      firstError = error, firstDetail = detail;
      return nullptr;
    }
    FixToUnicode(font);
    at->second = std::make_unique<UnicodeFont>(UnicodeFont{path, font, std::move(has), std::vector<int16_t>(kCodePoints, -1)});
    return at->second.get();
  }

  // libharu 2.3 gives its UTF-8 fonts the encoding's CMap as /ToUnicode,
  // which sends every code to CID 0: a reader cannot copy or search the
  // text (poppler guesses it back from the font's own cmap, with a
  // warning). The codes it writes are the code points themselves, so the
  // map a reader needs is the identity. Later versions write their own.
  void FixToUnicode(HPDF_Font font) {
#if HPDF_VERSION_ID < 20400
    if (toUnicode == nullptr) {
      toUnicode = HPDF_DictStream_New(doc->mmgr, doc->xref);
      if (toUnicode == nullptr) return;
      if (doc->compression_mode != HPDF_COMP_NONE) toUnicode->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
      const std::string cmap = IdentityToUnicode();
      HPDF_Stream_Write(toUnicode->stream, reinterpret_cast<const HPDF_BYTE*>(cmap.data()),
                        static_cast<HPDF_UINT>(cmap.size()));
    }
    HPDF_Dict_Add(font, "ToUnicode", toUnicode);
#else
    (void)font;
#endif
  }

  // libharu embeds only the glyphs it marked as used, and for a composite
  // glyph (an accented letter built from others) it marks the parts but not
  // the parts' own parts: with U+03AD measured before U+03B5, DejaVu's
  // epsilon (itself built on another glyph) printed as nothing, and many
  // Chinese characters came out wrong. Before the document is written,
  // every part of every marked glyph is marked, however deep.
  void MarkGlyphParts() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    for (const auto& [path, font] : unicodeFonts) {
      if (font == nullptr) continue;
      auto* fontdef = static_cast<HPDF_FontAttr>(font->font->attr)->fontdef;
      if (fontdef == nullptr || fontdef->type != HPDF_FONTDEF_TYPE_TRUETYPE) continue;
      auto* attr = static_cast<HPDF_TTFontDefAttr>(fontdef->attr);
      FT_Face face = nullptr;
      if (FT_New_Face(library, path.c_str(), 0, &face) != 0) continue;
      std::vector<FT_UInt> todo;
      for (FT_UInt gid = 0; gid < attr->num_glyphs; ++gid) {
        if (attr->glyph_tbl.flgs[gid] == 1) todo.push_back(gid);
      }
      while (!todo.empty()) {
        const FT_UInt gid = todo.back();
        todo.pop_back();
        if (FT_Load_Glyph(face, gid, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_COMPOSITE) {
          continue;
        }
        for (FT_UInt k = 0; k < face->glyph->num_subglyphs; ++k) {
          FT_Int part = 0;
          FT_UInt flags = 0;
          FT_Int arg1 = 0, arg2 = 0;
          FT_Matrix transform;
          if (FT_Get_SubGlyph_Info(face->glyph, k, &part, &flags, &arg1, &arg2, &transform) == 0 && part > 0 &&
              part < attr->num_glyphs && attr->glyph_tbl.flgs[part] != 1) {
            attr->glyph_tbl.flgs[part] = 1;
            todo.push_back(static_cast<FT_UInt>(part));
          }
        }
      }
      FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
  }

  // The Unicode font of a family and style: its own file, else the nearest
  // one that is there (upright for slanted, then Sans for Serif), imitating
  // the style the file lacks. A null font when not even DejaVu Sans is there.
  Face UnicodeFace(int fam, int sty) {
    if (facesChosen[fam][sty]) return faces[fam][sty];
    facesChosen[fam][sty] = true;
    Face& face = faces[fam][sty];
    for (int f : {fam, 0}) {
      for (int s : {sty, sty & 1, 0}) {
        if (face.font == nullptr) {
          face.font = LoadUnicodeFont(std::string(kUnicodeFontFolder) + kUnicodeFontFiles[f][s]);
          face.fakeBold = (sty & 1) != 0 && (s & 1) == 0;
          face.fakeSlant = (sty & 2) != 0 && (s & 2) == 0;
        }
      }
    }
    return face;
  }

  // The face that prints c: the family's own font when it has the glyph,
  // else the fallback font when that has it (one file for all styles).
  Face FaceFor(char32_t c, int fam, int sty) {
    const Face face = UnicodeFace(fam, sty);
    if (face.font->has[c]) return face;
    if (!fallbackChosen) {
      fallbackChosen = true;
      fallback = LoadUnicodeFont(kFallbackFontFile);
    }
    if (fallback == nullptr || !fallback->has[c]) return face;
    return Face{fallback, (sty & 1) != 0, (sty & 2) != 0};
  }

  bool SwitchToUnicode() {
    if (!unicode) unicode = UnicodeFace(0, 0).font != nullptr;
    return unicode;
  }

  // Width of text (one line, printable) in millimetres, in the fonts that print it.
  double Width(const std::u32string& text, int fam, int sty, double size, bool inUnicode) {
    double units = 0;
    if (inUnicode) {
      for (char32_t c : text) units += FaceFor(c, fam, sty).font->Width(c);
    } else {
      Font(fam, sty);
      const auto& table = widths[fam][sty];
      for (char32_t c : text) units += table[static_cast<unsigned char>(WinAnsiCharacter(c))];
    }
    return units * size / 1000.0 / kScale;
  }

  HPDF_Page Page() const { return pages.back(); }

  void ForgetPageSettings() {
    pageFont = nullptr;
    pageFontSize = -1;
    pageFillKnown = pageStrokeKnown = false;
    pageLineWidth = -1;
  }

  void UseFill(HPDF_Page page, Rgb c) {
    if (pageFillKnown && pageFill == c) return;
    HPDF_Page_SetRGBFill(page, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
    pageFill = c;
    pageFillKnown = true;
  }
  void UseStroke(HPDF_Page page) {
    if (!(pageStrokeKnown && pageStroke == drawColour)) {
      HPDF_Page_SetRGBStroke(page, drawColour.r / 255.0f, drawColour.g / 255.0f, drawColour.b / 255.0f);
      pageStroke = drawColour;
      pageStrokeKnown = true;
    }
    if (pageLineWidth != lineWidth) {
      HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(lineWidth * kScale));
      pageLineWidth = lineWidth;
    }
  }
  void UseFont(HPDF_Page page, HPDF_Font font, double size) {
    if (pageFont != font || pageFontSize != size) {
      HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
      pageFont = font;
      pageFontSize = size;
    }
  }

  // Draws text (one line, printable) with its baseline at (x, baseline)
  // millimetres.
  void Text(HPDF_Page page, double x, double baseline, const std::u32string& text, int fam, int sty, double size,
            Rgb colour, bool inUnicode) {
    if (text.empty()) return;
    if (inUnicode) {
      UnicodeText(page, x, baseline, text, fam, sty, size, colour);
      return;
    }
    HPDF_Font font = Font(fam, sty);
    if (font == nullptr) return;
    UseFill(page, colour);
    HPDF_Page_BeginText(page);
    UseFont(page, font, size);
    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x * kScale),
                      static_cast<HPDF_REAL>((kPageHeight - baseline) * kScale), WinAnsiText(text).c_str());
    HPDF_Page_EndText(page);
  }

  // The same in the Unicode fonts: one run of characters per face.
  void UnicodeText(HPDF_Page page, double x, double baseline, const std::u32string& text, int fam, int sty,
                   double size, Rgb colour) {
    UseFill(page, colour);
    HPDF_Page_BeginText(page);
    std::string run;
    for (size_t i = 0; i < text.size();) {
      const Face face = FaceFor(text[i], fam, sty);
      double units = 0;
      run.clear();
      size_t j = i;
      for (; j < text.size() && (j == i || FaceFor(text[j], fam, sty) == face); ++j) {
        units += face.font->Width(text[j]);
        TextEncoding::AppendUtf8(text[j], &run);
      }
      UseFont(page, face.font->font, size);
      if (face.fakeBold) {
        HPDF_Page_SetTextRenderingMode(page, HPDF_FILL_THEN_STROKE);
        HPDF_Page_SetRGBStroke(page, colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
        HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(size * kFakeBoldStroke));
      }
      HPDF_Page_SetTextMatrix(page, 1, 0, static_cast<HPDF_REAL>(face.fakeSlant ? kFakeSlant : 0), 1,
                              static_cast<HPDF_REAL>(x * kScale),
                              static_cast<HPDF_REAL>((kPageHeight - baseline) * kScale));
      HPDF_Page_ShowText(page, run.c_str());
      if (face.fakeBold) {
        HPDF_Page_SetTextRenderingMode(page, HPDF_FILL);
        pageStrokeKnown = false;
        pageLineWidth = -1;
      }
      x += units * size / 1000.0 / kScale;
      i = j;
    }
    HPDF_Page_EndText(page);
  }
};

PdfDocument::PdfDocument() : _state(std::make_unique<State>()) {
  _state->doc = HPDF_New(&State::OnError, _state.get());
  if (_state->doc != nullptr) {
    HPDF_SetCompressionMode(_state->doc, HPDF_COMP_ALL);
    // By default every page hangs in one list of the page tree, which the
    // library caps at 32,767 entries: a longer document failed with error
    // 0x1001 when it was saved. Pages in groups of a thousand allow 32 million.
    HPDF_SetPagesConfiguration(_state->doc, 1000);
    HPDF_SetInfoAttr(_state->doc, HPDF_INFO_PRODUCER, "Vorbel");
    HPDF_SetInfoAttr(_state->doc, HPDF_INFO_CREATOR, kReportCreator);
  }
  _x = kLeftMargin;
  _y = kTopMargin;
}

PdfDocument::~PdfDocument() {
  if (_state->doc != nullptr) HPDF_Free(_state->doc);
}

void PdfDocument::AliasNbPages(const std::string& alias) { _state->alias = CellText(PrintableCharacters(alias)); }

bool PdfDocument::NeedsUnicodeFonts(std::string_view text) { return NeedsUnicodeFont(text); }

bool PdfDocument::UseUnicodeFonts() { return _state->SwitchToUnicode(); }

bool PdfDocument::UsesUnicodeFonts() const { return _state->unicode; }

std::u32string PdfDocument::Characters(std::string_view text) const {
  std::u32string characters = PrintableCharacters(text);
  if (!_state->unicode) {
    for (char32_t c : characters) {
      if (NeedsUnicodeFont(c)) {
        _state->SwitchToUnicode();
        break;
      }
    }
  }
  return characters;
}

void PdfDocument::AddPage() {
  State& s = *_state;
  if (s.doc == nullptr || s.closed) return;
  // The footer may change font and colours; the new page goes on with the
  // caller's settings.
  const int family = s.family, style = s.style;
  const double size = s.fontSize, lineWidth = s.lineWidth;
  const Rgb fill = s.fillColour, draw = s.drawColour, text = s.textColour;
  const double lastHeight = s.lastHeight;
  if (!s.pages.empty()) {
    s.inFooter = true;
    Footer();
    s.inFooter = false;
  }
  HPDF_Page page = HPDF_AddPage(s.doc);
  if (page != nullptr) {
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(kPageWidth * kScale));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(kPageHeight * kScale));
    s.pages.push_back(page);
  }
  s.ForgetPageSettings();
  s.family = family, s.style = style, s.fontSize = size, s.lineWidth = lineWidth;
  s.fillColour = fill, s.drawColour = draw, s.textColour = text;
  s.lastHeight = lastHeight;
  _x = kLeftMargin;
  _y = kTopMargin;
}

int PdfDocument::PageNo() const { return static_cast<int>(_state->pages.size()); }

void PdfDocument::SetFont(const std::string& family, const std::string& style, double size) {
  State& s = *_state;
  if (!family.empty()) {
    std::string lower;
    for (char c : family) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    s.family = (lower == "times") ? 1 : 0;
  }
  int bits = 0;
  for (char c : style) {
    if (c == 'B' || c == 'b') bits |= 1;
    if (c == 'I' || c == 'i') bits |= 2;
  }
  s.style = bits;
  if (size > 0) s.fontSize = size;
}

double PdfDocument::GetStringWidth(const std::string& text) const {
  const std::u32string characters = CellText(Characters(text));
  return _state->Width(characters, _state->family, _state->style, _state->fontSize, _state->unicode);
}

void PdfDocument::SetFillColor(int red, int green, int blue) {
  _state->fillColour = {Clamp255(red), Clamp255(green), Clamp255(blue)};
}
void PdfDocument::SetFillColor(const std::string& name) { _state->fillColour = NamedColour(name); }
void PdfDocument::SetDrawColor(int red, int green, int blue) {
  _state->drawColour = {Clamp255(red), Clamp255(green), Clamp255(blue)};
}
void PdfDocument::SetDrawColor(const std::string& name) { _state->drawColour = NamedColour(name); }
void PdfDocument::SetTextColor(int red, int green, int blue) {
  _state->textColour = {Clamp255(red), Clamp255(green), Clamp255(blue)};
}
void PdfDocument::SetTextColor(const std::string& name) { _state->textColour = NamedColour(name); }
void PdfDocument::SetLineWidth(double width) { _state->lineWidth = width; }

void PdfDocument::Ln(double height) {
  _x = kLeftMargin;
  _y += height < 0 ? _state->lastHeight : height;
}

void PdfDocument::SetY(double y) {
  _x = kLeftMargin;
  _y = y >= 0 ? y : kPageHeight + y;
}

void PdfDocument::Cell(double width, double height, const std::string& text, int border, int ln, int align,
                       int fill) {
  DrawCell(width, height, CellText(Characters(text)), border, ln, align, fill);
}

void PdfDocument::DrawCell(double width, double height, const std::u32string& text, int border, int ln, int align,
                           int fill) {
  State& s = *_state;
  VORBEL_ASSERT(!s.pages.empty(), "a page has been added");
  if (s.closed) return;
  if (!s.inFooter && _y + height > kPageHeight - kBottomMargin) {
    const double x = _x;
    AddPage();
    _x = x;
  }
  if (width == 0) width = kPageWidth - kRightMargin - _x;
  HPDF_Page page = s.Page();

  const double k = kScale;
  const auto px = [&](double mm) { return static_cast<HPDF_REAL>(mm * k); };
  const auto py = [&](double mm) { return static_cast<HPDF_REAL>((kPageHeight - mm) * k); };
  if (fill != 0 || border == kBorderFrame) {
    if (fill != 0) s.UseFill(page, s.fillColour);
    if (border == kBorderFrame) s.UseStroke(page);
    HPDF_Page_Rectangle(page, px(_x), py(_y + height), px(width), px(height));
    if (fill != 0 && border == kBorderFrame) {
      HPDF_Page_FillStroke(page);
    } else if (fill != 0) {
      HPDF_Page_Fill(page);
    } else {
      HPDF_Page_Stroke(page);
    }
  }
  if (border != kBorderNone && border != kBorderFrame) {
    s.UseStroke(page);
    const double x0 = _x, y0 = _y, x1 = _x + width, y1 = _y + height;
    if (border & kBorderLeft) {
      HPDF_Page_MoveTo(page, px(x0), py(y0));
      HPDF_Page_LineTo(page, px(x0), py(y1));
    }
    if (border & kBorderTop) {
      HPDF_Page_MoveTo(page, px(x0), py(y0));
      HPDF_Page_LineTo(page, px(x1), py(y0));
    }
    if (border & kBorderRight) {
      HPDF_Page_MoveTo(page, px(x1), py(y0));
      HPDF_Page_LineTo(page, px(x1), py(y1));
    }
    if (border & kBorderBottom) {
      HPDF_Page_MoveTo(page, px(x0), py(y1));
      HPDF_Page_LineTo(page, px(x1), py(y1));
    }
    HPDF_Page_Stroke(page);
  }
  if (!text.empty()) {
    const double baseline = _y + 0.5 * height + 0.3 * s.fontSize / k;
    if (!s.alias.empty() && text.find(s.alias) != std::u32string::npos) {
      s.pending.push_back(State::Pending{s.pages.size() - 1, _x, width, baseline, align, s.family, s.style,
                                         s.fontSize, s.textColour, s.unicode, text});
    } else {
      double dx = kCellMargin;
      if (align == kAlignRight || align == kAlignCentre) {
        const double textWidth = s.Width(text, s.family, s.style, s.fontSize, s.unicode);
        dx = align == kAlignRight ? width - kCellMargin - textWidth : (width - textWidth) / 2;
      }
      s.Text(page, _x + dx, baseline, text, s.family, s.style, s.fontSize, s.textColour, s.unicode);
    }
  }
  s.lastHeight = height;
  if (ln > 0) {
    _y += height;
    if (ln == kNextLine) _x = kLeftMargin;
  } else {
    _x += width;
  }
}

void PdfDocument::WriteCell(double height, const std::string& text, int border, int fill) {
  State& s = *_state;
  VORBEL_ASSERT(!s.pages.empty(), "a page has been added");
  if (s.closed) return;
  std::u32string str;
  str.reserve(text.size());
  for (char32_t c : Characters(text)) {
    if (c == '\r') continue;
    if (c == '\t') {
      str.append(kTabSpaces, ' ');
    } else {
      str.push_back(c);
    }
  }
  // Each character's width in glyph units, in the font that prints it.
  s.Font(s.family, s.style);
  const auto& table = s.widths[s.family][s.style];
  const auto advance = [&](char32_t c) {
    return s.unicode ? s.FaceFor(c, s.family, s.style).font->Width(c)
                     : table[static_cast<unsigned char>(WinAnsiCharacter(c))];
  };
  const double unit = s.fontSize / 1000.0 / kScale;  // millimetres per glyph unit
  const auto lineRoom = [&] { return kPageWidth - kRightMargin - _x; };
  const auto endLine = [&](size_t from, size_t to) {
    DrawCell(lineRoom(), height, str.substr(from, to - from), border, 2, kAlignLeft, fill);
    _x = kLeftMargin;
  };

  const size_t n = str.size();
  size_t i = 0;           // next character to measure
  size_t j = 0;           // first character of the line being gathered
  size_t sep = std::u32string::npos;  // last space on that line
  double width = 0;       // width of str[j, i]
  double room = lineRoom() - 2 * kCellMargin;
  while (i < n) {
    const char32_t c = str[i];
    if (c == '\n') {
      endLine(j, i);
      j = ++i;
      sep = std::u32string::npos;
      width = 0;
      room = lineRoom() - 2 * kCellMargin;
      continue;
    }
    if (c == ' ') sep = i;
    width += advance(c) * unit;
    if (width <= room) {
      ++i;
      continue;
    }
    if (sep == std::u32string::npos && _x > kLeftMargin + 1e-9) {
      // A word that began after earlier text on this line does not fit in
      // what is left of it: the word starts the next line instead.
      _x = kLeftMargin;
      _y += height;
      i = j;
    } else if (sep == std::u32string::npos) {
      // A word wider than a whole line is broken where the line ends.
      if (i == j) ++i;
      endLine(j, i);
    } else {
      endLine(j, sep);
      i = sep + 1;
    }
    j = i;
    sep = std::u32string::npos;
    width = 0;
    room = lineRoom() - 2 * kCellMargin;
  }
  if (j < n) {
    // A zero width would mean "to the right margin".
    DrawCell(width > 0 ? width : 1e-6, height, str.substr(j), border, kRight, kAlignLeft, fill);
  }
}

void PdfDocument::Close() {
  State& s = *_state;
  if (s.closed || s.doc == nullptr) return;
  if (s.pages.empty()) AddPage();
  s.inFooter = true;
  Footer();
  s.inFooter = false;
  s.closed = true;
  const std::string digits = std::to_string(s.pages.size());
  const std::u32string count(digits.begin(), digits.end());
  for (State::Pending& p : s.pending) {
    std::u32string text = p.text;
    for (size_t at = text.find(s.alias); at != std::u32string::npos; at = text.find(s.alias, at + count.size())) {
      text.replace(at, s.alias.size(), count);
    }
    double dx = kCellMargin;
    if (p.align == kAlignRight || p.align == kAlignCentre) {
      const double textWidth = s.Width(text, p.family, p.style, p.fontSize, p.unicode);
      dx = p.align == kAlignRight ? p.width - kCellMargin - textWidth : (p.width - textWidth) / 2;
    }
    // Each text goes to a different page, whose content state is unknown here.
    s.ForgetPageSettings();
    s.Text(s.pages[p.page], p.x + dx, p.baseline, text, p.family, p.style, p.fontSize, p.colour, p.unicode);
  }
  s.pending.clear();
  s.MarkGlyphParts();
}

bool PdfDocument::SaveAsFile(const std::string& path, std::string* error) {
  const auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = WriteFailure(path, reason);
    return false;
  };
  if (error != nullptr) error->clear();
  if (path.empty()) return fail("no file name was given");
  State& s = *_state;
  if (s.doc == nullptr) return fail("there was not enough memory to lay it out");
  Close();
  if (s.firstError == HPDF_OK && HPDF_SaveToStream(s.doc) != HPDF_OK && s.firstError == HPDF_OK) {
    s.firstError = HPDF_INVALID_OPERATION;
  }
  if (s.firstError != HPDF_OK) {
    char code[64];
    std::snprintf(code, sizeof code, "the PDF library failed (error 0x%04X, %u)", static_cast<unsigned>(s.firstError),
                  static_cast<unsigned>(s.firstDetail));
    return fail(code);
  }

  // Written beside the final name and renamed over it at the end, so the
  // chosen name holds either the old file or the whole new report.
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  static std::atomic<unsigned> counter{0};
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = (folder / ("." + target.filename().string() + ".part-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1))))
                    .string();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(PlainReason(errno));
  }
  if (fd < 0) return fail(PlainReason(EEXIST));
  const auto discard = [&](int reason) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail(PlainReason(reason));
  };

  HPDF_ResetStream(s.doc);
  std::vector<HPDF_BYTE> buffer(1 << 16);
  for (;;) {
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(buffer.size());
    const HPDF_STATUS status = HPDF_ReadFromStream(s.doc, buffer.data(), &size);
    size_t written = 0;
    while (written < size) {
      const ssize_t n = ::write(fd, buffer.data() + written, size - written);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return discard(errno);
      written += static_cast<size_t>(n);
    }
    if (status == HPDF_STREAM_EOF) break;
    if (status != HPDF_OK) {
      ::close(fd);
      ::unlink(temporary.c_str());
      return fail("the PDF library could not hand over the document");
    }
  }
  if (::fsync(fd) != 0 && errno != EINVAL) return discard(errno);
  if (::close(fd) != 0) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    return fail(PlainReason(reason));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    return fail(PlainReason(reason));
  }
  return true;
}

}  // namespace vorbel
