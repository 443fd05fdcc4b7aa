// The outlines the markup creation tools give their markups, worked out in device units (y down)
// from the rectangle a drag spans, before the tools convert them to page coordinates. Kept apart
// from the tools so that each shape is worked out in one place.
#pragma once

#include <array>
#include <vector>

#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

// The rectangle spanned by two points.
DLRect SpannedBox(const DLPoint& a, const DLPoint& b);

// (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax).
std::array<DLPoint, 4> BoxCorners(const DLRect& box);

// The corner radius of a rounded rectangle: a sixth of its shorter side.
float RoundedCornerRadius(const DLRect& box);
// Four quarter circles of 8 points each, clockwise on the screen from the right edge of the
// lower right corner.
std::array<DLPoint, 32> RoundedRectangleOutline(const DLRect& box);

// A changemark note filling the box, its lower right corner folded at 80 % of each side.
std::array<DLPoint, 6> ChangemarkNoteOutline(const DLRect& box);
// A note of `size` units centred on a point (a changemark placed with a click).
std::array<DLPoint, 6> ChangemarkNoteAt(const DLPoint& centre, int size);
// The size a dragged note leaves as the next default: the mean of its top and left sides, at
// least 5.
int ChangemarkSizeToRemember(const std::array<DLPoint, 6>& note);

// The squiggle that fills the box: a zigzag of ten strokes across its diagonal as one start point
// and 19 cubic segments, each point moved by `jitter[i]` times a quarter of the stroke spacing.
// False, and nothing written, for a box kLeastSquiggleSide units or less in either direction.
constexpr int kSquigglePoints = 58;
constexpr float kLeastSquiggleSide = 5.0f;
bool SquiggleOutline(const DLRect& box, const std::array<DLPoint, kSquigglePoints>& jitter,
                     std::array<DLPoint, kSquigglePoints>& out);

// The strikeout scribble over one character quad (bottom-left, top-left, top-right,
// bottom-right; page points): from the middle of its left edge to the middle of its right edge,
// one up-and-down stroke per character height of length (at least one), each vertex shaken by
// up to a seventh of the height through rand(). 2n + 2 points for n strokes.
std::vector<DLPoint> StrikeoutScribble(const DLPoint quad[4]);

}  // namespace OXU
