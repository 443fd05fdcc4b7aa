// The started library and the DIB-section canvases of the tests.
#include "platform/gdiplus/GdiPlusFixture.h"

namespace oxu::test {

void GdiPlusTest::SetUp() {
  GdiplusStartupInput input;
  ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
}

// Pens, brushes and canvases local to a test body are destroyed before this runs, so their
// deleters still find the library started.
void GdiPlusTest::TearDown() { GdiplusShutdown(token_); }

PlusCanvas::PlusCanvas(int width, int height, int bitsPerPixel) : dib_(width, height, bitsPerPixel) {
  dib_.Clear(kWhite);
  EXPECT_EQ(GdipCreateFromHDC(dib_.dc(), &graphics_), Ok);
  GdipSetSmoothingMode(graphics_, SmoothingModeNone);
  GdipSetPixelOffsetMode(graphics_, PixelOffsetModeNone);
  GdipSetCompositingQuality(graphics_, CompositingQualityAssumeLinear);
}

// This body runs before dib_ is destroyed, so the graphics goes while its canvas still exists.
PlusCanvas::~PlusCanvas() { GdipDeleteGraphics(graphics_); }

PenPtr SolidPen(ARGB colour, REAL width) {
  GpPen* pen = nullptr;
  // ASSERT_EQ returns no value and would not compile here, so failure is only recorded.
  EXPECT_EQ(GdipCreatePen1(colour, width, UnitWorld, &pen), Ok);
  return PenPtr(pen);
}

BrushPtr SolidBrush(ARGB colour) {
  GpSolidFill* brush = nullptr;
  EXPECT_EQ(GdipCreateSolidFill(colour, &brush), Ok);
  return BrushPtr(brush);
}

}  // namespace oxu::test
