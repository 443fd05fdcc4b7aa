// The attribute block of the graphics state: line, colour, transparency and text parameters,
// with the change bits that tell a device which of them it has not taken over yet.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class Clr;
class Fnt;

constexpr int GX_MAXDASH = 16;

// Bits of a state's changes (and of GxAttr_Compare's answer).
enum GxChange : uint32_t {
  kGxLineCap = 0x1,
  kGxLineJoin = 0x2,
  kGxMiterLimit = 0x4,
  kGxLineWidth = 0x8,
  kGxDash = 0x10,
  kGxFillRule = 0x20,
  kGxFillColor = 0x40,
  kGxStrokeColor = 0x80,
  kGxFontSize = 0x100,
  kGxCharSpacing = 0x200,
  kGxWordSpacing = 0x400,
  kGxHorizScaling = 0x800,
  kGxLeading = 0x1000,
  kGxRenderMode = 0x2000,
  kGxRise = 0x4000,
  kGxFont = 0x8000,
  kGxFlatness = 0x10000,
  kGxSmoothness = 0x20000,
  kGxStrokeAdjust = 0x40000,
  kGxRenderingIntent = 0x80000,
  kGxOverprint = 0x100000,
  kGxStrokeAlpha = 0x200000,
  kGxFillAlpha = 0x400000,
  kGxBlendMode = 0x800000,
  kGxAllChanges = 0xFFFFFF,
  kGxCtmChange = kGxLineWidth | kGxDash,  // a device holds width and dash in device units
};

class GxAttr : public Generic {
  GCO_CLASS(GxAttr)

 public:
  GxAttr() = default;
  // Clone: clones of both colours, another reference to the same font.
  GxAttr(const GxAttr& source, int);
  ~GxAttr() override;  // releases both colours and the font

  Clr* FillColor = nullptr;
  Clr* StrokeColor = nullptr;
  double Flatness = 1.0;
  int32_t LineCap = 0;
  int32_t LineJoin = 0;
  double MiterLimit = 10.0;
  double LineWidth = 1.0;
  int32_t NDash = 0;
  double Dash[GX_MAXDASH] = {};
  double DashPhase = 0.0;
  int32_t FillRule = 0;  // 0 nonzero winding, 1 even-odd
  Fnt* Font = nullptr;
  double FontSize = 1.0;
  double CharSpacing = 0.0;
  double WordSpacing = 0.0;
  double HorizScaling = 100.0;
  double Leading = 0.0;
  int32_t RenderMode = 0;
  double Rise = 0.0;
  double Smoothness = 0.0;
  int32_t StrokeAdjust = 0;
  int32_t RenderingIntent = 0;
  int32_t FillOverprint = 0;
  int32_t StrokeOverprint = 0;
  int32_t OverprintMode = 0;
  double StrokeAlpha = 1.0;
  double FillAlpha = 1.0;
  int32_t StrokeAlphaIsShape = 0;
  int32_t FillAlphaIsShape = 0;
  int32_t ExtraFlag = 0;
  int32_t BlendMode = 0;
};

// Raises RangeCheck (GXE) outside 0 to 100.
void GxAttr_SetFlatness(GxAttr* attributes, double value);
// Raises RangeCheck (GXE) for more than 15 elements.
void GxAttr_SetDash(GxAttr* attributes, int count, double phase, const double* array);
// flags with the bit of every attribute that differs between a and b (1e-6 apart or more).
uint32_t GxAttr_Compare(const GxAttr* a, const GxAttr* b, uint32_t flags);
// Whether two reals differ by 1e-6 or more.
bool GxAttr_Differ(double a, double b);

}  // namespace pdfengine
