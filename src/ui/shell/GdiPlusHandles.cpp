/*
 * Creates GDI+ objects and draws bitmaps with them. Each maker wraps the raw pointer in a handle
 * whose deleter calls the matching GDI+ release function, and returns an empty handle when
 * creation fails, so callers have to test it. The drawing functions only borrow their pointers and
 * draw nothing when the graphics or picture is null or the picture's size cannot be read. GDI+ has
 * to be started before the first call and stay up until the last handle is gone.
 */
#include "ui/shell/GdiPlusHandles.h"

#include <algorithm>

namespace OXU {

GraphicsHandle WidgetGraphics(HDC dc) {
  GpGraphics* graphics = nullptr;
  if (dc == nullptr || GdipCreateFromHDC(dc, &graphics) != Ok) return nullptr;
  GdipSetInterpolationMode(graphics, InterpolationModeHighQualityBicubic);
  GdipSetTextRenderingHint(graphics, TextRenderingHintAntiAlias);
  return GraphicsHandle(graphics);
}

PenHandle MakePen(ARGB colour, REAL width) {
  GpPen* pen = nullptr;
  if (GdipCreatePen1(colour, width, UnitPixel, &pen) != Ok) return nullptr;
  return PenHandle(pen);
}

SolidBrushHandle MakeBrush(ARGB colour) {
  GpSolidFill* brush = nullptr;
  if (GdipCreateSolidFill(colour, &brush) != Ok) return nullptr;
  return SolidBrushHandle(brush);
}

AttributesHandle PictureAttributes(bool disabled) {
  GpImageAttributes* attributes = nullptr;
  if (GdipCreateImageAttributes(&attributes) != Ok) return nullptr;
  if (disabled) {
    ColorMatrix fade{};
    // The ones on the diagonal pass every channel through unchanged; a matrix left at zero would
    // wipe out the colours. Replacing the alpha entry then turns an alpha of 200 into 60.
    for (int i = 0; i < 5; ++i) fade.m[i][i] = 1;
    fade.m[3][3] = 0.3f;
    GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &fade, nullptr, ColorMatrixFlagsDefault);
  }
  return AttributesHandle(attributes);
}

FontHandle MakeFont(const char16_t* face, REAL points, int style) {
  GpFontFamily* family = nullptr;
  if (GdipCreateFontFamilyFromName(face, nullptr, &family) != Ok && GdipGetGenericFontFamilySansSerif(&family) != Ok)
    return nullptr;
  // Owns the family from here on, so it is released whether or not the font can be made; the
  // finished font does not need it.
  FontFamilyHandle ownedFamily(family);
  GpFont* font = nullptr;
  if (GdipCreateFont(family, points, style, UnitPoint, &font) != Ok) return nullptr;
  return FontHandle(font);
}

StringFormatHandle MakeFormat(GpStringAlignment align, GpStringAlignment lineAlign, GpStringTrimming trimming) {
  GpStringFormat* format = nullptr;
  if (GdipCreateStringFormat(0, 0, &format) != Ok) return nullptr;
  GdipSetStringFormatAlign(format, align);
  GdipSetStringFormatLineAlign(format, lineAlign);
  GdipSetStringFormatTrimming(format, trimming);
  return StringFormatHandle(format);
}

void DrawPicture(GpGraphics* graphics, GpBitmap* picture, int x, int y, const GpImageAttributes* attributes) {
  UINT width = 0, height = 0;
  if (graphics == nullptr || picture == nullptr || GdipGetImageWidth(picture, &width) != Ok ||
      GdipGetImageHeight(picture, &height) != Ok)
    return;
  const auto w = static_cast<INT>(width), h = static_cast<INT>(height);
  // Giving the target size in pixels keeps the drawing one to one; without it GDI+ would scale by
  // the picture's own resolution.
  GdipDrawImageRectRectI(graphics, picture, x, y, w, h, 0, 0, w, h, UnitPixel, attributes, nullptr, nullptr);
}

void DrawPictureFitted(GpGraphics* graphics, GpBitmap* picture, const RECT& area, const GpImageAttributes* attributes) {
  UINT width = 0, height = 0;
  if (graphics == nullptr || picture == nullptr || GdipGetImageWidth(picture, &width) != Ok ||
      GdipGetImageHeight(picture, &height) != Ok)
    return;
  const int areaW = area.right - area.left, areaH = area.bottom - area.top;
  const auto w = static_cast<int>(width), h = static_cast<int>(height);
  RECT target = area;
  // An empty area or picture skips the scaling, which also avoids dividing by zero, and the target
  // stays the area itself.
  if (areaW > 0 && areaH > 0 && w > 0 && h > 0) {
    // The smaller ratio makes both sides fit: a 200 by 100 picture in a 100 by 100 area gets
    // factor 0.5, is drawn 100 by 50 and starts 25 rows down. A factor above 1 enlarges a small
    // picture.
    const double factor = std::min(static_cast<double>(areaW) / w, static_cast<double>(areaH) / h);
    const auto drawnW = static_cast<int>(w * factor), drawnH = static_cast<int>(h * factor);
    target.left = area.left + static_cast<int>((areaW - drawnW) / 2.0);
    target.top = area.top + static_cast<int>((areaH - drawnH) / 2.0);
    target.right = target.left + drawnW;
    target.bottom = target.top + drawnH;
  }
  GdipDrawImageRectRectI(graphics, picture, target.left, target.top, target.right - target.left,
                         target.bottom - target.top, 0, 0, w, h, UnitPixel, attributes, nullptr, nullptr);
}

}  // namespace OXU
