#include "geometry/SegmentLoopIndex.h"

#include <algorithm>
#include <cmath>

#include "geometry/LoopRays.h"

namespace OXU {
namespace {

// The bands hold at most about this many entries per piece: a piece longer than a band is
// listed in every band it reaches, so long edges get fewer, wider bands.
constexpr double kEntriesPerPiece = 6.0;
// Tests walking every edge before the bands are built.
constexpr size_t kTestsBeforeBanding = 8;

}  // namespace

template <class Across>
SegmentLoopIndex::Bands::Bands(const std::vector<Piece>& pieces, double low, double high, Across across)
    : low_(low) {
  double reach = 0.0;
  for (const Piece& piece : pieces) reach += std::fabs(across(piece.b) - across(piece.a));
  const double extent = high - low;
  const double most = static_cast<double>(pieces.size()) / 2;
  const double wanted = reach > 0.0 ? kEntriesPerPiece * most * extent / reach : most;
  // An extent too large for a double leaves one band.
  if (extent > 0.0 && std::isfinite(extent) && wanted >= 2.0) {
    count_ = static_cast<size_t>(std::min(wanted, most));
    bandsPerUnit_ = static_cast<double>(count_) / extent;
  }

  // Count each band's pieces, then list them in one array.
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
  std::vector<uint32_t> next(firsts_.begin(), firsts_.end() - 1);
  for (size_t i = 0; i < pieces.size(); ++i) {
    forEachBand(pieces[i], [&](uint32_t k) { pieces_[next[k]++] = static_cast<uint32_t>(i); });
  }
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

SegmentLoopIndex::SegmentLoopIndex(SegmentLoop loop) : loop_(std::move(loop)) {}

void SegmentLoopIndex::Band() const {
  pieces_.reserve(loop_.size() + 1);
  ForEachLoopPiece(loop_, [this](const DLDoublePoint& a, const DLDoublePoint& b) {
    pieces_.push_back({a, b});
    return true;
  });
  if (pieces_.empty()) return;
  bounds_ = DLDoubleRect(pieces_.front().a);
  bool finite = true;
  for (const Piece& piece : pieces_) {
    for (const DLDoublePoint& p : {piece.a, piece.b}) {
      finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
      bounds_.AddPoint(p);
    }
  }
  if (!finite) return;
  rows_ = Bands(pieces_, bounds_.minY, bounds_.maxY, [](const DLDoublePoint& p) { return p.y; });
  columns_ = Bands(pieces_, bounds_.minX, bounds_.maxX, [](const DLDoublePoint& p) { return p.x; });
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
