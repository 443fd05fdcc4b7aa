// Copying a drawing call's pixels between the device bitmap and cairo, and composing them back.
#include "platform/gdiplus/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdiplus/LinearLight.h"

namespace oxu::gdiplus {
namespace {

using gdi::Bitmap;

// Pixels a drawing can touch beyond its geometric box: anti-aliased edges and the pixel offset.
constexpr double kEdgeReach = 2;

uint32_t* SurfaceRow(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<size_t>(cairo_image_surface_get_stride(surface)) * y);
}

uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
COLORREF ToColour(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// Pixels (0x00RRGGBB) of `count` bitmap pixels from (x, y).
void ReadRun(Bitmap& bitmap, int x, int y, int count, uint32_t* out) {
  const uint8_t* row = bitmap.Row(y);
  switch (bitmap.BitsPerPixel()) {
    case 32:  // the layout of cairo's opaque pixels, whose fourth byte cairo does not read
      std::memcpy(out, row + 4 * x, 4 * static_cast<size_t>(count));
      break;
    case 24:
      for (int i = 0; i < count; ++i) {
        const uint8_t* p = row + 3 * (x + i);
        out[i] = p[0] | (p[1] << 8) | (p[2] << 16);
      }
      break;
    default:
      for (int i = 0; i < count; ++i) out[i] = ToPixel(bitmap.ColourOf(bitmap.Get(x + i, y)));
  }
}

// The fourth byte of 32-bit pixels is kept.
void WriteRun(Bitmap& bitmap, int x, int y, int count, const uint32_t* in) {
  uint8_t* row = bitmap.Row(y);
  switch (bitmap.BitsPerPixel()) {
    case 32:
    case 24: {
      int size = bitmap.BitsPerPixel() / 8;
      for (int i = 0; i < count; ++i) {
        uint8_t* p = row + size * (x + i);
        p[0] = static_cast<uint8_t>(in[i]);
        p[1] = static_cast<uint8_t>(in[i] >> 8);
        p[2] = static_cast<uint8_t>(in[i] >> 16);
      }
      break;
    }
    default:
      for (int i = 0; i < count; ++i) bitmap.Set(x + i, y, bitmap.ValueOf(ToColour(in[i])));
  }
}

}  // namespace

Canvas::Canvas(const GpGraphics& graphics, const Box& extent) {
  dc_ = graphics.Dc();
  Bitmap* target = dc_ ? dc_->Target() : nullptr;
  if (!target || extent.IsEmpty()) return;
  reach_ = graphics.Reach(*dc_);
  RECT bounds = reach_.Bounds();
  double left = std::max<double>(bounds.left, std::floor(extent.left - kEdgeReach));
  double top = std::max<double>(bounds.top, std::floor(extent.top - kEdgeReach));
  double right = std::min<double>(bounds.right, std::ceil(extent.right + kEdgeReach));
  double bottom = std::min<double>(bounds.bottom, std::ceil(extent.bottom + kEdgeReach));
  if (!(right > left && bottom > top)) return;
  const GraphicsSettings& s = graphics.settings;
  grid_ = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
           static_cast<int>(bottom - top), PixelOffsetOf(s.pixelOffset)};
  antiAliased_ = oxu::gdiplus::IsAntiAliased(s.smoothing);

  pixels_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, grid_.width, grid_.height);
  if (cairo_surface_status(pixels_) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(pixels_);
  for (int j = 0; j < grid_.height; ++j) ReadRun(*target, grid_.left, grid_.top + j, grid_.width, SurfaceRow(pixels_, j));
  cairo_surface_mark_dirty(pixels_);

  bool copy = s.compositingMode == CompositingModeSourceCopy;
  if (!copy && BlendsInLinearLight(s.compositingQuality)) {
    layer_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, grid_.width, grid_.height);
    if (cairo_surface_status(layer_) != CAIRO_STATUS_SUCCESS) return;
  }
  cr_ = cairo_create(layer_ ? layer_ : pixels_);
  cairo_set_operator(cr_, copy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr_, antiAliased_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr_, grid_.offset - grid_.left, grid_.offset - grid_.top);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (layer_) cairo_surface_destroy(layer_);
  if (pixels_) cairo_surface_destroy(pixels_);
}

Box Canvas::DeviceBox() const {
  return {double(grid_.left), double(grid_.top), double(grid_.left + grid_.width), double(grid_.top + grid_.height)};
}

void Canvas::Commit() {
  if (!cr_) return;
  if (layer_) ComposeInLinearLight(layer_, pixels_);
  cairo_surface_flush(pixels_);
  Bitmap* target = dc_->Target();
  RECT box{grid_.left, grid_.top, grid_.left + grid_.width, grid_.top + grid_.height};
  for (const RECT& r : gdi::PixelSet::Intersect(reach_, gdi::PixelSet(box)).Rects()) {
    for (int y = r.top; y < r.bottom; ++y)
      WriteRun(*target, r.left, y, r.right - r.left, SurfaceRow(pixels_, y - grid_.top) + (r.left - grid_.left));
  }
}

}  // namespace oxu::gdiplus
