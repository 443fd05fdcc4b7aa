/*
 * Works out the point lists of markup shapes from a box, a centre point or a character quad. The
 * functions keep no state of their own; the squiggle takes its irregularity from the caller, while
 * the strikeout scribble draws on rand(). Point order is part of each result:
 * ChangemarkSizeToRemember reads the first three points that the two note functions produce, and
 * the squiggle repeats points so that its list reads as cubic segments.
 */
#include "markup/tools/MarkupShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/GeometryTolerance.h"

namespace OXU {
namespace {

// Points per quarter circle of a rounded rectangle, and the angle between them.
constexpr int kQuarterPoints = 8;
// Seven steps of this size make a right angle, so the eight points of a quarter include both of
// its ends.
constexpr double kRoundedStep = kPi / 14.0;
// The fold of a changemark note, as a fraction of its sides.
constexpr float kFold = 0.8f;
constexpr int kSmallestRememberedNote = 6;
// Sizes are whole numbers here, so this pair works as a lower limit of 5: 4 gives 5, 5 stays 5 and
// 6 stays 6.
constexpr int kSmallestNote = 5;
// Tied to kSquigglePoints: four points for the first stroke and six for each of the other nine
// make 58.
constexpr int kSquiggleStrokes = 10;
constexpr double kStrokeSpacing = 0.09;
constexpr double kJitterShare = 0.25;

double Distance(const DLPoint& a, const DLPoint& b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

}  // namespace

DLRect SpannedBox(const DLPoint& a, const DLPoint& b) {
  return DLRect::FromBounds(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

std::array<DLPoint, 4> BoxCorners(const DLRect& box) {
  return {DLPoint(box.minX, box.minY), DLPoint(box.maxX, box.minY), DLPoint(box.maxX, box.maxY),
          DLPoint(box.minX, box.maxY)};
}

// A box of 60 by 30 gives 5. The bounds must be in order, as SpannedBox leaves them, or the radius
// turns negative.
float RoundedCornerRadius(const DLRect& box) {
  return std::min(box.maxX - box.minX, box.maxY - box.minY) / 6.0f;
}

std::array<DLPoint, 32> RoundedRectangleOutline(const DLRect& box) {
  const float r = RoundedCornerRadius(box);
  // The order of the centres must match the angles below: quarter 0 runs from 0 to 90 degrees,
  // which with y down is the lower right corner, then lower left, upper left and upper right. The
  // straight sides arise between the last point of one quarter and the first of the next.
  const DLPoint centres[4] = {DLPoint(box.maxX - r, box.maxY - r), DLPoint(box.minX + r, box.maxY - r),
                              DLPoint(box.minX + r, box.minY + r), DLPoint(box.maxX - r, box.minY + r)};
  std::array<DLPoint, 32> out;
  for (int quarter = 0; quarter < 4; ++quarter) {
    for (int i = 0; i < kQuarterPoints; ++i) {
      const double angle = quarter * (kPi / 2) + i * kRoundedStep;
      out[quarter * kQuarterPoints + i] = DLPoint(static_cast<float>(centres[quarter].x + r * std::cos(angle)),
                                                  static_cast<float>(centres[quarter].y + r * std::sin(angle)));
    }
  }
  return out;
}

std::array<DLPoint, 6> ChangemarkNoteOutline(const DLRect& box) {
  const float w = box.maxX - box.minX;
  const float h = box.maxY - box.minY;
  const float foldX = box.minX + kFold * w;
  const float foldY = box.minY + kFold * h;
  // Top right, top left, bottom left, then the two ends of the fold and its inner point. A box
  // from (0, 0) to (100, 50) has its fold at (80, 50), (100, 40) and (80, 40).
  return {DLPoint(box.maxX, box.minY), DLPoint(box.minX, box.minY), DLPoint(box.minX, box.maxY),
          DLPoint(foldX, box.maxY),    DLPoint(box.maxX, foldY),    DLPoint(foldX, foldY)};
}

std::array<DLPoint, 6> ChangemarkNoteAt(const DLPoint& centre, int size) {
  // The halving is done in whole numbers, so a size of 25 gives a half side of 12 and a note 24
  // wide. The fold at 1.6 half sides is the same 80 % as in ChangemarkNoteOutline.
  const float u = static_cast<float>(size / 2);
  const float fold = 1.6f * u;
  const float left = centre.x - u;
  const float top = centre.y - u;
  return {DLPoint(centre.x + u, top),   DLPoint(left, top),        DLPoint(left, centre.y + u),
          DLPoint(left + fold, centre.y + u), DLPoint(centre.x + u, top + fold), DLPoint(left + fold, top + fold)};
}

int ChangemarkSizeToRemember(const std::array<DLPoint, 6>& note) {
  // Points 0 to 1 are the top side and 1 to 2 the left one. The mean is cut to a whole number:
  // sides of 30 and 21 give 25.
  const int size = static_cast<int>((Distance(note[0], note[1]) + Distance(note[1], note[2])) / 2.0);
  return size < kSmallestRememberedNote ? kSmallestNote : size;
}

bool SquiggleOutline(const DLRect& box, const std::array<DLPoint, kSquigglePoints>& jitter,
                     std::array<DLPoint, kSquigglePoints>& out) {
  const double u = box.maxX - box.minX;
  const double w = box.maxY - box.minY;
  // Tested before anything is divided by the diagonal, which would be zero for an empty box.
  if (u <= kLeastSquiggleSide || w <= kLeastSquiggleSide) return false;
  const double diagonal = std::hypot(u, w);
  const double dx = u / diagonal;
  const double dy = w / diagonal;
  const double spacing = kStrokeSpacing * diagonal;
  DLPoint lower[kSquiggleStrokes];
  DLPoint upper[kSquiggleStrokes];
  for (int i = 0; i < kSquiggleStrokes; ++i) {
    // Stroke i crosses the diagonal i + 1 spacings from the top left corner. In a box from (0, 0)
    // to (30, 40) the spacing is 4.5, so the first crossing is (2.7, 3.6) and its stroke runs from
    // (6.3, 0) down to (0, 6.3).
    const double px = box.minX + dx * (i + 1) * spacing;
    const double py = box.minY + dy * (i + 1) * spacing;
    // Along (-1, 1) to the left or bottom edge, along (1, -1) to the top or right edge.
    const double toLowerLeft = std::min(px - box.minX, box.maxY - py);
    const double toUpperRight = std::min(py - box.minY, box.maxX - px);
    lower[i] = DLPoint(static_cast<float>(px - toLowerLeft), static_cast<float>(py + toLowerLeft));
    upper[i] = DLPoint(static_cast<float>(px + toUpperRight), static_cast<float>(py - toUpperRight));
  }
  // s0, s0, f0, f0, then f_i, s_i+1, s_i+1, s_i+1, f_i+1, f_i+1 for each further stroke.
  int n = 0;
  out[n++] = upper[0];
  out[n++] = upper[0];
  out[n++] = lower[0];
  out[n++] = lower[0];
  for (int i = 1; i < kSquiggleStrokes; ++i) {
    // Each round adds two cubic segments, the link up to the next stroke and that stroke. Their
    // control points coincide with their ends, so both are straight until the jitter is added.
    out[n++] = lower[i - 1];
    out[n++] = upper[i];
    out[n++] = upper[i];
    out[n++] = upper[i];
    out[n++] = lower[i];
    out[n++] = lower[i];
  }
  // Jitter comes last and moves each entry by its own amount, which parts the coinciding points
  // and bends the segments.
  const float reach = static_cast<float>(kJitterShare * spacing);
  for (int i = 0; i < kSquigglePoints; ++i)
    out[i] = DLPoint(out[i].x + jitter[i].x * reach, out[i].y + jitter[i].y * reach);
  return true;
}

std::vector<DLPoint> StrikeoutScribble(const DLPoint quad[4]) {
  const DLPoint& p = quad[0];
  const DLPoint& q = quad[1];
  const DLPoint& r = quad[2];
  const DLPoint& s = quad[3];
  const double height = Distance(p, q);
  const double length = Distance(q, r);
  // A quad 34 long and 10 high gets 3 strokes; one without height gets 1, which avoids the
  // division by zero.
  const int strokes = std::max(1, height > 0.0 ? static_cast<int>(std::lround(length / height)) : 1);
  const double step = length / strokes;
  // The step follows the top edge, so the scribble also fits rotated text. A quad of almost no
  // length has no direction to divide out.
  const double stepX = length < 1e-6 ? step : (r.x - q.x) * step / length;
  const double stepY = length < 1e-6 ? 0.0 : (r.y - q.y) * step / length;
  const DLPoint left((p.x + q.x) / 2, (p.y + q.y) / 2);
  // The upper band runs at three quarters of the height, the lower one at a quarter.
  double topX = (q.x + left.x) / 2.0, topY = (q.y + left.y) / 2.0;
  double bottomX = (p.x + left.x) / 2.0, bottomY = (p.y + left.y) / 2.0;
  // The offsets 3/35 and 4/35 of the height form a vector a seventh of the height long. Turning it
  // changes its direction but keeps its length.
  double jitterX = 3.0 * height / 35.0, jitterY = 4.0 * height / 35.0;
  const auto turnJitter = [&] {
    const double angle = std::rand() / 100.0;
    const double c = std::cos(angle), n = std::sin(angle);
    // The new x is held back because the next line still needs the old one.
    const double x = jitterX * c - jitterY * n;
    jitterY = jitterX * n + jitterY * c;
    jitterX = x;
  };
  std::vector<DLPoint> points;
  points.reserve(static_cast<size_t>(2 * strokes + 2));
  points.push_back(left);
  for (int i = 0; i < strokes; ++i) {
    // The first half step centres the vertices in their strokes: with 3 strokes over a length of
    // 34 they lie near 5.7, 17 and 28.3.
    const double share = i == 0 ? 0.5 : 1.0;
    topX += stepX * share;
    topY += stepY * share;
    bottomX += stepX * share;
    bottomY += stepY * share;
    turnJitter();
    points.emplace_back(static_cast<float>(topX + jitterX), static_cast<float>(topY + jitterY));
    turnJitter();
    points.emplace_back(static_cast<float>(bottomX + jitterX), static_cast<float>(bottomY + jitterY));
  }
  // Like the first point, the last one is not shaken, so the scribble meets both edges at their
  // middle.
  points.emplace_back((r.x + s.x) / 2, (r.y + s.y) / 2);
  return points;
}

}  // namespace OXU
