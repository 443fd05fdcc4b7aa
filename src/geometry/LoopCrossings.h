// Where two loops meet: crossings found by walking, for each segment of one loop, only the
// segments of the other whose boxes come near it, in the order a walk over every pair takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/Loops.h"
#include "geometry/NearPointSet.h"
#include "geometry/SplittableLoop.h"

namespace OXU {

// Splits both loops (in place) where they cross, taking each segment of `a` in turn against
// each segment of `b`: a crossing inside a segment of `b` splits it, then one inside the
// segment of `a`, and later pairs see the pieces. With `overlap`, collinear segments that
// overlap meet at a point of the overlap. The crossings are recorded. False when the loops
// grew past `limit` segments together (degenerate input); they are then split part way.
bool SplitAtCrossings(SegmentLoop& a, SegmentLoop& b, bool overlap, size_t limit, NearPointSet& crossings);
// The boxes of the runs of kSegmentsPerGroup consecutive segments of a loop (the last run may
// be shorter), and whether each run's coordinates are all finite: what the search below asks
// of the loop it searches from, whose segments are still whole when it comes to each run. A
// loop searched from many times keeps them. Each run looks up the other loop's segments near it
// once for all its segments: sixteen of them cost the least in all on outlines of a few units
// an edge, where more would list too many segments for each piece to pass over.
inline constexpr size_t kSegmentsPerGroup = 16;
struct SegmentGroups {
  std::vector<DLDoubleRect> boxes;
  std::vector<uint8_t> finite;
};
SegmentGroups SegmentGroupsOf(const SegmentLoop& loop);

// The same on loops under splitting; `b` must have been given the tree of its segments' boxes,
// and `groupsOfA` are the groups of `a` as given (SegmentGroupsOf).
// With `near`, each segment of either loop that comes within a few times the tolerance of the
// other loop is flagged (1) there, by its number in its loop as given: every corner of the
// split loops that equals a corner of the other lies on a piece of a flagged segment.
struct NearSegments {
  std::vector<uint8_t> ofA;
  std::vector<uint8_t> ofB;
};
bool SplitAtCrossings(SplittableLoop& a, SplittableLoop& b, const SegmentGroups& groupsOfA, bool overlap, size_t limit,
                      NearPointSet& crossings, NearSegments* near = nullptr);

// The distinct points where the loops meet, counted up to `limit`; `boxesOfB` holds the boxes of
// b's segments (SegmentBoxesOf), `groupsOfA` the groups of a's (SegmentGroupsOf).
size_t CountMeetingPoints(const SegmentLoop& a, const SegmentLoop& b, const EdgeBoxTree& boxesOfB,
                          const SegmentGroups& groupsOfA, size_t limit);

}  // namespace OXU
