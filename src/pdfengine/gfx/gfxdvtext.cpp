// Text on the device base: a run of codes becomes native text at the sink when it can show it,
// or glyph outlines filled, stroked or added to the clip, placed by the text state. Ligatures the
// font has no glyph for are spelled out letter by letter in the ligature's cell.
#include <algorithm>
#include <cstring>
#include <vector>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/charmap.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/gfx/gfxoutlines.h"
#include "pdfengine/gfx/gfxsink.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/stdfonts.h"

namespace pdfengine {

namespace {

constexpr int kMaxCodes = 1024;
constexpr double kDefaultWidth = 0.6;  // text space units, when neither font nor sink knows
constexpr double kSinkOutlineUnits = 64;

// Ligatures spelled out when their glyph is missing, by their Unicode value.
struct Ligature {
  char16_t unicode;
  const char* letters;
};
constexpr Ligature kLigatures[] = {{0xFB00, "ff"}, {0xFB01, "fi"}, {0xFB02, "fl"},
                                   {0xFB03, "ffi"}, {0xFB04, "ffl"}, {0xFB06, "st"}};

const char* LigatureLetters(char16_t unicode) {
  for (const Ligature& l : kLigatures) {
    if (l.unicode == unicode) return l.letters;
  }
  return nullptr;
}

bool ColorsEqual(const Clr* a, const Clr* b) { return a && b && a->Equal(b); }

// A sink's outline lives in engine memory, as a font's does.
void FreeSinkOutline(FntOutline* outline) {
  rt_free(outline->pointCounts);
  rt_free(outline->points);
  rt_free(outline->flags);
  rt_free(outline);
}

}  // namespace

// One glyph of the run: its code, Unicode value, advance (text space at size 1) and the matrix
// that maps glyph space (text space at size 1) to device space at its origin.
struct GfxGlyph {
  int code;
  char16_t unicode;
  double width;
  MatrixRecord matrix;
};

class GfxTextRun {
 public:
  GfxTextRun(GfxDv* device, const uint8_t* codes, int length, const char16_t* unicode, int unicodeLength)
      : fDevice(device), fAttrs(device->fAttrs), fFont(device->fAttrs->Font), fSink(device->fSink) {
    fTwoByte = fFont && fFont->GetCodeMode() != 0;
    fVertical = fFont && fFont->GetCodeMode() < 0;
    const int step = fTwoByte ? 2 : 1;
    for (int i = 0; i + step <= length; i += step) fCodes.push_back(fTwoByte ? codes[i] << 8 | codes[i + 1] : codes[i]);
    for (int code : fCodes) fUnicode.push_back(UnicodeOf(code));
    if (fFont) Convert(device->TextConverterFor(fFont));
    // A Unicode text with a byte-order mark that matches code for code replaces the conversion.
    if (unicode && unicodeLength > 1 && (unicode[0] == 0xFEFF || unicode[0] == 0xFFFE) &&
        unicodeLength - 1 == static_cast<int>(fCodes.size()))
      fUnicode.assign(unicode + 1, unicode + unicodeLength);
  }

  int Show(const uint8_t* codes, int length) {
    ChoosePaint();
    const bool patternFill = fFill && fAttrs->FillColor && fAttrs->FillColor->Family() == kClrPattern;
    fCollect = fClip || patternFill;
    const bool symbolUnchecked = fFont && fFont->GetEncodingId() == CharEnc::kSymbol && fFont->GetTextQuality() == 0;
    bool outlines = !fSink->Query(kQueryShowsText, nullptr) || symbolUnchecked || fCollect ||
                    (fStroke && !fDevice->fTextByCodes);
    fNativeGlyphs = fDevice->fNativeGlyphs && !fCollect;
    if (!outlines && NeedsSplit()) {
      if (fCodes.size() > 1) return ShowOneByOne(codes, length);
      outlines = true;
    }
    const bool wasBold = fFont && fFont->HasFlags(kFntBold);
    if (fFont && fBold != wasBold) {
      fFont->SetFlags(kFntBold, fBold);
      fDevice->fChanges |= kGxFont;
    }
    fDevice->Push(GfxDv::kPushText);
    Place();
    if (outlines || !ShowNatively()) DrawGlyphs();
    if (fFont && fBold != wasBold) {
      fFont->SetFlags(kFntBold, wasBold);
      fDevice->fChanges |= kGxFont;
    }
    // Text filled with a pattern leaves its glyphs' outlines as the current path: the pattern
    // is painted into it by the caller, who knows patterns.
    return 1;
  }

