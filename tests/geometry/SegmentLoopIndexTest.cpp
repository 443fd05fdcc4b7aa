#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <limits>
#include <random>
#include <span>

#include "geometry/SegmentLoopIndex.h"
#include "geometry/WavyRingReference.h"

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

// The answers of indexes asked about a few dozen points at a time: one pass over the edges
// answers a batch that the edges reach few times, the bands answer the others.
std::vector<bool> AskedInBatches(const SegmentLoop& loop, const std::vector<DLDoublePoint>& points,
                                 bool boundaryAnswer) {
  constexpr size_t kBatch = 24;
  std::vector<bool> answers;
  for (size_t first = 0; first < points.size(); first += kBatch) {
    const std::span<const DLDoublePoint> batch(points.data() + first, std::min(kBatch, points.size() - first));
    const std::vector<bool> inside = SegmentLoopIndex(loop).ContainsEach(batch, boundaryAnswer);
    answers.insert(answers.end(), inside.begin(), inside.end());
  }
  return answers;
}

// Every answer of the index, before and after it builds its bands, of indexes asked about
// the points together (a few dozen at a time, and all at once), and of the plain test agrees
// with Boost.Geometry's, the boundary included.
TEST(SegmentLoopIndex, AgreesWithBoostGeometryOnWholeNumberPoints) {
  const PointLoop corners = SpikyGridStar(120, 7);
  BoostPolygon polygon;
  for (const DLDoublePoint& p : corners) bg::append(polygon.outer(), BoostPoint(p.x, p.y));
  bg::correct(polygon);
  const SegmentLoop loop = SegmentsThrough(corners);
  const SegmentLoopIndex index(loop);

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
  std::vector<bool> batched[2];
  std::vector<bool> together[2];
  for (bool boundaryAnswer : {false, true}) {
    batched[boundaryAnswer] = AskedInBatches(loop, points, boundaryAnswer);
    together[boundaryAnswer] = SegmentLoopIndex(loop).ContainsEach(points, boundaryAnswer);
  }
  int onBoundary = 0;
  for (size_t k = 0; k < points.size(); ++k) {
    const DLDoublePoint& p = points[k];
    const BoostPoint q(p.x, p.y);
    const bool inside = bg::within(q, polygon);
    const bool boundary = !inside && bg::covered_by(q, polygon);
    onBoundary += boundary;
    for (bool boundaryAnswer : {false, true}) {
      const bool expected = inside || (boundary && boundaryAnswer);
      EXPECT_EQ(index.Contains(p, boundaryAnswer), expected) << p.x << ", " << p.y;
      EXPECT_EQ(batched[boundaryAnswer][k], expected) << p.x << ", " << p.y;
      EXPECT_EQ(together[boundaryAnswer][k], expected) << p.x << ", " << p.y;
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
    const std::vector<bool> batch = AskedInBatches(loop, points, boundaryAnswer);
    for (size_t k = 0; k < points.size(); ++k) {
      const DLDoublePoint& p = points[k];
      const bool plain = IsPointInSegmentLoop(p, loop, boundaryAnswer);
      EXPECT_EQ(index.Contains(p, boundaryAnswer), plain) << p.x << ", " << p.y;
      EXPECT_EQ(batch[k], plain) << p.x << ", " << p.y;
    }
  }
}

// Points asked about together on an outline that few edges reach at any height are answered
// in one pass over its edges: the answers stay those of the plain test, for points on corners,
// level with them and where edges meet a hair apart.
TEST(SegmentLoopIndex, OnePassOverTheEdgesAnswersAsThePlainTest) {
  SegmentLoop loop = SegmentsThrough(wavy::FirstRing(1000));
  for (size_t i = 0; i < loop.size(); i += 7) loop[i].start = loop[i].start + DLDoublePoint(3e-9, -2e-9);
  const DLDoubleRect box = GetLoopBounds(loop);
  std::mt19937 random(17);
  std::uniform_real_distribution<double> x(box.minX, box.maxX);
  std::uniform_real_distribution<double> y(box.minY, box.maxY);
  std::vector<DLDoublePoint> points;
  for (int i = 0; i < 120; ++i) points.push_back({x(random), y(random)});
  for (size_t i = 0; i < loop.size(); i += 35) {
    const DLDoublePoint& corner = loop[i].start;
    points.push_back(corner);
    points.push_back(corner + DLDoublePoint(-3, 0));
  }
  for (bool boundaryAnswer : {false, true}) {
    const std::vector<bool> inside = SegmentLoopIndex(loop).ContainsEach(points, boundaryAnswer);
    for (size_t k = 0; k < points.size(); ++k) {
      const DLDoublePoint& p = points[k];
      EXPECT_EQ(inside[k], IsPointInSegmentLoop(p, loop, boundaryAnswer)) << p.x << ", " << p.y;
    }
  }
}

// Coordinates that are not finite, or too far apart for their difference to be one, leave the
// index walking every edge, and a batch with a height that is not a number is answered point by
// point: the answers stay those of the plain test.
TEST(SegmentLoopIndex, CoordinatesBeyondDoublesAnswerAsThePlainTest) {
  const double huge = std::numeric_limits<double>::max();
  const PointLoop loops[] = {
      {{0, 0}, {4, 0}, {0, 4}},
      {{0, 0}, {4, 0}, {std::nan(""), 2}, {0, 4}},
      {{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {0, 4}},
      {{-huge, 0}, {huge, 0}, {0, 4}},
  };
  for (const PointLoop& corners : loops) {
    const SegmentLoop loop = SegmentsThrough(corners);
    const SegmentLoopIndex index(loop);
    std::vector<DLDoublePoint> points;
    for (int i = 0; i < 40; ++i) points.emplace_back(i % 7 - 1.5, i / 7 - 0.5);
    for (const DLDoublePoint& p : points) {
      EXPECT_EQ(index.Contains(p, true), IsPointInSegmentLoop(p, loop, true)) << p.x << ", " << p.y;
    }
    std::vector<DLDoublePoint> withNoNumber = points;
    withNoNumber.emplace_back(1.0, std::nan(""));
    for (const std::vector<DLDoublePoint>* batch : {&points, &withNoNumber}) {
      const std::vector<bool> inside = SegmentLoopIndex(loop).ContainsEach(*batch, true);
      for (size_t k = 0; k < batch->size(); ++k) {
        const DLDoublePoint& p = (*batch)[k];
        EXPECT_EQ(inside[k], IsPointInSegmentLoop(p, loop, true)) << p.x << ", " << p.y;
      }
    }
  }
}

}  // namespace
}  // namespace OXU
