// Applying a page's clips ahead of drawing: what the clip hides goes, rasters across its edge are
// cropped, clip records that clip nothing go, and the page draws the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PageDrawing.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageClipping.h"
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODPropSetModifyClipRegion.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "raster/ColorRasterImage.h"

namespace OXU::testing {
namespace {

using Op = ZODPropSetModifyClipRegion::Operation;
constexpr int kWidth = 200;
constexpr int kHeight = 100;

class PageClips : public ::testing::Test {
 protected:
  void SetUp() override { page.SetExtents(DLRect::FromBounds(0, 0, kWidth, kHeight)); }

  ZODElement* Last() { return page.GetDisplayList().GetLast(); }

  ZODElement* Clip(int operation, float minX, float minY, float maxX, float maxY) {
    const DLPoint corners[5] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}, {minX, minY}};
    DLInsertModifyClipRegion record{operation, operation == Op::kClear ? 0 : 5, corners};
    page.InsertRecord(TypeCode::kModifyClipRegion, &record);
    return Last();
  }

  ZODElement* SaveClip(bool push) {
    int32_t flag = push ? 1 : 0;
    page.InsertRecord(TypeCode::kPushPopClipRegion, &flag);
    return Last();
  }

  ZODElement* Box(float minX, float minY, float maxX, float maxY) {
    const DLPoint corners[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    DLInsertFlaggedPoints record{0, 4, corners};
    page.InsertRecord(TypeCode::kPolygon, &record);
    return Last();
  }

  // A raster of 50 x 10 pixels, one page unit each, at (x, y), every row its own shade (the
  // screen renderer blends neighbouring pixels: a cut across equal pixels shows no seam).
  ZODDrawEmbeddedRaster* Raster(float x, float y) {
    CColorRasterImage pixels;
    pixels.Create(50, 10);
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 50; ++column) {
        uint8_t* p = pixels.GetBits() + row * pixels.GetStride() + column * 3;
        p[0] = 40;
        p[1] = static_cast<uint8_t>(row * 20);
        p[2] = 200;
      }
    DLInsertEmbeddedRaster record{};
    record.matrixGiven = 1;
    record.matrix[0] = record.matrix[3] = 1;
    record.matrix[4] = x;
    record.matrix[5] = y;
    record.opacity = 1;
    record.rop = 0xCC0020;
    record.width = 50;
    record.height = 10;
    record.stride = pixels.GetStride();
    record.bytesPerPixel = 3;
    record.pixels = pixels.GetBits();
    page.InsertRecord(TypeCode::kEmbeddedRaster, &record);
    return static_cast<ZODDrawEmbeddedRaster*>(Last());
  }

  bool Holds(const ZODElement* element) {
    ZODDisplayList& list = page.GetDisplayList();
    for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it)
      if (*it == element) return true;
    return false;
  }

  ZODPage page;
};

TEST_F(PageClips, HiddenContentGoesAndThePageDrawsTheSame) {
  // A needless clip: what it encloses lies inside it, and the pop restores the clip before it.
  ZODElement* push = SaveClip(true);
  ZODElement* needless = Clip(Op::kSet, 5, 5, 195, 95);
  ZODElement* enclosed = Box(10, 10, 15, 15);
  ZODElement* pop = SaveClip(false);
  // A needed clip.
  ZODElement* needed = Clip(Op::kSet, 20, 20, 120, 80);
  ZODElement* inside = Box(30, 30, 40, 40);
  ZODElement* across = Box(100, 60, 140, 70);
  ZODElement* outside = Box(150, 30, 180, 40);
  ZODDrawEmbeddedRaster* raster = Raster(0, 45);  // its left 20 columns are outside
  ZODDrawEmbeddedRaster* hidden = Raster(130, 85);
  const std::vector<uint8_t> before = DrawPage(page, kWidth, kHeight);
  ASSERT_LT(std::count(before.begin(), before.end(), 255), static_cast<long>(before.size()));

  const ZODClipPassResult result = ApplyPageClips(page);
  EXPECT_EQ(result.removedElements, 2);
  EXPECT_EQ(result.removedClipRecords, 1);
  EXPECT_FALSE(Holds(outside) || Holds(hidden) || Holds(needless));
  EXPECT_TRUE(Holds(push) && Holds(enclosed) && Holds(pop) && Holds(needed) && Holds(inside) && Holds(across));
  ASSERT_TRUE(Holds(raster));
  EXPECT_EQ(raster->GetRaster()->GetWidth(), 30);
  DLRect extents;
  raster->GetExtents(extents, nullptr);
  EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(20, 45, 50, 55)));
  EXPECT_EQ(DescribeDifference(DrawPage(page, kWidth, kHeight), before, kWidth, kHeight), "same");

  const ZODClipPassResult again = ApplyPageClips(page);
  EXPECT_EQ(again.removedElements + again.removedClipRecords, 0);
}

TEST_F(PageClips, ClipsThatLaterClipsBuildOnOrThatWidenTheClipStay) {
  // The AND that follows combines with the first clip: the first stays though nothing needed it.
  ZODElement* first = Clip(Op::kSet, 10, 10, 100, 90);
  Box(20, 20, 30, 30);
  ZODElement* narrowing = Clip(Op::kAnd, 10, 10, 50, 90);
  Box(20, 20, 30, 30);
  // Clearing widens the clip: dropping it would clip what is drawn after it.
  ZODElement* cleared = Clip(Op::kClear, 0, 0, 0, 0);
  Box(150, 20, 160, 30);
  // A clip replaced before anything is drawn under it clips nothing.
  ZODElement* unused = Clip(Op::kSet, 0, 0, 5, 5);
  // Set after a narrower clip, this one would widen it: it stays.
  ZODElement* last = Clip(Op::kSet, 140, 10, 190, 90);
  Box(150, 20, 160, 30);
  const std::vector<uint8_t> before = DrawPage(page, kWidth, kHeight);

  EXPECT_EQ(ApplyPageClips(page).removedClipRecords, 2);
  EXPECT_TRUE(Holds(first) && Holds(cleared) && Holds(last));
  EXPECT_FALSE(Holds(narrowing) || Holds(unused));
  EXPECT_EQ(DescribeDifference(DrawPage(page, kWidth, kHeight), before, kWidth, kHeight), "same");
}

}  // namespace
}  // namespace OXU::testing
