#include "pdfengine/gfx/pthstroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pdfengine/gfx/pth.h"

namespace pdfengine {

namespace {

constexpr double kTolerance = 0.000001;
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kArcHandle = 0.55;
// The most dash pieces one path is cut into. A million pieces is more than a page on any device
// can show apart, and tens of megabytes of path; a pattern finer than that, which a page may ask
// for on a long line, strokes the line whole, as a solid line is what such dashes look like.
constexpr double kMostDashPieces = 1 << 20;

bool Coincide(PointRecord a, PointRecord b) {
  return std::fabs(a.x - b.x) < kTolerance && std::fabs(a.y - b.y) < kTolerance;
}

// The subpaths of a path as runs of points: [first, end) element indexes.
template <class Visit>
void ForEachSubpath(const Pth* path, Visit visit) {
  const int32_t count = path->GetCount();
  for (int32_t first = 0; first < count;) {
    int32_t end = first + 1;
    while (end < count && path->At(end).kind != kPthMove) ++end;
    visit(first, end);
    first = end;
  }
}

// ---- Dashing ----

class Dasher {
 public:
  Dasher(Pth* out, const std::vector<double>& dashes, double phase) : fOut(out), fDashes(dashes), fPhase(phase) {}

  void Subpath(const Pth* path, int32_t first, int32_t end) {
    size_t e = 0;
    bool drawn = true;
    double x = fPhase;
    while (x >= fDashes[e]) {
      x -= fDashes[e];
      e = (e + 1) % fDashes.size();
      drawn = !drawn;
    }
    PointRecord pos = path->PointAt(first);
    double remaining = fDashes[e] - x;
    bool drewLine = false;
    if (drawn) fOut->MoveTo(pos.x, pos.y);
    for (int32_t seg = first + 1; seg < end;) {
      const PointRecord target = path->PointAt(seg);
      const double length = std::hypot(target.x - pos.x, target.y - pos.y);
      if (remaining >= length) {
        if (drawn) fOut->LineTo(target.x, target.y);
        drewLine = drawn;
        remaining -= length;
        pos = target;
        ++seg;
        continue;
      }
      // The dash ends inside this segment.
      if (remaining > 0) {
        const double t = remaining / length;
        pos = PointRecord{pos.x + (target.x - pos.x) * t, pos.y + (target.y - pos.y) * t};
        if (drawn) fOut->LineTo(pos.x, pos.y);
      } else if (drawn && !drewLine) {
        fOut->LineTo(pos.x, pos.y);  // a dash of length 0 still marks its point
      }
      e = (e + 1) % fDashes.size();
      drawn = !drawn;
      drewLine = false;
      remaining = fDashes[e];
      if (drawn) fOut->MoveTo(pos.x, pos.y);
    }
  }

 private:
  Pth* fOut;
  const std::vector<double>& fDashes;
  double fPhase;
};

// ---- Stroking ----

class Stroker {
 public:
  Stroker(Pth* out, int cap, double width, int join, double miterLimit)
      : fOut(out), fCap(cap), fHalf(width / 2), fJoin(join), fMiterLimit(miterLimit) {}

  void Subpath(const std::vector<PointRecord>& p) {
    const size_t n = p.size();
    if (n < 2) return;
    const bool closed = n >= 3 && Coincide(p[0], p[n - 1]);
    for (size_t i = 1; i < n; ++i) {
      fStarted = false;
      if (i > 1) {
        Join(p[i - 1], p[i], p[i - 2], 0);
      } else if (closed) {
        Join(p[0], p[1], p[n - 2], 0);
      } else {
        Cap(p[0], Direction(p[0], p[1], 0));
      }
      if (i + 1 < n) {
        Join(p[i], p[i - 1], p[i + 1], kPi);
      } else if (closed) {
        Join(p[n - 1], p[n - 2], p[1], kPi);
      } else {
        Cap(p[i], Direction(p[i], p[i - 1], kPi));
      }
      fOut->ClosePath();
    }
  }

 private:
  // The direction from a to b; the fallback when they coincide.
  static double Direction(PointRecord a, PointRecord b, double fallback) {
    return Coincide(a, b) ? fallback : std::atan2(b.y - a.y, b.x - a.x);
  }

  void Point(PointRecord p) {
    if (fStarted) {
      fOut->LineTo(p.x, p.y);
    } else {
      fOut->MoveTo(p.x, p.y);
      fStarted = true;
    }
  }

  void Cap(PointRecord p, double theta) {
    const double s = std::sin(theta), c = std::cos(theta);
    const PointRecord right{p.x + fHalf * s, p.y - fHalf * c};
    const PointRecord left{p.x - fHalf * s, p.y + fHalf * c};
    Point(right);
    if (fCap == kCapSquare) {
      Point(PointRecord{right.x - fHalf * c, right.y - fHalf * s});
      Point(PointRecord{left.x - fHalf * c, left.y - fHalf * s});
    } else if (fCap == kCapRound) {
      Arc(p, theta - kPi / 2, theta + kPi / 2);
    }
    Point(left);
  }

