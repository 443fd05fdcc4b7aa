// Images on the cairo sink: colour rows as RGB, each mask as alpha read in step with them, into
// one premultiplied surface mapped onto the device corners of the image's unit square. Rows
// the image's data does not hold are drawn white; a stencil paints the fill colour.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "pdfengine/devices/CairoGoodShrink.h"
#include "pdfengine/devices/CairoSink.h"
#include "pdfengine/devices/ImageRows.h"
#include "pdfengine/gfx/imageconv.h"
#include "pdfengine/gfx/imaging.h"

namespace pdfengine {

namespace {

// cairo's and pixman's bound on a picture's side.
constexpr int kLargestSurfaceSide = 32767;

// Reads one row of up to `bytes`; a row the source cannot give keeps `fill`.
void ReadRow(ImageSource* source, std::vector<uint8_t>& row, uint8_t fill) {
  if (!source || source->ReadRows(row.data(), 1) != 1) std::fill(row.begin(), row.end(), fill);
}

// A device coordinate as cairo's paths hold it (24.8 fixed point, rounded to nearest, ties to
// even), when that is a whole pixel.
bool WholePixel(double v, int* pixel) {
  const double fixed = std::nearbyint(v * 256);
  if (!(std::fabs(fixed) < 256.0 * (1 << 23)) || std::fmod(fixed, 256) != 0) return false;
  *pixel = static_cast<int>(fixed / 256);
  return true;
}

}  // namespace

bool CairoSink::WholePixelsOnThePage(const PointRecord corners[4], PixelBox* box) const {
  // Device space must be the target's pixels themselves.
  double offsetX, offsetY, scaleX, scaleY;
  cairo_surface_t* target = cairo_get_target(fContext);
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  if (offsetX != 0 || offsetY != 0 || scaleX != 1 || scaleY != 1) return false;
  int x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    if (!WholePixel(corners[i].x, &x[i]) || !WholePixel(corners[i].y, &y[i])) return false;
  }
  // Corner 1 beside corner 0, corner 2 above or below it, corner 3 opposite.
  if (y[1] != y[0] || x[2] != x[0] || x[3] != x[1] || y[3] != y[2]) return false;
  box->x0 = std::max(std::min(x[0], x[1]), fUnclipped.x0);
  box->x1 = std::min(std::max(x[0], x[1]), fUnclipped.x1);
  box->y0 = std::max(std::min(y[0], y[2]), fUnclipped.y0);
  box->y1 = std::min(std::max(y[0], y[2]), fUnclipped.y1);
  return box->x0 < box->x1 && box->y0 < box->y1;
}

