/*
 * Paints a colour blend that runs along a straight axis, limited to a clip rectangle. Setup
 * projects the clip onto the axis and leaves the visible parameter interval, the band's four
 * corners and a status in the object; the other methods read these, so it has to run first. The
 * colour functions are digitized into segments on first use, and GetSegment cuts one to the
 * visible interval as a stripe. Shade paints the extension before the start, the stripes and the
 * extension past the end; the family variants give the same shapes transformed and in another
 * colour family.
 */
#include "pdfengine/shade/axial.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/shade/shadeclip.h"
#include "pdfengine/shade/shaderex.h"
#include "pdfengine/shade/shaderspec.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Axial, Shader);

namespace {

constexpr double kPi = 3.14159265358979323846;
// Serves as a limit on the slope between the axis components, below which the axis counts as
// horizontal or vertical, and in Setup also as a plain coordinate difference.
constexpr double kNearlyParallel = 1e-4;
constexpr double kSnap = 1e-4;

// "One below 0, the other not."
bool SignsDiffer(double a, double b) { return (a < 0) != (b < 0); }

double Lerp(double a, double b, double f) { return a + (b - a) * f; }

}  // namespace

Axial::~Axial() { gco_Release(fDigitizer); }

// Returns nonzero when something is to be painted: the clip meets the band, or lies wholly past an
// end whose extend flag is set. A null r keeps the clip already in the specification. The caller's
// clip receives the ordered rectangle, smaller coordinates first.
int Axial::Setup(const double* r, double clip[4]) {
  if (r) fSpec->SetClip(r);
  const int stat = fSpec->GetClip(fClip);
  if (stat == kClipEmpty) return 0;
  rt_Check(stat > 0, "assert: stat > 0");
  if (fClip[0] > fClip[2]) std::swap(fClip[0], fClip[2]);
  if (fClip[1] > fClip[3]) std::swap(fClip[1], fClip[3]);
  std::copy(fClip, fClip + 4, clip);

  double extend[2];
  fSpec->GetArray("Extend", extend, 2);
  fSpec->GetArray("Coords", fCoords, 4);
  fSpec->GetArray("Domain", fDomain, 2);
  fExtend[0] = extend[0] != 0;
  fExtend[1] = extend[1] != 0;
  double &x0 = fCoords[0], &y0 = fCoords[1], &x1 = fCoords[2], &y1 = fCoords[3];
  double &t0 = fDomain[0], &t1 = fDomain[1];
  // The cached segment range depends on the visible interval, so it is marked unknown and
  // SegmentRange works it out again.
  fFirst = fLast = -1;

  // From here on end 0 is the end of the smaller domain value; each flag stays with its point.
  if (t1 < t0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    std::swap(t0, t1);
    std::swap(fExtend[0], fExtend[1]);
  }
  const double f = t1 - t0;
  fTmin = t0;
  fTmax = t1;
  const double W = fClip[2] - fClip[0], H = fClip[3] - fClip[1];
  double dx = x1 - x0, dy = y1 - y0, theta, vx, vy;
  // A nearly horizontal or vertical axis is straightened, so that rounding in the sine and cosine
  // cannot tilt the band. The vector (vx, vy) points along the axis and is at least as long as the
  // clip's extent in that direction.
  if (std::fabs(dx) > std::fabs(dy) && std::fabs(dy / dx) < kNearlyParallel) {
    y1 = y0;
    dy = 0;
    theta = dx >= 0 ? 0 : kPi;
    vx = dx >= 0 ? W : -W;
    vy = 0;
  } else if (std::fabs(dx) < std::fabs(dy) && std::fabs(dx / dy) < kNearlyParallel) {
    x1 = x0;
    dx = 0;
    theta = dy >= 0 ? kPi / 2 : -kPi / 2;
    vx = 0;
    vy = dy >= 0 ? H : -H;
  } else {
    theta = std::atan2(dy, dx);
    vx = std::hypot(W, H) * std::cos(theta);
    vy = std::hypot(W, H) * std::sin(theta);
  }
  const double D = std::hypot(dx, dy);
  // This has to come before the divisions by D below.
  if (D == 0) {
    fStatus = kAxialBeforeStart;
    return 0;  // a zero-length axis draws nothing
  }
  // F is the clip corner the blend reaches first: for a positive dx the left edge, for a positive
  // dy the lower coordinate. P is its perpendicular foot on the axis line.
  const double Fx = dx >= 0 ? fClip[0] : fClip[2];
  const double Fy = dy >= 0 ? fClip[1] : fClip[3];
  double Px, Py;
  if (std::fabs(x1 - x0) < kNearlyParallel) {
    Px = x1, Py = Fy;
  } else if (std::fabs(dy / dx) < kNearlyParallel) {
    Px = Fx, Py = y1;
  } else {
    const double s = ((Fx - x0) * dx + (Fy - y0) * dy) / (D * D);
    Px = x0 + s * dx, Py = y0 + s * dy;
  }
  // From here p and q are measured from the axis start; together they span the clip's whole extent
  // along the axis.
  const double px = Px - x0, py = Py - y0;
  const double qx = px + vx, qy = py + vy;
  // Which side of the start a point lies on is read from the larger component of the axis, because
  // the smaller one may be zero and has no useful sign.
  const bool leadX = std::fabs(dx) > std::fabs(dy);
  const double pLead = leadX ? px : py, qLead = leadX ? qx : qy, dLead = leadX ? dx : dy;

  double J, K, Bx, By, Ex, Ey;
  fStatus = kAxialMeetsBand;
  // The clip begins before the axis start, so the band begins at the start itself, and F is
  // shifted along the axis until its foot is there.
  if (SignsDiffer(pLead, dLead)) {
    J = 0;
    Bx = Fx - px, By = Fy - py;
  } else {
    J = std::hypot(px, py);
    if (D < J) fStatus = kAxialBeyondEnd;
    Bx = Fx, By = Fy;
  }
  // Even the far end of the clip lies before the start, so no part of the band is visible.
  if (fStatus == kAxialMeetsBand && SignsDiffer(qLead, dLead)) fStatus = kAxialBeforeStart;
  if (fStatus == kAxialMeetsBand) {
    const double qLength = std::hypot(qx, qy);
    if (qLength <= D) {
      Ex = Fx + vx, Ey = Fy + vy;
      K = qLength;
    } else {
      // The clip reaches past the axis end, so the corner is shifted until its foot is the end
      // point.
      Ex = Fx + vx - qx + dx, Ey = Fy + vy - qy + dy;
      K = D;
    }
    // For an axis from (0,0) to (30,40), D is 50. A clip from (10,20) to (16,28) has its foot at
    // (13.2,17.6), so J is 22, and its diagonal of 10 gives K = 32. With the domain 0 to 1 the
    // visible interval is 0.44 to 0.64.
    fTmin = t0 + J / D * f;
    fTmax = t0 + K / D * f;
    const double s = std::sin(theta), c = std::cos(theta);
    const double nx = -s, ny = c;
    double a, b;
    // a and b are the clip's reach from F to either side of the axis, so the band covers its full
    // width. Which of H and W counts for which side changes with the quadrant of the axis, because
    // F is then another corner.
    if ((s >= 0 && c >= 0) || (s < 0 && c < 0)) {
      a = std::fabs(H * c), b = std::fabs(W * s);
    } else {
      a = std::fabs(W * s), b = std::fabs(H * c);
    }
    const double ex = Ex - Bx, ey = Ey - By;
    // The layout is one side from start to end, then the other side from start to end. GetSegment
    // and ExtendPolygon depend on this order.
    const double quad[8] = {Bx + a * nx,      By + a * ny,      Bx + a * nx + ex, By + a * ny + ey,
                            Bx - b * nx,      By - b * ny,      Bx - b * nx + ex, By - b * ny + ey};
    std::copy(quad, quad + 8, fQuad);
  }
  return fStatus == kAxialMeetsBand || (fStatus == kAxialBeforeStart && fExtend[0]) ||
         (fStatus == kAxialBeyondEnd && fExtend[1]);
}

