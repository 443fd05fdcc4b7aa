// An axis-aligned rectangle in display-list coordinates.
#pragma once

#include "geometry/DLPoint.h"

namespace OXU {

class DLMatrix;

// There is no empty state: a new rectangle has all four bounds 0 and contains the origin.
// Bounds built from points start from the first point (DLRect(point)) and add the others.
// Width and height are derived from the bounds whenever they are asked for.
struct DLRect {
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;

  constexpr DLRect() = default;
  constexpr explicit DLRect(const DLPoint& p) : minX(p.x), maxX(p.x), minY(p.y), maxY(p.y) {}
  static constexpr DLRect FromBounds(float minX, float minY, float maxX, float maxY) {
    DLRect r;
    r.minX = minX;
    r.maxX = maxX;
    r.minY = minY;
    r.maxY = maxY;
    return r;
  }

  float GetWidth() const;
  float GetHeight() const;
  float GetArea() const { return GetWidth() * GetHeight(); }

  void AddPoint(const DLPoint& p);
  void Union(const DLRect& r);
  bool IsEqual(const DLRect& r) const;
  bool ContainsPoint(const DLPoint& p) const;
  // Touching rectangles do not overlap.
  bool Overlaps(const DLRect& r) const;
  // False, with out untouched, when the rectangles do not overlap.
  bool GetIntersection(const DLRect& r, DLRect& out) const;
  bool Intersect(const DLRect& r);
  // A tolerance of exactly 0 stands for 6e-5 of the larger side of the larger rectangle.
  bool ContainsRect(const DLRect& r, float tolerance) const;
  // Becomes r when r contains this; true when one contains the other.
  bool MergeNested(const DLRect& r);
  // Removes r when it shares three sides with this (all four: this becomes all zero).
  bool SubtractInner(const DLRect& r);
  // Cuts off a strip that r covers along one whole side, or empties this when r covers it.
  bool SubtractStrip(const DLRect& r);
  // Becomes the bounds of its four corners through m.
  void Transform(const DLMatrix& m);
  // Moves a and b along their segment onto the rectangle; b becomes a when the segment lies
  // wholly beyond one edge.
  void ClipLine(DLPoint& a, DLPoint& b) const;
};

}  // namespace OXU
