// A PNG file's pixels as one number, to tell whether a picture is still the one it was: FNV-1a
// over its width, its height and the red, green and blue of every pixel as cairo's reader
// (libpng) decodes them. How the file packs them (filters, deflate level) does not count.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace bench {

// 0 when the file cannot be read as a PNG picture.
inline uint64_t PngPixelDigest(const std::string& path) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  uint64_t hash = 0;
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    hash = 0xcbf29ce484222325ULL;
    auto add = [&hash](uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) hash = (hash ^ (value >> (8 * i) & 0xFF)) * 0x100000001b3ULL;
    };
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    add(static_cast<uint32_t>(width), 4);
    add(static_cast<uint32_t>(height), 4);
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < width; ++x) add(row[x] & 0xFFFFFF, 3);
    }
  }
  cairo_surface_destroy(picture);
  return hash;
}

}  // namespace bench
