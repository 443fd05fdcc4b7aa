/*
 * Builds regions from integer polygons and checks how they are stored, which points they contain,
 * and how they clip a polyline. Plain polygons go in through the Polygon helper, and outlines with
 * several subpaths or curves go straight to Rgn_FromPolygons with one kind byte per point. Regions
 * returned here are released by the test that made them. Input the engine refuses raises an error,
 * which rt_Protect turns into a false result and an error name. The Clip helper copies the clipped
 * arrays into vectors and frees them, so the assertions never touch engine memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/rgn.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using RegionTest = testsupport::EngineFixture;

constexpr int kNonzero = 1;
constexpr int kEvenOdd = 0;

// The outline need not repeat its first point: the triangle below has three points and still
// closes. The caller owns the result.
Rgn* Polygon(std::vector<GxIPoint> points, int rule) {
  return Rgn_FromPolygon(static_cast<int32_t>(points.size()), points.data(), rule);
}

TEST_F(RegionTest, TriangleRowsSampleTheirCentres) {
  for (int rule : {kNonzero, kEvenOdd}) {
    Rgn* region = Polygon({{0, 0}, {10, 0}, {0, 10}}, rule);
    ASSERT_EQ(region->kind, kRgnSpans);
    EXPECT_EQ(region->ytop, 0);
    EXPECT_EQ(region->height, 10);
    // The two numbers after the leading 2 are the first and last pixel, both inside. Row 0 is
    // sampled at y = 0.5, where the sloping side x + y = 10 is at x = 9.5, so the row ends at
    // pixel 9. Row 9 is sampled at y = 9.5, where x = 0.5 leaves pixel 0 alone.
    EXPECT_EQ(std::vector<int32_t>(region->rows[0], region->rows[0] + 3), (std::vector<int32_t>{2, 0, 9}));
    EXPECT_EQ(std::vector<int32_t>(region->rows[9], region->rows[9] + 3), (std::vector<int32_t>{2, 0, 0}));
    EXPECT_TRUE(Rgn_ContainsPoint(region, 9, 0));
    EXPECT_FALSE(Rgn_ContainsPoint(region, 10, 0));
    EXPECT_TRUE(Rgn_ContainsPoint(region, 0, 9));
    EXPECT_FALSE(Rgn_ContainsPoint(region, 1, 9));
    EXPECT_FALSE(Rgn_ContainsPoint(region, 0, 10));
    Rgn* copy = static_cast<Rgn*>(region->Clone());
    // In row 5 the side is at x = 4.5, so this is the row's last pixel.
    EXPECT_TRUE(Rgn_ContainsPoint(copy, 4, 5));
    copy->Release();
    region->Release();
  }
}

TEST_F(RegionTest, ClosedAxisRectangleBecomesARectangle) {
  Rgn* region = Polygon({{2, 3}, {8, 3}, {8, 7}, {2, 7}, {2, 3}}, kNonzero);
  ASSERT_EQ(region->kind, kRgnRect);
  EXPECT_EQ((std::vector<int32_t>{region->x0, region->y0, region->x1, region->y1}), (std::vector<int32_t>{2, 3, 8, 7}));
  EXPECT_TRUE(Rgn_ContainsPoint(region, 3, 4));
  // A rectangle leaves out its left edge x = 2, whereas the triangle's spans above include x = 0.
  // Code that probes points on an edge gets an answer that depends on the region's kind.
  EXPECT_FALSE(Rgn_ContainsPoint(region, 2, 4));
  region->Release();
}

// The outline circles the centre twice: a winding of 2 is inside when nonzero counts, outside when
// even counts are holes. The tip at (50, 10) is circled once, so the rules agree there.
TEST_F(RegionTest, StarCentreDependsOnTheFillRule) {
  const std::vector<GxIPoint> star = {{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}};
  Rgn* nonzero = Polygon(star, kNonzero);
  Rgn* evenOdd = Polygon(star, kEvenOdd);
  EXPECT_TRUE(Rgn_ContainsPoint(nonzero, 50, 50));
  EXPECT_FALSE(Rgn_ContainsPoint(evenOdd, 50, 50));
  EXPECT_TRUE(Rgn_ContainsPoint(evenOdd, 50, 10));  // a point of the star is in both
  EXPECT_TRUE(Rgn_ContainsPoint(nonzero, 50, 10));
  nonzero->Release();
  evenOdd->Release();
}

TEST_F(RegionTest, DegenerateInputsGiveEmptyOrNoRegion) {
  // Every point has y = 5, so no row is covered. The result is still a region object that must be
  // released, unlike the null results below.
  Rgn* flat = Polygon({{0, 5}, {10, 5}, {20, 5}, {3, 5}}, kNonzero);
  EXPECT_EQ(flat->kind, kRgnEmpty);
  flat->Release();
  const GxIPoint points[] = {{0, 0}, {5, 5}, {0, 5}};
  const uint8_t lines[] = {1, 1, 1};
  EXPECT_EQ(Rgn_FromPolygons(3, points, lines, kNonzero), nullptr);  // no move
  EXPECT_EQ(Rgn_FromPolygons(0, points, lines, kNonzero), nullptr);
}

TEST_F(RegionTest, PolygonsSplitAtMovesAndCurvesAreFollowed) {
  // Two squares side by side, and a curved lens.
  const GxIPoint squares[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {10, 0}, {14, 0}, {14, 4}, {10, 4}};
  // Kind 0 starts a subpath, 1 draws a line and 2 is a point of a curve. Each square closes
  // without repeating its corner.
  const uint8_t squareKinds[] = {0, 1, 1, 1, 0, 1, 1, 1};
  Rgn* region = Rgn_FromPolygons(8, squares, squareKinds, kEvenOdd);
  EXPECT_TRUE(Rgn_ContainsPoint(region, 2, 2));
  EXPECT_TRUE(Rgn_ContainsPoint(region, 12, 2));
  // If the second move were taken as a line, the slanting sides between the squares would enclose
  // this point.
  EXPECT_FALSE(Rgn_ContainsPoint(region, 7, 2));
  region->Release();
  const GxIPoint lens[] = {{0, 50}, {0, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}, {0, 50}};
  const uint8_t lensKinds[] = {0, 2, 2, 2, 2, 2, 2};
  Rgn* curved = Rgn_FromPolygons(7, lens, lensKinds, kNonzero);
  // The upper curve peaks halfway, at y = (50 + 3 * 0 + 3 * 0 + 50) / 8 = 12.5, which puts 15
  // inside and 10 outside.
  EXPECT_TRUE(Rgn_ContainsPoint(curved, 50, 50));
  EXPECT_TRUE(Rgn_ContainsPoint(curved, 50, 15));   // the curve bulges beyond the chord
  EXPECT_FALSE(Rgn_ContainsPoint(curved, 50, 10));  // but not to its control points
  curved->Release();
  // A curve takes three points after the current one, and only two are left.
  const uint8_t cutOff[] = {0, 2, 2};
  rt_ErrorValues error;
  EXPECT_FALSE(rt_Protect(error, [&] { Rgn_FromPolygons(3, lens, cutOff, kNonzero); }));
  EXPECT_EQ(error.name, ErrorCode<GXE>(GXE::RangeCheck));
}

TEST_F(RegionTest, SizesFromDocumentsAreBounded) {
  const std::vector<std::vector<GxIPoint>> hostile = {
      {{0, 0}, {10, 0}, {5, 4000000}, {0, 3}},                 // too many rows
      {{0, 0}, {100000000, 0}, {5, 40}, {7, 3}, {0, 30}},     // beyond the fixed-point range
  };
  // The second outline is only 40 rows high, so the limit on rows cannot be what stops it.
  for (const auto& points : hostile) {
    rt_ErrorValues error;
    EXPECT_FALSE(rt_Protect(error, [&] { Polygon(points, kNonzero); }));
    EXPECT_EQ(error.name, ErrorCode<GXE>(GXE::LimitCheck));
  }
}

struct Clipped {
  std::vector<GxIPoint> points;
  std::vector<uint8_t> kinds;
};

Clipped Clip(const Rgn* region, const std::vector<GxIPoint>& points, const std::vector<uint8_t>& kinds) {
  GxIPoint* outPoints = nullptr;
  uint8_t* outKinds = nullptr;
  const int32_t n = Rgn_ClipPolyline(region, static_cast<int32_t>(points.size()), points.data(), kinds.data(),
                                     &outPoints, &outKinds);
  // The returned count sizes both arrays, and they are copied before being freed.
  Clipped clipped{std::vector<GxIPoint>(outPoints, outPoints + n), std::vector<uint8_t>(outKinds, outKinds + n)};
  rt_free(outPoints);
  rt_free(outKinds);
  return clipped;
}

TEST_F(RegionTest, PolylinesClipToRegions) {
  Rgn* spans = Polygon({{0, 0}, {10, 0}, {0, 10}}, kNonzero);
  const std::vector<GxIPoint> inside = {{1, 1}, {3, 2}, {2, 5}};
  Clipped same = Clip(spans, inside, {0, 1, 1});
  EXPECT_EQ(same.points, inside);
  EXPECT_EQ(same.kinds, (std::vector<uint8_t>{0, 1, 1}));
  Clipped leaving = Clip(spans, {{1, 1}, {20, 1}}, {0, 1});
  ASSERT_EQ(leaving.points.size(), 2u);
  EXPECT_EQ(leaving.points[0], (GxIPoint{1, 1}));
  // The cut falls where the sloping side x + y = 10 meets y = 1.
  EXPECT_EQ(leaving.points[1], (GxIPoint{9, 1}));
  spans->Release();

  Rgn* rect = Polygon({{2, 3}, {8, 3}, {8, 7}, {2, 7}, {2, 3}}, kNonzero);
  Clipped cut = Clip(rect, {{0, 5}, {10, 5}, {10, 20}}, {0, 1, 1});
  // The piece begins with a new move at the left side, since the original start was cut away. The
  // last segment runs along x = 10, outside the rectangle, and adds nothing.
  EXPECT_EQ(cut.points, (std::vector<GxIPoint>{{2, 5}, {8, 5}}));
  EXPECT_EQ(cut.kinds, (std::vector<uint8_t>{0, 1}));
  rect->Release();
}

}  // namespace
}  // namespace pdfengine
