/*
 * Checks the clip region record from initialization through outline queries, writing and
 * comparison to rendering. One helper turns an operation number and a list of points into an
 * initialized element, and the tests then ask that element for its rectangle, polygon, size or
 * bytes. The rendering part runs the same record through two renderers, one of them not drawing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ElementTestSupport.h"
#include "TraceRenderer.h"
#include "displaylist/elements/ZODPropSetModifyClipRegion.h"
#include "geometry/CPointList.h"

namespace OXU::testing {
namespace {

// The record only points into the parameter vector, which is gone once the helper returns, so each
// check made on the result depends on what the element kept for itself.
std::unique_ptr<ZODPropSetModifyClipRegion> Clip(int32_t operation, std::vector<DLPoint> points) {
  auto clip = std::make_unique<ZODPropSetModifyClipRegion>();
  const DLInsertModifyClipRegion record{operation, static_cast<int32_t>(points.size()), points.data()};
  clip->Initialize(&record, DLMatrix(), nullptr);
  return clip;
}

TEST(ClipRegionRecord, RectangleTest) {
  struct Case {
    const char* name;
    std::vector<DLPoint> points;
    bool rectangle;
  } cases[] = {
      {"closed square of five points", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, true},
      {"open square of four points", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true},
      {"rotated square", {{1, 0}, {2, 1}, {1, 2}, {0, 1}}, false},
      {"five points not closing", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, false},
      {"triangle", {{0, 0}, {2, 0}, {2, 2}}, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    DLRect rect;
    EXPECT_EQ(Clip(0, c.points)->GetClipRectangle(rect), c.rectangle);
    if (c.rectangle) {
      EXPECT_TRUE(rect.IsEqual(DLRect::FromBounds(0, 0, 2, 2)));
    }
  }
}

TEST(ClipRegionRecord, ClearDropsTheOutline) {
  auto clip = Clip(0, {{0, 0}, {2, 0}, {2, 2}});
  clip->SetClipOperation(ZODPropSetModifyClipRegion::kClear);
  EXPECT_TRUE(clip->GetPoints().empty());
  EXPECT_EQ(clip->ComputeRecordSize(CDLIOSizes()), 11);
  // The 11 bytes above are a 6-byte record header, 1 for the operation and 4 for the point count.
  // In this stream the header is the 2-byte type alone, so 7 bytes follow the stream header.
  StreamBytes expected(false);
  expected.U8(2).U8(17).U8(0).U32(0).U16(0x200C).U8(1).U32(0);
  EXPECT_EQ(WriteStream({clip.get()}, 0), expected.Bytes());
}

TEST(ClipRegionRecord, PolygonEqualityAndRendering) {
  CPointList points;
  EXPECT_FALSE(Clip(0, {{1, 1}})->GetClipPolygon(points));
  EXPECT_EQ(points.GetCount(), 0);
  auto andClip = Clip(2, {{0, 0}, {2, 0}, {2, 2}});
  EXPECT_TRUE(andClip->GetClipPolygon(points));
  EXPECT_EQ(points.GetCount(), 3);
  // Both outlines are the same here; operation 2 against 3 is what makes the records unequal.
  EXPECT_FALSE(andClip->IsEqual(Clip(3, {{0, 0}, {2, 0}, {2, 2}}).get()));
  EXPECT_TRUE(andClip->IsClipInsideRect(DLRect::FromBounds(0, 0, 2, 2)));
  EXPECT_FALSE(andClip->IsClipInsideRect(DLRect::FromBounds(0, 0, 1, 2)));

  // The loading context only follows the state: its clip stays as it was.
  TraceRenderer loading;
  loading.SetDrawing(false);
  andClip->Render(loading, nullptr);
  EXPECT_FALSE(loading.GetRenderState().clipActive);
  TraceRenderer drawing;
  andClip->Render(drawing, nullptr);
  EXPECT_TRUE(drawing.GetRenderState().clipActive);
}

}  // namespace
}  // namespace OXU::testing
