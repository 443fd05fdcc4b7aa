#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <random>

#include "geometry/CLoopAnalyzer.h"
#include "geometry/WavyRingReference.h"
#include "geometry/ZODDoublePointLoopListHolder.h"

namespace OXU {
namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostMulti = bg::model::multi_polygon<BoostPolygon>;

constexpr LoopOperation kOperations[] = {LoopOperation::Intersection, LoopOperation::Union,
                                         LoopOperation::SymmetricDifference, LoopOperation::Difference};

const char* NameOf(LoopOperation op) {
  switch (op) {
    case LoopOperation::Intersection: return "intersection";
    case LoopOperation::Union: return "union";
    case LoopOperation::SymmetricDifference: return "symmetric difference";
    case LoopOperation::Difference: return "difference";
  }
  return "";
}

// Boost.Geometry takes a corner that doubles back (a spike) for a wall; its own remove_spikes
// gives it the same region without one.
BoostPolygon ToBoostPolygon(const PointLoop& loop) {
  BoostPolygon polygon;
  for (const DLDoublePoint& p : loop) bg::append(polygon.outer(), BoostPoint(p.x, p.y));
  bg::correct(polygon);
  bg::remove_spikes(polygon);
  return polygon;
}

BoostMulti ToBoost(const PointLoopList& loops) {
  BoostMulti multi;
  for (const PointLoop& loop : loops) {
    BoostMulti merged;
    bg::union_(multi, ToBoostPolygon(loop), merged);
    multi = std::move(merged);
  }
  return multi;
}

// The area Boost.Geometry finds for the operation.
double ReferenceArea(const PointLoopList& a, const PointLoopList& b, LoopOperation op) {
  const BoostMulti ma = ToBoost(a);
  const BoostMulti mb = ToBoost(b);
  BoostMulti out;
  switch (op) {
    case LoopOperation::Intersection: bg::intersection(ma, mb, out); break;
    case LoopOperation::Union: bg::union_(ma, mb, out); break;
    case LoopOperation::SymmetricDifference: bg::sym_difference(ma, mb, out); break;
    case LoopOperation::Difference: bg::difference(ma, mb, out); break;
  }
  return bg::area(out);
}

double LoopArea(const PointLoop& loop) {
  double sum = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const DLDoublePoint& p = loop[i];
    const DLDoublePoint& q = loop[(i + 1) % loop.size()];
    sum += p.x * q.y - q.x * p.y;
  }
  return std::fabs(sum) / 2;
}

struct Outcome {
  bool nonEmpty;
  PointLoopList loops;
  double area;
};

Outcome Analyze(const PointLoopList& a, const PointLoopList& b, LoopOperation op) {
  CLoopAnalyzer analyzer(a, b);
  Outcome outcome{analyzer.Analyze(op), analyzer.TakeResultLoops(), 0.0};
  for (const PointLoop& loop : outcome.loops) outcome.area += LoopArea(loop);
  return outcome;
}

// The result loops tile the outcome: their areas add up to Boost's area. A union may answer
// overlapping loops (the nonzero winding rule fills them once), so there the area of their
// union counts as well.
void ExpectMatchesReference(const PointLoopList& a, const PointLoopList& b, LoopOperation op, const std::string& label) {
  const Outcome outcome = Analyze(a, b, op);
  const double expected = ReferenceArea(a, b, op);
  const double tolerance = 1e-6 * (1.0 + bg::area(ToBoost(a)) + bg::area(ToBoost(b)));
  const bool tiles = std::fabs(outcome.area - expected) <= tolerance;
  const bool covers = op == LoopOperation::Union && std::fabs(bg::area(ToBoost(outcome.loops)) - expected) <= tolerance;
  EXPECT_TRUE(tiles || covers) << label << ": " << NameOf(op) << " gives " << outcome.area << ", Boost.Geometry "
                               << expected;
  EXPECT_EQ(outcome.nonEmpty, !outcome.loops.empty());
  for (const PointLoop& loop : outcome.loops) EXPECT_FALSE(loop.empty());
}

