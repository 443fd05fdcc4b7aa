// Outlines that double back on themselves: a corner whose second edge runs back along its first
// (a spike of no width, or an edge that retraces part of the one before).
#pragma once

#include "geometry/Loops.h"

namespace OXU {

// Removes the runs where the loop doubles back. Such a run bounds nothing (the region on either
// side of it is the same), yet its two edges meet the other outline of a Boolean at the same
// points, lie on the way of rays cast for what is inside, and give the walks around the faces
// two ways on where the outline has one. Each corner that doubles back joins its two edges into
// one from the first's start to the second's end (or none, when that is a single point), which
// may make the corner before it double back in turn. A loop without such corners stays as it is.
void DropDoubledRuns(SegmentLoop& loop);

}  // namespace OXU
