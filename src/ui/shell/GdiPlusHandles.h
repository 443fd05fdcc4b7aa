// Owners of the drawing objects a widget makes while it paints, so that each is released on
// every path out of the paint.
#pragma once

#include <memory>

#include "platform/gdiplus/GdiPlus.h"

namespace OXU {

struct GdiPlusRelease {
  void operator()(GpGraphics* p) const { GdipDeleteGraphics(p); }
  void operator()(GpPen* p) const { GdipDeletePen(p); }
  void operator()(GpSolidFill* p) const { GdipDeleteBrush(p); }
  void operator()(GpImageAttributes* p) const { GdipDisposeImageAttributes(p); }
  void operator()(GpFontFamily* p) const { GdipDeleteFontFamily(p); }
  void operator()(GpFont* p) const { GdipDeleteFont(p); }
  void operator()(GpStringFormat* p) const { GdipDeleteStringFormat(p); }
};

using GraphicsHandle = std::unique_ptr<GpGraphics, GdiPlusRelease>;
using PenHandle = std::unique_ptr<GpPen, GdiPlusRelease>;
using SolidBrushHandle = std::unique_ptr<GpSolidFill, GdiPlusRelease>;
using AttributesHandle = std::unique_ptr<GpImageAttributes, GdiPlusRelease>;
using FontFamilyHandle = std::unique_ptr<GpFontFamily, GdiPlusRelease>;
using FontHandle = std::unique_ptr<GpFont, GdiPlusRelease>;
using StringFormatHandle = std::unique_ptr<GpStringFormat, GdiPlusRelease>;

// A graphics object on the device context with the widgets' picture and text quality; none
// when it cannot be made.
GraphicsHandle WidgetGraphics(HDC dc);
PenHandle MakePen(ARGB colour, REAL width);
SolidBrushHandle MakeBrush(ARGB colour);
// Attributes that draw pictures at 30 % of their alpha when `disabled`, else plain.
AttributesHandle PictureAttributes(bool disabled);
// The face at that size and style, the generic sans-serif family standing in for a face that
// is not installed.
FontHandle MakeFont(const char16_t* face, REAL points, int style);
StringFormatHandle MakeFormat(GpStringAlignment align, GpStringAlignment lineAlign, GpStringTrimming trimming);

// ARGB of a COLORREF (0x00BBGGRR) at an alpha.
constexpr ARGB ArgbOf(COLORREF colour, uint32_t alpha) {
  return (alpha << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// A picture at its own size with its top-left corner at (x, y).
void DrawPicture(GpGraphics* graphics, GpBitmap* picture, int x, int y, const GpImageAttributes* attributes);
// A picture scaled to fit the area, keeping its proportions, centred in it.
void DrawPictureFitted(GpGraphics* graphics, GpBitmap* picture, const RECT& area, const GpImageAttributes* attributes);

}  // namespace OXU
