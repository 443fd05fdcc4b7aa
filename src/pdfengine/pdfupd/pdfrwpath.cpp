// The writer's paths: moves, lines and curves with the current point and the box of what was
// drawn, rectangles, arcs as Bezier curves of at most a quarter turn each, and painting.
#include <cmath>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace pdfengine {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

// The open text object is ended first, because path operators may not stand inside one. LineTo and
// CurveTo leave this to the call that started the path.
void PdfRW::MoveTo(double x, double y) {
  EndText();
  const double p[2] = {x, y};
  Out()->MoveTo(p);
  fPoint = {x, y};
  fHasPoint = true;
  AddToBox(x, y);
}

void PdfRW::LineTo(double x, double y) {
  const double p[2] = {x, y};
  Out()->LineTo(p);
  fPoint = {x, y};
  fHasPoint = true;
  AddToBox(x, y);
}

// The control points go into the box as they are, so the box holds the whole curve but may be
// larger than it.
void PdfRW::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double points[6] = {x1, y1, x2, y2, x3, y3};
  Out()->CurveTo(points, 0);
  fPoint = {x3, y3};
  fHasPoint = true;
  AddToBox(x1, y1);
  AddToBox(x2, y2);
  AddToBox(x3, y3);
}

void PdfRW::RMoveTo(double dx, double dy) { MoveTo(fPoint.x + dx, fPoint.y + dy); }
void PdfRW::RLineTo(double dx, double dy) { LineTo(fPoint.x + dx, fPoint.y + dy); }

// All three offsets count from the point where the curve starts, not from one another; the copy
// keeps that start fixed.
void PdfRW::RCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
  const PointRecord from = fPoint;
  CurveTo(from.x + dx1, from.y + dy1, from.x + dx2, from.y + dy2, from.x + dx3, from.y + dy3);
}

void PdfRW::Rectangle(double x, double y, double width, double height) {
  EndText();
  const double r[4] = {x, y, width, height};
  Out()->Rectangle(r);
  fHasPoint = false;
  AddToBox(x, y);
  AddToBox(x + width, y + height);
}

void PdfRW::ArcSweep(double cx, double cy, double r, double start, double sweep) {
  EndText();
  // Only whole degrees decide the number of pieces: 90 gives 1, 91 gives 2, 360 gives (360 + 89) /
  // 90 = 4. The dropped fraction still counts in sigma, so 90.5 stays one curve.
  const double whole = std::trunc(std::fabs(sweep));
  const int n = whole <= 90 ? 1 : static_cast<int>((whole + 89) / 90);
  const double sigma = sweep / n;
  const double half = sigma * kPi / 360;
  // A zero sweep has no control length: its one curve lies on the start point.
  const double k = std::sin(half) == 0 ? 0 : std::fabs((1 - std::cos(half)) * 4 / 3 / std::sin(half));
  const bool clockwise = sweep < 0;
  for (int i = 0; i < n; ++i) {
    const double alpha = (start + i * sigma) * kPi / 180, beta = (start + (i + 1) * sigma) * kPi / 180;
    const double ca = std::cos(alpha), sa = std::sin(alpha), cb = std::cos(beta), sb = std::sin(beta);
    if (i == 0) {
      // With a current point the arc is joined to it by a straight line; without one it starts a
      // subpath of its own.
      if (fHasPoint) LineTo(cx + r * ca, cy + r * sa);
      else MoveTo(cx + r * ca, cy + r * sa);
    }
    // Each control point lies k radii along the tangent from its end of the piece. From 0 to 90
    // degrees k is about 0.5523, which gives (1, 0.5523) and (0.5523, 1) on the unit circle. As k
    // is never negative, the clockwise branch swaps the signs itself.
    if (!clockwise) {
      CurveTo(cx + r * (ca - k * sa), cy + r * (k * ca + sa), cx + r * (k * sb + cb), cy + r * (sb - k * cb),
              cx + r * cb, cy + r * sb);
    } else {
      CurveTo(cx + r * (k * sa + ca), cy + r * (sa - k * ca), cx + r * (cb - k * sb), cy + r * (k * cb + sb),
              cx + r * cb, cy + r * sb);
    }
  }
}

void PdfRW::Arc(double cx, double cy, double radius, double start, double end) {
  ArcSweep(cx, cy, radius, start, end - start);
}

// Taking off a full turn makes the sweep negative: 0 to 90 becomes -270 and runs clockwise.
void PdfRW::ArcNegative(double cx, double cy, double radius, double start, double end) {
  ArcSweep(cx, cy, radius, start, end - start - 360);
}

void PdfRW::Circle(double cx, double cy, double radius) {
  // Clearing the flag makes the arc open with a move, so no line leads from the old point to the
  // circle.
  fHasPoint = false;
  Arc(cx, cy, radius, 0, 360);
  Out()->ClosePath();
  fPoint = {cx + radius, cy};
  fHasPoint = true;
}

// Only the flag is cleared: the next arc then starts with a move, while fPoint keeps its value and
// the relative methods still count from it.
void PdfRW::ClosePath() {
  Out()->ClosePath();
  fHasPoint = false;
}

void PdfRW::EndPath() {
  Out()->EndPath();
  fHasPoint = false;
}

void PdfRW::Stroke() {
  Out()->Stroke();
  fHasPoint = false;
}

void PdfRW::CloseStroke() {
  Out()->CloseStroke();
  fHasPoint = false;
}

void PdfRW::Fill() {
  Out()->Fill(fEvenOdd);
  fHasPoint = false;
}

void PdfRW::FillStroke() {
  Out()->FillStroke(fEvenOdd);
  fHasPoint = false;
}

void PdfRW::CloseFillStroke() {
  Out()->CloseFillStroke(fEvenOdd);
  fHasPoint = false;
}

}  // namespace pdfengine
