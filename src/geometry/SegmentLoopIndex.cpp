#include "geometry/SegmentLoopIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "geometry/LoopRays.h"

namespace OXU {
namespace {

// The bands hold about this many entries per piece: a piece longer than a band is listed in
// every band it reaches, so long pieces get fewer, wider bands. Short pieces get a band per two
// of them: a band then lists only a few, and building stays cheap.
constexpr double kEntriesPerPiece = 4.0;
constexpr double kPiecesPerBand = 2.0;
// Tests walking every edge before the bands are built.
constexpr size_t kTestsBeforeBanding = 8;
// Batches of points answered in one pass over the edges before the bands are built instead,
// and the points a pass may try, all pieces together, per edge of the loop: beyond that, the
// bands' rays, along the shorter of a row and a column, cost less than the pass's, which all
// run along rows, and the pass gives way to them.
constexpr size_t kPassesBeforeBanding = 3;
constexpr size_t kPassTriesPerEdge = 1;
// The rows are built first, and the columns only once the tests have walked rows of as many
// entries in all as building the columns costs, about this many per piece: few tests on a loop
// (as placing the pieces of a Boolean asks) then pay for one axis alone, and many tests, some
// in crowded rows, still find the shorter list.
constexpr size_t kColumnsCostPerPiece = 8;

// IsPointInSegmentLoop for many points in one pass over the loop's pieces. The points go in
// the order of their heights, and a piece is tried only on those it does not lie wholly above
// or below by the very comparisons a RightwardRay starts with: for the others it answers a
// miss, which leaves their count as it is. Those comparisons are with the point's height plus
// and minus the edge tolerance, which grow with the height, so the points tried are one run of
// the order; consecutive pieces of an outline lie at nearly the same height, so the run seldom
// moves, and most pieces try no point at all.
class OnePassRays {
 public:
  // False, with no answers, where a height is not finite (where the pass is not sure to give
  // the answers of the plain test), or once the pieces have tried more than `tries` points.
  static bool Answer(const SegmentLoop& loop, std::span<const DLDoublePoint> points, bool onBoundary, size_t tries,
                     std::vector<bool>& inside) {
    for (const DLDoublePoint& p : points) {
      if (!std::isfinite(p.y)) return false;
    }
    OnePassRays pass(points, onBoundary, tries);
    // The pieces of ForEachLoopPiece, in its order: each edge, after the gap from where the
    // edge before it ends, if any. (Walked here rather than through it, where the pieces' ends
    // stay in registers only with the tests written out in the loop.)
    if (loop.empty()) return false;
    DLDoublePoint before = loop.back().end;
    for (const DLDoubleSegment& edge : loop) {
      if (!(before.x == edge.start.x && before.y == edge.start.y) && !pass.Try(before, edge.start)) return false;
      if (!pass.Try(edge.start, edge.end)) return false;
      before = edge.end;
    }
    for (size_t r = 0; r < pass.order_.size(); ++r) inside[pass.order_[r]] = pass.parities_[r].Inside();
    return true;
  }

 private:
  OnePassRays(std::span<const DLDoublePoint> points, bool onBoundary, size_t tries)
      : order_(points.size()), parities_(points.size(), RayParity(onBoundary)), triesLeft_(tries) {
    std::iota(order_.begin(), order_.end(), size_t{0});
    std::sort(order_.begin(), order_.end(), [&points](size_t a, size_t b) { return points[a].y < points[b].y; });
    // Room for a bound at each end, which every height passes, so that the run's ends need no
    // test of the arrays' ends.
    const double infinity = std::numeric_limits<double>::infinity();
    sorted_.reserve(points.size());
    above_.assign(1, -infinity);
    below_.assign(1, -infinity);
    for (size_t k : order_) {
      sorted_.push_back(points[k]);
      above_.push_back(points[k].y + kOnEdge);
      below_.push_back(points[k].y - kOnEdge);
    }
    above_.push_back(infinity);
    below_.push_back(infinity);
  }

