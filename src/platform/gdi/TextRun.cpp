/*
 * Turns UTF-16 text into glyphs with advances and draws them along a baseline that may be rotated.
 * LayOutText keeps one entry per input unit, so callers can replace or add up advances by text
 * index. DrawTextRun finds the baseline start from the alignment, places the glyphs, and then
 * takes one of three ways out: the open path, a vector surface, or the pixels of the target
 * bitmap. Places are fractional device pixels with y growing downwards, which is why the sine
 * terms are subtracted when moving along the baseline.
 */
#include "platform/gdi/TextRun.h"

#include <cmath>

#include "platform/gdi/Coverage.h"
#include "platform/gdi/FallbackGlyphs.h"
#include "platform/gdi/GlyphCoverage.h"
#include "platform/gdi/Output.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/VectorSurface.h"

namespace oxu::gdi {
namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A rectangle along the baseline from `start` over `length`, between `above` and `below` pixels
// off the baseline (positive below).
void AppendBand(Outline& outline, DPoint start, double length, double above, double below, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  // With an angle of 90 degrees, 20 along from (10, 50) lands on (10, 30), which is upwards on the
  // device.
  auto at = [&](double along, double across) {
    return DPoint{start.x + along * c + across * s, start.y - along * s + across * c};
  };
  DPoint corners[4] = {at(0, above), at(length, above), at(length, below), at(0, below)};
  for (int i = 0; i < 4; ++i)
    outline.push_back({corners[i].x, corners[i].y,
                       static_cast<BYTE>(i == 0 ? PT_MOVETO : i == 3 ? (PT_LINETO | PT_CLOSEFIGURE) : PT_LINETO)});
}

void PaintCopy(DeviceContext& dc, const PixelSet& pixels, COLORREF colour) {
  // Text and its background are copied whatever the binary raster operation is.
  int rop = dc.state.rop2;
  dc.state.rop2 = R2_COPYPEN;
  PaintColour(dc, pixels, colour);
  // The caller's raster operation has to survive for later drawing with pens and brushes.
  dc.state.rop2 = rop;
}

}  // namespace

double TextRun::Width() const {
  double width = 0;
  for (double a : advances) width += a;
  return width;
}

std::optional<FontInstance> CurrentFont(const DeviceContext& dc) {
  if (!dc.state.font || !dc.state.font->HasFace()) return std::nullopt;
  // Built from the context's scale at the time of the call, so an instance made earlier does not
  // follow a later change of mapping.
  return FontInstance(*dc.state.font, dc.DeviceScaleX(), dc.DeviceScaleY());
}

TextRun LayOutText(const FontInstance& font, const char16_t* text, int count, bool glyphIndexes, int extra) {
  TextRun run;
  run.glyphs.reserve(static_cast<size_t>(count));
  run.advances.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    unsigned glyph;
    if (glyphIndexes) {
      glyph = text[i];
    } else if (IsHighSurrogate(text[i]) && i + 1 < count && IsLowSurrogate(text[i + 1])) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      char32_t c = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      glyph = font.Glyph(c);
      run.glyphs.push_back(glyph);
      run.advances.push_back(font.Advance(glyph) + extra);
      // The placeholder keeps glyphs and advances in step with the text units; without it later
      // indexes would be off by one.
      run.glyphs.push_back(kNoGlyph);
      run.advances.push_back(0);
      ++i;
      continue;
    } else {
      // A surrogate without its partner also comes here and is looked up by its own value.
      glyph = font.Glyph(text[i]);
    }
    run.glyphs.push_back(glyph);
    run.advances.push_back(font.Advance(glyph) + extra);
  }
  return run;
}

