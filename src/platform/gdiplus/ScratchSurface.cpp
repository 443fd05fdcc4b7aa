// Growing the memory: calloc hands large blocks out as untouched zero pages, so a large box
// costs memory only where drawing lands.
#include "platform/gdiplus/ScratchSurface.h"

namespace oxu::gdiplus {

cairo_surface_t* ScratchSurface::Surface(cairo_format_t format, int width, int height) {
  size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (needed > capacity_) {
    pixels_.reset();
    capacity_ = 0;
    pixels_.reset(static_cast<uint32_t*>(std::calloc(needed, sizeof(uint32_t))));
    if (!pixels_) return nullptr;
    capacity_ = needed;
  }
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.get()), format, width, height,
                                             width * static_cast<int>(sizeof(uint32_t)));
}

}  // namespace oxu::gdiplus
