/*
 * Paints a blend between two circles as a series of flat rings, with optional extensions beyond
 * either end. Shade settles the area and reads the parameters, Draw trims the radii to that area
 * and steps through the rings, and DrawExtend fills the region past one end. The paint order
 * matters, as later shapes cover earlier ones: start extension, rings, end extension.
 */
#include "pdfengine/shade/radial.h"

#include <algorithm>
#include <cmath>

#include "pdfengine/shade/shadeclip.h"
#include "pdfengine/shade/shaderex.h"
#include "pdfengine/shade/shaderspec.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Radial, Shader);

namespace {

// Tolerance, in shading coordinates, for treating the two circles as one.
constexpr double kSame = 1e-8;
// Two tangent points, two border exits and four box corners make 8 points at most.
constexpr int kMaxExtend = 8;

double Degrees(double x, double y) {
  double a = std::atan2(y, x) * 180 / 3.14159265358979323846;
  return a < 0 ? a + 360 : a;
}

// std::fmod keeps the sign of its argument, hence the correction: -30 becomes 330.
double Wrap(double degrees) {
  degrees = std::fmod(degrees, 360);
  return degrees < 0 ? degrees + 360 : degrees;
}

// The distance from the point to the rectangle (0 inside), and to its farthest corner.
double DistanceTo(const double r[4], double x, double y) {
  const double dx = std::max({r[0] - x, 0.0, x - r[2]}), dy = std::max({r[1] - y, 0.0, y - r[3]});
  return std::hypot(dx, dy);
}
double FarthestCorner(const double r[4], double x, double y) {
  return std::hypot(std::max(std::fabs(x - r[0]), std::fabs(x - r[2])), std::max(std::fabs(y - r[1]), std::fabs(y - r[3])));
}

// A point's place along the border of the rectangle, counter-clockwise from (x0, y0).
double BorderPosition(const double r[4], double x, double y) {
  // The bottom side counts from 0, the right from w, the top from w + h and the left from 2w + h.
  // In a 10 by 4 rectangle at the origin (10, 1) is at 11, (3, 4) at 21 and (0, 1) at 27. Choosing
  // the nearest side tolerates points that rounding has put slightly off the border.
  const double w = r[2] - r[0], h = r[3] - r[1];
  const double dBottom = std::fabs(y - r[1]), dRight = std::fabs(x - r[2]), dTop = std::fabs(y - r[3]),
               dLeft = std::fabs(x - r[0]);
  const double nearest = std::min({dBottom, dRight, dTop, dLeft});
  if (nearest == dBottom) return std::clamp(x - r[0], 0.0, w);
  if (nearest == dRight) return w + std::clamp(y - r[1], 0.0, h);
  if (nearest == dTop) return w + h + std::clamp(r[2] - x, 0.0, w);
  return 2 * w + h + std::clamp(r[3] - y, 0.0, h);
}

// Where the ray from (x, y), inside the rectangle, along (dx, dy) leaves it.
void Exit(const double r[4], double x, double y, double dx, double dy, double out[2]) {
  // The smallest time to reach a side in the direction of travel wins: from (4, 5) along (1, 2) in
  // a 10 by 10 square, min(6, 2.5) leads to (6.5, 10). A zero direction stays where it is.
  double t = HUGE_VAL;
  if (dx > 0) t = std::min(t, (r[2] - x) / dx);
  if (dx < 0) t = std::min(t, (r[0] - x) / dx);
  if (dy > 0) t = std::min(t, (r[3] - y) / dy);
  if (dy < 0) t = std::min(t, (r[1] - y) / dy);
  if (t == HUGE_VAL) t = 0;
  out[0] = x + t * dx;
  out[1] = y + t * dy;
}

}  // namespace

