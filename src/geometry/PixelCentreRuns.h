// Which pixels an area covers, at any resolution and whatever the turn of the area or of the
// pixel grid: those whose centres (x + 0.5, y + 0.5) lie in it or on its edges. Drawing a
// blockout over a page takes a quadrilateral's pixels by this rule.
#pragma once

#include <vector>

#include "geometry/DLDoublePoint.h"

namespace OXU {

// Columns first..last of pixel row y.
struct PixelRun {
  int y;
  int first;
  int last;
};

// The pixels of the grid [left, right) x [top, bottom) whose centres lie in the quadrilateral
// (even-odd inside, edges included), row by row; coordinates in pixels of the grid. A stretch
// of a row may come more than once where a folded quadrilateral covers it twice.
std::vector<PixelRun> PixelRunsInQuad(const DLDoublePoint quad[4], int left, int top, int right, int bottom);

}  // namespace OXU
