// The largest axis-parallel rectangle that lies inside a set of quadrilaterals and outside
// another: where a redaction area has room for its reason label. The area is sampled on a grid
// whose cell is a twentieth of the larger side of the outline's bounds (at least 5 cells a side).
#pragma once

#include "geometry/DLPoint.h"

namespace OXU {

struct VisibleRect {
  DLPoint centre;
  float width = 0.0f;
  float height = 0.0f;
};

// outline: outlineCount points, four per quadrilateral; peek: peekCount points likewise. False,
// with the outline's bounds in out, when no cell is free.
bool FindLargestVisibleRect(const DLPoint* outline, int outlineCount, const DLPoint* peek, int peekCount,
                            VisibleRect& out);

}  // namespace OXU
