// Outlines in device coordinates: the point-and-type form paths are kept in, elliptical arcs as
// Bezier segments, flattening, and splitting into figures.
#pragma once

#include <vector>

#include "platform/gdi/Path.h"

namespace oxu::gdi {

using Outline = std::vector<PathPoint>;

struct DPoint {
  double x;
  double y;
};

struct Figure {
  std::vector<DPoint> points;
  bool closed = false;
};

// Appends the arc of the ellipse centred at (cx, cy) from `start` through `sweep` radians,
// counter-clockwise on the screen for positive sweeps, as Bezier points (no leading point).
void AppendArcBeziers(Outline& outline, double cx, double cy, double rx, double ry, double start,
                      double sweep);

DPoint ArcPoint(double cx, double cy, double rx, double ry, double angle);

// The same outline with every Bezier replaced by lines within a quarter pixel of the curve.
Outline Flatten(const Outline& outline);

// The figures of a flattened outline.
std::vector<Figure> SplitFigures(const Outline& flat);

// The parts of figures inside a box, as open pieces; figures wholly inside stay as they are.
// Far coordinates (a view zoomed far in) are cut before anything steps or strokes along them.
// Every corner of a closed figure that lies inside the box stays inside a piece.
std::vector<Figure> ClipFigures(const std::vector<Figure>& figures, double left, double top, double right,
                                double bottom);

}  // namespace oxu::gdi
