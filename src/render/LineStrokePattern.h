// The dash patterns of styled lines: the renderers' built-in line-style table, the random
// lengths of the cloud style, and the scaled pattern one stroke walks.
//
// Styled lines are not left to the platform's dash support: the line strokers cut a polyline
// into runs themselves, so that dashes look alike on the screen, on paper and in PDF files.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/GeometryTolerance.h"

namespace OXU {

class DLLinestyle;
struct ZODRenderState;

// Negative line-style indexes with a built-in pattern (solid -1 and hidden -6 never reach the
// strokers; any other negative index is dashed).
inline constexpr int kLinestyleBuiltInDash = -2;
inline constexpr int kLinestyleBuiltInDot = -3;
inline constexpr int kLinestyleBuiltInDashDot = -4;
inline constexpr int kLinestyleBuiltInDashDotDot = -5;
inline constexpr int kLinestyleCloud = -7;

// Each renderer that strokes keeps its own copy, filled at construction. Lengths are in units
// of the pen width; the cloud entries are overwritten by every cloud stroke.
class ZODLineStyleTable {
 public:
  static constexpr int kCloudCount = 6;

  // The lengths of a negative index and their number.
  const float* GetLengths(int index, int* count) const;
  // Six new cloud lengths from the generator seeded with the markup hint, so that a markup's
  // cloud keeps its shape from one drawing to the next.
  void DrawCloudLengths(int seed);

 private:
  float dot_[2] = {3.0f, 3.0f};
  float dash_[2] = {12.0f, 6.0f};
  float dashDot_[4] = {12.0f, 6.0f, 3.0f, 6.0f};
  float dashDotDot_[6] = {12.0f, 6.0f, 3.0f, 6.0f, 3.0f, 6.0f};
  float cloud_[kCloudCount] = {0.04f, 0.03f, 0.035f, 0.025f, 0.045f, 0.035f};
};

// What a stroke needs of the render state.
struct LineStrokeStyle {
  int linestyleIndex = -1;
  const DLLinestyle* pattern = nullptr;  // for indexes of 0 or more; not owned
  float linestyleScale = 1.0f;
  int scaleMethod = 0;  // 1: dashes follow the view's zoom
  int justification = 0;
  int markupHint = 0;

  static LineStrokeStyle FromState(const ZODRenderState& state, int markupHint);
};

// The lengths of one stroke, scaled to the output's units.
class ZODStrokePattern {
 public:
  // How the three kinds of pattern scale: built-in lengths by builtInUnit, cloud lengths by
  // cloudUnit (before normalising), pattern objects by patternScale.
  struct Units {
    float builtInUnit = 1.0f;
    float cloudUnit = 1.0f;
    float patternScale = 1.0f;
  };

  // False when nothing is drawn: an index of 0 or more without a pattern object.
  bool Build(const LineStrokeStyle& style, ZODLineStyleTable& table, const Units& units);
  // Lengths already in the output's units (negative ones count as 0).
  void Assign(const float* lengths, int count, bool cloud);

  // The cloud pattern repeats a little more than six (or, on short outlines, four) times along
  // the line whatever the zoom.
  void NormaliseCloud(double polylineLength, int pointCount);

  // Patterns too fine to show are drawn solid, so that microscopic patterns never produce
  // millions of runs. Patterns that would never advance along the line count as too fine.
  bool IsTooFine() const;

  bool IsCloud() const { return cloud_; }
  const float* GetLengths() const { return lengths_.data(); }
  int GetCount() const { return static_cast<int>(lengths_.size()); }
  double GetSum() const;

 private:
  std::vector<float> lengths_;
  bool cloud_ = false;
};

// Which way a cloud's arcs bulge: 1 when the outline turns clockwise overall (the sum of its
// turns is negative), else 0; 0 for fewer than 3 points.
template <class Point>
int ComputeCloudDirection(const Point* points, int count) {
  if (count < 3) return 0;
  double sum = 0.0;
  for (int k = 1; k < count; ++k) {
    const Point& next = k + 1 < count ? points[k + 1] : points[1];
    const Point& from = k + 1 < count ? points[k] : points[count - 1];
    const double inX = static_cast<double>(points[k].x) - points[k - 1].x;
    const double inY = static_cast<double>(points[k].y) - points[k - 1].y;
    const double outX = static_cast<double>(next.x) - from.x;
    const double outY = static_cast<double>(next.y) - from.y;
    if ((inX == 0.0 && inY == 0.0) || (outX == 0.0 && outY == 0.0)) continue;
    if (inX == outX && inY == outY) continue;
    double turn = std::atan2(outY, outX) - std::atan2(inY, inX);
    if (turn <= -kPi) turn += kTwoPi;
    if (turn > kPi) turn -= kTwoPi;
    if (!(turn > -kPi && turn < kPi) || std::fabs(turn) < 1e-6) continue;
    sum += turn;
  }
  return sum < 0.0 ? 1 : 0;
}

template <class Point>
double ComputePolylineLength(const Point* points, int count) {
  double total = 0.0;
  for (int k = 0; k + 1 < count; ++k) {
    const double dx = static_cast<double>(points[k + 1].x) - points[k].x;
    const double dy = static_cast<double>(points[k + 1].y) - points[k].y;
    total += std::sqrt(dx * dx + dy * dy);
  }
  return total;
}

}  // namespace OXU
