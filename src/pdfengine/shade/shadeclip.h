// A small convex polygon clipped by half-planes (Sutherland–Hodgman): how the shadings cut their
// stripes and extension regions to the clip. Points closer than 1e-4 to the previous one are
// dropped, so a cut through a corner adds no sliver.
#pragma once

namespace pdfengine {

// A shape that would exceed one of the shading code's point limits raises LimitCheck (GXE) with
// the limit's text, rather than writing past its room.
void Shade_CheckLimit(bool within, const char* limit);

struct ShadePolygon {
  static constexpr int kMaxPoints = 18;

  double points[2 * kMaxPoints] = {};
  int count = 0;

  void Add(double x, double y);
  // Keeps the part where a·x + b·y + c >= 0.
  void ClipHalfPlane(double a, double b, double c);
};

}  // namespace pdfengine
