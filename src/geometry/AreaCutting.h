// Removing content under burn areas. Areas arrive as one array of page points, four per
// quadrilateral: first `a` points of primary quadrilaterals, then `b` points of secondary ones.
// What is removed is the union of the primaries minus the union of the secondaries: secondary
// areas are spots inside the burnt areas that keep their content.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/CEvaluatableLoop.h"
#include "geometry/DLColor.h"
#include "geometry/DLDoubleSegment.h"
#include "geometry/DLRect.h"

namespace OXU {

// One vertex of a clipped shaded triangle; callers read the vertices in threes.
struct ShadedVertex {
  DLColor color;
  float x = 0.0f;
  float y = 0.0f;
};

// The bounding box of one quadrilateral of four points.
DLRect QuadBounds(const DLPoint* quad);
// Over the quadrilaterals of `count` points, whether the box of any one contains, strictly
// overlaps, or holds (edges included) what is asked.
bool AnyQuadBoxContains(const DLPoint* quads, int32_t count, const DLRect& r);
bool AnyQuadBoxOverlaps(const DLPoint* quads, int32_t count, const DLRect& r);
bool AnyQuadBoxHolds(const DLPoint* quads, int32_t count, const DLPoint& p);

// Appends to `out` the part of the filled outline `in` outside the areas, cut on a grid whose
// larger side spans 20000 units: closed loops of one polyline each, every one the outline of a
// stack of grid rectangles (a rectangle alone where nothing stacks). `bounds` holds every area
// point. Loops with a coordinate that is no finite number are left out, as nothing can place them.
void ClipPolygonWithRectangles(const DLPoint* areas, int32_t a, int32_t b, const DLRect& bounds,
                               const CEvaluatableLoopList& in, CEvaluatableLoopList& out);

// Appends the pieces of the segment from start to end that lie outside the areas, each running
// from start towards end. Every quadrilateral stands for its bounding box.
void ClipSegmentWithRectangles(const DLPoint& start, const DLPoint& end, const DLPoint* areas, int32_t a, int32_t b,
                               std::vector<DLDoubleSegment>& out);

// One triangle with the colours of its corners.
struct ShadedTriangle {
  DLPoint corners[3];
  DLColor colors[3];

  DLRect GetBox() const;
};

// What burning the areas leaves of one triangle; colours of pieces are interpolated from the
// triangle's corners.
struct TriangleBurn {
  bool spared = false;  // a secondary area holds the triangle whole: it stays as it is
  bool cut = false;     // a primary area reached it: `outside` takes its place
  std::vector<ShadedTriangle> outside;  // its parts outside every primary area
  // Its parts under each secondary area that reaches it, one spot per area, kept besides.
  std::vector<std::vector<ShadedTriangle>> spots;
};
TriangleBurn BurnTriangle(const ShadedTriangle& triangle, const DLPoint* areas, int32_t a, int32_t b);

// Appends the triangles of the part of the triangle inside (keepInside) or outside the
// quadrilateral, their colours interpolated from the corners'. Answers false always: callers
// judge by the vertices appended.
bool ClipShadedTriangle(const DLPoint corners[3], const DLColor colors[3], const DLPoint quad[4],
                        std::vector<ShadedVertex>& out, bool keepInside);

}  // namespace OXU
