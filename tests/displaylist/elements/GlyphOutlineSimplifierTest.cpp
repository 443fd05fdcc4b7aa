/*
 * Checks that simplifying a glyph outline removes points that add nothing to its shape and keeps
 * those that do. The simplifier changes points and types in place, so the tests compare the
 * counts, types or coordinates left afterwards. Split curves should be joined, flat curves turned
 * into lines and points along straight edges dropped.
 */
#include <vector>

#include <gtest/gtest.h>

#include "displaylist/elements/GlyphOutlineSimplifier.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU::testing {
namespace {

// Both vectors run in parallel, one type for each point.
struct Outline {
  std::vector<DLPoint> points;
  std::vector<uint8_t> types;
};

// The cubic p0..p3 cut in two at t = 0.5, as a move-to and six Bezier-to points.
Outline Halves(DLPoint p0, DLPoint p1, DLPoint p2, DLPoint p3) {
  auto mid = [](DLPoint a, DLPoint b) { return DLPoint((a.x + b.x) / 2, (a.y + b.y) / 2); };
  const DLPoint a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3), d = mid(a, b), e = mid(b, c), m = mid(d, e);
  // The halves share m, the point on the curve at t = 0.5, so seven points describe what p0 to p3
  // did with four.
  return {{p0, a, d, m, e, c, p3},
          {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO}};
}

// Takes the outline by value, so the caller's copy is left as it was.
size_t Simplified(Outline outline) {
  SimplifyGlyphOutline(outline.points, outline.types);
  return outline.points.size();
}

TEST(GlyphOutlineSimplifier, HalvesOfAQuadrantBecomeOneCurveButAnSDoesNot) {
  // A quarter circle of half an em.
  const float k = 0.5f * 0.5523f;
  // 0.5523 times the radius is the usual control distance for a quarter circle.
  EXPECT_EQ(Simplified(Halves({0.5f, 0}, {0.5f, k}, {k, 0.5f}, {0, 0.5f})), 4u);
  // Two curves bending opposite ways meet smoothly, but no one cubic follows them.
  const Outline s = {{{0, 0}, {0, 0.3f}, {0.1f, 0.4f}, {0.3f, 0.4f}, {0.5f, 0.4f}, {0.6f, 0.5f}, {0.6f, 0.8f}},
                     {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO}};
  EXPECT_EQ(Simplified(s), 7u);
}

TEST(GlyphOutlineSimplifier, FlatCurvesAndPointsOnStraightEdgesGo) {
  // The control points rise at most 0.002 em from the chord, so the cubic becomes a single
  // line-to.
  Outline flat = {{{0, 0}, {0.3f, 0.001f}, {0.6f, 0.002f}, {1, 0}, {0, 1}},
                  {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO | PT_CLOSEFIGURE}};
  SimplifyGlyphOutline(flat.points, flat.types);
  EXPECT_EQ(flat.types, (std::vector<uint8_t>{PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}));

  Outline square = {{{0, 0}, {0.25f, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}},
                    {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}};
  SimplifyGlyphOutline(square.points, square.types);
  // The points at x = 0.25 and 0.5 lie on the bottom edge and go, which moves (1, 0) up to index
  // 1.
  ASSERT_EQ(square.points.size(), 4u);
  EXPECT_EQ(square.points[1].x, 1.0f);
  EXPECT_EQ(square.types.back(), PT_LINETO | PT_CLOSEFIGURE);
}

}  // namespace
}  // namespace OXU::testing
