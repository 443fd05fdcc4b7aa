#include "pdfengine/shade/shadepath.h"

#include <cmath>

namespace pdfengine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The control points of a quarter circle lie 0.55 of the way to where the end tangents meet.
constexpr double kQuarterControl = 0.55;

double Radians(double degrees) { return degrees * kPi / 180; }

// One piece of at most 90 degrees, from a0 to a1 (radians), the sink standing at its start.
void ArcPiece(ShadePathSink& sink, double cx, double cy, double r, double a0, double a1) {
  const double x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
  const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
  // The tangents at the two ends meet on the bisector, r / cos(half the angle) from the centre.
  const double sweep = a1 - a0, middle = (a0 + a1) / 2, reach = r / std::cos(sweep / 2);
  const double tx = cx + reach * std::cos(middle), ty = cy + reach * std::sin(middle);
  // A shorter piece needs its control points relatively farther out (towards 2/3 of the way) to
  // stay on the circle; the quarter's factor is scaled by that ratio, so pieces of other sizes
  // meet quarter circles without a seam.
  auto fraction = [](double angle) { return 4.0 / 3 * std::tan(angle / 4) / std::tan(angle / 2); };
  const double k = kQuarterControl * fraction(std::fabs(sweep)) / fraction(kPi / 2);
  sink.CurveTo(x0 + k * (tx - x0), y0 + k * (ty - y0), x1 + k * (tx - x1), y1 + k * (ty - y1), x1, y1);
}

double AngleOf(double cx, double cy, double x, double y) {
  double degrees = std::atan2(y - cy, x - cx) * 180 / kPi;
  return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

void ShadePath_Polygon(ShadePathSink& sink, const double* points, int count, int curved) {
  if (count < 1) return;
  sink.MoveTo(points[0], points[1]);
  int i = 1;
  if (curved) {
    for (; i + 2 < count; i += 3) {
      sink.CurveTo(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3], points[2 * i + 4],
                   points[2 * i + 5]);
    }
  }
  for (; i < count; ++i) sink.LineTo(points[2 * i], points[2 * i + 1]);
  sink.Close();
}

void ShadePath_Arc(ShadePathSink& sink, double cx, double cy, double r, double a0, double a1, int direction,
                   bool move) {
  if (r < 0) {
    r = -r;
    a0 += 180;
    a1 += 180;
  }
  if (direction >= 0) {
    while (a1 < a0) a1 += 360;
  } else {
    while (a1 > a0) a1 -= 360;
  }
  const double start = Radians(a0), end = Radians(a1);
  const double x0 = cx + r * std::cos(start), y0 = cy + r * std::sin(start);
  if (move) sink.MoveTo(x0, y0);
  else sink.LineTo(x0, y0);
  if (r == 0) return;
  const int pieces = static_cast<int>(std::ceil(std::fabs(a1 - a0) / 90 - 1e-9));
  for (int k = 0; k < pieces; ++k) {
    ArcPiece(sink, cx, cy, r, start + (end - start) * k / pieces, start + (end - start) * (k + 1) / pieces);
  }
}

void ShadePath_Circle(ShadePathSink& sink, const double circle[3], bool reversed) {
  if (circle[2] == 0) {
    sink.MoveTo(circle[0], circle[1]);
    sink.LineTo(circle[0], circle[1]);
    return;
  }
  if (reversed) ShadePath_Arc(sink, circle[0], circle[1], circle[2], 360, 0, -1, true);
  else ShadePath_Arc(sink, circle[0], circle[1], circle[2], 0, 360, 1, true);
  sink.Close();
}

void ShadePath_Sector(ShadePathSink& sink, double cx, double cy, double r, const double* points, int count,
                      int direction) {
  if (count < 1) return;
  const double from = AngleOf(cx, cy, points[2 * (count - 1)], points[2 * (count - 1) + 1]);
  const double to = AngleOf(cx, cy, points[0], points[1]);
  ShadePath_Arc(sink, cx, cy, r, from, to, direction, true);
  for (int i = 0; i < count; ++i) sink.LineTo(points[2 * i], points[2 * i + 1]);
  sink.Close();
}

void ShadePath_Rect(ShadePathSink& sink, const double r[4]) {
  sink.MoveTo(r[0], r[1]);
  sink.LineTo(r[2], r[1]);
  sink.LineTo(r[2], r[3]);
  sink.LineTo(r[0], r[3]);
  sink.Close();
}

}  // namespace pdfengine