// The family has to be set before the first call of Segments, which chooses the digitizer's mode
// from it and keeps the digitizer.
void Axial::SetupForFamily(const double* r, double clip[4], int family) {
  fFamily = family;
  Setup(r, clip);
}

int Axial::ExtendColor(int end, double* colour) {
  rt_Check(end >= 0 && end <= 1, "assert: index >= 0 && index <= 1");
  if (!fExtend[end]) return 0;
  // The area past an end is in view only if the visible interval reaches that end of the domain.
  // With a domain from 0 to 1 and fTmin at 0.44, the reach is 0.44 and there is no extension at
  // the start.
  const double reach = end == 0 ? fTmin - fDomain[0] : fDomain[1] - fTmax;
  if (reach > 1e-4) return 0;
  fSpec->EvalFunctions(&fDomain[end], colour);
  return 1;
}

int Axial::ExtendColorConverted(int end, double* colour, int family) {
  if (!ExtendColor(end, colour)) return 0;
  fSpec->GetColor(colour, family);
  return 1;
}

const FuncSegment* Axial::Segments(int32_t* count) {
  if (!fDigitizer) {
    Function* functions[4] = {};
    const int n = fSpec->GetFunctions(functions, 4);
    Clr* space = fSpec->GetColorSpace();
    const int mode = fFamily == 0 || (space && space->Family() == fFamily) ? 1 : 3;
    // A single function is digitized directly; otherwise they are combined, so that a segment
    // carries the values of all of them.
    fDigitizer = n == 1 ? FuncDig::Get(functions[0], mode) : ComboFuncDig::New(functions, n, mode);
  }
  *count = fDigitizer->GetCount();
  return fDigitizer->GetSegments();
}

