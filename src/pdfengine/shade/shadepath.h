// The outlines of the shapes a shading output fills, as moves, lines and cubic curves sent to a
// path sink: polygons (straight or of Bézier edges), circles, rings, sectors and a rectangle
// with a circular hole. Arcs are cut into pieces of at most 90 degrees, each one cubic curve
// whose control points lie 0.55 of the way from its ends to where their tangents meet.
#pragma once

namespace pdfengine {

class ShadePathSink {
 public:
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  virtual void Close() = 0;

 protected:
  ~ShadePathSink() = default;
};

void ShadePath_Polygon(ShadePathSink& sink, const double* points, int count, int curved);
// A closed circle (centre x, centre y, radius): counter-clockwise from 0 to 360 degrees, or
// clockwise from 360 to 0 when reversed. A radius of 0 is a move and a line to the centre.
void ShadePath_Circle(ShadePathSink& sink, const double circle[3], bool reversed);
// The arc from angle a0 to a1 (degrees), the way direction turns; starts with a move when move
// is set, else with a line to the arc's start. A negative radius turns the arc by 180 degrees.
void ShadePath_Arc(ShadePathSink& sink, double cx, double cy, double r, double a0, double a1, int direction,
                   bool move);
void ShadePath_Sector(ShadePathSink& sink, double cx, double cy, double r, const double* points, int count,
                      int direction);
void ShadePath_Rect(ShadePathSink& sink, const double rect[4]);

}  // namespace pdfengine
