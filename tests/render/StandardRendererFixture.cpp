/*
 * Prepares a white page, a hit map and a one-to-one view for each test, binds the renderer to
 * them, and ends the drawing afterwards. The pixel readers serve the assertions.
 */
#include "render/StandardRendererFixture.h"

#include "render/RasterPixels.h"

namespace OXU::testing {

void StandardRendererFixture::SetUp() {
  ASSERT_TRUE(target.Create(kWidth, kHeight));
  ASSERT_TRUE(hitMap.Create(kWidth, kHeight));
  target.Fill(0xFFFFFF);
  const DLRect page = DLRect::FromBounds(0, 0, kWidth, kHeight);
  const RECT device{0, 0, kWidth, kHeight};
  view.UpdateTransform(&page, &device);
  dc = target.GetMemoryDC();
  renderer.Begin(dc, &target, hitMap.GetMemoryDC(), &hitMap, &view, nullptr, nullptr, nullptr);
  // Regions are recorded only while the hit map is active, so it is switched on for every test; a
  // test that wants it off suspends it.
  renderer.ResumeHitMap();
  renderer.BeginDraw(dc);
}

void StandardRendererFixture::TearDown() { renderer.EndDraw(dc); }

DLColor StandardRendererFixture::PixelOf(const CRasterImage& image, int x, int y) { return PixelAt(image, x, y); }

int StandardRendererFixture::InkIn(int left, int top, int right, int bottom) const {
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ink += Pixel(x, y) != DLColor(255, 255, 255);
  return ink;
}

}  // namespace OXU::testing