void Radial::Shade(const double* r) {
  double coords[6], clip[4];
  if (!r) {
    if (fSpec->GetClip(clip) != kClipSet) return;
    r = clip;
  }
  fSpec->GetArray("Domain", fDomain, 2);
  fSpec->GetArray("Coords", coords, 6);
  fSpec->GetArray("Extend", fExtend, 2);
  // Two points sweep no area. Returning before Begin leaves the output untouched.
  if (coords[2] == 0 && coords[5] == 0) return;
  fOutput->Begin(r);
  Draw(coords, r);
  fOutput->End();
}

void Radial::Draw(const double coords[6], const double r[4]) {
  if (fExtend[0] != 0) DrawExtend(coords, 0, r);
  const double x0 = coords[0], y0 = coords[1], r0 = coords[2], x1 = coords[3], y1 = coords[4], r1 = coords[5];
  const double t0 = fDomain[0], t1 = fDomain[1];
  double rFirst = r0, rLast = r1;
  double centres[4] = {x0, y0, x1, y1};
  fSpec->TransformPoints(centres, 2);
  // Radii are trimmed only for circles that are concentric to within half a unit after the
  // transform; otherwise a radius alone does not tell whether a circle reaches the clip. Equal
  // radii leave nothing to trim.
  if (std::fabs(centres[0] - centres[2]) < 0.5 && std::fabs(centres[1] - centres[3]) < 0.5 && r0 != r1) {
    // Only the radii that can touch the clip.
    const double inner = DistanceTo(r, x0, y0), outer = FarthestCorner(r, x0, y0);
    if (r1 > r0) {
      // With radii 0 to 100 and a clip lying 20 to 60 from the centre, the rings run from 20 to
      // 60. The inner min and max keep the range within the original radii and in order.
      if (inner > rFirst) rFirst = std::min(inner, r1);
      if (outer < rLast) rLast = std::max(outer, rFirst);
    } else {
      if (inner > rLast) rLast = std::min(inner, r0);
      if (outer < rFirst) rFirst = std::max(outer, rLast);
    }
  }
  // The parameter follows the trimmed radius linearly, so colours stay in place: in the example
  // above a domain of 0 to 1 becomes 0.2 to 0.6. Equal radii would divide by zero and use the
  // whole domain.
  const double tFirst = r1 != r0 ? t0 + (rFirst - r0) * (t1 - t0) / (r1 - r0) : t0;
  const double tLast = r1 != r0 ? t0 + (rLast - r0) * (t1 - t0) / (r1 - r0) : t1;
  const double distance = std::hypot(x1 - x0, y1 - y0);
  // The step count covers the centre's travel plus the change of radius, so either one alone still
  // yields enough rings.
  const int n = std::max(1, fOutput->StepCount(3, 0, 0, distance + std::fabs(rLast - rFirst), 0));
  auto circleAt = [&](int k, double* circle) {
    const double s = static_cast<double>(k) / n;
    circle[0] = x0 + s * (x1 - x0);
    circle[1] = y0 + s * (y1 - y0);
    circle[2] = rFirst + (rLast - rFirst) * k / n;
  };
  double previous[3], next[3], colour[kShadeColourValues] = {};
  circleAt(0, previous);
  for (int k = 1; k <= n; ++k) {
    circleAt(k, next);
    // Each ring takes the colour at the middle of its interval: four rings over 0 to 1 use 0.125,
    // 0.375, 0.625 and 0.875.
    double t = tFirst + (k - 0.5) * (tLast - tFirst) / n;
    fSpec->EvalFunctions(&t, colour);
    fOutput->FillRing(previous, next, colour);
    std::copy(next, next + 3, previous);
  }
  if (fExtend[1] != 0) DrawExtend(coords, 1, r);
}