  void Arc(PointRecord centre, double from, double to) {
    PointRecord curves[15];
    const int n = Pth_ArcToBeziers(curves, from, to, centre, fHalf);
    for (int k = 0; k < n; ++k) {
      const PointRecord* c = curves + 3 * k;
      fOut->CurveTo(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
    }
  }

  // The join at p between the side towards `next` (this piece's segment) and the side towards
  // `other` (the neighbouring segment).
  void Join(PointRecord p, PointRecord next, PointRecord other, double fallback) {
    const double theta1 = Direction(p, next, fallback);
    if (fJoin == kJoinRound || Coincide(next, p) || Coincide(other, p)) {
      const int cap = fCap;
      fCap = kCapRound;
      Cap(p, theta1);
      fCap = cap;
      return;
    }
    double delta = std::atan2(other.y - p.y, other.x - p.x) - theta1;
    while (delta > kPi) delta -= kTwoPi;
    while (delta < -kPi) delta += kTwoPi;
    const double half = std::fabs(std::sin(delta / 2));
    const bool bevel = fJoin != kJoinMiter || half < kTolerance || fMiterLimit < 1 / half;
    // Points in the frame of the outgoing direction: x along it, y to its left.
    const double c1 = std::cos(theta1), s1 = std::sin(theta1);
    auto world = [&](double fx, double fy) { return PointRecord{p.x + fx * c1 - fy * s1, p.y + fx * s1 + fy * c1}; };
    const double sd = std::sin(delta), cd = std::cos(delta), h = fHalf;
    Point(world(0, -h));
    if (delta >= 0) {
      if (!bevel) Point(world(-h * (cd + 1) * cd / sd - h * sd, -h));
      Point(world(-h * sd, h * cd));
    } else {
      Point(world(h * sd, -h * cd));
      if (!bevel) Point(world(h * (1 + cd) * cd / sd + h * sd, h));
    }
    Point(world(0, h));
  }

  Pth* fOut;
  int fCap;
  double fHalf;
  int fJoin;
  double fMiterLimit;
  bool fStarted = false;
};

}  // namespace

Pth* Pth_Dash(const Pth* path, int count, double phase, const double* dashes) {
  std::vector<double> lengths;
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    lengths.push_back(dashes[i] > 0 ? dashes[i] : 0);  // NaN and negative lengths draw nothing
    sum += lengths.back();
  }
  // Lengths adding up to nothing would never move along the path: stroke it undashed.
  if (count <= 0 || !(sum > 0) || !std::isfinite(sum)) return static_cast<Pth*>(path->Clone());
  // An odd count swaps drawn and gap on each pass, so the pattern repeats after two passes.
  const double period = count % 2 ? 2 * sum : sum;
  double length = 0;
  ForEachSubpath(path, [&](int32_t first, int32_t end) {
    for (int32_t i = first + 1; i < end; ++i) {
      const PointRecord a = path->PointAt(i - 1), b = path->PointAt(i);
      length += std::hypot(b.x - a.x, b.y - a.y);
    }
  });
  if (!(length / sum * count <= kMostDashPieces)) return static_cast<Pth*>(path->Clone());
  phase = std::isfinite(phase) ? std::fmod(phase, period) : 0;
  if (phase < 0) phase += period;
  Pth* out = Pth::New();
  Dasher dasher(out, lengths, phase);
  ForEachSubpath(path, [&](int32_t first, int32_t end) { dasher.Subpath(path, first, end); });
  return out;
}

Pth* Pth_Stroke(const Pth* path, int cap, double width, int join, double miterLimit) {
  Pth* out = Pth::New();
  Stroker stroker(out, cap, width, join, miterLimit);
  std::vector<PointRecord> points;
  ForEachSubpath(path, [&](int32_t first, int32_t end) {
    points.clear();
    for (int32_t i = first; i < end; ++i) points.push_back(path->PointAt(i));
    stroker.Subpath(points);
  });
  return out;
}

int Pth_ArcToBeziers(PointRecord* out, double from, double to, PointRecord centre, double radius) {
  if (radius < 0) {
    from += kPi;
    to += kPi;
    radius = -radius;
  }
  if (!std::isfinite(from) || !std::isfinite(to)) return 0;
  from = to + std::fmod(from - to, kTwoPi);
  if (from <= to) from += kTwoPi;
  int n = 0;
  auto curve = [&](double a, double b, double handle) {
    const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
    out[3 * n] = PointRecord{centre.x + radius * ca + handle * sa, centre.y + radius * sa - handle * ca};
    out[3 * n + 1] = PointRecord{centre.x + radius * cb - handle * sb, centre.y + radius * sb + handle * cb};
    out[3 * n + 2] = PointRecord{centre.x + radius * cb, centre.y + radius * sb};
    ++n;
  };
  double angle = from;
  while (angle - to >= kPi / 2 - kTolerance && n < 4) {
    curve(angle, angle - kPi / 2, kArcHandle * radius);
    angle -= kPi / 2;
  }
  const double rest = angle - to;
  if (rest > kTolerance) curve(angle, to, kArcHandle * radius * std::tan(rest / 2));
  return n;
}

}  // namespace pdfengine