PointLoop Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
PointLoop Reversed(PointLoop loop) {
  ReversePointLoop(loop);
  return loop;
}

struct Case {
  const char* label;
  PointLoopList a;
  PointLoopList b;
};

TEST(CLoopAnalyzer, DegenerateAndNestedCasesMatchBoostGeometry) {
  const PointLoop triangle = {{0, 0}, {10, 0}, {5, 8}};
  const Case cases[] = {
      {"disjoint squares", {Box(0, 0, 1, 1)}, {Box(3, 3, 4, 4)}},
      {"corner overlap", {Box(0, 0, 2, 2)}, {Box(1, 1, 3, 3)}},
      {"corner overlap, clockwise input", {Reversed(Box(0, 0, 2, 2))}, {Box(1, 1, 3, 3)}},
      {"closed input", {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}}, {Box(1, 1, 3, 3)}},
      {"duplicate points", {{{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}}, {Box(1, 1, 3, 3)}},
      {"B strictly inside A", {Box(0, 0, 10, 10)}, {Box(3, 3, 6, 6)}},
      {"A strictly inside B", {Box(3, 3, 6, 6)}, {Box(0, 0, 10, 10)}},
      {"rectangle holding a triangle", {Box(-1, -1, 11, 9)}, {triangle}},
      {"triangle holding a rectangle", {triangle}, {Box(4, 1, 6, 3)}},
      {"rectangle cutting a triangle", {Box(2, -1, 8, 4)}, {triangle}},
      {"identical squares", {Box(0, 0, 2, 2)}, {Box(0, 0, 2, 2)}},
      {"shared edge, side by side", {Box(0, 0, 2, 2)}, {Box(2, 0, 4, 2)}},
      {"shared part of an edge", {Box(0, 0, 2, 2)}, {Box(2, 1, 4, 3)}},
      {"touching at a vertex", {Box(0, 0, 2, 2)}, {Box(2, 2, 4, 4)}},
      {"collinear overlap of bottom edges", {Box(0, 0, 2, 2)}, {Box(1, 0, 3, 2)}},
      {"inside, touching along an edge", {Box(0, 0, 4, 4)}, {Box(1, 0, 3, 2)}},
      {"inside, touching at a vertex", {Box(0, 0, 4, 4)}, {{{2, 0}, {3, 2}, {1, 2}}}},
      {"triangles crossing", {{{0, 0}, {6, 0}, {3, 5}}}, {{{0, 3}, {6, 3}, {3, -2}}}},
      {"two loops in A", {Box(0, 0, 2, 2), Box(5, 0, 7, 2)}, {Box(1, 1, 6, 3)}},
      {"square in a diamond touching its corners", {Box(0, 0, 4, 4)}, {{{2, -2}, {6, 2}, {2, 6}, {-2, 2}}}},
      {"B covers A", {Box(1, 1, 2, 2)}, {{{0, 0}, {5, 0}, {5, 5}, {0, 5}}}},
      {"B in a notch of A",
       {{{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {10, 8}, {10, 10}, {0, 10}}},
       {Box(4, 4, 6, 6)}},
      // Corners on whole numbers: rays from the middle of a piece pass through corners of the
      // other loop, where a grazing ray used to count one crossing and lose the union's piece.
      {"corners on a grid",
       {{{-1, 11}, {-1, 9}, {0, 7}, {-1, 5}, {2, 5}, {3, 6}, {5, 6}, {3, 8}, {3, 10}, {2, 9}}},
       {{{1, 8}, {-1, 6}, {2, 4}, {4, 4}, {5, 7}, {3, 8}, {2, 10}}}},
      // Outlines that double back on themselves: both edges of the doubled run met the other
      // outline at the same points, and the faces were walked, and their insides told, as if the
      // run were a wall.
      {"spike crossing an edge", {{{2, -5}, {4, 4}, {16, 9}, {4, 4}, {3, 10}}}, {{{-4, -5}, {6, 3}, {10, 11}}}},
      {"spike through a corner", {{{1, 1}, {4, 3}, {6, 3}, {4, 3}, {3, 4}}}, {{{5, 3}, {1, 2}, {5, 1}}}},
      {"spike closing the loop", {{{16, 9}, {4, 4}, {3, 10}, {2, -5}, {4, 4}}}, {{{-4, -5}, {6, 3}, {10, 11}}}},
      {"spike inside the overlap",
       {{{4, 2}, {5, 2}, {4, 3}, {5, 2}, {5, 3}, {10, 4}, {5, 4}}},
       {{{8, 8}, {4, 2}, {5, 0}}}},
      {"edge retracing part of the one before to a corner",
       {{{3, 3}, {3, 5}, {3, 4}, {2, 0}, {9, 6}}},
       {{{-3, -4}, {16, -1}, {3, 5}}}},
      {"edge retracing the one before and beyond", {{{0, -1}, {2, 0}, {1, 1}}}, {{{0, 0}, {2, 1}, {2, 0}, {2, 3}}}},
      {"retracing edges leaving a thin overlap", {{{-1, 2}, {15, 13}, {5, 8}}}, {{{4, 6}, {4, 12}, {4, 4}, {5, -4}}}},
      // The rectangle's edge through the corner was met first and cut the edge leaving it to nothing.
      {"corner on a rectangle's edge, an edge along it", {{{3, 5}, {3, 2}, {5, 5}}}, {Box(2, 3, 4, 5)}},
      // The loop left the rectangle at the bottom and came back at the top straight above: the
      // two were joined across it rather than round its corners.
      {"edge crossing a rectangle from bottom to top", {{{3, 6}, {3, 2}, {6, 5}}}, {Box(2, 3, 4, 5)}},
      // The line cutting the ring ran along an edge of the hole, and the hole was lost.
      {"hole with an edge across its middle", {{{1, 13}, {-4, -4}, {5, 0}}}, {{{1, 3}, {-1, 1}, {-2, 1}, {1, -1}}}},
      // Every corner of the inner triangle lies on an edge of the outer loop: the pieces between
      // the touching points are faces of both, and the union lost the one they share.
      {"inside, touching at three corners", {{{2, 5}, {2, -3}, {7, 1}, {7, 4}, {5, 5}}}, {{{2, -2}, {7, 2}, {4, 5}}}},
      {"inside A, touching at three corners", {{{2, -2}, {7, 2}, {4, 5}}}, {{{2, 5}, {2, -3}, {7, 1}, {7, 4}, {5, 5}}}},
      // The line through the middle of the hole runs along two of its edges with the hole between
      // them: those pieces were taken for the bridges, and the ring came out as the hole twice.
      {"hole with edges along its middle line", {Box(0, -5, 9, 5)}, {{{6, 4}, {2, 0}, {3, 0}, {3, -4}, {5, 0}, {7, 0}}}},
      {"hole with edges along its middle line, A inside B", {{{6, 4}, {2, 0}, {3, 0}, {3, -4}, {5, 0}, {7, 0}}}, {Box(0, -5, 9, 5)}},
      // The inner triangle touches the outer loop at the corner the middle line runs through: the
      // faces cut along that line overlapped and covered more than the ring.
      {"hole touching at a corner on its middle line", {{{3, 3}, {-2, 8}, {-6, -2}, {13, 6}}}, {{{2, 4}, {-1, 6}, {1, 2}}}},
      {"hole touching at a corner on its middle line, A inside B", {{{2, 4}, {-1, 6}, {1, 2}}}, {{{3, 3}, {-2, 8}, {-6, -2}, {13, 6}}}},
  };
  for (const Case& c : cases) {
    for (LoopOperation op : kOperations) ExpectMatchesReference(c.a, c.b, op, c.label);
  }
}

TEST(CLoopAnalyzer, DisjointOperandsFallBack) {
  const PointLoopList a = {Box(0, 0, 1, 1)};
  const PointLoopList b = {Box(3, 3, 4, 4)};
  EXPECT_FALSE(Analyze(a, b, LoopOperation::Intersection).nonEmpty);
  const Outcome both = Analyze(a, b, LoopOperation::Union);
  ASSERT_EQ(both.loops.size(), 2u);
  for (const PointLoop& loop : both.loops) EXPECT_TRUE(IsClockwise(loop));
  const Outcome difference = Analyze(a, b, LoopOperation::Difference);
  ASSERT_EQ(difference.loops.size(), 1u);
  EXPECT_DOUBLE_EQ(difference.area, 1.0);
  EXPECT_FALSE(Analyze({Box(1, 1, 2, 2)}, {Box(0, 0, 5, 5)}, LoopOperation::Difference).nonEmpty);
}

TEST(CLoopAnalyzer, RectangleShortcutAndRings) {
  // A rectangle holding a triangle gives the triangle's corners, closed and clockwise.
  const Outcome held = Analyze({Box(-1, -1, 11, 9)}, {{{0, 0}, {10, 0}, {5, 8}}}, LoopOperation::Intersection);
  ASSERT_EQ(held.loops.size(), 1u);
  EXPECT_EQ(held.loops[0].size(), 4u);
  EXPECT_TRUE(held.loops[0].front().IsEqual(held.loops[0].back()));
  EXPECT_TRUE(IsClockwise(held.loops[0]));
  // A ring is cut into two simple loops above and below the middle of the hole.
  const Outcome ring = Analyze({Box(0, 0, 10, 10)}, {Box(3, 3, 6, 6)}, LoopOperation::Difference);
  ASSERT_EQ(ring.loops.size(), 2u);
  EXPECT_DOUBLE_EQ(ring.area, 91.0);
  EXPECT_THROW(CLoopAnalyzer({PointLoop()}, {Box(0, 0, 1, 1)}), std::out_of_range);
}

TEST(CLoopAnalyzer, TriangulationKeepsTheArea) {
  CLoopAnalyzer analyzer({Box(0, 0, 4, 4)}, {{{2, -1}, {5, 2}, {2, 5}, {-1, 2}}});
  ASSERT_TRUE(analyzer.Analyze(LoopOperation::Intersection));
  ASSERT_TRUE(analyzer.TriangulateResult());
  double area = 0.0;
  for (const PointLoop& triangle : analyzer.GetResultLoops()) {
    EXPECT_EQ(triangle.size(), 3u);
    area += LoopArea(triangle);
  }
  EXPECT_NEAR(area, 14.0, 1e-9);  // the square without its four corners
}

// A polygon whose corners go once around a random centre at random distances, no two
// neighbours half a turn or more apart: star-shaped, therefore simple.
PointLoop RandomStar(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(0.0, 10.0);
  std::uniform_real_distribution<double> radius(1.0, 5.0);
  std::uniform_real_distribution<double> jitter(0.0, 0.4);
  std::uniform_int_distribution<int> corners(3, 14);
  const DLDoublePoint centre(coordinate(random), coordinate(random));
  const int n = corners(random);
  const double turn = jitter(random) * kTwoPi;
  PointLoop loop;
  for (int i = 0; i < n; ++i) {
    const double a = turn + (i + jitter(random)) * kTwoPi / n;
    const double r = radius(random);
    loop.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return loop;
}

void ExpectRandomPairsMatchBoostGeometry(unsigned seed, int rounds) {
  std::mt19937 random(seed);
  for (int round = 0; round < rounds; ++round) {
    const PointLoopList a = {RandomStar(random)};
    const PointLoopList b = {RandomStar(random)};
    for (LoopOperation op : kOperations) {
      ExpectMatchesReference(a, b, op, "seed " + std::to_string(seed) + " round " + std::to_string(round));
    }
  }
}

TEST(CLoopAnalyzer, RandomSimplePolygonsMatchBoostGeometry) { ExpectRandomPairsMatchBoostGeometry(20240611, 300); }

// Among these pairs, some have two crossings and a corner very close together: the difference
// leaves thin concave pieces whose mean lies outside them and whose corners are too sharp to
// find a point inside. They used to be lost.
TEST(CLoopAnalyzer, LongerRandomRunLosesNoThinSliver) { ExpectRandomPairsMatchBoostGeometry(3, 3000); }

// Pairs of stars with up to 60 corners rounded to a grid a few units across: corners coincide,
// edges run along each other and along the other operand's, and outlines double back on
// themselves. Pairs
// that still cross themselves without their spikes are left out: Boost.Geometry answers only
// for polygons it calls valid.
TEST(CLoopAnalyzer, StarsOnAGridMatchBoostGeometry) {
  std::mt19937 random(53);
  std::uniform_int_distribution<int> corners(3, 60);
  std::uniform_int_distribution<int> centre(0, 4);
  std::uniform_int_distribution<int> largest(2, 12);
  std::uniform_real_distribution<double> jitter(0.0, 0.4);
  auto star = [&](int grid) {
    const int n = corners(random);
    const double x = centre(random);
    const double y = centre(random);
    std::uniform_int_distribution<int> radius(1, grid);
    const double turn = jitter(random) * kTwoPi;
    PointLoop loop;
    for (int i = 0; i < n; ++i) {
      const double a = turn + (i + jitter(random)) * kTwoPi / n;
      const double r = radius(random);
      loop.push_back({std::round(x + r * std::cos(a)), std::round(y + r * std::sin(a))});
    }
    return loop;
  };
  for (int round = 0; round < 300; ++round) {
    const int grid = largest(random);
    const PointLoopList a = {star(grid)};
    const PointLoopList b = {star(grid)};
    if (!bg::is_valid(ToBoostPolygon(a.front())) || !bg::is_valid(ToBoostPolygon(b.front()))) continue;
    for (LoopOperation op : kOperations) ExpectMatchesReference(a, b, op, "round " + std::to_string(round));
  }
}

// Every operation on the large wavy rings answers the very loops it answered before the speed
// work, corner for corner.
TEST(CLoopAnalyzer, WavyRingsGiveTheReferenceLoops) {
  const PointLoopList a = {wavy::FirstRing(wavy::kCorners)};
  const PointLoopList b = {wavy::SecondRing(wavy::kCorners)};
  for (const wavy::Answer& answer : wavy::kAnswers) {
    CLoopAnalyzer analyzer(a, b);
    analyzer.Analyze(answer.operation);
    EXPECT_EQ(analyzer.GetResultLoops().size(), answer.loops) << static_cast<int>(answer.operation);
    EXPECT_EQ(wavy::DigestOf(analyzer.GetResultLoops()), answer.digest) << static_cast<int>(answer.operation);
  }
}

TEST(ZODDoublePointLoopListHolder, AssignKeepsOnlyLoopsWithPoints) {
  ZODDoublePointLoopListHolder holder;
  const PointLoopList empties = {PointLoop(), PointLoop()};
  holder.Assign(&empties);
  EXPECT_EQ(holder.loopList, nullptr);
  const PointLoopList some = {PointLoop(), Box(0, 0, 1, 1)};
  holder.Assign(&some);
  ASSERT_NE(holder.loopList, nullptr);
  EXPECT_EQ(holder.loopList->size(), 1u);
  const ZODDoublePointLoopListHolder copy = holder;
  holder.Assign(nullptr);
  EXPECT_EQ(holder.loopList, nullptr);
  ASSERT_NE(copy.loopList, nullptr);
  EXPECT_EQ(copy.loopList->front().size(), 4u);
}

}  // namespace
}  // namespace OXU