 private:
  char16_t UnicodeOf(int code) {
    if (fFont) {
      CharMap* map = fFont->GetToUnicode();
      if (!map) map = fFont->GetCodeToUnicode();
      if (map) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(fTwoByte ? code >> 8 : code), static_cast<uint8_t>(code)};
        char16_t out[4] = {};
        int32_t written = 0;
        map->Map(fTwoByte ? bytes : bytes + 1, fTwoByte ? 2 : 1, reinterpret_cast<uint8_t*>(out), sizeof out,
                 &written);
        if (written >= 2) return out[0];
      }
      if (!fTwoByte && fFont->GetEncoding() && !fFont->GetEncoding()->IsIdentity())
        return fFont->GetEncoding()->GetUnicodes()[code & 0xFF];
    }
    return static_cast<char16_t>(code);
  }

  // Each Unicode value through the device's converter for the font's kind (its first unit).
  void Convert(CharMap* converter) {
    if (!converter) return;
    for (char16_t& unit : fUnicode) {
      char16_t out[16] = {};
      int32_t written = 0;
      converter->Map(reinterpret_cast<const uint8_t*>(&unit), sizeof unit, reinterpret_cast<uint8_t*>(out), sizeof out,
                     &written);
      if (written >= 2) unit = out[0];
    }
  }

  // Fill, stroke, clip and boldness from the render mode and the colours.
  void ChoosePaint() {
    const int mode = fAttrs->RenderMode;
    fClip = mode & 4;
    const int paint = mode & 3;
    fFill = paint == 0 || paint == 2;
    fStroke = paint == 1 || paint == 2;
    if (paint == 2 && ColorsEqual(fAttrs->FillColor, fAttrs->StrokeColor)) {
      // The same colour twice: a thin stroke is drawn as a bold fill, a hairline not at all.
      if (fAttrs->LineWidth > 0.1 && fAttrs->LineWidth < 2) {
        fBold = true;
        fStroke = false;
      } else if (fAttrs->LineWidth <= 0.1) {
        fStroke = false;
      }
    }
    if (fFill && fAttrs->FillColor && fAttrs->FillColor->IsNone()) fFill = false;
    if (fStroke && fAttrs->StrokeColor && fAttrs->StrokeColor->IsNone()) fStroke = false;
  }

  // Codes the sink cannot take as one string: unknown characters, characters of the private-use
  // range the standard fonts reserve, or one-byte codes whose characters lie beyond Latin-1.
  bool NeedsSplit() const {
    if (Unicode_HasPrivateUse(fUnicode.data(), static_cast<int32_t>(fUnicode.size()))) return true;
    for (char16_t u : fUnicode) {
      if (u == 0xFFFF || (!fTwoByte && u > 255)) return true;
    }
    return false;
  }

  int ShowOneByOne(const uint8_t* codes, int length) {
    const int step = fTwoByte ? 2 : 1;
    for (int i = 0; i + step <= length; i += step) fDevice->ShowText(codes + i, step, nullptr, 0);
    return 1;
  }

  double WidthOf(int code) {
    if (fVertical) {
      double w1 = 1, vx = 0, vy = 0;
      fFont->GetVerticalMetrics(code, &w1, &vx, &vy);
      return w1;
    }
    if (fFont && fFont->HasWidths()) return fTwoByte ? fFont->GetCIDWidth(code) : fFont->GetWidth(code);
    if (fSink->Query(kQueryGlyphWidths, nullptr)) return fSink->GlyphWidth(code);
    return kDefaultWidth;
  }

  // Every glyph's place, moving the text matrix on as the run goes.
  void Place() {
    const MatrixRecord size{fAttrs->FontSize * fAttrs->HorizScaling / 100, 0, 0, fAttrs->FontSize, 0, fAttrs->Rise};
    const bool twoByteSpace = fTwoByte;
    for (size_t i = 0; i < fCodes.size(); ++i) {
      GfxGlyph glyph{fCodes[i], fUnicode[i], WidthOf(fCodes[i]), {}};
      Matrix_Multiply(&glyph.matrix, &size, fDevice->GetTextMatrix());
      Matrix_Multiply(&glyph.matrix, &glyph.matrix, &fDevice->fCTM->m);
      fGlyphs.push_back(glyph);
      const bool space = twoByteSpace ? fUnicode[i] == 0x20 : fCodes[i] == 32;
      fDevice->AdvanceText(glyph.width, 1, space);
    }
  }

  // The sink shows the codes itself; false sends the run to glyph drawing.
  bool ShowNatively() {
    std::vector<double> positions;
    for (const GfxGlyph& g : fGlyphs) {
      positions.push_back(g.matrix.e);
      positions.push_back(g.matrix.f);
    }
    std::vector<uint8_t> bytes;
    for (int code : fCodes) {
      if (fTwoByte) bytes.push_back(static_cast<uint8_t>(code >> 8));
      bytes.push_back(static_cast<uint8_t>(code));
    }
    const int count = static_cast<int>(fCodes.size());
    if (!fFill && !fStroke) {
      if (fSink->Query(kQueryInvisibleText, nullptr)) fSink->InvisibleText(bytes.data(), count, positions.data());
      return true;
    }
    const MatrixRecord& m = fGlyphs.front().matrix;
    const double linear[4] = {m.a, m.b, m.c, m.d};
    const double origin[4] = {m.e, m.f, fAttrs->CharSpacing, fAttrs->WordSpacing};
    fSink->SetTextRenderMode(fAttrs->RenderMode);
    fSink->TextSetup(linear, origin, 32);
    const int shown = fSink->ShowText(bytes.data(), count, positions.data());
    fSink->SetTextRenderMode(0);
    return shown != 0;
  }

  void DrawGlyphs() {
    double box[4];
    const bool hasBox = fSink->Query(kQueryClipBox, box) != 0;
    for (const GfxGlyph& g : fGlyphs) {
      if (hasBox && OutsideBox(g, box)) continue;
      for (int pass = 0; pass < 2; ++pass) {
        bool wantsOutline = true;
        if (fNativeGlyphs) {
          GfxGlyphCall call{nullptr, g.code, g.unicode, 0, CellOf(g), g.width, g.matrix, fAttrs->RenderMode};
          wantsOutline = fSink->Glyph(call) != 0;
        }
        if ((wantsOutline || fClip) && (fCollect || !DrawBitmap(g))) DrawOutline(g);
        if (!fNativeGlyphs || fSink->EndGlyph(nullptr, g.code) != 0) break;
      }
    }
  }

  RectRecord CellOf(const GfxGlyph& g) const {
    const PointRecord corners[4] = {Matrix_TransformPoint(g.matrix, {0, -0.25}),
                                    Matrix_TransformPoint(g.matrix, {g.width, -0.25}),
                                    Matrix_TransformPoint(g.matrix, {g.width, 1}),
                                    Matrix_TransformPoint(g.matrix, {0, 1})};
    RectRecord cell;
    Matrix_QuadBounds(corners, &cell);
    return cell;
  }

  bool OutsideBox(const GfxGlyph& g, const double box[4]) const {
    const RectRecord cell = CellOf(g);
    return cell.x1 < box[0] || cell.x0 > box[2] || cell.y1 < box[1] || cell.y0 > box[3];
  }

  // A filled glyph as a bitmap of the font, when the sink asks for bitmaps of a depth: rendered
  // at the resolution the sink names and scaled by the sink to its own.
  bool DrawBitmap(const GfxGlyph& g) {
    if (!fFont || !fFill || fStroke || !fFont->HasProgram()) return false;
    const int depth = fSink->Query(kQueryGlyphBitmapSize, nullptr);
    const int resolution = fSink->Query(kQueryGlyphBitmapResolution, nullptr);
    if ((depth != 1 && depth != 8) || resolution <= 0) return false;
    const int horizontal = fSink->Query(kQueryResolutionX, nullptr);
    const int vertical = fSink->Query(kQueryResolutionY, nullptr);
    const double sx = horizontal > 0 ? static_cast<double>(horizontal) / resolution : 1.0;
    const double sy = vertical > 0 ? static_cast<double>(vertical) / resolution : 1.0;
    const MatrixRecord& m = g.matrix;
    // Device rows run down, bitmap rows up from the baseline.
    const double rendering[6] = {m.a / sx, -m.b / sy, m.c / sx, -m.d / sy, 0, 0};
    fFont->SetMatrix(rendering);
    FntGlyphBitmap* bitmap = fFont->RenderGlyph(g.code, depth);
    if (!bitmap) return false;
    const double position[2] = {m.e + bitmap->left * sx, m.f - bitmap->top * sy};
    const double scale[2] = {sx, sy};
    if (bitmap->width > 0 && bitmap->height > 0) fSink->DrawGlyphBitmap(bitmap, position, scale);
    fFont->FreeGlyphRecord(bitmap);
    return true;
  }

  const FntOutline* FontOutline(int code) { return fDevice->fGlyphOutlines.Get(fFont, code); }

  void DrawOutline(const GfxGlyph& g) {
    if (const FntOutline* outline = fFont ? FontOutline(g.code) : nullptr) {
      PaintOutline(outline, g.matrix, kGfxOutlineUnits);
      return;
    }
    if (FntOutline* outline = fSink->MissingGlyph(g.code)) {
      PaintOutline(outline, g.matrix, kSinkOutlineUnits);
      FreeSinkOutline(outline);
      return;
    }
    SpellOut(g);
  }

  // A missing ligature drawn as its letters, each in an equal share of its cell.
  void SpellOut(const GfxGlyph& g) {
    const char* letters = LigatureLetters(g.unicode);
    if (!letters || !fFont || fTwoByte || !fFont->GetEncoding()) return;
    const int n = static_cast<int>(std::strlen(letters));
    if (static_cast<int>(fCodes.size()) + n - 1 > kMaxCodes) return;
    const uint16_t* unicodes = fFont->GetEncoding()->GetUnicodes();
    for (int k = 0; k < n; ++k) {
      const uint16_t* found = std::find(unicodes, unicodes + 256, static_cast<uint16_t>(letters[k]));
      if (found == unicodes + 256) continue;
      const FntOutline* outline = FontOutline(static_cast<int>(found - unicodes));
      if (!outline) continue;
      MatrixRecord share = g.matrix;
      const MatrixRecord shift{1, 0, 0, 1, g.width * k / n, 0};
      Matrix_Multiply(&share, &shift, &g.matrix);
      PaintOutline(outline, share, kGfxOutlineUnits);
    }
  }

  // An outline in units of which an em holds `units`: to the current path when collecting, else
  // filled and stroked at the sink as a path of its own.
  void PaintOutline(const FntOutline* outline, const MatrixRecord& m, double units) {
    Pth* path = fCollect ? fDevice->fPath : Pth::New();
    GfxAppendOutline(outline, path, [&](int index) {
      return Matrix_TransformPoint(m, {outline->points[2 * index] / units, outline->points[2 * index + 1] / units});
    });
    if (fCollect) return;
    fSink->SetFillRule(outline->evenOdd);
    fDevice->fChanges |= kGxFillRule;  // the sink's rule is the outline's now, not the state's
    if (fFill) fSink->FillPath(path);
    if (fStroke) fSink->StrokePath(path);
    path->Release();
  }

  GfxDv* fDevice;
  GxAttr* fAttrs;
  Fnt* fFont;
  GfxSink* fSink;
  bool fTwoByte = false;
  bool fVertical = false;
  bool fFill = false, fStroke = false, fClip = false, fBold = false, fCollect = false, fNativeGlyphs = false;
  std::vector<int> fCodes;
  std::vector<char16_t> fUnicode;
  std::vector<GfxGlyph> fGlyphs;
};

int GfxDv::ShowText(const uint8_t* codes, int length, const char16_t* unicode, int unicodeLength) {
  if (!fSink || !codes || length <= 0) return 1;
  length = std::min(length, kMaxCodes);
  GfxTextRun run(this, codes, length, unicode, unicodeLength);
  return run.Show(codes, length);
}

}  // namespace pdfengine
