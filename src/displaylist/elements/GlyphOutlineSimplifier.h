// Glyph outlines as they come from a system font or a loader carry more points than drawing
// them needs: curves split in halves, nearly straight curves and points along straight edges.
// Simplifying keeps the shape within a few thousandths of an em and makes fonts blocks smaller.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/DLPoint.h"

namespace OXU {

// Path points with one path point type each (move-to, line-to, Bezier-to, ored with the
// close flag). In this order: merges pairs of cubics that one cubic follows closely, turns
// flat cubics into lines, and removes points that lie on the line through their neighbours.
void SimplifyGlyphOutline(std::vector<DLPoint>& points, std::vector<uint8_t>& types);

// The cubic through p0..p3 at t.
DLPoint EvaluateCubic(const DLPoint& p0, const DLPoint& p1, const DLPoint& p2, const DLPoint& p3, double t);

}  // namespace OXU
