// Where two abutting embedded rasters meet: a strip to the right or left of an image, or one
// before its first or after its last row, joins it into one larger image so that pages made
// of many thin strips draw with few blits.
#pragma once

#include "geometry/DLMatrix.h"

namespace OXU {

struct RasterJoinPlan {
  int width = 0;  // of the joined image
  int height = 0;
  int thisX = 0;  // where this image's pixel (0, 0) lands in the joined one (memory rows)
  int thisY = 0;
  int otherX = 0;
  int otherY = 0;
  DLMatrix matrix;  // of the joined image
};

// Whether the other image (ow x oh, placed by `o`) abuts this one (w x h, placed by `m`) and
// how they join. One-bit strips follow looser rules for rows and need no quarter-turn-free
// matrices (both unrotated or both turned a quarter).
bool PlanRasterJoin(const DLMatrix& m, int w, int h, const DLMatrix& o, int ow, int oh, bool monochrome,
                    RasterJoinPlan& plan);

}  // namespace OXU
