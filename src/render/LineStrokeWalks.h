// The three walks that cut a polyline into pen-down runs, one per line-style justification:
// 0 the pattern runs on from segment to segment, 1 each segment carries the pattern centred on
// its own middle, 2 the whole polyline carries it centred. They are shared by every output
// (device integers, PDF doubles): an output supplies a target with
//   Point                          its point type (x and y members)
//   ClipSegment(a, b)              narrows a segment to what can be seen (or leaves it)
//   PointAt(a, segment, distance)  the point at a distance along a segment, in its coordinates
//   Move(p), Extend(p)             pen up to p (a new run begins) and pen down to p
//   Dot(p)                         a dot at p
//   MarkDotIfShort(start, end)     a dash from start to end too short to show is drawn as a dot
//   IsClosed(first, last)          the polyline returns to its start
//   DrawSolid(points, count)       the polyline as one solid line
//   MovesAtCornersWhilePenUp()     whether a segment's start begins a run while the pen is up
// and may supply (the defaults in brackets)
//   ContinuesAcrossCorners()       the continuous walk moves only at the first segment that has a
//                                  length and passes over empty ones [false: moves at every one]
//   IsDotPatternAlongPolyline(lengths, count)  the dot test of justification 2 [IsDotPattern]
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/GeometryTolerance.h"
#include "render/LineStrokePattern.h"

namespace OXU::LineStrokeWalks {

struct Segment {
  double length = 0.0;
  double dx = 0.0;  // unit direction; components within 1e-6 of 0 are 0
  double dy = 0.0;
};

template <class Point>
Segment MeasureSegment(const Point& a, const Point& b) {
  const double vx = static_cast<double>(b.x) - a.x;
  const double vy = static_cast<double>(b.y) - a.y;
  Segment s;
  s.length = std::sqrt(vx * vx + vy * vy);
  if (s.length > 0.0) {
    s.dx = NearlyZero(vx / s.length) ? 0.0 : vx / s.length;
    s.dy = NearlyZero(vy / s.length) ? 0.0 : vy / s.length;
  }
  return s;
}

// The pieces a walk lays along the line: alternately pen down and pen up, starting down. The
// centred form lengthens the first piece by an offset (shortens it when negative) and keeps the
// pen down once its repetitions are used up.
class PatternPieces {
 public:
  PatternPieces(const float* lengths, int count) : lengths_(lengths), count_(count) {}
  PatternPieces(const float* lengths, int count, double firstOffset, long long pieceLimit)
      : lengths_(lengths), count_(count), firstOffset_(firstOffset), pieceLimit_(pieceLimit) {}

  // The length of the next piece; down tells whether the pen is down along it.
  double Next(bool* down) {
    if (pieceLimit_ >= 0 && produced_ >= pieceLimit_) {
      *down = true;
      return std::numeric_limits<double>::infinity();
    }
    double length = lengths_[produced_ % count_];
    if (produced_ == 0) length = std::max(0.0, length + firstOffset_);
    *down = produced_ % 2 == 0;
    ++produced_;
    return length;
  }

