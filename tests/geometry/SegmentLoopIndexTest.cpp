#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <limits>
#include <random>

#include "geometry/SegmentLoopIndex.h"

namespace OXU {
namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;

// A star of long thin spikes with corners on whole numbers, so that rays from whole-number
// points run through corners and along edges.
PointLoop SpikyGridStar(int corners, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> radius(60, 400);
  PointLoop loop;
  for (int i = 0; i < corners; ++i) {
    const double a = i * kTwoPi / corners;
    const double r = radius(random);
    loop.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a))});
  }
  return loop;
}

SegmentLoop SegmentsThrough(const PointLoop& corners) {
  SegmentLoop loop;
  for (size_t i = 0; i < corners.size(); ++i) loop.push_back({corners[i], corners[(i + 1) % corners.size()]});
  return loop;
}

// Every answer of the index, before and after it builds its bands, of one told that many tests
// follow (which bands at once), and of the plain test agrees with Boost.Geometry's, the
// boundary included.
TEST(SegmentLoopIndex, AgreesWithBoostGeometryOnWholeNumberPoints) {
  const PointLoop corners = SpikyGridStar(120, 7);
  BoostPolygon polygon;
  for (const DLDoublePoint& p : corners) bg::append(polygon.outer(), BoostPoint(p.x, p.y));
  bg::correct(polygon);
  const SegmentLoop loop = SegmentsThrough(corners);
  const SegmentLoopIndex index(loop);
  const SegmentLoopIndex told(loop);

  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-410, 410);
  std::vector<DLDoublePoint> points;
  for (int i = 0; i < 4000; ++i) points.push_back({double(coordinate(random)), double(coordinate(random))});
  // Points level with and straight above or below corners, and on the corners themselves.
  for (const DLDoublePoint& c : corners) {
    points.push_back({c.x - 3, c.y});
    points.push_back({c.x, c.y - 3});
    points.push_back(c);
  }
  told.Expect(points.size());
  int onBoundary = 0;
  for (const DLDoublePoint& p : points) {
    const BoostPoint q(p.x, p.y);
    const bool inside = bg::within(q, polygon);
    const bool boundary = !inside && bg::covered_by(q, polygon);
    onBoundary += boundary;
    for (bool boundaryAnswer : {false, true}) {
      const bool expected = inside || (boundary && boundaryAnswer);
      EXPECT_EQ(index.Contains(p, boundaryAnswer), expected) << p.x << ", " << p.y;
      EXPECT_EQ(told.Contains(p, boundaryAnswer), expected) << p.x << ", " << p.y;
      EXPECT_EQ(IsPointInSegmentLoop(p, loop, boundaryAnswer), expected) << p.x << ", " << p.y;
    }
  }
  EXPECT_GE(onBoundary, static_cast<int>(corners.size()));
}

// Where edges meet a hair apart, the gap between them is an edge of its own to the rays, which
// the bands find by its place in the loop: the answers stay those of the plain test, the gap
// before the first edge (from the last one) included.
TEST(SegmentLoopIndex, EdgesMeetingAHairApartAnswerAsThePlainTest) {
  const PointLoop corners = SpikyGridStar(60, 5);
  SegmentLoop loop = SegmentsThrough(corners);
  for (size_t i = 0; i < loop.size(); i += 3) loop[i].start = loop[i].start + DLDoublePoint(3e-9, -2e-9);
  const SegmentLoopIndex index(loop);
  std::mt19937 random(13);
  std::uniform_int_distribution<int> coordinate(-410, 410);
  std::vector<DLDoublePoint> points;
  for (int i = 0; i < 3000; ++i) points.push_back({double(coordinate(random)), double(coordinate(random))});
  // Points on and beside the gaps, and level with them.
  for (size_t i = 0; i < loop.size(); i += 3) {
    const DLDoublePoint& gapEnd = loop[i].start;
    for (const DLDoublePoint& d : {DLDoublePoint(0, 0), DLDoublePoint(-5, 0), DLDoublePoint(0, -5), DLDoublePoint(1e-9, 0)}) {
      points.push_back(gapEnd + d);
    }
  }
  for (bool boundaryAnswer : {false, true}) {
    for (const DLDoublePoint& p : points) {
      EXPECT_EQ(index.Contains(p, boundaryAnswer), IsPointInSegmentLoop(p, loop, boundaryAnswer)) << p.x << ", " << p.y;
    }
  }
}

// Coordinates that are not finite, or too far apart for their difference to be one, leave the
// index walking every edge: the answers stay those of the plain test.
TEST(SegmentLoopIndex, CoordinatesBeyondDoublesAnswerAsThePlainTest) {
  const double huge = std::numeric_limits<double>::max();
  const PointLoop loops[] = {
      {{0, 0}, {4, 0}, {std::nan(""), 2}, {0, 4}},
      {{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {0, 4}},
      {{-huge, 0}, {huge, 0}, {0, 4}},
  };
  for (const PointLoop& corners : loops) {
    const SegmentLoop loop = SegmentsThrough(corners);
    const SegmentLoopIndex index(loop);
    for (int i = 0; i < 40; ++i) {
      const DLDoublePoint p(i % 7 - 1.5, i / 7 - 0.5);
      EXPECT_EQ(index.Contains(p, true), IsPointInSegmentLoop(p, loop, true)) << p.x << ", " << p.y;
    }
  }
}

}  // namespace
}  // namespace OXU