DPoint DrawTextRun(DeviceContext& dc, const FontInstance& font, const TextRun& run, const char16_t* text,
                   DPoint origin, UINT align, UINT options, const RECT* box) {
  const TEXTMETRICW& m = font.Metrics();
  double angle = font.Escapement();
  double c = std::cos(angle), s = std::sin(angle);
  double width = run.Width();
  // TA_CENTER contains the bit of TA_RIGHT, so the masked value is compared whole. A run 60 wide
  // shifts by 30 when centred and by 60 when right-aligned.
  double shift = (align & TA_CENTER) == TA_CENTER ? width / 2 : (align & TA_CENTER) == TA_RIGHT ? width : 0;
  // The distance from the reference point down to the baseline. With an ascent of 12 and a descent
  // of 3 it is 12 for top, -3 for bottom and 0 for baseline alignment.
  double drop = (align & TA_BASELINE) == TA_BASELINE ? 0 : (align & TA_BASELINE) == TA_BOTTOM ? -m.tmDescent : m.tmAscent;
  DPoint start{origin.x - shift * c + drop * s, origin.y + shift * s + drop * c};

  Outline glyphs;
  std::vector<RECT> glyphPixels;
  // A device that keeps drawings gets the glyphs themselves, as text.
  VectorSurface* vector = RecordingPath(dc) ? nullptr : dc.Vector();
  std::vector<PlacedGlyph> placed;
  const LOGFONTW& lf = font.Source().Logical();
  // Text asked for in anti-aliased quality is mixed from its outlines into bitmaps deep enough
  // to hold it.
  const bool smooth = lf.lfQuality == ANTIALIASED_QUALITY && !RecordingPath(dc) && dc.Target() &&
                      dc.Target()->BitsPerPixel() >= 24;
  // `placed` keeps the addresses of the fonts inside these pieces, so the vector must stay alive
  // and unchanged until the glyphs are drawn.
  const std::vector<FallbackPiece> pieces = FindFallbackPieces(font, run, text);
  // Anti-aliased upright text is covered glyph by glyph, from coverage kept for the glyphs; with
  // an underline, a strike-out or a glyph too large to keep, the run's outline is filled as one.
  bool byGlyph = smooth && !lf.lfUnderline && !lf.lfStrikeOut && CoversGlyphByGlyph(font);
  // One fallback font that cannot be covered glyph by glyph moves the whole run to the outline, as
  // the two ways are not mixed.
  for (const FallbackPiece& piece : pieces) byGlyph = byGlyph && CoversGlyphByGlyph(piece.font);
  // A glyph `along` the baseline from the run's start and `up` from it.
  const auto place = [&](const FontInstance& source, unsigned glyph, double along, double up) {
    const double x = start.x + along * c - up * s, y = start.y - along * s - up * c;
    if (vector != nullptr || byGlyph) {
      placed.push_back({&source, glyph, x, y});
      return;
    }
    // Ready-made glyph pixels are preferred for plain bitmap output. Paths and smooth text need
    // outlines, and a glyph whose pixels cannot be appended falls back to its outline as well.
    if (RecordingPath(dc) || smooth || !source.DrawsGlyphPixels() ||
        !source.AppendGlyphPixels(glyphPixels, glyph, x, y))
      source.AppendGlyph(glyphs, glyph, x, y);
  };
  size_t nextPiece = 0;
  double pen = 0;
  for (size_t i = 0; i < run.glyphs.size(); ++i) {
    // A piece stands in for `count` units. Its glyphs are placed from the pen, but the pen moves
    // by the run's own advances, so the fallback face does not change the layout. For a piece at 3
    // with a count of 2, `i` becomes 4 and the loop goes on at 5. Pieces are matched in order, so
    // they must be sorted by `first`.
    if (nextPiece < pieces.size() && pieces[nextPiece].first == i) {
      const FallbackPiece& piece = pieces[nextPiece++];
      for (const FallbackGlyph& g : piece.glyphs) place(piece.font, g.glyph, pen + g.along, g.up);
      for (size_t j = i; j < i + piece.count; ++j) pen += run.advances[j];
      i += piece.count - 1;
      continue;
    }
    if (run.glyphs[i] != kNoGlyph) place(font, run.glyphs[i], pen, 0);
    pen += run.advances[i];
  }
  if (lf.lfUnderline) {
    double top = font.UnderlineOffset();
    AppendBand(glyphs, start, width, top, top + font.UnderlineThickness(), angle);
  }
  if (lf.lfStrikeOut) {
    // Negated because AppendBand counts positive distances below the baseline.
    double top = -font.StrikeoutOffset();
    AppendBand(glyphs, start, width, top, top + font.StrikeoutThickness(), angle);
  }
  DPoint end{start.x + width * c, start.y - width * s};
  // The new position is a full width from the reference point, whatever the alignment. Centred on
  // 100 with a width of 60, the run starts at 70 and ends at 130, but the position moves to 160.
  if (align & TA_UPDATECP) end = {origin.x + width * c, origin.y - width * s};

  // Comes before the test for a target, since a path can be recorded without a bitmap. Backgrounds
  // and colours play no part in it.
  if (RecordingPath(dc)) {
    AppendToPath(dc, glyphs, false);
    return end;
  }
  if (vector != nullptr) {
    const RECT* clip = (options & ETO_CLIPPED) && box ? box : nullptr;
    // The order is box, text background, glyphs; each covers what lies beneath it.
    if ((options & ETO_OPAQUE) && box) {
      Outline cell;
      AppendBand(cell, DPoint{double(box->left), double(box->top)}, box->right - box->left, 0,
                 box->bottom - box->top, 0);
      vector->FillCopy(dc, cell, dc.state.backColour, nullptr);
    }
    if (dc.state.backMode == OPAQUE && width > 0) {
      Outline cell;
      AppendBand(cell, start, width, -m.tmAscent, m.tmDescent, angle);
      vector->FillCopy(dc, cell, dc.state.backColour, clip);
    }
    vector->Glyphs(dc, placed, dc.state.textColour, clip);
    // What is left in the outline are the underline and strike-out bands.
    vector->FillCopy(dc, glyphs, dc.state.textColour, clip);
    return end;
  }
  // The end point is answered even with nothing to draw on, so the current position still moves.
  if (!dc.Target()) return end;
  RECT within = dc.Visible().Bounds();
  if ((options & ETO_OPAQUE) && box) PaintCopy(dc, PixelSet(*box), dc.state.backColour);
  if (dc.state.backMode == OPAQUE && width > 0) {
    Outline cell;
    AppendBand(cell, start, width, -m.tmAscent, m.tmDescent, angle);
    PixelSet background = FillCoverage(cell, WINDING, within);
    if ((options & ETO_CLIPPED) && box) background = PixelSet::Intersect(background, PixelSet(*box));
    PaintCopy(dc, background, dc.state.backColour);
  }
  if (smooth) {
    PixelSet reach(within);
    if ((options & ETO_CLIPPED) && box) reach = PixelSet::Intersect(reach, PixelSet(*box));
    // Both ways yield coverage for the same area; `placed` is filled only for the glyph by glyph
    // one.
    BlendColour(dc, reach, byGlyph ? GlyphRunCoverage(placed, within) : SmoothFillCoverage(glyphs, within),
                dc.state.textColour);
    return end;
  }
  PixelSet ink = FillCoverage(glyphs, WINDING, within);
  if (!glyphPixels.empty())
    ink = PixelSet::Union(ink, PixelSet::Intersect(PixelSet::FromRects(glyphPixels), PixelSet(within)));
  if ((options & ETO_CLIPPED) && box) ink = PixelSet::Intersect(ink, PixelSet(*box));
  PaintCopy(dc, ink, dc.state.textColour);
  return end;
}

}  // namespace oxu::gdi