 private:
  const float* lengths_;
  int count_;
  double firstOffset_ = 0.0;
  long long pieceLimit_ = -1;
  long long produced_ = 0;
};

inline double SumOf(const float* lengths, int count) {
  double sum = 0.0;
  for (int i = 0; i < count; ++i) sum += lengths[i];
  return sum;
}

template <class Target>
bool ContinuesAcrossCorners(const Target& target) {
  if constexpr (requires { target.ContinuesAcrossCorners(); }) {
    return target.ContinuesAcrossCorners();
  } else {
    return false;
  }
}

// Two lengths of which the first is at most 1 are dots, not dashes.
inline bool IsDotPattern(const float* lengths, int lengthCount) {
  return lengthCount == 2 && lengths[0] <= 1.0f;
}

template <class Target>
bool IsDotPatternAlongPolyline(const Target& target, const float* lengths, int lengthCount) {
  if constexpr (requires { target.IsDotPatternAlongPolyline(lengths, lengthCount); }) {
    return target.IsDotPatternAlongPolyline(lengths, lengthCount);
  } else {
    return IsDotPattern(lengths, lengthCount);
  }
}

// Justification 0: the pattern index, the pen state and the part of the current length not yet
// walked carry over corners. movesAtEverySegment: each segment's start is a move (a move to
// where the run already ends continues it around the corner); otherwise only the first segment
// with a length starts the run, and empty segments are passed over.
template <class Target, class Point>
void StrokeContinuous(Target& target, const Point* points, int count, PatternPieces& pieces,
                      bool movesAtEverySegment) {
  if (count < 2) return;
  bool down = true;
  double rest = pieces.Next(&down);
  Point dashStart = points[0];
  bool started = false;
  for (int k = 0; k + 1 < count; ++k) {
    Point a = points[k];
    Point b = points[k + 1];
    target.ClipSegment(a, b);
    if (k == 0) dashStart = a;
    const Segment s = MeasureSegment(a, b);
    if (movesAtEverySegment) {
      if (down || target.MovesAtCornersWhilePenUp()) target.Move(a);
    } else {
      if (s.length == 0.0) continue;
      if (!started) target.Move(a);
      started = true;
    }
    double walked = 0.0;
    while (true) {
      if (rest > s.length - walked) {
        rest -= s.length - walked;
        if (down) target.Extend(b);
        break;
      }
      walked += rest;
      const Point p = target.PointAt(a, s, walked);
      if (down) {
        target.Extend(p);
        target.MarkDotIfShort(dashStart, p);
      } else {
        target.Move(p);
        dashStart = p;
      }
      rest = pieces.Next(&down);
    }
  }
}

template <class Target, class Point>
void StrokeContinuous(Target& target, const Point* points, int count, const float* lengths, int lengthCount) {
  PatternPieces pieces(lengths, lengthCount);
  StrokeContinuous(target, points, count, pieces, !ContinuesAcrossCorners(target));
}

// How many repetitions fit into a length: a repetition that nearly fits counts.
inline int CountRepetitions(double length, double sum, bool dotMode) {
  const double q = length / sum;
  int n = static_cast<int>(q + 0.005);
  if (n > 0 && q - n > (dotMode ? 0.9 : 0.95)) ++n;
  return n;
}

// Justification 1: every segment on its own, symmetrical about its middle, so that both ends
// of every segment carry a dash of the same length.
template <class Target, class Point>
void StrokeCentredOnSegments(Target& target, const Point* points, int count, const float* lengths,
                             int lengthCount) {
  const double sum = SumOf(lengths, lengthCount);
  const double first = lengths[0];
  const bool dotMode = IsDotPattern(lengths, lengthCount);
  for (int k = 0; k + 1 < count; ++k) {
    Point a = points[k];
    Point b = points[k + 1];
    target.ClipSegment(a, b);
    const Segment s = MeasureSegment(a, b);
    const int n = CountRepetitions(s.length, sum, dotMode);
    target.Move(a);
    if (n == 0) {
      target.Extend(b);
      continue;
    }
    if (dotMode) {
      target.Dot(a);
      for (int i = 1; i <= n; ++i) target.Dot(target.PointAt(a, s, i * s.length / (n + 1)));
      target.Dot(b);
      continue;
    }
    double walked = (s.length - n * sum) / 2.0 + first / 2.0;
    target.Extend(target.PointAt(a, s, walked));
    for (int repetition = 0; repetition < n; ++repetition) {
      for (int j = repetition == 0 ? 1 : 0; j < lengthCount; ++j) {
        walked += lengths[j];
        const Point p = target.PointAt(a, s, walked);
        if (j % 2 == 1) {
          target.Move(p);
        } else {
          target.Extend(p);
        }
      }
    }
    target.Extend(b);
  }
}

// Dots at the first point, every length / n along the polyline across corners, and at the last.
template <class Target, class Point>
void PlaceDotsAlongPolyline(Target& target, const Point* points, int count, double total, int n) {
  const double step = total / n;
  int placed = 0;
  double walkedBefore = 0.0;
  for (int k = 0; k + 1 < count && placed < n; ++k) {
    const Segment s = MeasureSegment(points[k], points[k + 1]);
    while (placed < n && placed * step <= walkedBefore + s.length) {
      target.Dot(target.PointAt(points[k], s, placed * step - walkedBefore));
      ++placed;
    }
    walkedBefore += s.length;
  }
  target.Dot(points[count - 1]);
}

// Justification 2: the layout of justification 1 over the whole polyline. A closed outline
// stretches the pattern so that a whole number of repetitions fits; an open polyline carries
// dashes of the same length at both ends.
template <class Target, class Point>
void StrokeCentredOnPolyline(Target& target, const Point* points, int count, const float* lengths,
                             int lengthCount) {
  const double total = ComputePolylineLength(points, count);
  const double sum = SumOf(lengths, lengthCount);
  const double first = lengths[0];
  int n = static_cast<int>(total / sum + 0.005);
  if (target.IsClosed(points[0], points[count - 1])) {
    if (total == 0.0 || n == 0) {
      target.DrawSolid(points, count);
      return;
    }
    std::vector<float> fitted(lengths, lengths + lengthCount);
    const double stretch = total / (n * sum);
    for (float& length : fitted) length = static_cast<float>(length * stretch);
    StrokeContinuous(target, points, count, fitted.data(), lengthCount);
    return;
  }
  const bool dotMode = IsDotPatternAlongPolyline(target, lengths, lengthCount);
  n = CountRepetitions(total, sum, dotMode);
  if (dotMode && n > 0) {
    PlaceDotsAlongPolyline(target, points, count, total, n);
    return;
  }
  const double offset = total / 2.0 - (n * sum / 2.0 + first / 2.0);
  PatternPieces pieces(lengths, lengthCount, offset, static_cast<long long>(n) * lengthCount);
  StrokeContinuous(target, points, count, pieces, true);
}

// The most pieces one polyline is cut into: a dashed line across a screen ten thousand pixels
// wide a hundred times over at the finest pattern still dashed. A page may ask for a line far
// longer than any device; cut into pieces it would cost work and output without bound, so it
// is drawn solid, which is what so many dashes look like.
inline constexpr double kMostPatternPieces = 1 << 21;

// Whether the pattern would cut the part of the polyline that can be seen into more pieces
// than that.
template <class Target, class Point>
bool HasTooManyPieces(const Target& target, const Point* points, int count, const ZODStrokePattern& pattern) {
  double length = 0.0;
  for (int k = 0; k + 1 < count; ++k) {
    Point a = points[k];
    Point b = points[k + 1];
    target.ClipSegment(a, b);
    length += MeasureSegment(a, b).length;
  }
  return !(length / pattern.GetSum() * pattern.GetCount() <= kMostPatternPieces);
}

// Strokes a polyline with a built pattern: solid when the pattern is too fine to show or would
// cut the line into too many pieces, else by
// the justification (justification 2 needs at least minCentredPoints points and falls back to
// 1); any other justification draws nothing.
template <class Target, class Point>
void StrokeWithPattern(Target& target, const Point* points, int count, ZODStrokePattern& pattern,
                       int justification, int minCentredPoints) {
  if (count < 1) return;
  if (pattern.IsCloud()) pattern.NormaliseCloud(ComputePolylineLength(points, count), count);
  if (pattern.IsTooFine() || HasTooManyPieces(target, points, count, pattern)) {
    target.Move(points[0]);
    for (int k = 1; k < count; ++k) target.Extend(points[k]);
    return;
  }
  const float* lengths = pattern.GetLengths();
  const int lengthCount = pattern.GetCount();
  switch (justification) {
    case 0:
      StrokeContinuous(target, points, count, lengths, lengthCount);
      break;
    case 1:
      StrokeCentredOnSegments(target, points, count, lengths, lengthCount);
      break;
    case 2:
      if (count >= minCentredPoints) {
        StrokeCentredOnPolyline(target, points, count, lengths, lengthCount);
      } else {
        StrokeCentredOnSegments(target, points, count, lengths, lengthCount);
      }
      break;
    default:
      break;
  }
}

}  // namespace OXU::LineStrokeWalks
