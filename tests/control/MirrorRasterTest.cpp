// Mirroring a scanned page as a host does: MirrorRaster on a page drawn in its raster's own space
// turns the raster left to right in the window at once and tells the host with QivEvent(100);
// on a drawn page (where the mirror command is not available) nothing changes and nothing fires.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <limits>
#include <string>

#include "control/CDocumentDrawingWnd.h"
#include "control/OxtPackage.h"
#include "control/ViewerControlFixture.h"
#include "support/ImageCompare.h"
#include "platform/win/testing/Driver.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

constexpr DISPID kQivEvent = 3;
constexpr long kRasterMirrored = 100;

// A scanned page: four by two pixels, red but for a blue right quarter, filling the page; its
// header marks it as drawn in the raster's space.
constexpr char kScannedPage[] = R"(page "Scan"
0x8001 [f32 0 0 400 200] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 1
0x1013 u8 1 f32 0 0 f32 1 0 f32 0 1 f32 100 0 0 100 0 0 u8 0 0 0 f32 1 u32 0x00CC0020 i32 4 i32 2 i32 12 i32 3 hex "0000ff0000ff0000ffff00000000ff0000ff0000ffff0000" text null null i32 0
)";

// A picture's pixel as 0xRRGGBB.
uint32_t PixelAt(cairo_surface_t* picture, int x, int y) {
  const uint8_t* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
  return *reinterpret_cast<const uint32_t*>(row + 4 * x) & 0xFFFFFF;
}

class MirrorRasterTest : public ViewerControlTest {
 protected:
  // The drawing window as it shows now.
  cairo_surface_t* Picture(const std::string& name) {
    driver.PaintPending();
    EXPECT_TRUE(driver.RenderToPng(control->GetDocumentDrawingWindow()->GetHwnd(), folder.Native(name)));
    cairo_surface_t* picture = testsupport::ReadPng(folder.Native(name));
    cairo_surface_flush(picture);
    return picture;
  }
  int Mirrored() {
    int count = 0;
    for (const EventLog::Event& event : log->events) count += event.id == kQivEvent && event.number == kRasterMirrored;
    return count;
  }

  testsupport::ScratchFolder folder;
};

TEST_F(MirrorRasterTest, AScannedPageTurnsLeftToRightInTheWindow) {
  Open(PackageFrom(folder, "scan", kScannedPage));
  cairo_surface_t* before = Picture("before.png");
  ASSERT_EQ(cairo_surface_status(before), CAIRO_STATUS_SUCCESS);
  // Where the raster shows: the box of its red and blue pixels.
  const int width = cairo_image_surface_get_width(before), height = cairo_image_surface_get_height(before);
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (const uint32_t p = PixelAt(before, x, y); p == 0xFF0000 || p == 0x0000FF) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GT(right - left, 8) << "the raster does not show";
  EXPECT_EQ(PixelAt(before, left + 1, (top + bottom) / 2), 0xFF0000u);

  ASSERT_EQ(viewer->MirrorRaster(1, 0), S_OK);
  EXPECT_EQ(Mirrored(), 1);
  cairo_surface_t* after = Picture("after.png");
  // Every pixel of the raster's box is the one across from it before, but for the few columns
  // by which the window cuts the page's edge and where red meets blue.
  constexpr int kLooseColumns = 8;
  int differing = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) differing += PixelAt(after, x, y) != PixelAt(before, left + right - x, y);
  EXPECT_LE(differing, kLooseColumns * (bottom - top + 1));
  EXPECT_EQ(PixelAt(after, left + 1, (top + bottom) / 2), 0x0000FFu);

  // Ctrl+F mirrors the current page again: back as it was.
  SetFocus(control->GetDocumentDrawingWindow()->GetHwnd());
  driver.Key('F', oxu::win::testing::kCtrl);
  EXPECT_EQ(Mirrored(), 2);
  cairo_surface_t* again = Picture("again.png");
  EXPECT_EQ(testsupport::Psnr(before, again), std::numeric_limits<double>::infinity());
  cairo_surface_destroy(before);
  cairo_surface_destroy(after);
  cairo_surface_destroy(again);
}

TEST_F(MirrorRasterTest, ADrawnPageIsNotMirrored) {
  Open();
  cairo_surface_t* before = Picture("before.png");
  ASSERT_EQ(viewer->MirrorRaster(1, 0), S_OK);
  EXPECT_EQ(Mirrored(), 0);
  cairo_surface_t* after = Picture("after.png");
  EXPECT_EQ(testsupport::Psnr(before, after), std::numeric_limits<double>::infinity());
  cairo_surface_destroy(before);
  cairo_surface_destroy(after);
}

}  // namespace
}  // namespace OXU::testing
