// Geometric routines that renderers and exporters share: colours in shaded triangles and the
// outline helpers the PDF export applies to the quadrilaterals it strokes.
#pragma once

#include <vector>

#include "geometry/DLColor.h"
#include "geometry/DLPoint.h"

namespace OXU {

// One edge of an outline.
struct DLSegment {
  DLPoint start;
  DLPoint end;
};

// The colour at q inside the triangle a, b, c whose corners carry ca, cb, cc; black when no
// two edges can be found across q (a degenerate triangle, or q outside).
DLColor InterpolateTriangleColor(const DLPoint& a, const DLPoint& b, const DLPoint& c, const DLPoint& q,
                                 const DLColor& ca, const DLColor& cb, const DLColor& cc);

// Moves the outline of a quadrilateral (a triangle when the last corner repeats the first)
// outwards by d; an output corner whose edges are parallel keeps what the caller put there.
void OffsetQuadrilateral(const DLPoint corners[4], DLPoint out[4], float d);

// Splits the edges of `edges` where they cross the edges of `other` and drops the pieces
// that lie within the box of `other`, leaving the common outline of the two shapes.
void TrimEdgesInsideBox(std::vector<DLSegment>& edges, const std::vector<DLSegment>& other);

}  // namespace OXU
