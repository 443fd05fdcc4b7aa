/*
 * Checks how a path is collected in device coordinates: lines are cut to the device rectangle,
 * repeated points and the inner points of straight runs are dropped, and figures are closed.
 * DevicePath makes an empty path on a device of 100 by 80, the tests feed it moves and lines, and
 * PointsOf turns the result into a list that can be compared whole. Clipping is off where merging,
 * closing and growth are tested, so the expected points are among those put in.
 */
#include "render/GdiPlusDevicePath.h"

#include <gtest/gtest.h>

#include <vector>

namespace OXU {
namespace {

struct TypedPoint {
  float x;
  float y;
  int type;
  // Coordinates are compared exactly, which works because the expected values are whole numbers
  // that a float holds without loss.
  bool operator==(const TypedPoint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TypedPoint& p) {
  return out << "(" << p.x << ", " << p.y << " t" << p.type << ")";
}

std::vector<TypedPoint> PointsOf(const GdiPlusDevicePath& path) {
  std::vector<TypedPoint> out;
  for (int i = 0; i < path.GetCount(); ++i) {
    out.push_back({path.GetPoints()[i].X, path.GetPoints()[i].Y, path.GetTypes()[i]});
  }
  return out;
}

constexpr int S = PathPointTypeStart;
constexpr int L = PathPointTypeLine;
constexpr int C = GdiPlusDevicePath::kLineAndClose;

GdiPlusDevicePath DevicePath(bool clip) {
  GdiPlusDevicePath path;
  // The arguments run left, right, top, bottom: x from 0 to 100 and y from 0 to 80.
  path.SetDeviceRect(0, 100, 0, 80);
  path.SetClipToDevice(clip);
  return path;
}

struct ClipCase {
  const char* name;
  float in[4];
  float out[4];
};

TEST(GdiPlusDevicePath, ClipSegmentToDevice) {
  // In the last case the line has x + y = -50 and meets the left edge at (0, -50). That point and
  // (10, -60) both lie above the device, so they move down to (0, 0) and (10, 0).
  const ClipCase cases[] = {
      {"inside stays", {10, 10, 90, 70}, {10, 10, 90, 70}},
      {"wholly left lies on the left edge", {-50, 10, -20, 60}, {0, 10, 0, 60}},
      {"wholly below lies on the bottom edge", {20, 90, 60, 200}, {20, 80, 60, 80}},
      {"beyond a corner lies on the corner", {-10, -10, -30, -50}, {0, 0, 0, 0}},
      {"horizontal crossing is cut at both edges", {-50, 40, 150, 40}, {0, 40, 100, 40}},
      {"diagonal crossing keeps its direction", {-20, -20, 120, 120}, {0, 0, 80, 80}},
      {"reversed diagonal keeps the ends' roles", {120, 120, -20, -20}, {80, 80, 0, 0}},
      {"one end inside", {50, 40, 50, 500}, {50, 40, 50, 80}},
      // Passes by the top-left corner: cut at the left edge first, then both ends lie above.
      {"missing the rectangle ends on its border", {-60, 10, 10, -60}, {0, 0, 10, 0}},
  };
  const GdiPlusDevicePath path = DevicePath(true);
  for (const ClipCase& c : cases) {
    float x0 = c.in[0], y0 = c.in[1], x1 = c.in[2], y1 = c.in[3];
    // The four coordinates are changed in place, hence the copies taken from the table.
    path.ClipSegmentToDevice(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x0, c.out[0]) << c.name;
    EXPECT_FLOAT_EQ(y0, c.out[1]) << c.name;
    EXPECT_FLOAT_EQ(x1, c.out[2]) << c.name;
    EXPECT_FLOAT_EQ(y1, c.out[3]) << c.name;
  }
}

TEST(GdiPlusDevicePath, FigureOutsideTheDeviceIsLaidOntoItsBorder) {
  GdiPlusDevicePath path = DevicePath(true);
  path.PathMoveTo(-50, 10);
  path.PathLineTo(-20, 60);
  EXPECT_EQ(PointsOf(path), (std::vector<TypedPoint>{{0, 10, S}, {0, 60, L}}));

  // Crossing the device: the lone start point moves to the cut, the far end is cut too.
  GdiPlusDevicePath crossing = DevicePath(true);
  crossing.PathMoveTo(-1e7f, 40);
  crossing.PathLineTo(1e7f, 40);
  EXPECT_EQ(PointsOf(crossing), (std::vector<TypedPoint>{{0, 40, S}, {100, 40, L}}));
}

TEST(GdiPlusDevicePath, ClippedFigureStartsWhereItsLeadInIsCut) {
  GdiPlusDevicePath path = DevicePath(true);
  path.PathMoveTo(10, 10);
  path.PathLineTo(20, 10);
  // The new figure starts far right: its start lies where the jump to it leaves the device.
  path.PathMoveTo(300, 10);
  path.PathLineTo(50, 50);
  const std::vector<TypedPoint> points = PointsOf(path);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[2], (TypedPoint{100, 10, S}));
  // From (300, 10) to (50, 50) the line reaches x 100 after 200/250 of its way, at y 42. Only x
  // and the type are checked.
  EXPECT_EQ(points[3].x, 100);  // the cut of the line back into the device
  EXPECT_EQ(points[3].type, L);
  EXPECT_EQ(points[4], (TypedPoint{50, 50, L}));
}

TEST(GdiPlusDevicePath, StaircaseKeepsCornersAndStraightRunsKeepTheirEnds) {
  GdiPlusDevicePath stairs = DevicePath(false);
  stairs.PathMoveTo(0, 0);
  stairs.PathLineTo(10, 0);
  stairs.PathLineTo(10, 10);
  stairs.PathLineTo(20, 10);
  stairs.PathLineTo(20, 20);
  EXPECT_EQ(PointsOf(stairs),
            (std::vector<TypedPoint>{{0, 0, S}, {10, 0, L}, {10, 10, L}, {20, 10, L}, {20, 20, L}}));

  GdiPlusDevicePath run = DevicePath(false);
  run.PathMoveTo(5, 0);
  // The repeated 20 puts a duplicate inside the run; it must neither add a point nor break the run
  // in two.
  for (float y : {10.0f, 20.0f, 20.0f, 30.0f}) run.PathLineTo(5, y);
  EXPECT_EQ(PointsOf(run), (std::vector<TypedPoint>{{5, 0, S}, {5, 30, L}}));

  // A run that turns back keeps its turning point.
  GdiPlusDevicePath back = DevicePath(false);
  back.PathMoveTo(0, 5);
  back.PathLineTo(40, 5);
  back.PathLineTo(60, 5);
  back.PathLineTo(20, 5);
  EXPECT_EQ(PointsOf(back), (std::vector<TypedPoint>{{0, 5, S}, {60, 5, L}, {20, 5, L}}));
}

TEST(GdiPlusDevicePath, OutlineAlongTheBorderDoesNotGrowWithTheZoom) {
  // A huge square around the device: all four sides lie on the border.
  GdiPlusDevicePath path = DevicePath(true);
  path.PathMoveTo(-1e6f, -1e6f);
  path.PathLineTo(1e6f, -1e6f);
  path.PathLineTo(1e6f, 1e6f);
  path.PathLineTo(-1e6f, 1e6f);
  path.PathCloseFigure();
  // Each point has to be a corner of the device. Five are enough: the start, the three other
  // corners and the closing point.
  for (const TypedPoint& p : PointsOf(path)) {
    EXPECT_TRUE(p.x == 0 || p.x == 100) << p;
    EXPECT_TRUE(p.y == 0 || p.y == 80) << p;
  }
  EXPECT_LE(path.GetCount(), 5);
  EXPECT_EQ(path.GetTypes()[path.GetCount() - 1], C);
}

TEST(GdiPlusDevicePath, CloseFigureReturnsToTheStartOnce) {
  GdiPlusDevicePath open = DevicePath(false);
  open.PathMoveTo(10, 10);
  open.PathLineTo(50, 10);
  open.PathLineTo(50, 50);
  open.PathCloseFigure();
  // The last line ended away from the start, so closing adds a fourth point there that carries the
  // closing type.
  EXPECT_EQ(PointsOf(open), (std::vector<TypedPoint>{{10, 10, S}, {50, 10, L}, {50, 50, L}, {10, 10, C}}));

  GdiPlusDevicePath returned = DevicePath(false);
  returned.PathMoveTo(10, 10);
  returned.PathLineTo(50, 10);
  returned.PathLineTo(10, 50);
  returned.PathLineTo(10, 10);
  returned.PathCloseFigure();
  // Here the last line already returned to the start, so closing only changes that point's type
  // and adds no fifth one.
  EXPECT_EQ(PointsOf(returned), (std::vector<TypedPoint>{{10, 10, S}, {50, 10, L}, {10, 50, L}, {10, 10, C}}));

  // The second figure closes to its own start.
  returned.PathMoveTo(60, 60);
  returned.PathLineTo(70, 70);
  returned.PathCloseFigure();
  EXPECT_EQ(PointsOf(returned).back(), (TypedPoint{60, 60, C}));
}

TEST(GdiPlusDevicePath, RepeatsAreDroppedAndBuffersGrow) {
  GdiPlusDevicePath path = DevicePath(false);
  path.PathMoveTo(1, 1);
  path.PathLineTo(1, 1);  // a line point where the start is: kept, the type differs
  path.PathLineTo(1, 1);
  EXPECT_EQ(path.GetCount(), 2);

  path.Clear();
  path.PathMoveTo(0, 0);
  for (int i = 1; i <= 3000; ++i) {
    // Each step goes along x and then along y, so no two neighbouring lines form a straight run
    // and all points stay: 1 + 2 x 3000 = 6001.
    path.PathLineTo(static_cast<float>(i), static_cast<float>(i - 1));
    path.PathLineTo(static_cast<float>(i), static_cast<float>(i));
  }
  EXPECT_EQ(path.GetCount(), 6001);
  EXPECT_EQ(PointsOf(path).back(), (TypedPoint{3000, 3000, L}));
}

}  // namespace
}  // namespace OXU
