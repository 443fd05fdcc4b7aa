// How close two pictures are: the peak signal-to-noise ratio of their RGB channels, for checks
// that compare what we draw with what an independent renderer (pdftoppm) draws of the same scene.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace testsupport {

// A PNG file as a cairo image surface (check cairo_surface_status for failure).
inline cairo_surface_t* ReadPng(const std::string& path) { return cairo_image_surface_create_from_png(path.c_str()); }

// PSNR in dB over the R, G and B of every pixel (alpha ignored: both are drawn on white);
// infinity for equal pictures, 0 when the sizes differ or either picture is missing.
inline double Psnr(cairo_surface_t* a, cairo_surface_t* b) {
  if (cairo_surface_status(a) != CAIRO_STATUS_SUCCESS || cairo_surface_status(b) != CAIRO_STATUS_SUCCESS) return 0;
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
  if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) return 0;
  const uint8_t* pa = cairo_image_surface_get_data(a);
  const uint8_t* pb = cairo_image_surface_get_data(b);
  const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
  double sum = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        const double d = double(pa[y * sa + 4 * x + c]) - pb[y * sb + 4 * x + c];
        sum += d * d;
      }
    }
  }
  const double mse = sum / (3.0 * width * height);
  if (mse == 0) return std::numeric_limits<double>::infinity();
  return 10 * std::log10(255.0 * 255.0 / mse);
}

// The PSNR of two PNG files (0 when either cannot be read).
inline double PsnrOfFiles(const std::string& a, const std::string& b) {
  cairo_surface_t* x = ReadPng(a);
  cairo_surface_t* y = ReadPng(b);
  const double psnr = Psnr(x, y);
  cairo_surface_destroy(x);
  cairo_surface_destroy(y);
  return psnr;
}

}  // namespace testsupport