int Axial::SegmentRange(int32_t* first, int32_t* last) {
  int32_t count = 0;
  const FuncSegment* segments = Segments(&count);
  if (fFirst < 0) {
    fFirst = 0;
    fLast = count - 1;
    for (int32_t i = 0; i < count; ++i) {
      // The interval is half open, so a value on a boundary belongs to the later segment. An fTmax
      // at the very end of the domain matches none, and the preset last segment stands.
      if (segments[i].t0 <= fTmin && fTmin < segments[i].t1) {
        fFirst = i;
        break;
      }
    }
    for (int32_t i = count - 1; i >= 0; --i) {
      if (segments[i].t0 <= fTmax && fTmax < segments[i].t1) {
        fLast = i;
        break;
      }
    }
  }
  *first = fFirst;
  *last = fLast;
  return count;
}

// Looks at the visible segments alone; one with a function of its own cannot be drawn by blending
// its end colours.
int Axial::HasNonLinearSegment() {
  int32_t first = 0, last = 0;
  SegmentRange(&first, &last);
  int32_t count = 0;
  const FuncSegment* segments = Segments(&count);
  for (int32_t i = first; i <= last && i < count; ++i) {
    if (segments[i].function) return 1;
  }
  return 0;
}

int Axial::GetSegment(int32_t index, AxialStripe* stripe) {
  int32_t first = 0, last = 0;
  const int32_t count = SegmentRange(&first, &last);
  if (index < first || index > last || index >= count) return 0;
  int32_t n = 0;
  const FuncSegment& segment = Segments(&n)[index];
  // The count is capped because the stripe's colour arrays have a fixed size.
  const int32_t values = std::min<int32_t>(fDigitizer->GetNOutput(), kShadeColourValues);
  stripe->values = values;
  stripe->nonLinear = segment.function != 0;
  const double span = segment.t1 - segment.t0;
  stripe->t0 = std::max(segment.t0, fTmin);
  stripe->t1 = std::min(segment.t1, fTmax);
  for (int k = 0; k < values; ++k) {
    // Where the visible interval cuts the segment, the colour is interpolated at the cut: a
    // segment from 0 to 0.5 cut at 0.44 starts 0.88 of the way to its end colour. An uncut end
    // keeps its exact value.
    stripe->c0[k] = stripe->t0 != segment.t0 && span != 0
                        ? Lerp(segment.v0[k], segment.v1[k], (stripe->t0 - segment.t0) / span)
                        : segment.v0[k];
    stripe->c1[k] = stripe->t1 != segment.t1 && span != 0
                        ? Lerp(segment.v0[k], segment.v1[k], (stripe->t1 - segment.t0) / span)
                        : segment.v1[k];
  }
  const double band = fTmax - fTmin;
  // The corners follow from the stripe's place within the visible interval. With 0.44 to 0.64
  // visible, a stripe ending at 0.5 ends at 0.06 / 0.2 = 0.3 of the band. An interval of no length
  // puts both edges at the start.
  const double f0 = band != 0 ? (stripe->t0 - fTmin) / band : 0;
  const double f1 = band != 0 ? (stripe->t1 - fTmin) / band : 0;
  for (int side = 0; side < 2; ++side) {
    const double* start = fQuad + 4 * side;
    double* corners = stripe->corners + 4 * side;
    corners[0] = Lerp(start[0], start[2], f0);
    corners[1] = Lerp(start[1], start[3], f0);
    corners[2] = Lerp(start[0], start[2], f1);
    corners[3] = Lerp(start[1], start[3], f1);
  }
  return 1;
}