  // The points tried are those numbered first_ up to end_ (from 1, past the bound at the front):
  // those whose height plus the tolerance reaches the piece's lowest end, and whose height
  // less the tolerance does not pass its highest. Inline in the pass over the pieces, which is
  // most of its cost; the run's ends are moved, and its points tried, out of line.
  __attribute__((always_inline)) bool Try(const DLDoublePoint& a, const DLDoublePoint& b) {
    if (!std::isfinite(a.y + b.y)) return false;
    const double low = std::min(a.y, b.y);
    const double high = std::max(a.y, b.y);
    if (!(above_[first_ - 1] < low && above_[first_] >= low && below_[end_ - 1] <= high && below_[end_] > high)) {
      Move(low, high);
    }
    return first_ == end_ || TryRun(a, b);
  }
  void Move(double low, double high) {
    first_ = MoveBound(above_, first_, [low](double v) { return v < low; });
    end_ = MoveBound(below_, std::max(first_, end_), [high](double v) { return v <= high; });
  }
  bool TryRun(const DLDoublePoint& a, const DLDoublePoint& b) {
    if (end_ - first_ > triesLeft_) return false;
    triesLeft_ -= end_ - first_;
    for (size_t r = first_; r < end_; ++r) parities_[r - 1].Add(RightwardRayMeets(sorted_[r - 1], a, b));
    return true;
  }
  // The first index at which `before` turns false, looked for from `at` by a few steps and then
  // by halving the rest; the bounds at the ends are never passed.
  template <class Before>
  static size_t MoveBound(const std::vector<double>& values, size_t at, Before before) {
    constexpr size_t kSteps = 8;
    const double* const begin = values.data();
    for (size_t steps = 0; before(values[at]); ++at, ++steps) {
      if (steps == kSteps) {
        return static_cast<size_t>(std::partition_point(begin + at, begin + values.size() - 1, before) - begin);
      }
    }
    for (size_t steps = 0; !before(values[at - 1]); --at, ++steps) {
      if (steps == kSteps) {
        return static_cast<size_t>(std::partition_point(begin + 1, begin + at, before) - begin);
      }
    }
    return at;
  }