// Here the far circle is the end being extended and the near circle the opposite one, so a single
// construction serves both ends.
void Radial::DrawExtend(const double coords[6], int end, const double r[4]) {
  double colour[kShadeColourValues] = {};
  double t = fDomain[end];
  fSpec->EvalFunctions(&t, colour);
  const double* farCircle = end == 1 ? coords + 3 : coords;
  const double* nearCircle = end == 1 ? coords : coords + 3;
  const double fx = farCircle[0], fy = farCircle[1], fr = farCircle[2];
  const double nx = nearCircle[0], ny = nearCircle[1], nr = nearCircle[2];
  const double distance = std::hypot(fx - nx, fy - ny);
  const double rect[4] = {r[0], r[1], r[2], r[3]};
  if (std::fabs(fx - nx) < kSame && std::fabs(fy - ny) < kSame && std::fabs(fr - nr) < kSame) {
    if (end == 0) fOutput->FillRing(farCircle, nullptr, colour);
    else fOutput->FillOutsideCircle(fx, fy, fr, rect, colour);
    return;
  }
  // If the far circle contains the near one, the extension grows over everything outside it; if it
  // lies within the near one, the extension shrinks inside it and its disk is enough. Past these
  // two tests the distance exceeds the difference of the radii, so it is not zero and alpha lies
  // between -1 and 1.
  if (distance + nr <= fr) return fOutput->FillOutsideCircle(fx, fy, fr, rect, colour);
  if (distance + fr <= nr) return fOutput->FillRing(farCircle, nullptr, colour);

  // The far circle's outer arc between the tangent points, then the two outer common tangents
  // beyond them.
  const double ux = (fx - nx) / distance, uy = (fy - ny) / distance;
  // The cosine and sine of the angle between the axis and the normal of a common tangent. Radii 5
  // and 2 at distance 5 give 0.6 and 0.8.
  const double alpha = (nr - fr) / distance, beta = std::sqrt(std::max(0.0, 1 - alpha * alpha));
  double tangentFar[2][2], direction[2][2];
  for (int side = 0; side < 2; ++side) {
    const double sign = side == 0 ? 1 : -1;
    // Side 0 lies to the left of the axis from near to far and side 1 to the right. Both circles
    // touch a tangent at centre plus radius times this same normal.
    const double normalX = alpha * ux - sign * beta * uy, normalY = alpha * uy + sign * beta * ux;
    tangentFar[side][0] = fx + fr * normalX;
    tangentFar[side][1] = fy + fr * normalY;
    const double wx = tangentFar[side][0] - (nx + nr * normalX), wy = tangentFar[side][1] - (ny + nr * normalY);
    const double length = std::hypot(wx, wy);
    direction[side][0] = length > 0 ? wx / length : ux;
    direction[side][1] = length > 0 ? wy / length : uy;
  }
  // Exit needs a start inside the rectangle, so the box grows until both tangent points are at
  // least one unit within it; their midpoint is then inside as well.
  double box[4] = {rect[0], rect[1], rect[2], rect[3]};
  for (const auto& p : tangentFar) {
    box[0] = std::min(box[0], p[0] - 1);
    box[1] = std::min(box[1], p[1] - 1);
    box[2] = std::max(box[2], p[0] + 1);
    box[3] = std::max(box[3], p[1] + 1);
  }
  double polygon[2 * kMaxExtend];
  int n = 0;
  auto add = [&](double x, double y) {
    Shade_CheckLimit(n < kMaxExtend, "points of an extension polygon");
    polygon[2 * n] = x;
    polygon[2 * n + 1] = y;
    ++n;
  };
  add(tangentFar[0][0], tangentFar[0][1]);
  bool apexInside = false;
  if (fr < nr) {
    // A shrinking cone ends at its apex.
    const double k = nr / (nr - fr);
    // The radius falls linearly to zero here: radii 5 and 2 at distance 5 put the apex 5 * 5 / 3,
    // about 8.33, from the near centre. If it is inside the box, the tangents meet there and no
    // border walk is needed.
    const double ax = nx + (fx - nx) * k, ay = ny + (fy - ny) * k;
    apexInside = ax > box[0] && ax < box[2] && ay > box[1] && ay < box[3];
    if (apexInside) add(ax, ay);
  }
  if (!apexInside) {
    double border[2][2];
    for (int side = 0; side < 2; ++side) {
      Exit(box, tangentFar[side][0], tangentFar[side][1], direction[side][0], direction[side][1], border[side]);
    }
    // Walk the border from one exit to the other round the side the cone opens to.
    const double perimeter = 2 * (box[2] - box[0]) + 2 * (box[3] - box[1]);
    // The corners are in counter-clockwise order from (x0, y0), matching BorderPosition; cornerAt
    // gives their places along the same border.
    const double corners[8] = {box[0], box[1], box[2], box[1], box[2], box[3], box[0], box[3]};
    const double cornerAt[4] = {0, box[2] - box[0], perimeter / 2, perimeter / 2 + box[2] - box[0]};
    double middle[2], open[2];
    middle[0] = (tangentFar[0][0] + tangentFar[1][0]) / 2;
    middle[1] = (tangentFar[0][1] + tangentFar[1][1]) / 2;
    // The point where the axis leaves the box marks the open side, which decides the direction of
    // the walk.
    Exit(box, middle[0], middle[1], ux, uy, open);
    const double s0 = BorderPosition(box, border[0][0], border[0][1]);
    const double s1 = BorderPosition(box, border[1][0], border[1][1]);
    const double sOpen = BorderPosition(box, open[0], open[1]);
    // Adding two perimeters keeps the argument of std::fmod positive, so the result is a forward
    // distance along the border.
    auto ccw = [&](double from, double to) { return std::fmod(to - from + 2 * perimeter, perimeter); };
    const bool counterClockwise = ccw(s0, sOpen) <= ccw(s0, s1);
    add(border[0][0], border[0][1]);
    // Corner i lies at cornerAt[i] along the border; walk them in order from the first exit.
    auto along = [&](int i) { return counterClockwise ? ccw(s0, cornerAt[i]) : ccw(cornerAt[i], s0); };
    const double span = counterClockwise ? ccw(s0, s1) : ccw(s1, s0);
    int start = 0;
    for (int i = 1; i < 4; ++i) {
      // Finds the first corner met after leaving the first exit.
      if (along(i) < along(start)) start = i;
    }
    int walked = 0;
    for (int k = 0; k < 4; ++k) {
      const int i = counterClockwise ? (start + k) % 4 : (start - k + 4) % 4;
      // A corner at or past the second exit ends the walk, and one that coincides with the first
      // exit is not added again. In a 10 by 4 box, walking counter-clockwise from 12 to 21 spans
      // 9: the corner at 14 is 2 away and is added, the one at 24 is 12 away and stops the walk.
      if (along(i) >= span) break;
      if (along(i) > 0) add(corners[2 * i], corners[2 * i + 1]), ++walked;
    }
    Shade_CheckLimit(walked <= 5, "points of a walk along the clip");
    add(border[1][0], border[1][1]);
  }
  add(tangentFar[1][0], tangentFar[1][1]);
  // The arc runs from the last point to the first round the near side of the far circle: the
  // circles beyond the far one sweep over its whole disk.
  const double from = Degrees(tangentFar[1][0] - fx, tangentFar[1][1] - fy);
  const double to = Degrees(tangentFar[0][0] - fx, tangentFar[0][1] - fy);
  const double inward = Degrees(-ux, -uy);
  // Turns whichever way passes the inward direction before reaching the first tangent point. For
  // equal radii along +x the arc goes from 270 to 90 with inward at 180: counter-clockwise, inward
  // is 270 away and the end 180, so the turn is clockwise.
  const int turn = Wrap(inward - from) <= Wrap(to - from) ? 1 : -1;
  fOutput->FillSector(fx, fy, fr, polygon, n, turn, colour);
}

}  // namespace pdfengine
