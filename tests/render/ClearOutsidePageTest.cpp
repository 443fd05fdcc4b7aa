// The paper around a rotated page is painted white: exactly the pixels outside the page's
// device polygon, within the given device rectangle or the view's, whatever clip was set.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "render/StandardRendererFixture.h"

namespace OXU::testing {
namespace {

const DLColor kRed(255, 0, 0);
const DLColor kWhite(255, 255, 255);

class ClearOutsidePageTest : public StandardRendererFixture {
 protected:
  void SetUp() override {
    StandardRendererFixture::SetUp();
    target.Fill(kRed.ToColorRef());
    // The reference: the page's polygon filled black on a white raster.
    ASSERT_TRUE(pageMask.Create(kWidth, kHeight));
    pageMask.Fill(0xFFFFFF);
    HRGN polygon = CreatePolygonRgn(kDeviceCorners, 4, ALTERNATE);
    FillRgn(pageMask.GetMemoryDC(), polygon, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(polygon);
  }

  // Pixels whose colour differs from what clearing outside the page within `area` leaves.
  int Mismatches(const RECT& area) const {
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool onPage = PixelOf(pageMask, x, y) == DLColor(0, 0, 0);
        const bool inArea = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        wrong += Pixel(x, y) != (onPage || !inArea ? kRed : kWhite);
      }
    }
    return wrong;
  }

  void Clear(const RECT* area) {
    DLPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = Page(kDeviceCorners[i].x, kDeviceCorners[i].y);
    renderer.ClearOutsidePage(corners, area);
  }

  // A page turned by 45 degrees within the 200 x 100 device.
  static constexpr POINT kDeviceCorners[4] = {{100, 5}, {180, 50}, {100, 95}, {20, 50}};
  CColorRasterImageDC pageMask;
};

TEST_F(ClearOutsidePageTest, WhitensExactlyTheViewOutsideTheRotatedPageAndResetsTheClip) {
  // A clip left by the page's drawing does not limit the clearing.
  HRGN leftOver = CreateRectRgn(0, 0, 10, 10);
  SelectClipRgn(dc, leftOver);
  DeleteObject(leftOver);

  Clear(nullptr);

  EXPECT_EQ(Mismatches(RECT{0, 0, kWidth, kHeight}), 0);
  EXPECT_EQ(Pixel(100, 50), kRed);
  EXPECT_EQ(Pixel(0, 0), kWhite);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, clip), 0);
  DeleteObject(clip);
}

TEST_F(ClearOutsidePageTest, AGivenDeviceRectangleBoundsTheClearing) {
  const RECT left{0, 0, 100, kHeight};
  Clear(&left);
  EXPECT_EQ(Mismatches(left), 0);
  EXPECT_EQ(Pixel(199, 0), kRed);
}

}  // namespace
}  // namespace OXU::testing
