/*
 * Copies, releases, checks and compares the attribute block of a graphics state. A copy owns its
 * colours outright but shares the font by reference count, and the destructor undoes both.
 * GxAttr_Compare reduces two blocks to change bits, treating reals as equal within a small
 * tolerance, with helpers for dashes, colours and fonts.
 */
#include "pdfengine/gfx/gxattr.h"

#include <algorithm>
#include <cmath>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

GCO_DEFINE_CLASS(GxAttr, Generic);

// Colours are cloned so that a change to one block's colour leaves the other block alone; a null
// colour stays null.
GxAttr::GxAttr(const GxAttr& source, int) : Generic(source, 0) {
  FillColor = source.FillColor ? static_cast<Clr*>(source.FillColor->Clone()) : nullptr;
  StrokeColor = source.StrokeColor ? static_cast<Clr*>(source.StrokeColor->Clone()) : nullptr;
  Flatness = source.Flatness;
  LineCap = source.LineCap;
  LineJoin = source.LineJoin;
  MiterLimit = source.MiterLimit;
  LineWidth = source.LineWidth;
  NDash = source.NDash;
  std::copy(source.Dash, source.Dash + GX_MAXDASH, Dash);
  DashPhase = source.DashPhase;
  FillRule = source.FillRule;
  Font = source.Font;
  // Both blocks release the font when they end, so the copied pointer needs a reference of its
  // own.
  gco_AddRef(Font);
  FontSize = source.FontSize;
  CharSpacing = source.CharSpacing;
  WordSpacing = source.WordSpacing;
  HorizScaling = source.HorizScaling;
  Leading = source.Leading;
  RenderMode = source.RenderMode;
  Rise = source.Rise;
  Smoothness = source.Smoothness;
  StrokeAdjust = source.StrokeAdjust;
  RenderingIntent = source.RenderingIntent;
  FillOverprint = source.FillOverprint;
  StrokeOverprint = source.StrokeOverprint;
  OverprintMode = source.OverprintMode;
  StrokeAlpha = source.StrokeAlpha;
  FillAlpha = source.FillAlpha;
  StrokeAlphaIsShape = source.StrokeAlphaIsShape;
  FillAlphaIsShape = source.FillAlphaIsShape;
  ExtraFlag = source.ExtraFlag;
  BlendMode = source.BlendMode;
}

GxAttr::~GxAttr() {
  gco_Release(FillColor);
  gco_Release(StrokeColor);
  gco_Release(Font);
}

void GxAttr_SetFlatness(GxAttr* attributes, double value) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(value >= 0 && value <= 100)) RaiseError<GXE>(GXE::RangeCheck);
  attributes->Flatness = value;
}

void GxAttr_SetDash(GxAttr* attributes, int count, double phase, const double* array) {
  // Checked before anything is stored, so a refused dash leaves the old one whole: 15 elements
  // pass, 16 raise.
  if (count > GX_MAXDASH - 1) RaiseError<GXE>(GXE::RangeCheck);
  // A negative count becomes 0, a solid line, and then nothing is read from the array.
  attributes->NDash = std::max(count, 0);
  attributes->DashPhase = phase;
  std::copy(array, array + attributes->NDash, attributes->Dash);
}

// The negation makes NaN count as different, even from itself. The tolerance is absolute:
// 0.0000005 and 0 are equal, 1 and 1.00001 are not.
bool GxAttr_Differ(double a, double b) { return !(std::fabs(a - b) < 1e-6); }

namespace {

// Entries past NDash may be left over from a longer dash and are not compared.
bool DashesDiffer(const GxAttr* a, const GxAttr* b) {
  if (a->NDash != b->NDash || GxAttr_Differ(a->DashPhase, b->DashPhase)) return true;
  for (int i = 0; i < a->NDash; ++i) {
    if (GxAttr_Differ(a->Dash[i], b->Dash[i])) return true;
  }
  return false;
}

// A colour missing on either side sets no bit, whereas a missing font, below, counts as a
// difference even when both are missing.
bool ColorsDiffer(const Clr* a, const Clr* b) { return a && b && !a->Equal(b); }

bool FontsDiffer(const Fnt* a, const Fnt* b) { return !a || !b || !a->IsSame(b); }

}  // namespace

// Bits passed in stay set, since marks only add to them; a caller can thus accumulate changes over
// several comparisons.
uint32_t GxAttr_Compare(const GxAttr* a, const GxAttr* b, uint32_t flags) {
  auto mark = [&flags](bool differs, uint32_t bit) {
    if (differs) flags |= bit;
  };
  mark(a->LineCap != b->LineCap, kGxLineCap);
  mark(a->LineJoin != b->LineJoin, kGxLineJoin);
  mark(GxAttr_Differ(a->MiterLimit, b->MiterLimit), kGxMiterLimit);
  mark(GxAttr_Differ(a->LineWidth, b->LineWidth), kGxLineWidth);
  // Dashes, colours and fonts cost more to compare, so they are skipped when their bit is already
  // set.
  if (!(flags & kGxDash)) mark(DashesDiffer(a, b), kGxDash);
  mark(a->FillRule != b->FillRule, kGxFillRule);
  if (!(flags & kGxFillColor)) mark(ColorsDiffer(a->FillColor, b->FillColor), kGxFillColor);
  if (!(flags & kGxStrokeColor)) mark(ColorsDiffer(a->StrokeColor, b->StrokeColor), kGxStrokeColor);
  mark(GxAttr_Differ(a->FontSize, b->FontSize), kGxFontSize);
  mark(GxAttr_Differ(a->CharSpacing, b->CharSpacing), kGxCharSpacing);
  mark(GxAttr_Differ(a->WordSpacing, b->WordSpacing), kGxWordSpacing);
  mark(GxAttr_Differ(a->HorizScaling, b->HorizScaling), kGxHorizScaling);
  mark(GxAttr_Differ(a->Leading, b->Leading), kGxLeading);
  mark(a->RenderMode != b->RenderMode, kGxRenderMode);
  mark(GxAttr_Differ(a->Rise, b->Rise), kGxRise);
  if (!(flags & kGxFont)) mark(FontsDiffer(a->Font, b->Font), kGxFont);
  mark(GxAttr_Differ(a->Flatness, b->Flatness), kGxFlatness);
  mark(GxAttr_Differ(a->Smoothness, b->Smoothness), kGxSmoothness);
  mark(a->StrokeAdjust != b->StrokeAdjust, kGxStrokeAdjust);
  mark(a->RenderingIntent != b->RenderingIntent, kGxRenderingIntent);
  // Three fields share this bit, so a device seeing it must take over all of them.
  mark(a->FillOverprint != b->FillOverprint || a->StrokeOverprint != b->StrokeOverprint ||
           a->OverprintMode != b->OverprintMode,
       kGxOverprint);
  // Equal alphas still set the bit when one is a shape value and the other is not.
  mark(GxAttr_Differ(a->StrokeAlpha, b->StrokeAlpha) || a->StrokeAlphaIsShape != b->StrokeAlphaIsShape,
       kGxStrokeAlpha);
  mark(GxAttr_Differ(a->FillAlpha, b->FillAlpha) || a->FillAlphaIsShape != b->FillAlphaIsShape, kGxFillAlpha);
  mark(a->BlendMode != b->BlendMode, kGxBlendMode);
  return flags;
}

}  // namespace pdfengine
