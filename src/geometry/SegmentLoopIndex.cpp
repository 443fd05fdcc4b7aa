#include "geometry/SegmentLoopIndex.h"

#include <algorithm>
#include <cmath>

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
// The rows are built first, and the columns only once the tests have walked rows of as many
// entries in all as building the columns costs, about this many per piece: few tests on a loop
// (as placing the pieces of a Boolean asks) then pay for one axis alone, and many tests, some
// in crowded rows, still find the shorter list.
constexpr size_t kColumnsCostPerPiece = 8;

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

void SegmentLoopIndex::Expect(size_t tests) const {
  if (tests_ > kTestsBeforeBanding || tests_ + tests <= kTestsBeforeBanding) return;
  tests_ = kTestsBeforeBanding + 1;
  Band();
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
