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

}  // namespace

template <class Across>
SegmentLoopIndex::Bands::Bands(const std::vector<Piece>& pieces, double low, double high, double reach, Across across)
    : low_(low) {
  const double extent = high - low;
  const double most = static_cast<double>(pieces.size()) / kPiecesPerBand;
  const double wanted = reach > 0.0 ? kEntriesPerPiece * static_cast<double>(pieces.size()) * extent / reach : most;
  // An extent too large for a double leaves one band.
  if (extent > 0.0 && std::isfinite(extent) && wanted >= 2.0) {
    count_ = static_cast<size_t>(std::min(wanted, most));
    bandsPerUnit_ = static_cast<double>(count_) / extent;
  }

  // Count each band's pieces, then list them in one array, with firsts_[k] as band k's cursor
  // while filling: it then ends where band k + 1 starts.
  auto forEachBand = [&](const Piece& piece, auto&& visit) {
    const double a = across(piece.a);
    const double b = across(piece.b);
    const uint32_t last = BandOf(std::max(a, b) + kOnEdge);
    for (uint32_t k = BandOf(std::min(a, b) - kOnEdge); k <= last; ++k) visit(k);
  };
  firsts_.assign(count_ + 1, 0);
  for (const Piece& piece : pieces) forEachBand(piece, [this](uint32_t k) { ++firsts_[k + 1]; });
  for (size_t k = 0; k < count_; ++k) firsts_[k + 1] += firsts_[k];
  pieces_.resize(firsts_[count_]);
  for (size_t i = 0; i < pieces.size(); ++i) {
    forEachBand(pieces[i], [&](uint32_t k) { pieces_[firsts_[k]++] = static_cast<uint32_t>(i); });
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
  pieces_.reserve(loop_.size() + 1);
  ForEachLoopPiece(loop_, [this](const DLDoublePoint& a, const DLDoublePoint& b) {
    pieces_.push_back({a, b});
    return true;
  });
  if (pieces_.empty()) return;
  // The pieces run end to start around the loop: their starts hold every point.
  bounds_ = DLDoubleRect(pieces_.front().a);
  double reachX = 0.0;
  double reachY = 0.0;
  for (const Piece& piece : pieces_) {
    bounds_.AddPoint(piece.a);
    reachX += std::fabs(piece.b.x - piece.a.x);
    reachY += std::fabs(piece.b.y - piece.a.y);
  }
  // Coordinates that are not finite make the sums so too.
  if (!std::isfinite(reachX + reachY + bounds_.minX + bounds_.maxX + bounds_.minY + bounds_.maxY)) return;
  rows_ = Bands(pieces_, bounds_.minY, bounds_.maxY, reachY, [](const DLDoublePoint& p) { return p.y; });
  columns_ = Bands(pieces_, bounds_.minX, bounds_.maxX, reachX, [](const DLDoublePoint& p) { return p.x; });
  banded_ = true;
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
  const std::span<const uint32_t> column = columns_.At(p.x);
  if (row.size() <= column.size()) {
    for (uint32_t i : row) {
      if (!parity.Add(RightwardRayMeets(p, pieces_[i].a, pieces_[i].b))) break;
    }
  } else {
    for (uint32_t i : column) {
      if (!parity.Add(UpwardRayMeets(p, pieces_[i].a, pieces_[i].b))) break;
    }
  }
  return parity.Inside();
}

bool AllStartsInside(const SegmentLoop& loop, const SegmentLoopIndex& container, bool onBoundary) {
  return std::all_of(loop.begin(), loop.end(),
                     [&](const DLDoubleSegment& s) { return container.Contains(s.start, onBoundary); });
}

}  // namespace OXU
