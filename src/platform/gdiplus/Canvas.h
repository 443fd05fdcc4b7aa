// The pixels one drawing call may change, copied out of the device context's bitmap into a cairo
// surface just large enough for the drawing, drawn on with cairo and composed back inside the
// reachable pixels (surface, the device context's clip and the graphics clip) only.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Paint.h"

namespace oxu::gdiplus {

class Canvas {
 public:
  // `extent`: the device box of what will be drawn. Empty when that reaches no pixel, or when the
  // device context has no pixels here (a printer's).
  Canvas(const GpGraphics& graphics, const Box& extent);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool IsEmpty() const { return cr_ == nullptr; }
  // User space: device coordinates.
  cairo_t* Context() const { return cr_; }
  const PixelGrid& Grid() const { return grid_; }
  bool IsAntiAliased() const { return antiAliased_; }
  // The device box of the pixels drawn: geometry farther out than a few pixels can be cut off.
  Box DeviceBox() const;
  // Composes what was drawn onto the bitmap.
  void Commit();

 private:
  std::shared_ptr<gdi::DeviceContext> dc_;
  gdi::PixelSet reach_;
  PixelGrid grid_;
  bool antiAliased_ = false;
  cairo_surface_t* pixels_ = nullptr;  // the bitmap's pixels, opaque
  cairo_surface_t* layer_ = nullptr;   // what is drawn, when it blends in linear light
  cairo_t* cr_ = nullptr;
};

}  // namespace oxu::gdiplus
