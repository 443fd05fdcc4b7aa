// Interiors of flattened figures as runs of pixels: a pixel is inside when its centre is, under
// the alternate (even-odd) or winding rule. Works row by row over the edges, so large outlines
// (regions on fine grids) cost no pixel memory.
#pragma once

#include <vector>

#include "platform/gdi/Outline.h"

namespace oxu::gdi {

// Runs of one row each, within `within`; figures are closed implicitly.
std::vector<RECT> ScanFigures(const std::vector<Figure>& figures, int polyFillMode, const RECT& within);

}  // namespace oxu::gdi