// Changes the stripe in place. DrawSegment compares corners with the untransformed clip, so Shade
// hands it stripes that have not passed through here.
void Axial::StripeToDevice(AxialStripe* stripe, int family) {
  fSpec->TransformPoints(stripe->corners, 4);
  stripe->values = fSpec->GetColor(stripe->c0, family);
  fSpec->GetColor(stripe->c1, family);
}

int Axial::GetSegmentForFamily(int32_t index, AxialStripe* stripe, int family) {
  if (!GetSegment(index, stripe)) return 0;
  StripeToDevice(stripe, family);
  return 1;
}

// Joins short linear segments until the stripe is at least the given length, measured on the
// transformed corners. The index moves past what was used, so repeated calls walk the range until
// 0 comes back; it must start no lower than the first visible segment.
int Axial::MergeSegments(int32_t* index, AxialStripe* stripe, int family, double length) {
  int32_t first = 0, last = 0;
  SegmentRange(&first, &last);
  if (*index > last || !GetSegmentForFamily(*index, stripe, family)) return 0;
  ++*index;
  auto along = [](const AxialStripe& s) { return std::hypot(s.corners[2] - s.corners[0], s.corners[3] - s.corners[1]); };
  AxialStripe next;
  while (!stripe->nonLinear && *index <= last && along(*stripe) < length) {
    // A nonlinear segment is not joined, and as the index has not moved, the next call returns it
    // by itself.
    if (!GetSegmentForFamily(*index, &next, family) || next.nonLinear) break;
    // The joined stripe ends where the next one ends, in its end colour.
    for (int k : {2, 3, 6, 7}) stripe->corners[k] = next.corners[k];
    stripe->t1 = next.t1;
    std::copy(next.c1, next.c1 + kShadeColourValues, stripe->c1);
    ++*index;
  }
  return 1;
}

void Axial::DrawSegment(const AxialStripe& stripe) {
  const double tolerance = fOutput->GetConvergence(2);
  const double* q = stripe.corners;
  const double ax = q[2] - q[0], ay = q[3] - q[1];  // along the axis
  const double cx = q[4] - q[0], cy = q[5] - q[1];  // across it
  const double det = ax * cy - ay * cx;
  // A stripe without length or width has no area, and the divisions by det below would fail.
  if (det == 0) return;
  // At least two steps are needed, because colourAt divides by n - 1.
  const int n = std::max(2, fOutput->StepCount(2, q[0], q[1], q[2], q[3]));
  // The clip in the stripe's unit square: u along the axis, v across.
  const double rect[8] = {fClip[0], fClip[1], fClip[2], fClip[1], fClip[2], fClip[3], fClip[0], fClip[3]};
  ShadePolygon clip;
  for (int i = 0; i < 4; ++i) {
    const double px = rect[2 * i] - q[0], py = rect[2 * i + 1] - q[1];
    double u = (px * cy - py * cx) / det, v = (ax * py - ay * px) / det;
    // Rounding can put a clip corner just beside a stripe edge; snapping it to 0 or 1 avoids
    // slivers there.
    for (double* w : {&u, &v}) {
      if (std::fabs(*w) < kSnap) *w = 0;
      if (std::fabs(*w - 1) < kSnap) *w = 1;
    }
    clip.Add(u, v);
  }
  double current[kShadeColourValues] = {}, next[kShadeColourValues] = {};
  auto colourAt = [&](int j, double* out) {
    // The first step gets the start colour and the last the end colour: with four steps the
    // colours at 0, 1/3, 2/3 and 1 fill a quarter of the stripe each.
    const double f = static_cast<double>(j) / (n - 1);
    if (stripe.nonLinear) {
      double t = stripe.t0 + j * (stripe.t1 - stripe.t0) / (n - 1);
      fSpec->EvalFunctions(&t, out);
    } else {
      for (int k = 0; k < stripe.values; ++k) out[k] = Lerp(stripe.c0[k], stripe.c1[k], f);
    }
  };
  // A run of steps whose colours stay within the tolerance of the run's first colour is filled
  // as one polygon in that colour.
  colourAt(0, current);
  double bandStart = 0;
  for (int j = 0; j < n; ++j) {
    bool flush = j == n - 1;
    if (!flush) {
      colourAt(j + 1, next);
      // The comparison is with the run's first colour, not the previous step, so slow drift adds
      // up: at a tolerance of 0.1, values 0, 0.06 and 0.12 end the run before the third.
      for (int k = 0; k < stripe.values && !flush; ++k) flush = std::fabs(next[k] - current[k]) > tolerance;
    }
    if (!flush) continue;
    const double bandEnd = static_cast<double>(j + 1) / n;
    // Cutting changes the polygon, so each run starts from a fresh copy of the clip.
    ShadePolygon band = clip;
    band.ClipHalfPlane(1, 0, -bandStart);  // u >= start
    band.ClipHalfPlane(-1, 0, bandEnd);    // u <= end
    band.ClipHalfPlane(0, 1, 0);           // v >= 0
    band.ClipHalfPlane(0, -1, 1);          // v <= 1
    if (band.count >= 3) {
      double points[2 * ShadePolygon::kMaxPoints];
      for (int i = 0; i < band.count; ++i) {
        const double u = band.points[2 * i], v = band.points[2 * i + 1];
        points[2 * i] = q[0] + u * ax + v * cx;
        points[2 * i + 1] = q[1] + u * ay + v * cy;
      }
      fOutput->FillPolygon(points, band.count, current, 0);
    }
    bandStart = bandEnd;
    std::copy(next, next + kShadeColourValues, current);
  }
}

