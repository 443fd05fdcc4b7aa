// Setting up a drawing call's cairo surface and bringing what was drawn onto the device bitmap.
#include "platform/gdiplus/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/VectorSurface.h"
#include "platform/gdiplus/BitmapRuns.h"
#include "platform/gdiplus/LinearLight.h"

namespace oxu::gdiplus {
namespace {

using gdi::Bitmap;

// Pixels a drawing can touch beyond its geometric box: anti-aliased edges and the pixel offset.
constexpr double kEdgeReach = 2;

// How many rows ahead the pixels of a row are asked for.
constexpr int kRowsAhead = 6;

}  // namespace

Canvas::Canvas(const GpGraphics& graphics, const Box& extent) {
  dc_ = graphics.Dc();
  Bitmap* target = dc_ ? dc_->Target() : nullptr;
  vector_ = dc_ ? dc_->Vector() : nullptr;
  if ((!target && !vector_) || extent.IsEmpty()) return;
  reach_ = graphics.Reach(*dc_);
  RECT bounds = reach_.Bounds();
  double left = std::max<double>(bounds.left, std::floor(extent.left - kEdgeReach));
  double top = std::max<double>(bounds.top, std::floor(extent.top - kEdgeReach));
  double right = std::min<double>(bounds.right, std::ceil(extent.right + kEdgeReach));
  double bottom = std::min<double>(bounds.bottom, std::ceil(extent.bottom + kEdgeReach));
  if (!(right > left && bottom > top)) return;
  const GraphicsSettings& s = graphics.settings;
  graphics_ = &graphics;
  grid_ = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
           static_cast<int>(bottom - top), PixelOffsetOf(s.pixelOffset)};
  // Paper draws every line as a line: hairlines are strokes one pixel wide, never pixel steps.
  antiAliased_ = vector_ != nullptr || oxu::gdiplus::IsAntiAliased(s.smoothing);
  grid_.keepsShapes = vector_ != nullptr;
  copies_ = s.compositingMode == CompositingModeSourceCopy;
  layered_ = !copies_ && BlendsInLinearLight(s.compositingQuality);
}

