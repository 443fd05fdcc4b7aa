#include "displaylist/elements/GlyphOutlineSimplifier.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/gdi/GdiTypes.h"

namespace OXU {

namespace {

struct Leg {
  double x;
  double y;
};

Leg LegOf(const DLPoint& from, const DLPoint& to) { return {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y}; }

double Length(const Leg& leg) { return std::hypot(leg.x, leg.y); }

// Whether every two of the legs point the same way within the angle. A leg without length
// has no direction and agrees with any.
bool DirectionsAgree(std::initializer_list<Leg> legs, double tolerance) {
  for (auto a = legs.begin(); a != legs.end(); ++a) {
    if (Length(*a) == 0) continue;
    for (auto b = a + 1; b != legs.end(); ++b) {
      if (Length(*b) == 0) continue;
      double difference = std::atan2(b->y, b->x) - std::atan2(a->y, a->x);
      while (difference > std::numbers::pi) difference -= 2 * std::numbers::pi;
      while (difference < -std::numbers::pi) difference += 2 * std::numbers::pi;
      if (std::fabs(difference) > tolerance) return false;
    }
  }
  return true;
}

uint8_t Kind(uint8_t type) { return type & ~PT_CLOSEFIGURE; }

// Whether points at..at+2 are the control and end points of a cubic that starts at at-1.
bool IsCubicAt(const std::vector<uint8_t>& types, size_t at) {
  return at > 0 && at + 2 < types.size() && Kind(types[at]) == PT_BEZIERTO && Kind(types[at + 1]) == PT_BEZIERTO &&
         Kind(types[at + 2]) == PT_BEZIERTO;
}

double Distance(const DLPoint& a, const DLPoint& b) { return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y); }

// Whether the curve r comes within the tolerance of the sample near parameter t.
bool PassesNear(const DLPoint* r, double t, const DLPoint& sample, double tolerance) {
  for (double d = 0; t - d >= 0 || t + d <= 1; d += 0.01) {
    if (t - d >= 0 && Distance(EvaluateCubic(r[0], r[1], r[2], r[3], t - d), sample) <= tolerance) return true;
    if (t + d <= 1 && Distance(EvaluateCubic(r[0], r[1], r[2], r[3], t + d), sample) <= tolerance) return true;
  }
  return false;
}

// p[0..6]: two cubics meeting at p[3]. Fills the one cubic that stands for both when it
// follows them closely enough.
bool MergedCubic(const DLPoint* p, DLPoint* merged) {
  if (!DirectionsAgree({LegOf(p[2], p[3]), LegOf(p[3], p[4]), LegOf(p[2], p[4])}, 0.2)) return false;
  merged[0] = p[0];
  merged[1] = DLPoint(p[0].x + 2 * (p[1].x - p[0].x), p[0].y + 2 * (p[1].y - p[0].y));
  merged[2] = DLPoint(p[6].x + 2 * (p[5].x - p[6].x), p[6].y + 2 * (p[5].y - p[6].y));
  merged[3] = p[6];
  // Tighter near the ends, where both shapes share their end points, looser at the joint.
  static constexpr double kTolerances[15] = {0.0025, 0.005, 0.00625, 0.0075, 0.00875, 0.01,   0.01125, 0.0125,
                                             0.01125, 0.01, 0.00875, 0.0075, 0.00625, 0.005, 0.0025};
  for (int k = 1; k <= 15; ++k) {
    DLPoint sample;
    if (k < 8) {
      sample = EvaluateCubic(p[0], p[1], p[2], p[3], k / 8.0);
    } else if (k == 8) {
      sample = p[3];
    } else {
      sample = EvaluateCubic(p[3], p[4], p[5], p[6], (k - 8) / 8.0);
    }
    if (!PassesNear(merged, k / 16.0, sample, kTolerances[k - 1])) return false;
  }
  return true;
}

// Path points being rebuilt.
struct OutlineBuilder {
  std::vector<DLPoint> points;
  std::vector<uint8_t> types;
  void Add(const DLPoint& p, uint8_t type) {
    points.push_back(p);
    types.push_back(type);
  }
};

// Rebuilds the outline; every cubic (the point before `at` starts it) is handed to `rewrite`,
// which adds what stands for it and answers how many points it took from `at` on.
template <class Rewrite>
void RewriteCubics(std::vector<DLPoint>& points, std::vector<uint8_t>& types, Rewrite rewrite) {
  OutlineBuilder out;
  for (size_t i = 0; i < points.size();) {
    if (IsCubicAt(types, i)) {
      i += rewrite(i, out);
    } else {
      out.Add(points[i], types[i]);
      ++i;
    }
  }
  points.swap(out.points);
  types.swap(out.types);
}

void CopyCubic(const std::vector<DLPoint>& points, const std::vector<uint8_t>& types, size_t at, OutlineBuilder& out) {
  for (size_t k = at; k < at + 3; ++k) out.Add(points[k], types[k]);
}

void MergeCubicPairs(std::vector<DLPoint>& points, std::vector<uint8_t>& types) {
  RewriteCubics(points, types, [&](size_t i, OutlineBuilder& out) -> size_t {
    // Two cubics, the first not closing its figure at the joint.
    bool pair = IsCubicAt(types, i + 3);
    for (size_t k = i; pair && k < i + 5; ++k) pair = !(types[k] & PT_CLOSEFIGURE);
    DLPoint merged[4];
    if (pair && MergedCubic(&points[i - 1], merged)) {
      out.Add(merged[1], PT_BEZIERTO);
      out.Add(merged[2], PT_BEZIERTO);
      out.Add(merged[3], types[i + 5]);
      return 6;
    }
    CopyCubic(points, types, i, out);
    return 3;
  });
}

void StraightenFlatCubics(std::vector<DLPoint>& points, std::vector<uint8_t>& types) {
  RewriteCubics(points, types, [&](size_t i, OutlineBuilder& out) -> size_t {
    const DLPoint& p0 = points[i - 1];
    const double chord = Distance(p0, points[i + 2]);
    // Small curves pass as lines sooner: their bend does not show.
    const double tolerance = chord < 0.02 ? 1.0 : chord < 0.1 ? 0.3 : 0.1;
    if (DirectionsAgree({LegOf(p0, points[i]), LegOf(points[i], points[i + 1]), LegOf(points[i + 1], points[i + 2])},
                        tolerance)) {
      out.Add(points[i + 2], static_cast<uint8_t>(PT_LINETO | (types[i + 2] & PT_CLOSEFIGURE)));
    } else {
      CopyCubic(points, types, i, out);
    }
    return 3;
  });
}

// One pass; true when a point went.
bool RemoveCollinearPoints(std::vector<DLPoint>& points, std::vector<uint8_t>& types) {
  OutlineBuilder out;
  bool removed = false;
  for (size_t i = 0; i < points.size(); ++i) {
    // A line-to between a kept point and another line-to, not closing its figure.
    if (!out.points.empty() && types[i] == PT_LINETO && i + 1 < points.size() && Kind(types[i + 1]) == PT_LINETO) {
      const DLPoint& first = out.points.back();
      if (DirectionsAgree({LegOf(first, points[i]), LegOf(first, points[i + 1]), LegOf(points[i], points[i + 1])},
                          0.087)) {
        removed = true;
        continue;
      }
    }
    out.Add(points[i], types[i]);
  }
  points.swap(out.points);
  types.swap(out.types);
  return removed;
}

}  // namespace

DLPoint EvaluateCubic(const DLPoint& p0, const DLPoint& p1, const DLPoint& p2, const DLPoint& p3, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return DLPoint(static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                 static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y));
}

void SimplifyGlyphOutline(std::vector<DLPoint>& points, std::vector<uint8_t>& types) {
  if (points.size() != types.size()) return;
  MergeCubicPairs(points, types);
  StraightenFlatCubics(points, types);
  while (RemoveCollinearPoints(points, types)) {
  }
}

}  // namespace OXU
