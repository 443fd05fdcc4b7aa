// Pixel memory a graphics object's drawing calls reuse, instead of allocating and clearing a
// surface per call.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace oxu::gdiplus {

class ScratchSurface {
 public:
  // A 32-bit surface (the caller destroys it) of the given size over the memory, or null when the
  // memory cannot be had. Rows are `width` pixels apart. Memory is zero when first handed out;
  // afterwards it holds what the last user left.
  cairo_surface_t* Surface(cairo_format_t format, int width, int height);

 private:
  struct Free {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint32_t[], Free> pixels_;
  size_t capacity_ = 0;
};

}  // namespace oxu::gdiplus
