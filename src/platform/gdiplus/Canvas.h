// The pixels one drawing call may change. Cairo draws on a surface just large enough for the
// drawing, and only the pixels near the drawn figures travel between it and the device context's
// bitmap (a thin diagonal line's box holds few of its pixels), inside the reachable pixels
// (surface, the device context's clip and the graphics clip). Blending in linear light draws on
// a transparent layer composed onto the bitmap; the other modes draw on a copy of its pixels.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Paint.h"
#include "platform/gdiplus/RowSpans.h"

namespace oxu::gdi {
class VectorSurface;
}

namespace oxu::gdiplus {

class Canvas {
 public:
  // `extent`: the device box of what will be drawn. Empty when that reaches no pixel, or when the
  // device context has neither pixels here nor a vector surface (a printer's outside a page).
  Canvas(const GpGraphics& graphics, const Box& extent);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool IsEmpty() const { return graphics_ == nullptr; }
  const PixelGrid& Grid() const { return grid_; }
  bool IsAntiAliased() const { return antiAliased_; }
  // The device box of the pixels drawn: geometry farther out than a few pixels can be cut off.
  Box DeviceBox() const;
  // Before drawing: `drawn` are the figures cairo will fill or stroke, covering pixels up to
  // `reach` beyond their edges. False when there is no memory to draw in.
  bool Prepare(const std::vector<Figure>& drawn, double reach);
  // After Prepare. User space: device coordinates.
  cairo_t* Context() const { return cr_; }
  // Brings what was drawn onto the bitmap.
  void Commit();

 private:
  uint32_t* SurfaceRow(int j) const { return reinterpret_cast<uint32_t*>(data_ + stride_ * j); }
  bool PrepareVector();
  void CopyIn();
  // Starts fetching the touched pixels of device row y.
  void Prefetch(int y) const;
  // Starts fetching the bitmap's pixels of every touched row.
  void PrefetchTouched() const;
  void ClearLayer();

  const GpGraphics* graphics_ = nullptr;
  std::shared_ptr<gdi::DeviceContext> dc_;
  gdi::VectorSurface* vector_ = nullptr;
  gdi::PixelSet reach_;
  PixelGrid grid_;
  bool antiAliased_ = false;
  bool copies_ = false;
  bool layered_ = false;
  std::optional<RowSpans> touched_;
  // The graphics' transparent layer, or its copy of the bitmap's pixels (opaque), valid only
  // within the touched spans.
  cairo_surface_t* surface_ = nullptr;
  uint8_t* data_ = nullptr;
  size_t stride_ = 0;
  cairo_t* cr_ = nullptr;
};

}  // namespace oxu::gdiplus
