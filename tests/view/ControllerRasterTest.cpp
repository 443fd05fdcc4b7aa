// Mirroring a scanned page's raster through the controller.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "platform/gdi/GdiTypes.h"
#include "raster/ColorRasterImage.h"
#include "view/ControllerFixture.h"

namespace OXU::testing {
namespace {

// Top-left, top-right, bottom-left, bottom-right of the 2 x 2 raster.
const DLColor kCorners[4] = {DLColor(255, 0, 0), DLColor(0, 255, 0), DLColor(0, 0, 255), DLColor(255, 255, 0)};

// Flips are checked by corner colour: with four distinct colours, a swap of columns, of rows or of
// both gives a different order.
class ControllerRasterTest : public ControllerTest {
 protected:
  // After the two drawing pages: page 2 holds only a raster with a distinct colour in each
  // corner, drawn in raster world space when asked.
  void AddRasterPage(bool rasterWorldspace) {
    CColorRasterImage pixels;
    ASSERT_TRUE(pixels.Create(2, 2));
    for (int i = 0; i < 4; ++i) {
      // Rows are stored bottom up, hence 1 - i / 2: corner 1 (top right) goes to row 1, byte 3,
      // and corner 2 (bottom left) to row 0, byte 0.
      uint8_t* pixel = pixels.GetBits() + static_cast<size_t>(1 - i / 2) * pixels.GetStride() + (i % 2) * 3;
      pixel[0] = kCorners[i].blue;
      pixel[1] = kCorners[i].green;
      pixel[2] = kCorners[i].red;
    }
    // The index is fixed at 2, so the two drawing pages must have been opened first.
    ASSERT_EQ(document.CreatePage(DLString(), DLString(), 2), 0);
    ZODPage& page = *document.GetPage(2);
    PageRecordWriter w(page);
    w.Header(2, 2, 0.01f);
    DLInsertEmbeddedRaster record{};
    // The record starts zeroed, so setting the two diagonal entries leaves an identity matrix
    // without offset.
    record.matrixGiven = 1;
    record.matrix[0] = record.matrix[3] = 1;
    record.opacity = 1;
    record.rop = SRCCOPY;
    record.width = record.height = 2;
    // Taken from the image, as a row may be padded beyond its 2 x 3 = 6 pixel bytes.
    record.stride = pixels.GetStride();
    record.bytesPerPixel = 3;
    record.pixels = pixels.GetBits();
    w.Insert(TypeCode::kEmbeddedRaster, &record);
    w.End();
    page.GetHeader()->SetFlag(ZODHeader::kHasRasterWorldspace, rasterWorldspace);
  }

  // The four corners of the page's raster as it now is.
  std::vector<DLColor> Corners() {
    ZODDisplayList& list = document.GetPage(2)->GetDisplayList();
    for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) {
      int width = 0, height = 0, dpi = 0;
      bool monochrome = false;
      CRasterImage* image = nullptr;
      DLMatrix matrix;
      // Skips null entries and elements that carry no raster, so the first raster in list order is
      // the one read.
      if (*it == nullptr || !(*it)->GetRasterInfo(width, height, dpi, monochrome, image, matrix)) continue;
      const auto& colour = dynamic_cast<const CColorRasterImage&>(*image);
      return {PixelAt(colour, 0, 0), PixelAt(colour, 1, 0), PixelAt(colour, 0, 1), PixelAt(colour, 1, 1)};
    }
    // Without a raster the result is empty, which fails a comparison with four colours instead of
    // crashing.
    return {};
  }
};

TEST_F(ControllerRasterTest, FlippingMirrorsTheFirstRasterOfAScannedPageAndRedrawsTheViews) {
  OpenPages(2);
  AddRasterPage(true);
  const std::vector<DLColor> before(std::begin(kCorners), std::end(kCorners));
  ASSERT_EQ(Corners(), before);
  // Earlier steps may have raised this event already, so only growth from here counts.
  const int redraws = host.Count(6);
  controller.FlipRaster(true, 2);
  // Left and right change places within each row: corners 0 1 / 2 3 become 1 0 / 3 2.
  EXPECT_EQ(Corners(), (std::vector<DLColor>{kCorners[1], kCorners[0], kCorners[3], kCorners[2]}));
  EXPECT_GT(host.Count(6), redraws);
  controller.FlipRaster(true, 2);
  // The second horizontal flip undid the first, so this vertical one acts on the original order
  // and swaps just the rows, giving 2 3 / 0 1.
  controller.FlipRaster(false, 2);
  EXPECT_EQ(Corners(), (std::vector<DLColor>{kCorners[2], kCorners[3], kCorners[0], kCorners[1]}));
}

TEST_F(ControllerRasterTest, PagesOutsideRasterWorldSpaceAreNotFlipped) {
  OpenPages(2);
  AddRasterPage(false);
  const int redraws = host.Count(6);
  controller.FlipRaster(true, 2);
  // Only pages 0 to 2 exist, so this index must be ignored without an event.
  controller.FlipRaster(true, 7);
  EXPECT_EQ(Corners(), std::vector<DLColor>(std::begin(kCorners), std::end(kCorners)));
  EXPECT_EQ(host.Count(6), redraws);
}

}  // namespace
}  // namespace OXU::testing
