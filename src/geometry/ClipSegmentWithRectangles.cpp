/*
 * Cuts a line segment by the bounding boxes of quadrilaterals and appends what remains to the
 * output. Each box becomes a range of the parameter t along the segment, and a t is removed when a
 * primary range covers it and no secondary one does. The ends of the ranges split [0, 1] into
 * pieces, and neighbouring kept pieces are joined before they are appended.
 */
#include <algorithm>

#include "geometry/AreaCutting.h"

namespace OXU {

namespace {

struct Interval {
  double from;
  double to;
};

DLDoubleRect QuadBox(const DLPoint* quad) {
  DLDoubleRect box{DLDoublePoint(quad[0])};
  for (int i = 1; i < 4; ++i) box.AddPoint(DLDoublePoint(quad[i]));
  return box;
}

// The parameter range of start + t (end - start), t in [0, 1], inside the closed box.
bool RangeInBox(const DLDoublePoint& s, const DLDoublePoint& e, const DLDoubleRect& box, Interval& out) {
  double from = 0.0;
  double to = 1.0;
  const double delta[2] = {e.x - s.x, e.y - s.y};
  const double origin[2] = {s.x, s.y};
  const double low[2] = {box.minX, box.minY};
  const double high[2] = {box.maxX, box.maxY};
  for (int axis = 0; axis < 2; ++axis) {
    // The coordinate is constant on this axis, so the box holds it for every t or for none, and
    // dividing by delta is avoided.
    if (delta[axis] == 0.0) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
      continue;
    }
    double t0 = (low[axis] - origin[axis]) / delta[axis];
    double t1 = (high[axis] - origin[axis]) / delta[axis];
    // Running from x = 10 to 0 through a box from 2 to 4 gives 0.8 and 0.6, which must trade
    // places.
    if (t0 > t1) std::swap(t0, t1);
    from = std::max(from, t0);
    to = std::min(to, t1);
    // Equal ends pass, so touching a corner yields a range of zero length.
    if (from > to) return false;
  }
  out = {from, to};
  return true;
}

bool Covers(const std::vector<Interval>& ranges, double t) {
  return std::any_of(ranges.begin(), ranges.end(), [t](const Interval& r) { return r.from <= t && t <= r.to; });
}

std::vector<Interval> RangesInBoxes(const DLDoublePoint& s, const DLDoublePoint& e, const DLPoint* quads,
                                    int32_t pointCount) {
  std::vector<Interval> ranges;
  for (int32_t i = 0; i + 4 <= pointCount; i += 4) {
    Interval r;
    if (RangeInBox(s, e, QuadBox(quads + i), r)) ranges.push_back(r);
  }
  return ranges;
}

}  // namespace

void ClipSegmentWithRectangles(const DLPoint& start, const DLPoint& end, const DLPoint* areas, int32_t a, int32_t b,
                               std::vector<DLDoubleSegment>& out) {
  const DLDoublePoint s(start);
  const DLDoublePoint e(end);
  const std::vector<Interval> primary = RangesInBoxes(s, e, areas, a);
  const std::vector<Interval> secondary = RangesInBoxes(s, e, areas + a, b);
  auto removed = [&](double t) { return Covers(primary, t) && !Covers(secondary, t); };

  // With both deltas zero each range is the whole of [0, 1], so testing t = 0 decides for the
  // point.
  if (s.x == e.x && s.y == e.y) {
    if (!removed(0.0)) out.emplace_back(s, e);
    return;
  }
  // Between consecutive ends of the ranges, a piece is wholly removed or wholly kept; its middle
  // decides which.
  std::vector<double> cuts = {0.0, 1.0};
  for (const auto* ranges : {&primary, &secondary}) {
    for (const Interval& r : *ranges) {
      cuts.push_back(r.from);
      cuts.push_back(r.to);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  auto at = [&](double t) { return DLDoublePoint(s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t); };
  bool open = false;
  double keptFrom = 0.0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    // Primary 0.2 to 0.6 with secondary 0.4 to 0.5 keeps 0 to 0.2, 0.4 to 0.5 and 0.6 to 1.
    const bool keep = !removed((cuts[i] + cuts[i + 1]) / 2.0);
    if (keep && !open) {
      keptFrom = cuts[i];
      open = true;
    } else if (!keep && open) {
      out.emplace_back(at(keptFrom), at(cuts[i]));
      open = false;
    }
  }
  // The last kept piece ends at the given end point itself, free of interpolation rounding.
  if (open) out.emplace_back(at(keptFrom), e);
}

}  // namespace OXU
