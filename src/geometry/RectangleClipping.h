// Intersecting loops with an axis-aligned rectangle directly, turning working loops into
// result loops, and cutting result loops into triangles.
#pragma once

#include "geometry/Loops.h"

namespace OXU {

// Exactly four segments, each along an axis.
bool IsAxisAlignedRectangle(const SegmentLoop& loop);
// Appends one clockwise point copy of every loop.
void CopyAsPointLoops(const SegmentLoopList& loops, PointLoopList& out);
// The loop becomes the rectangle's four edges, counter-clockwise from (minX, minY).
void SetRectangleLoop(const DLDoubleRect& r, SegmentLoop& loop);
// Clips every loop (with its box) to the rectangle; emptied loops leave the list, and the
// boxes are recomputed when anything changed.
bool ClipLoopsByRectangle(const DLDoubleRect& r, const SegmentLoop& rectangleLoop, std::vector<DLDoubleRect>& boxes,
                          SegmentLoopList& loops);
// Clips one loop to the rectangle, following the rectangle's edges where the loop is outside;
// false when no segment crossed the rectangle.
bool ClipLoopByRectangle(const DLDoubleRect& r, const SegmentLoop& rectangleLoop, SegmentLoop& loop);
// Cuts one ear of the loop off into a three-point triangle; false when none can be cut.
bool ClipEar(PointLoop& loop, PointLoop& triangle);

}  // namespace OXU
