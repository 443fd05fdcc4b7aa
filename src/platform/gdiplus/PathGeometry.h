// Paths and the outlines drawing calls build, in device pixels: conversion to the shared outline
// form (Beziers flattened there), and cutting of far-away geometry to a box around what can be
// seen, since the rasteriser's fixed-point coordinates overflow a few million pixels out.
#pragma once

#include <vector>

#include "platform/gdi/Outline.h"
#include "platform/gdiplus/GdiPlus.h"

struct GpPath {
  std::vector<GpPointF> points;
  std::vector<BYTE> types;
  GpFillMode fillMode = FillModeAlternate;
};

namespace oxu::gdiplus {

using gdi::DPoint;
using gdi::Figure;
using gdi::Outline;

struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool IsEmpty() const { return !(right > left && bottom > top); }
  Box Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

bool IsValidFillMode(GpFillMode mode);
// The fill rule of the region scan converter for a fill mode.
int PolyFillModeOf(GpFillMode mode);

Outline OutlineOf(const GpPath& path);
// Points joined by lines, closed or open.
Outline PolylineOutline(const GpPointF* points, int count, bool closed);
Outline EllipseOutline(double x, double y, double width, double height);
// Angles in degrees, clockwise on the screen.
Outline ArcOutline(double x, double y, double width, double height, double startAngle, double sweepAngle);
Outline RectangleOutline(double x, double y, double width, double height);

// The outline's figures with every curve flattened; none when a point is not finite.
std::vector<Figure> FiguresOf(const Outline& outline);
// Smallest box holding every point; an empty box for no points.
Box BoundsOf(const std::vector<Figure>& figures);

// Every figure closed and cut to `box`: inside the box each point keeps its winding number, so
// both fill rules fill there as they would have filled the whole figures.
std::vector<Figure> CutPolygons(const std::vector<Figure>& figures, const Box& box);

}  // namespace oxu::gdiplus