int Axial::ExtendPolygon(int end, double* points, int* count) {
  // The clip's part beyond the band's edge at that end.
  const double* edge = end == 0 ? fQuad : fQuad + 2;
  double ax = fQuad[2] - fQuad[0], ay = fQuad[3] - fQuad[1];
  // A band of no length has no direction of its own, so the axis supplies it.
  if (ax == 0 && ay == 0) ax = fCoords[2] - fCoords[0], ay = fCoords[3] - fCoords[1];
  const double sign = end == 0 ? -1 : 1;
  ShadePolygon region;
  region.Add(fClip[0], fClip[1]);
  region.Add(fClip[2], fClip[1]);
  region.Add(fClip[2], fClip[3]);
  region.Add(fClip[0], fClip[3]);
  // The sign turns the half plane outward, so that the part before the start or past the end is
  // kept.
  region.ClipHalfPlane(sign * ax, sign * ay, -sign * (ax * edge[0] + ay * edge[1]));
  // Cutting a rectangle with one line leaves at most five corners, so a caller's array needs room
  // for ten numbers.
  Shade_CheckLimit(region.count <= 5, "points of a walk along the clip");
  std::copy(region.points, region.points + 2 * region.count, points);
  *count = region.count;
  return region.count >= 3;
}

void Axial::DrawExtend(int end) {
  double colour[kShadeColourValues] = {};
  double points[2 * ShadePolygon::kMaxPoints];
  int count = 0;
  if (ExtendColor(end, colour) && ExtendPolygon(end, points, &count)) fOutput->FillPolygon(points, count, colour, 0);
}

// Returns the number of points, or 0 when the end has no extension in view; the points and the
// colour are converted after the cutting, which works in the clip's coordinates.
int Axial::ExtendPolygonDevice(int end, double* points, double* colour, int family) {
  double polygon[2 * ShadePolygon::kMaxPoints];
  int count = 0;
  if (!ExtendColor(end, colour) || !ExtendPolygon(end, polygon, &count)) return 0;
  fSpec->TransformPoints(polygon, count);
  std::copy(polygon, polygon + 2 * count, points);
  fSpec->GetColor(colour, family);
  return count;
}

void Axial::Shade(const double* r) {
  double clip[4];
  // Leaving here keeps Begin and End paired, as neither has been called.
  if (!Setup(r, clip)) return;
  fOutput->Begin(r);
  fOutput->ClipRect(clip);
  if (fStatus != kAxialMeetsBand) {
    double colour[kShadeColourValues] = {};
    // The whole clip lies past one end, so it is filled with that end's colour, or left unpainted
    // when the end is not extended.
    if (ExtendColor(fStatus == kAxialBeyondEnd ? 1 : 0, colour)) {
      const double corners[8] = {clip[0], clip[1], clip[2], clip[1], clip[2], clip[3], clip[0], clip[3]};
      fOutput->FillPolygon(corners, 4, colour, 0);
    }
  } else {
    DrawExtend(0);
    int32_t first = 0, last = 0;
    SegmentRange(&first, &last);
    AxialStripe stripe;
    for (int32_t i = first; i <= last; ++i) {
      if (GetSegment(i, &stripe)) DrawSegment(stripe);
    }
    DrawExtend(1);
  }
  fOutput->End();
}

}  // namespace pdfengine
