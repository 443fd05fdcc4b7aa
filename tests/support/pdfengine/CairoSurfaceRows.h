// Two cairo image surfaces of one size compared row by row, in every byte (the fourth of an
// RGB24 pixel is cairo's too), and the ink a surface holds, for tests that check a sink's
// pixels against cairo's own drawing of the same scene.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace testsupport {

// The rows where the pictures differ.
inline int DifferingRows(cairo_surface_t* a, cairo_surface_t* b) {
  const int stride = cairo_image_surface_get_stride(a);
  const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
  int rows = 0;
  for (int y = 0; y < height; ++y) {
    rows += std::memcmp(cairo_image_surface_get_data(a) + y * stride, cairo_image_surface_get_data(b) + y * stride,
                        static_cast<size_t>(width) * 4) != 0;
  }
  return rows;
}

// How far every byte of every pixel lies below 255, summed: a white page holds none.
inline int64_t Ink(cairo_surface_t* surface) {
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  int64_t ink = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * 4; ++x) ink += 255 - cairo_image_surface_get_data(surface)[y * stride + x];
  }
  return ink;
}

}  // namespace testsupport
