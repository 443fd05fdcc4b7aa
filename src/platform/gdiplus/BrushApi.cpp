// Brushes (solid, hatch, texture, path gradient) and the bitmaps textures are made from.
#include <cstring>

#include "platform/gdi/Bitmap.h"
#include "platform/gdiplus/Paint.h"
#include "platform/gdiplus/Startup.h"

using namespace oxu::gdiplus;

namespace {

// Creates, changes, reads and deletes brushes, and turns device bitmaps into images that textures
// can be made from. Every entry point folds its argument checks into one condition, passes it to
// Admit and writes its output only when the status is Ok. The create calls allocate with new, and
// the object lives until GdipDeleteBrush or GdipDisposeImage deletes it.
bool IsValidWrapMode(GpWrapMode mode) { return mode >= WrapModeTile && mode <= WrapModeClamp; }

// Null for a null handle as well as for a brush of another kind, so callers need to test only the
// result.
GradientPaint* GradientOf(GpPathGradient* brush) { return dynamic_cast<GradientPaint*>(brush); }

}  // namespace

GpStatus GdipCreateSolidFill(ARGB colour, GpSolidFill** brush) {
  GpStatus status = Admit(brush != nullptr);
  if (status == Ok) *brush = new SolidPaint(colour);
  return status;
}

GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* colour) {
  auto* solid = dynamic_cast<SolidPaint*>(brush);
  GpStatus status = Admit(solid && colour);
  if (status == Ok) *colour = solid->colour;
  return status;
}

GpStatus GdipCreateHatchBrush(GpHatchStyle style, ARGB foreground, ARGB background, GpHatch** brush) {
  GpStatus status = Admit(brush && style >= HatchStyleHorizontal && style <= HatchStyleDiagonalCross);
  // Both colours are baked into one tile, which cairo repeats in both directions.
  if (status == Ok) *brush = new HatchPaint(HatchTile(style, foreground, background), CAIRO_EXTEND_REPEAT);
  return status;
}

GpStatus GdipCreateTexture(GpImage* image, GpWrapMode mode, GpTexture** brush) {
  auto* bitmap = dynamic_cast<BitmapImage*>(image);
  GpStatus status = Admit(bitmap && brush && IsValidWrapMode(mode));
  // The wrap mode is settled at creation: clamp draws the tile once with nothing around it, every
  // other mode repeats it. Cairo is told no more than that, so any mirroring has to be in the tile
  // itself.
  if (status != Ok) return status;
  *brush = new TexturePaint(TextureTile(*bitmap, mode), mode == WrapModeClamp ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_REPEAT);
  return Ok;
}

GpStatus GdipCreatePathGradient(const GpPointF* points, INT count, GpWrapMode mode, GpPathGradient** brush) {
  GpStatus status = Admit(points && count >= 2 && brush && IsValidWrapMode(mode));
  if (status != Ok) return status;
  // The points are copied, so the caller may free its array after the call.
  auto* gradient = new GradientPaint(std::vector<GpPointF>(points, points + count));
  gradient->wrapMode = mode;
  *brush = gradient;
  return Ok;
}

GpStatus GdipGetPathGradientPointCount(GpPathGradient* brush, INT* count) {
  GradientPaint* gradient = GradientOf(brush);
  GpStatus status = Admit(gradient && count);
  // This is also the largest count GdipSetPathGradientSurroundColorsWithCount accepts.
  if (status == Ok) *count = static_cast<INT>(gradient->points.size());
  return status;
}

GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB colour) {
  GradientPaint* gradient = GradientOf(brush);
  GpStatus status = Admit(gradient != nullptr);
  if (status == Ok) gradient->centreColour = colour;
  return status;
}

// Points beyond the colours given take the last colour.
GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* colours, INT* count) {
  GradientPaint* gradient = GradientOf(brush);
  // The order matters: count is tested before it is read, and a value below 1 is refused before
  // the cast to size_t could turn it into a huge one.
  GpStatus status = Admit(gradient && colours && count && *count >= 1 &&
                          static_cast<size_t>(*count) <= gradient->points.size());
  if (status != Ok) return status;
  // Runs over all surround entries, not just the colours given. With five entries and two colours,
  // entry 0 takes colour 0 and entries 1 to 4 take colour 1.
  for (size_t i = 0; i < gradient->surround.size(); ++i)
    gradient->surround[i] = colours[std::min<size_t>(i, static_cast<size_t>(*count) - 1)];
  return Ok;
}

GpStatus GdipSetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode mode) {
  GradientPaint* gradient = GradientOf(brush);
  GpStatus status = Admit(gradient && IsValidWrapMode(mode));
  if (status == Ok) gradient->wrapMode = mode;
  return status;
}

GpStatus GdipGetBrushType(GpBrush* brush, GpBrushType* type) {
  Paint* paint = brush ? PaintOf(brush) : nullptr;
  GpStatus status = Admit(paint && type);
  if (status == Ok) *type = paint->Type();
  return status;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  GpStatus status = Admit(brush != nullptr);
  // Deletes through the base type, so GpBrush needs a virtual destructor for the members of the
  // derived paint to be released.
  if (status == Ok) delete brush;
  return status;
}

// The bitmap's own colour table gives the colours of palette formats; device contexts here have
// no separate palettes to apply.
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbitmap, HPALETTE, GpBitmap** bitmap) {
  auto source = oxu::gdi::Find<oxu::gdi::Bitmap>(hbitmap);
  GpStatus status = Admit(source && bitmap);
  if (status != Ok) return status;
  cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, source->Width(), source->Height());
  if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through an error surface, never a null pointer, so the status has to
    // be asked. Every failure becomes OutOfMemory.
    cairo_surface_destroy(pixels);
    return OutOfMemory;
  }
  // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards.
  cairo_surface_flush(pixels);
  unsigned char* data = cairo_image_surface_get_data(pixels);
  int stride = cairo_image_surface_get_stride(pixels);
  for (int y = 0; y < source->Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
    for (int x = 0; x < source->Width(); ++x) {
      COLORREF c = source->ColourOf(source->Get(x, y));
      // COLORREF keeps red in the low byte, cairo keeps blue there: 0x00332211 becomes 0xFF112233.
      // Full alpha also means that premultiplied and plain colours are the same.
      row[x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  cairo_surface_mark_dirty(pixels);
  *bitmap = new BitmapImage(SurfaceRef(pixels));
  return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
  GpStatus status = Admit(image != nullptr);
  if (status == Ok) delete image;
  return status;
}
