/*
 * Tests two collectors of figure points: one keeps the points in a growing array, the other
 * replays them into the path of a GDI device context. The array is inspected directly, while the
 * replayed path is read back from GDI as points with their types.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/CSimpleDCPathifier.h"
#include "geometry/CSimplePathifier.h"
#include "platform/gdi/Gdi.h"

namespace OXU {
namespace {

TEST(CSimplePathifier, CapacityGrowsByATenthOrAFifth) {
  CSimplePathifier pathifier;
  EXPECT_EQ(pathifier.GetCapacity(), 0);
  std::vector<int32_t> capacities;
  for (int i = 0; i < 80; ++i) {
    pathifier.AddPoint({static_cast<float>(i), 0.0f});
    if (capacities.empty() || capacities.back() != pathifier.GetCapacity()) capacities.push_back(pathifier.GetCapacity());
  }
  // Each step is the larger of 10 and a fifth of the capacity: 50 grows by 10, 60 by 12, and 72 by
  // 14 after truncation.
  EXPECT_EQ(capacities, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 72, 86}));
  pathifier.Reset();
  EXPECT_EQ(pathifier.GetCount(), 0);
  EXPECT_EQ(pathifier.GetCapacity(), 0);
}

TEST(CSimplePathifier, ClosingRepeatsTheVeryFirstPoint) {
  CSimplePathifier pathifier;
  pathifier.EndFigure(true);
  EXPECT_EQ(pathifier.GetCount(), 0);
  pathifier.AddPoint({1, 2});
  pathifier.AddPoint({3, 4});
  pathifier.EndFigure(false);
  pathifier.AddPoint({5, 6});
  pathifier.EndFigure(true);
  ASSERT_EQ(pathifier.GetCount(), 4);
  // Closing the second figure adds (1,2), the start of the first figure, not its own start (5,6).
  EXPECT_EQ(pathifier.GetPoints()[3].x, 1.0f);
  EXPECT_EQ(pathifier.GetPoints()[3].y, 2.0f);
}

struct PathPoint {
  LONG x, y;
  BYTE type;
  bool operator==(const PathPoint&) const = default;
};

std::vector<PathPoint> ReplayFigure(bool close, const DLMatrix* matrix) {
  HDC hdc = CreateCompatibleDC(nullptr);
  CSimpleDCPathifier pathifier;
  pathifier.SetTarget(hdc, matrix);
  BeginPath(hdc);
  pathifier.AddPoint({0, 0});
  pathifier.AddPoint({10, 0});
  pathifier.EndFigure(close);
  EndPath(hdc);
  // A size of 0 makes GetPath return only the number of points, which then sizes the buffers for
  // the second call. An error gives -1, so the result stays empty.
  const int count = GetPath(hdc, nullptr, nullptr, 0);
  std::vector<PathPoint> out;
  if (count > 0) {
    std::vector<POINT> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    GetPath(hdc, points.data(), types.data(), count);
    for (int i = 0; i < count; ++i) out.push_back({points[i].x, points[i].y, types[i]});
  }
  DeleteDC(hdc);
  return out;
}

TEST(CSimpleDCPathifier, OpenFiguresStepRightClosedOnesReturn) {
  const DLMatrix identity;
  // An open figure gets one extra point, a unit to the right of its last.
  EXPECT_EQ(ReplayFigure(false, &identity),
            (std::vector<PathPoint>{{0, 0, PT_MOVETO}, {10, 0, PT_LINETO}, {11, 0, PT_LINETO}}));
  EXPECT_EQ(ReplayFigure(true, &identity),
            (std::vector<PathPoint>{{0, 0, PT_MOVETO}, {10, 0, PT_LINETO}, {0, 0, PT_LINETO | PT_CLOSEFIGURE}}));
  // Without a matrix the points are only counted.
  EXPECT_TRUE(ReplayFigure(false, nullptr).empty());
}

TEST(CSimpleDCPathifier, GridPointsRoundHalfUpTowardZero) {
  DLMatrix m;
  m.SetAffine(2.0, 0.0, 0.0, 2.0, 0.25, -3.0);
  // A half is added before truncating: 2.65 becomes 3.15 and then 3, while -0.6 becomes -0.1.
  const POINT p = ToGridPoint(m, {1.2f, 1.2f});  // 2.65, -0.6
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 0);  // -0.1 truncates toward zero
}

}  // namespace
}  // namespace OXU
