// A line of text drawn through the PDF engine's device base onto the cairo sink: as the font's
// glyph bitmaps and as its outlines filled by cairo, the two pictures differ only by their
// anti-aliasing.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pdfengine/devices/CairoSink.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/gfxdv.h"
#include "support/ImageCompare.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

constexpr int kWidth = 400, kHeight = 60;

// The text on white, with glyph bitmaps of the depth (0: outlines).
cairo_surface_t* Draw(FntFT* font, int depth) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_paint(context);
  pdfengine::CairoSink* sink = pdfengine::CairoSink::New(context, kWidth, kHeight, 72);
  sink->SetGlyphBitmapDepth(depth);
  GfxDv* device = GfxDv::New(sink);
  Clr* black = ClrRgb::New();
  const double rgb[3] = {0, 0, 0};
  black->SetValues(3, rgb);
  device->SetFillColor(black);
  device->SetFont(font);
  device->SetFontSize(28);
  const double at[6] = {1, 0, 0, 1, 8, 20};
  device->BeginText();
  device->SetTextMatrix(at);
  const char* text = "Hamburgefonstiv 0123 AVAWAY";
  device->ShowText(reinterpret_cast<const uint8_t*>(text), static_cast<int>(std::strlen(text)), nullptr, 0);
  device->EndText();
  device->Release();
  sink->Release();
  cairo_destroy(context);
  cairo_surface_flush(surface);
  return surface;
}

int64_t Ink(cairo_surface_t* surface) {
  int64_t ink = 0;
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ink += 255 - data[y * stride + 4 * x];
  }
  return ink;
}

using CairoSinkTextTest = testsupport::EngineFixture;

TEST_F(CairoSinkTextTest, GlyphBitmapsAndOutlinesDrawTheSameText) {
  CharEnc* encoding = CharEnc::New(CharEnc::kWinAnsi);
  FntFT* font = FntFiles::FindEx("Helvetica", encoding);
  encoding->Release();
  ASSERT_NE(font, nullptr);
  cairo_surface_t* outlines = Draw(font, 0);
  for (int depth : {8, 1}) {
    cairo_surface_t* bitmaps = Draw(font, depth);
    const double psnr = testsupport::Psnr(bitmaps, outlines);
    // Grey bitmaps (29.3 dB when written) differ from cairo's own coverage at the edges only;
    // one-bit bitmaps (22.9 dB) lose all anti-aliasing.
    EXPECT_GE(psnr, depth == 8 ? 27 : 20) << "depth " << depth;
    EXPECT_LT(psnr, 100) << "the bitmaps were drawn, not the outlines";
    EXPECT_NEAR(static_cast<double>(Ink(bitmaps)), static_cast<double>(Ink(outlines)), Ink(outlines) * 0.15);
    cairo_surface_destroy(bitmaps);
  }
  EXPECT_GT(Ink(outlines), 255 * 2000);
  cairo_surface_destroy(outlines);
  font->Release();
}

}  // namespace