Canvas::~Canvas() {
  if (vector_ != nullptr && cr_) cairo_restore(cr_);
  else if (layered_ && cr_) ClearLayer();
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

Box Canvas::DeviceBox() const {
  return {double(grid_.left), double(grid_.top), double(grid_.left + grid_.width), double(grid_.top + grid_.height)};
}

bool Canvas::Prepare(const std::vector<Figure>& drawn, double reach) {
  if (IsEmpty()) return false;
  if (vector_ != nullptr) return PrepareVector();
  touched_.emplace(grid_);
  touched_->Add(drawn, reach);
  surface_ = layered_ ? graphics_->layer.Surface(CAIRO_FORMAT_ARGB32, grid_.width, grid_.height)
                      : graphics_->pixels.Surface(CAIRO_FORMAT_RGB24, grid_.width, grid_.height);
  if (!surface_ || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return false;
  data_ = cairo_image_surface_get_data(surface_);
  stride_ = static_cast<size_t>(cairo_image_surface_get_stride(surface_));
  if (!layered_) CopyIn();
  else PrefetchTouched();
  cr_ = cairo_create(surface_);
  // The layer is transparent and each call draws one shape on it: the source operator gives
  // what drawing over it gives, rounded as cairo rounds on a surface it knows to be clear.
  cairo_set_operator(cr_, copies_ || layered_ ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr_, antiAliased_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr_, grid_.offset - grid_.left, grid_.offset - grid_.top);
  return true;
}

void Canvas::CopyIn() {
  Bitmap* target = dc_->Target();
  cairo_surface_flush(surface_);
  for (int j = 0; j < grid_.height; ++j) {
    if (j + kRowsAhead < grid_.height) Prefetch(grid_.top + j + kRowsAhead);
    const RowSpans::Span& span = touched_->Row(j);
    if (span.left < span.right)
      ReadRun(*target, grid_.left + span.left, grid_.top + j, span.right - span.left, SurfaceRow(j) + span.left);
  }
  cairo_surface_mark_dirty(surface_);
}

// Composing reads the bitmap's pixels under the touched spans only once cairo has drawn: asked
// for now, they arrive while cairo works.
void Canvas::PrefetchTouched() const {
  Bitmap& target = *dc_->Target();
  for (int j = 0; j < grid_.height; ++j) {
    const RowSpans::Span& span = touched_->Row(j);
    if (span.left >= span.right) continue;
    PrefetchRun(target, grid_.left + span.left, grid_.top + j, span.right - span.left);
  }
}

// Rows lie far apart in both the bitmap and the surface, and a thin line touches few pixels of
// each: asking early for the pixels of a later row hides most of the wait for memory.
void Canvas::Prefetch(int y) const {
  const RowSpans::Span& span = touched_->Row(y - grid_.top);
  if (span.left >= span.right) return;
  __builtin_prefetch(SurfaceRow(y - grid_.top) + span.left);
  PrefetchRun(*dc_->Target(), grid_.left + span.left, y, 1);
}

// A device that keeps drawings is drawn on directly, inside the reachable pixels, over what
// lies there: it has no pixels to copy, blend in linear light or replace.
bool Canvas::PrepareVector() {
  cr_ = cairo_reference(vector_->Context());
  cairo_save(cr_);
  cairo_new_path(cr_);
  const RECT box{grid_.left, grid_.top, grid_.left + grid_.width, grid_.top + grid_.height};
  for (const RECT& r : gdi::PixelSet::Intersect(reach_, gdi::PixelSet(box)).Rects())
    cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_translate(cr_, grid_.offset, grid_.offset);
  return true;
}

void Canvas::Commit() {
  if (!cr_ || vector_ != nullptr) return;
  cairo_surface_flush(surface_);
  Bitmap* target = dc_->Target();
  RECT box{grid_.left, grid_.top, grid_.left + grid_.width, grid_.top + grid_.height};
  // The layer is composed straight onto the rows of 24- and 32-bit bitmaps, onto a copy of the
  // pixels of the others.
  const int pixelBytes = target->BitsPerPixel() / 8;
  const bool composesInPlace = pixelBytes == 3 || pixelBytes == 4;
  std::vector<uint32_t> pixels;
  for (const RECT& r : gdi::PixelSet::Intersect(reach_, gdi::PixelSet(box)).Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      if (y + kRowsAhead < r.bottom) Prefetch(y + kRowsAhead);
      const RowSpans::Span& span = touched_->Row(y - grid_.top);
      const uint32_t* drawn = SurfaceRow(y - grid_.top);
      int from = std::max<int>(r.left - grid_.left, span.left), to = std::min<int>(r.right - grid_.left, span.right);
      if (!layered_) {
        if (from < to) WriteRun(*target, grid_.left + from, y, to - from, drawn + from);
        continue;
      }
      if (from >= to) continue;
      if (composesInPlace) {
        uint8_t* row = target->Row(y) + static_cast<size_t>(grid_.left + from) * pixelBytes;
        ComposeInLinearLight(drawn + from, row, pixelBytes, to - from);
        continue;
      }
      pixels.resize(to - from);
      ReadRun(*target, grid_.left + from, y, to - from, pixels.data());
      ComposeInLinearLight(drawn + from, reinterpret_cast<uint8_t*>(pixels.data()), sizeof(uint32_t), to - from);
      WriteRun(*target, grid_.left + from, y, to - from, pixels.data());
    }
  }
}

// Drawing stays within the touched spans, so clearing them leaves the whole layer transparent.
void Canvas::ClearLayer() {
  cairo_surface_flush(surface_);
  for (int j = 0; j < grid_.height; ++j) {
    const RowSpans::Span& span = touched_->Row(j);
    if (span.left < span.right) std::memset(SurfaceRow(j) + span.left, 0, sizeof(uint32_t) * (span.right - span.left));
  }
}

}  // namespace oxu::gdiplus
