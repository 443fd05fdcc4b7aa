// sRGB decoding and encoding tables and the linear-light blend of a drawn layer.
#include "platform/gdiplus/LinearLight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace oxu::gdiplus {
namespace {

constexpr int kSteps = 4096;

struct Tables {
  std::array<double, 256> decode;
  std::array<uint8_t, kSteps + 1> encode;
  Tables() {
    for (int i = 0; i < 256; ++i) {
      double c = i / 255.0;
      decode[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    for (int i = 0; i <= kSteps; ++i) {
      double l = static_cast<double>(i) / kSteps;
      double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
      encode[i] = static_cast<uint8_t>(std::lround(c * 255));
    }
  }
};

const Tables& Table() {
  static const Tables tables;
  return tables;
}

uint32_t* Row(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<size_t>(cairo_image_surface_get_stride(surface)) * y);
}

}  // namespace

void ComposeInLinearLight(cairo_surface_t* layer, cairo_surface_t* pixels) {
  const Tables& t = Table();
  cairo_surface_flush(layer);
  cairo_surface_flush(pixels);
  int width = cairo_image_surface_get_width(pixels), height = cairo_image_surface_get_height(pixels);
  for (int y = 0; y < height; ++y) {
    const uint32_t* source = Row(layer, y);
    uint32_t* destination = Row(pixels, y);
    for (int x = 0; x < width; ++x) {
      uint32_t s = source[x], alpha = s >> 24;
      if (alpha == 0) continue;
      if (alpha == 255) {
        destination[x] = s & 0xFFFFFF;
        continue;
      }
      double a = alpha / 255.0;
      uint32_t out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        uint32_t premultiplied = (s >> shift) & 0xFF;
        uint32_t straight = std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha);
        double light = t.decode[straight] * a + t.decode[(destination[x] >> shift) & 0xFF] * (1 - a);
        out |= static_cast<uint32_t>(t.encode[std::lround(light * kSteps)]) << shift;
      }
      destination[x] = out;
    }
  }
  cairo_surface_mark_dirty(pixels);
}

}  // namespace oxu::gdiplus