  std::vector<size_t> order_;
  std::vector<RayParity> parities_;
  std::vector<DLDoublePoint> sorted_;
  std::vector<double> above_;  // a piece lying wholly above this height lies above the point
  std::vector<double> below_;  // and wholly below this height, below it
  size_t triesLeft_;
  size_t first_ = 1;
  size_t end_ = 1;
};

}  // namespace

template <class Across>
SegmentLoopIndex::Bands::Bands(const SegmentLoop& loop, size_t pieceCount, double low, double high, double reach,
                               Across across)
    : low_(low) {
  const double extent = high - low;
  const double most = static_cast<double>(pieceCount) / kPiecesPerBand;
  const double wanted = reach > 0.0 ? kEntriesPerPiece * static_cast<double>(pieceCount) * extent / reach : most;
  // An extent too large for a double leaves one band.
  if (extent > 0.0 && std::isfinite(extent) && wanted >= 2.0) {
    count_ = static_cast<size_t>(std::min(wanted, most));
    bandsPerUnit_ = static_cast<double>(count_) / extent;
  }

  // Each piece's first and last band, found once; then each band's count of pieces, and the
  // pieces listed in one array, with firsts_[k] as band k's cursor while filling: it then ends
  // where band k + 1 starts.
  struct Span {
    uint32_t number;
    uint32_t first;
    uint32_t last;
  };
  // The counts and cursors are reached through pointers that no store of a piece's number may
  // change, so that they stay in registers between the pieces.
  std::vector<Span> spans(pieceCount);
  Span* const spanAt = spans.data();
  firsts_.assign(count_ + 1, 0);
  uint32_t* __restrict const counts = firsts_.data() + 1;
  size_t spanCount = 0;
  ForEachLoopPiece(loop, [&](const DLDoublePoint& pieceA, const DLDoublePoint& pieceB, size_t number) {
    const double a = across(pieceA);
    const double b = across(pieceB);
    const Span span{static_cast<uint32_t>(number), BandOf(std::min(a, b) - kOnEdge), BandOf(std::max(a, b) + kOnEdge)};
    for (uint32_t k = span.first; k <= span.last; ++k) ++counts[k];
    spanAt[spanCount++] = span;
    return true;
  });
  for (size_t k = 0; k < count_; ++k) firsts_[k + 1] += firsts_[k];
  pieces_.resize(firsts_[count_]);
  uint32_t* __restrict const cursors = firsts_.data();
  uint32_t* __restrict const listed = pieces_.data();
  for (size_t s = 0; s < spanCount; ++s) {
    const Span span = spanAt[s];
    for (uint32_t k = span.first; k <= span.last; ++k) listed[cursors[k]++] = span.number;
  }
  std::copy_backward(firsts_.begin(), firsts_.end() - 1, firsts_.end());
  firsts_[0] = 0;
}

uint32_t SegmentLoopIndex::Bands::BandOf(double v) const {
  // v lies within the edge tolerance of the banded extent: no overflow, and truncating a value
  // a hair below 0 gives band 0 as well.
  const auto band = static_cast<int64_t>((v - low_) * bandsPerUnit_);
  return static_cast<uint32_t>(std::clamp<int64_t>(band, 0, static_cast<int64_t>(count_) - 1));
}

std::span<const uint32_t> SegmentLoopIndex::Bands::At(double v) const {
  const size_t k = BandOf(v);
  return {pieces_.data() + firsts_[k], pieces_.data() + firsts_[k + 1]};
}

void SegmentLoopIndex::Band() const {
  // The pieces run end to start around the loop: their starts hold every point.
  size_t count = 0;
  double reachX = 0.0;
  double reachY = 0.0;
  // The bounds grow without branches, which the turns of an outline would mispredict; a
  // coordinate that is not a number leaves the loop unbanded below, whatever bounds it gave.
  ForEachLoopPiece(loop_, [&](const DLDoublePoint& a, const DLDoublePoint& b, size_t) {
    if (count++ == 0) bounds_ = DLDoubleRect(a);
    bounds_.minX = std::min(bounds_.minX, a.x);
    bounds_.maxX = std::max(bounds_.maxX, a.x);
    bounds_.minY = std::min(bounds_.minY, a.y);
    bounds_.maxY = std::max(bounds_.maxY, a.y);
    reachX += std::fabs(b.x - a.x);
    reachY += std::fabs(b.y - a.y);
    return true;
  });
  if (count == 0) return;
  // Coordinates that are not finite make the sums so too.
  if (!std::isfinite(reachX + reachY + bounds_.minX + bounds_.maxX + bounds_.minY + bounds_.maxY)) return;
  rows_ = Bands(loop_, count, bounds_.minY, bounds_.maxY, reachY, [](const DLDoublePoint& p) { return p.y; });
  pieceCount_ = count;
  reachX_ = reachX;
  banded_ = true;
}

void SegmentLoopIndex::BandColumns() const {
  columns_ = Bands(loop_, pieceCount_, bounds_.minX, bounds_.maxX, reachX_, [](const DLDoublePoint& p) { return p.x; });
  columnsBanded_ = true;
}

std::vector<bool> SegmentLoopIndex::ContainsEach(std::span<const DLDoublePoint> points, bool onBoundary) const {
  std::vector<bool> inside(points.size());
  // Bands are built at once where they would be before these tests are done, so that the
  // first of them need not walk every edge.
  if (!banded_ && tests_ <= kTestsBeforeBanding && tests_ + points.size() > kTestsBeforeBanding) {
    const size_t tries = kPassTriesPerEdge * loop_.size();
    if (passes_++ < kPassesBeforeBanding && OnePassRays::Answer(loop_, points, onBoundary, tries, inside)) {
      return inside;
    }
    tests_ = kTestsBeforeBanding + 1;
    Band();
  }
  for (size_t i = 0; i < points.size(); ++i) inside[i] = Contains(points[i], onBoundary);
  return inside;
}

bool SegmentLoopIndex::Contains(const DLDoublePoint& p, bool onBoundary) const {
  if (++tests_ == kTestsBeforeBanding + 1) Band();
  if (!banded_) return IsPointInSegmentLoop(p, loop_, onBoundary);
  // Beyond the bounds (or not a number) no edge holds the point and a ray away meets none.
  if (!(p.x >= bounds_.minX - kOnEdge && p.x <= bounds_.maxX + kOnEdge && p.y >= bounds_.minY - kOnEdge &&
        p.y <= bounds_.maxY + kOnEdge)) {
    return false;
  }
  RayParity parity(onBoundary);
  const std::span<const uint32_t> row = rows_.At(p.y);
  if (!columnsBanded_ && (rowEntriesWalked_ += row.size()) > kColumnsCostPerPiece * pieceCount_) BandColumns();
  const std::span<const uint32_t> column = columnsBanded_ ? columns_.At(p.x) : row;
  if (row.size() <= column.size()) {
    for (uint32_t number : row) {
      const LoopPiece piece = LoopPieceAt(loop_, number);
      if (!parity.Add(RightwardRayMeets(p, piece.a, piece.b))) break;
    }
  } else {
    for (uint32_t number : column) {
      const LoopPiece piece = LoopPieceAt(loop_, number);
      if (!parity.Add(UpwardRayMeets(p, piece.a, piece.b))) break;
    }
  }
  return parity.Inside();
}

bool AllStartsInside(const SegmentLoop& loop, const SegmentLoopIndex& container, bool onBoundary) {
  return std::all_of(loop.begin(), loop.end(),
                     [&](const DLDoubleSegment& s) { return container.Contains(s.start, onBoundary); });
}

}  // namespace OXU
