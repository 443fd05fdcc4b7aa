// Flattening of cubic Bezier pieces into points, shared by the single cubic and the chain.
#pragma once

#include "geometry/CPointCollector.h"

namespace OXU {

// Emits the interior points of the piece p0..p3 (and p0 itself unless it is the first piece
// of its curve), spaced so that the curve strays from them by about the tolerance.
void EmitFlattenedCubic(CPointCollector& collector, const DLPoint& p0, const DLPoint& c1, const DLPoint& c2,
                        const DLPoint& p3, float tolerance, bool firstPiece);

}  // namespace OXU
