// Stroke geometry: cutting a path into dashes and turning a path into the outline of its stroke,
// ready to be filled with the nonzero rule. Both read the path's points as a polyline, so curves
// must be flattened first.
#pragma once

#include "pdfengine/gfx/matrix.h"

namespace pdfengine {

class Pth;

enum PthLineCap { kCapButt = 0, kCapRound = 1, kCapSquare = 2 };
enum PthLineJoin { kJoinMiter = 0, kJoinRound = 1, kJoinBevel = 2 };

// A new path of the dashes (even elements drawn, odd ones gaps, used cyclically), each subpath
// starting at the phase. Count 0, lengths that add up to nothing, or a pattern so fine that the
// path would hold more than about a million pieces give an undashed copy; the phase is brought
// into one pattern length first, so a negative or huge phase is cheap.
Pth* Pth_Dash(const Pth* path, int count, double phase, const double* dashes);
// A new path holding one closed polygon per segment, caps and joins included; their union under
// the nonzero rule is the stroke.
Pth* Pth_Stroke(const Pth* path, int cap, double width, int join, double miterLimit);
// The clockwise arc from one angle (radians) down to the other as cubic curves, three points a
// curve into out (room for 15); answers the curve count.
int Pth_ArcToBeziers(PointRecord* out, double from, double to, PointRecord centre, double radius);

}  // namespace pdfengine
