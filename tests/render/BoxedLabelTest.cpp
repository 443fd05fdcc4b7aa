/*
 * Draws a framed label into a raster and inspects its pixels together with the device rectangle
 * handed back. The view maps a 200 x 200 page onto a device of the same size with y turned over,
 * which the expected centres rely on. A point off the view and a renderer with no view are covered
 * as well.
 */
#include <gtest/gtest.h>

#include "raster/RasterImageDC.h"
#include "render/RasterPixels.h"
#include "render/RecordingRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

class BoxedLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const DLRect page = DLRect::FromBounds(0, 0, 200, 200);
    const RECT device{0, 0, 200, 200};
    view.UpdateTransform(&page, &device);
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  }
  ZODViewState view;
  RecordingRenderer renderer;
  CColorRasterImageDC raster;
  const DLColor red{255, 0, 0};
  const DLString text{u"W"};
};

TEST_F(BoxedLabelTest, LabelIsCentredOnThePointAndFramed) {
  const float at[2] = {60.0f, 150.0f};  // device (60, 50)
  RECT out{0, 0, 0, 0};
  renderer.DrawBoxedLabel(&red, at, &text, 96, &raster, &out);
  const int width = out.right - out.left;
  const int height = out.bottom - out.top;
  ASSERT_GT(width, 4);
  ASSERT_GT(height, 10);
  // The shift rounds down: a label 15 wide would have its centre 7 pixels from its left edge.
  EXPECT_EQ(out.left + (width >> 1), 60);
  EXPECT_EQ(out.top + (height >> 1), 50);
  ASSERT_EQ(raster.GetWidth(), width);
  ASSERT_EQ(raster.GetHeight(), height);

  EXPECT_EQ(PixelAt(raster, 0, height / 2), red);
  EXPECT_EQ(PixelAt(raster, width - 1, height / 2), red);
  int black = 0;
  int white = 0;
  // The one pixel frame is left out, so the counts come from the inside alone.
  for (int y = 1; y < height - 1; ++y) {
    for (int x = 1; x < width - 1; ++x) {
      const DLColor c = PixelAt(raster, x, y);
      black += c == DLColor(0, 0, 0);
      white += c == DLColor(255, 255, 255);
    }
  }
  EXPECT_GT(black, 10);  // the text, in the collision colour
  EXPECT_GT(white, 10);  // on the paper colour
}

TEST_F(BoxedLabelTest, TextOutsideTheViewIsNotDrawnButFramed) {
  // Maps to device (1000, -800), well outside the 200 x 200 view.
  const float at[2] = {1000.0f, 1000.0f};
  RECT out{0, 0, 0, 0};
  renderer.DrawBoxedLabel(&red, at, &text, 96, &raster, &out);
  ASSERT_GT(out.right, 900);
  // No text: the inside of the frame is one colour.
  const DLColor inside = PixelAt(raster, 1, 1);
  for (int y = 1; y < raster.GetHeight() - 1; ++y) {
    for (int x = 1; x < raster.GetWidth() - 1; ++x) ASSERT_EQ(PixelAt(raster, x, y), inside);
  }
  EXPECT_EQ(PixelAt(raster, 0, 1), red);
}

TEST_F(BoxedLabelTest, NothingWithoutAView) {
  RecordingRenderer unbound;
  const float at[2] = {0.0f, 0.0f};
  RECT out{1, 2, 3, 4};
  unbound.DrawBoxedLabel(&red, at, &text, 96, &raster, &out);
  // Begin was not called for this renderer, so the rectangle keeps its old values and the raster
  // is not created.
  EXPECT_EQ(out.left, 1);
  EXPECT_EQ(raster.GetWidth(), 0);
}

}  // namespace
}  // namespace OXU
