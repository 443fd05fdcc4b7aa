// Closed outlines in double precision and the tests the loop analyzer classifies them with.
#pragma once

#include <vector>

#include "geometry/DLDoubleSegment.h"

namespace OXU {

// Segments in order, each ending where the next starts, the last where the first starts.
using SegmentLoop = std::vector<DLDoubleSegment>;
// Points in order; open, or closed by repeating the first point at the end.
using PointLoop = std::vector<DLDoublePoint>;
using SegmentLoopList = std::vector<SegmentLoop>;
using PointLoopList = std::vector<PointLoop>;

// Inside by the parity of a ray's crossings; when the point lies on the loop, onBoundary.
bool IsPointInSegmentLoop(const DLDoublePoint& p, const SegmentLoop& loop, bool onBoundary);
// The loop is closed implicitly from its last point to its first.
bool IsPointInPointLoop(const DLDoublePoint& p, const PointLoop& loop, bool onBoundary);

// Negative shoelace sum over consecutive points, without a closing term.
bool IsClockwise(const PointLoop& loop);
// Twice the signed area: positive for counter-clockwise loops with y up.
double GetSignedAreaSum(const SegmentLoop& loop);
// Leaves the box untouched for an empty loop.
void GetLoopBounds(const SegmentLoop& loop, DLDoubleRect& box);
DLDoubleRect GetLoopBounds(const SegmentLoop& loop);

// A point strictly inside the loop where one can be found; the loop must not be empty.
DLDoublePoint FindInteriorPoint(const PointLoop& loop);
DLDoublePoint FindInteriorPoint(const SegmentLoop& loop);

void ReversePointLoop(PointLoop& loop);
void ReverseSegmentLoop(SegmentLoop& loop);

// True when every segment start of `loop` lies inside `container`.
bool AllStartsInside(const SegmentLoop& loop, const SegmentLoop& container, bool onBoundary);

// The start of the first segment followed by the end of every segment.
PointLoop ToPointLoop(const SegmentLoop& loop);

}  // namespace OXU
