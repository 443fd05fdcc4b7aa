#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/pthstroke.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using StrokeTest = testsupport::EngineFixture;

Pth* Polyline(std::vector<PointRecord> points) {
  Pth* path = Pth::New();
  path->MoveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) path->LineTo(points[i].x, points[i].y);
  return path;
}

// Each dash as (start x, end x) of a path along the x axis.
std::vector<std::pair<double, double>> Dashes(const Pth* path) {
  std::vector<std::pair<double, double>> out;
  for (int32_t i = 0; i < path->GetCount(); ++i) {
    if (path->At(i).kind == kPthMove) out.emplace_back(path->At(i).x, path->At(i).x);
    else out.back().second = path->At(i).x;
  }
  return out;
}

bool HasPoint(const Pth* path, double x, double y) {
  for (int32_t i = 0; i < path->GetCount(); ++i) {
    if (std::fabs(path->At(i).x - x) < 1e-9 && std::fabs(path->At(i).y - y) < 1e-9) return true;
  }
  return false;
}

TEST_F(StrokeTest, DashingWalksThePattern) {
  Pth* line = Polyline({{0, 0}, {10, 0}});
  const double pattern[] = {3, 2};
  using Spans = std::vector<std::pair<double, double>>;
  struct Case {
    double phase;
    Spans dashes;
  } cases[] = {
      {4, {{1, 4}, {6, 9}}},
      {-1, {{1, 4}, {6, 9}}},    // a negative phase counts back into the pattern
      {5e15 + 4, {{1, 4}, {6, 9}}},  // a huge phase is no slower than a small one
  };
  for (const Case& c : cases) {
    Pth* dashed = Pth_Dash(line, 2, c.phase, pattern);
    EXPECT_EQ(Dashes(dashed), c.dashes) << c.phase;
    dashed->Release();
  }
  const double nothing[] = {0, 0};
  Pth* undashed = Pth_Dash(line, 2, 0, nothing);  // would never advance: the line stays whole
  EXPECT_EQ(Dashes(undashed), (Spans{{0, 10}}));
  undashed->Release();
  const double dots[] = {0, 5};
  Pth* dotted = Pth_Dash(line, 2, 0, dots);
  EXPECT_EQ(Dashes(dotted), (Spans{{5, 5}}));  // a zero-length dash keeps its point
  dotted->Release();
  line->Release();
}

TEST_F(StrokeTest, DashesTooManyToDrawLeaveThePathSolid) {
  // A page may ask for dashes a billionth long on a line a thousand long: the cut would hold
  // a trillion pieces, so the line is stroked whole instead.
  Pth* line = Polyline({{0, 0}, {600, 0}, {600, 400}});
  const double tiny[] = {1e-9, 1e-9};
  Pth* solid = Pth_Dash(line, 2, 0, tiny);
  EXPECT_EQ(solid->GetCount(), 3);
  EXPECT_TRUE(HasPoint(solid, 600, 400));
  solid->Release();
  // Fine dashes that stay within reach are still cut.
  const double fine[] = {0.01, 0.01};
  Pth* dashed = Pth_Dash(line, 2, 0, fine);
  EXPECT_GT(dashed->GetCount(), 100000);
  dashed->Release();
  line->Release();
}

TEST_F(StrokeTest, CapsCoverTheLineEnds) {
  Pth* line = Polyline({{0, 0}, {100, 0}});
  struct Case {
    int cap;
    RectRecord box;
  } cases[] = {{kCapButt, {0, -10, 100, 10}}, {kCapSquare, {-10, -10, 110, 10}}, {kCapRound, {-10, -10, 110, 10}}};
  for (const Case& c : cases) {
    Pth* outline = Pth_Stroke(line, c.cap, 20, kJoinMiter, 10);
    outline->FlattenDefault();
    RectRecord box;
    outline->GetBBox(&box);
    EXPECT_NEAR(box.x0, c.box.x0, 1e-3) << c.cap;
    EXPECT_NEAR(box.x1, c.box.x1, 1e-3) << c.cap;
    EXPECT_NEAR(box.y0, c.box.y0, 1e-3) << c.cap;
    EXPECT_NEAR(box.y1, c.box.y1, 1e-3) << c.cap;
    const PointRecord behind{-5, 0};
    EXPECT_EQ(outline->PointInFill(&behind, 1), c.cap != kCapButt) << c.cap;
    outline->Release();
  }
  line->Release();
  Pth* short10 = Polyline({{0, 0}, {10, 0}});
  Pth* squared = Pth_Stroke(short10, kCapSquare, 2, kJoinMiter, 10);
  RectRecord box;
  squared->GetBBox(&box);
  EXPECT_EQ((std::vector<double>{box.x0, box.x1}), (std::vector<double>{-1, 11}));
  squared->Release();
  short10->Release();
}

TEST_F(StrokeTest, MiterLimitDecidesTheCorner) {
  Pth* corner = Polyline({{0, 0}, {10, 0}, {10, 10}});
  Pth* beveled = Pth_Stroke(corner, kCapButt, 2, kJoinMiter, 1.414);
  Pth* mitred = Pth_Stroke(corner, kCapButt, 2, kJoinMiter, 1.5);
  EXPECT_FALSE(HasPoint(beveled, 11, -1));
  EXPECT_TRUE(HasPoint(mitred, 11, -1));
  beveled->Release();
  mitred->Release();
  corner->Release();
}

TEST_F(StrokeTest, ClosedSubpathsJoinAtTheirStart) {
  Pth* open = Polyline({{0, 0}, {10, 0}, {0, 10}});
  Pth* closed = Polyline({{0, 0}, {10, 0}, {0, 10}, {0, 0}});
  Pth* openOutline = Pth_Stroke(open, kCapSquare, 2, kJoinBevel, 10);
  Pth* closedOutline = Pth_Stroke(closed, kCapSquare, 2, kJoinBevel, 10);
  EXPECT_TRUE(HasPoint(openOutline, -1, -1));  // the square cap behind the start
  EXPECT_FALSE(HasPoint(closedOutline, -1, -1));
  EXPECT_TRUE(HasPoint(closedOutline, -1, 0));  // the bevel between the last side and the first
  for (Pth* p : {open, closed, openOutline, closedOutline}) p->Release();
}

TEST_F(StrokeTest, ArcsRunClockwiseInQuarters) {
  PointRecord curves[15];
  ASSERT_EQ(Pth_ArcToBeziers(curves, 3.141592654 * 1.5, 3.141592654 * 0.5, {0, 0}, 2), 2);
  EXPECT_NEAR(curves[2].x, -2, 1e-8);  // through the back of a cap facing +x
  EXPECT_NEAR(curves[5].y, 2, 1e-8);
  EXPECT_NEAR(curves[0].x, -0.55 * 2, 1e-8);
  EXPECT_EQ(Pth_ArcToBeziers(curves, 1.0, 0.0, {0, 0}, 1), 1);
}

}  // namespace
}  // namespace pdfengine
