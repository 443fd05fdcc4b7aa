// Images shrunk ahead as cairo's GOOD filter shrinks them, laid on whole pixels, against cairo
// painting the same image through the same matrix and clip: every byte of the page must be
// cairo's, at the page's middle and its edges, with the image reaching past the page or not,
// upright or mirrored, opaque or with alpha.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "pdfengine/devices/CairoGoodShrink.h"

namespace {

using pdfengine::CairoGoodShrink;
using pdfengine::PixelBox;

// The image's rows handed over one by one, as the sink reads them.
cairo_surface_t* ShrinkAsCairoGood(cairo_surface_t* image, const cairo_matrix_t& toImage, const PixelBox& box) {
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  CairoGoodShrink shrink(width, height, toImage, box);
  if (!shrink.Ready()) return nullptr;
  int y = 0;
  return shrink.Shrink([&](uint32_t* row) {
    std::memcpy(row, cairo_image_surface_get_data(image) + static_cast<size_t>(y++) * cairo_image_surface_get_stride(image),
                static_cast<size_t>(width) * 4);
  });
}

constexpr int kPageWidth = 816, kPageHeight = 1056;  // a letter page at 96 dpi

// Grain that changes from pixel to pixel, so a tap taken at the wrong place shows.
cairo_surface_t* Picture(int width, int height, bool withAlpha) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t a = withAlpha ? 55 + (x * 7 + y * 3) % 201 : 255;
      const uint32_t r = (x * 37 + y * 11) % 256 * a / 255, g = (x * x + 5 * y) % 256 * a / 255,
                     b = (x ^ y) * 13 % 256 * a / 255;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

cairo_surface_t* Page() {
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, 0.9, 0.6, 0.3);
  cairo_paint(cr);
  cairo_destroy(cr);
  return page;
}

struct Case {
  const char* name;
  int imageWidth, imageHeight;
  double x0, y0, x1, y1;  // where image pixel (0, 0) and the far corner land, in device pixels
  bool withAlpha;
};

class CairoGoodShrinkTest : public testing::TestWithParam<Case> {};

TEST_P(CairoGoodShrinkTest, GivesTheBytesOfCairosOwnPaint) {
  const Case& c = GetParam();
  cairo_surface_t* image = Picture(c.imageWidth, c.imageHeight, c.withAlpha);
  cairo_matrix_t toImage;
  cairo_matrix_init(&toImage, (c.x1 - c.x0) / c.imageWidth, 0, 0, (c.y1 - c.y0) / c.imageHeight, c.x0, c.y0);
  ASSERT_EQ(cairo_matrix_invert(&toImage), CAIRO_STATUS_SUCCESS);
  const PixelBox box{std::max(0, static_cast<int>(std::min(c.x0, c.x1))), std::max(0, static_cast<int>(std::min(c.y0, c.y1))),
                     std::min(kPageWidth, static_cast<int>(std::max(c.x0, c.x1))),
                     std::min(kPageHeight, static_cast<int>(std::max(c.y0, c.y1)))};

  cairo_surface_t* expected = Page();
  cairo_t* cr = cairo_create(expected);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  cairo_pattern_set_matrix(pattern, &toImage);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
  cairo_clip(cr);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_pattern_destroy(pattern);

  cairo_surface_t* shrunk = ShrinkAsCairoGood(image, toImage, box);
  ASSERT_NE(shrunk, nullptr);
  cairo_surface_t* actual = Page();
  cr = cairo_create(actual);
  cairo_set_source_surface(cr, shrunk, box.x0, box.y0);
  cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  cairo_clip(cr);
  cairo_paint(cr);
  cairo_destroy(cr);

  cairo_surface_flush(expected);
  cairo_surface_flush(actual);
  const int stride = cairo_image_surface_get_stride(expected);
  int differing = 0;
  std::string first;
  for (int y = 0; y < kPageHeight; ++y) {
    const auto* e = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(expected) + y * stride);
    const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(actual) + y * stride);
    for (int x = 0; x < kPageWidth; ++x) {
      if ((e[x] & 0xFFFFFF) == (a[x] & 0xFFFFFF)) continue;
      if (differing++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d): cairo %06x, shrunk %06x", x, y, e[x] & 0xFFFFFF, a[x] & 0xFFFFFF);
        first = text;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first at " << first;
  cairo_surface_destroy(shrunk);
  cairo_surface_destroy(actual);
  cairo_surface_destroy(expected);
  cairo_surface_destroy(image);
}

// The photograph and the map tiles of the PDF pages benchmark at 96 dpi among them: where an
// image ends on the page's edge, cairo pads, though its doubles reach the edge from inside.
INSTANTIATE_TEST_SUITE_P(
    Shrinks, CairoGoodShrinkTest,
    testing::Values(Case{"photo_to_three_tenths", 600, 450, 12, 29, 192, 164, false},
                    Case{"tile_to_half", 256, 256, 136, 0, 272, 132, false},
                    Case{"by_four_thirds", 200, 120, 7, 3, 157, 93, false},
                    Case{"by_twenty_past_the_kernel_cap", 2000, 1000, 40, 50, 140, 100, false},
                    Case{"half_across_a_third_down", 400, 300, 50, 80, 250, 180, false},
                    Case{"past_the_page_edges", 500, 400, -30, 950, 220, 1170, false},
                    Case{"tile_on_the_pages_bottom_edge", 256, 256, 544, 924, 680, 1056, false},
                    Case{"tile_in_the_pages_corner", 256, 256, 680, 924, 816, 1056, false},
                    Case{"mirrored", 400, 300, 250, 10, 61, 160, false},
                    Case{"with_alpha", 300, 300, 20, 20, 157, 157, true},
                    Case{"far_from_the_origin", 300, 200, 211, 173, 299, 239, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CairoGoodShrinkRefusal, LeavesToCairoWhatItDoesNotShrinkByABoxFromTheTopDown) {
  cairo_surface_t* image = Picture(100, 100, false);
  cairo_matrix_t turned, upsideDown, enlarged, slightly, half;
  cairo_matrix_init(&turned, 0, 2, 2, 0, 0, 0);
  cairo_matrix_init(&upsideDown, 2.2, 0, 0, -2.2, 0, 120);
  cairo_matrix_init_scale(&enlarged, 0.5, 0.5);
  cairo_matrix_init_scale(&slightly, 1.2, 2);
  cairo_matrix_init(&half, 2, 0, 0, 2, -6, -10);
  const PixelBox box{0, 0, 50, 50};
  EXPECT_EQ(ShrinkAsCairoGood(image, turned, box), nullptr);
  EXPECT_EQ(ShrinkAsCairoGood(image, upsideDown, box), nullptr);
  EXPECT_EQ(ShrinkAsCairoGood(image, enlarged, box), nullptr);
  EXPECT_EQ(ShrinkAsCairoGood(image, slightly, box), nullptr);
  EXPECT_EQ(ShrinkAsCairoGood(image, half, box), nullptr);
  EXPECT_EQ(ShrinkAsCairoGood(image, slightly, PixelBox{10, 10, 10, 40}), nullptr);
  cairo_surface_destroy(image);
}

}  // namespace
