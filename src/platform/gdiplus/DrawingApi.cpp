// Drawing calls: lines, arcs, polygons, paths, ellipses and rectangles, stroked with pens and
// filled with brushes.
#include "platform/gdiplus/Drawing.h"

using namespace oxu::gdiplus;

namespace {

// Each drawing call reduces its arguments to an outline and a validity flag, then goes through one
// of two helpers, for pens or for brushes. The helper passes the flag to AdmitDrawing and draws
// only on Ok, so every call returns that status. The outline is an argument, so it is built before
// admission is decided; calls that take pointers must therefore guard their own reads.
GpStatus Stroke(GpGraphics* graphics, GpPen* pen, bool valid, const Outline& outline) {
  GpStatus status = AdmitDrawing(graphics, pen && valid);
  if (status == Ok) StrokeOutline(*graphics, *pen, outline);
  return status;
}

GpStatus Fill(GpGraphics* graphics, GpBrush* brush, bool valid, const Outline& outline, GpFillMode mode) {
  // A null brush never reaches PaintOf, and a null paint counts as an invalid argument in the
  // check below.
  Paint* paint = brush ? PaintOf(brush) : nullptr;
  GpStatus status = AdmitDrawing(graphics, paint && valid);
  if (status == Ok) FillOutline(*graphics, *paint, outline, mode);
  return status;
}

}  // namespace

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  GpPointF points[] = {{x1, y1}, {x2, y2}};
  return Stroke(graphics, pen, true, PolylineOutline(points, 2, false));
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2) {
  // REAL is a float, so coordinates beyond 2^24 may round: 16777217 becomes 16777216.
  return GdipDrawLine(graphics, pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
                      static_cast<REAL>(y2));
}

GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                     REAL sweepAngle) {
  // Zero, negative and NaN sizes all fail these comparisons, and an empty outline then stands in
  // for the arc.
  bool valid = width > 0 && height > 0;
  return Stroke(graphics, pen, valid, valid ? ArcOutline(x, y, width, height, startAngle, sweepAngle) : Outline{});
}

GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  bool valid = points && count >= 2;
  return Stroke(graphics, pen, valid, valid ? PolylineOutline(points, count, false) : Outline{});
}

GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  // Two points are enough here: the closed outline runs from the first to the second and back.
  // Filling needs three.
  bool valid = points && count >= 2;
  return Stroke(graphics, pen, valid, valid ? PolylineOutline(points, count, true) : Outline{});
}

GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, GpFillMode mode) {
  // The null test comes first, and it also keeps PolylineOutline from reading the points.
  bool valid = points && count >= 3 && IsValidFillMode(mode);
  return Fill(graphics, brush, valid, valid ? PolylineOutline(points, count, true) : Outline{}, mode);
}

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
  return Stroke(graphics, pen, path != nullptr, path ? OutlineOf(*path) : Outline{});
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
  // With a null path the alternate mode only fills the parameter, since the flag is already false.
  return Fill(graphics, brush, path != nullptr, path ? OutlineOf(*path) : Outline{},
              path ? path->fillMode : FillModeAlternate);
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
  return Stroke(graphics, pen, true, EllipseOutline(x, y, width, height));
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  return Fill(graphics, brush, true, EllipseOutline(x, y, width, height), FillModeAlternate);
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  return Fill(graphics, brush, true, RectangleOutline(x, y, width, height), FillModeAlternate);
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
  // Zero sizes pass, so 0 by 10 is accepted and -1 by 10 is not.
  return Stroke(graphics, pen, width >= 0 && height >= 0, RectangleOutline(x, y, width, height));
}