void CairoSink::DrawImage(ImageSource* image, const PointRecord corners[4]) {
  const ImageInfo* info = image->GetInfo();
  const int32_t width = info->Width, height = info->Height;
  if (width <= 0 || height <= 0) return;
  const bool isStencil = info->MaskKind == kImageStencil;
  ImageSource* colour = nullptr;
  ImageSource* alpha = nullptr;
  image->AddRef();
  if (isStencil) {
    alpha = ImageRows_Alpha(image, true, width, height);
  } else {
    ImageSource* rows = image;
    if (info->MaskKind == kImageColorKey) {
      auto* keyed = ImageExplicitFromChromaKey::New(rows);
      rows = keyed;
      auto* key = static_cast<ImageSource*>(keyed->Info.Mask);
      key->AddRef();
      alpha = ImageRows_Alpha(key, true, width, height);
    } else if ((info->MaskKind == kImageMaskImage || info->MaskKind == kImageSoftMask) && info->Mask) {
      auto* mask = static_cast<ImageSource*>(info->Mask);
      mask->AddRef();
      alpha = ImageRows_Alpha(mask, info->MaskKind == kImageMaskImage, width, height);
    }
    colour = ImageRows_AsRgb(rows, false);
  }
  // Pixel (u, v) of the image lies at corner 0 + u/width (corner 1 - corner 0) + v/height
  // (corner 2 - corner 0) in device space.
  const PointRecord& o = corners[0];
  cairo_matrix_t toDevice;
  cairo_matrix_init(&toDevice, (corners[1].x - o.x) / width, (corners[1].y - o.y) / width,
                    (corners[2].x - o.x) / height, (corners[2].y - o.y) / height, o.x, o.y);
  cairo_matrix_t toImage = toDevice;
  // Samples blown up four times or more are shown as squares, smaller ones are smoothed.
  const double across = std::hypot(toDevice.xx, toDevice.yx), down = std::hypot(toDevice.xy, toDevice.yy);
  const bool smooth = !(across >= 4 || down >= 4);
  const bool invertible = cairo_matrix_invert(&toImage) == CAIRO_STATUS_SUCCESS;

  // The image's next row as premultiplied ARGB32 pixels.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3 + 1), a(static_cast<size_t>(width) + 1);
  const double fill[3] = {fFill[0] * 255, fFill[1] * 255, fFill[2] * 255};
  auto nextRow = [&](uint32_t* out) {
    if (colour) ReadRow(colour, rgb, 255);
    if (alpha) ReadRow(alpha, a, colour ? 255 : 0);
    if (colour && !alpha) {
      // Opaque samples premultiply to themselves: red, green and blue read as one word (the
      // row holds a byte beyond its last pixel), turned to the word's top three bytes.
      for (int32_t x = 0; x < width; ++x) {
        uint32_t word;
        std::memcpy(&word, &rgb[3 * static_cast<size_t>(x)], sizeof word);
        out[x] = 0xFF000000u | __builtin_bswap32(word) >> 8;
      }
      return;
    }
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t k = alpha ? a[x] : 255;
      const double r = colour ? rgb[3 * x] : fill[0], g = colour ? rgb[3 * x + 1] : fill[1],
                   b = colour ? rgb[3 * x + 2] : fill[2];
      auto premultiplied = [k](double v) { return static_cast<uint32_t>(v * k / 255 + 0.5); };
      out[x] = k << 24 | premultiplied(r) << 16 | premultiplied(g) << 8 | premultiplied(b);
    }
  };

  PixelBox box;
  if (invertible && smooth && FillsOntoThePage() && WholePixelsOnThePage(corners, &box)) {
    CairoGoodShrink shrink(width, height, toImage, box);
    if (shrink.Ready()) {
      // Shrunk as the rows come to the very samples cairo's filter would give, and laid on
      // the same pixels: the whole image is never held.
      cairo_surface_t* shrunk = shrink.Shrink(nextRow);
      cairo_save(fContext);
      cairo_identity_matrix(fContext);
      cairo_set_source_surface(fContext, shrunk, box.x0, box.y0);
      cairo_rectangle(fContext, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
      cairo_clip(fContext);
      Composite([&] { cairo_paint_with_alpha(fContext, fFill[3]); });
      cairo_restore(fContext);
      cairo_surface_destroy(shrunk);
      gco_Release(colour);
      gco_Release(alpha);
      return;
    }
  }

  // Every pixel is written, so the picture's memory is not cleared first.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  std::unique_ptr<unsigned char, decltype(&std::free)> memory(
      stride > 0 && height <= kLargestSurfaceSide ? static_cast<unsigned char*>(std::malloc(static_cast<size_t>(stride) * height))
                                                  : nullptr,
      &std::free);
  cairo_surface_t* surface =
      memory ? cairo_image_surface_create_for_data(memory.get(), CAIRO_FORMAT_ARGB32, width, height, stride) : nullptr;
  if (surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    for (int32_t y = 0; y < height; ++y) nextRow(reinterpret_cast<uint32_t*>(memory.get() + static_cast<size_t>(y) * stride));
    cairo_surface_mark_dirty(surface);
    if (invertible) {
      cairo_save(fContext);
      cairo_identity_matrix(fContext);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
      cairo_pattern_set_matrix(pattern, &toImage);
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
      cairo_set_source(fContext, pattern);
      cairo_new_path(fContext);
      cairo_move_to(fContext, corners[0].x, corners[0].y);
      cairo_line_to(fContext, corners[1].x, corners[1].y);
      cairo_line_to(fContext, corners[3].x, corners[3].y);
      cairo_line_to(fContext, corners[2].x, corners[2].y);
      cairo_close_path(fContext);
      cairo_clip(fContext);
      Composite([&] { cairo_paint_with_alpha(fContext, fFill[3]); });
      cairo_restore(fContext);
      cairo_pattern_destroy(pattern);
    }
  }
  cairo_surface_destroy(surface);
  gco_Release(colour);
  gco_Release(alpha);
}

}  // namespace pdfengine
