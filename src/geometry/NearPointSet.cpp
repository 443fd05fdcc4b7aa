#include "geometry/NearPointSet.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace OXU {
namespace {

// The points equal to p lie within kReach of it (the tolerance and its rounding); with cells
// this much wider, most lookups stay in one cell, and none looks at more than two each way.
constexpr double kCell = 32 * kGeometryTolerance;
constexpr double kReach = 2 * kGeometryTolerance;
// Coordinates beyond this share the outermost cells; those cells are merely fuller.
constexpr double kCoordinateLimit = 1e12;
// Sets up to this size are searched point by point: cheaper than hashing, and most sets are small.
constexpr size_t kLinearSize = 16;

// Any rounding of the product serves: the cells only need to follow the coordinates' order.
constexpr double kCellsPerUnit = 1.0 / kCell;

// Only finite coordinates are asked for; the cast rounds towards zero, which the step below
// turns into rounding down (cheaper than a call to floor).
int64_t CellOf(double v) {
  const double scaled = std::clamp(v, -kCoordinateLimit, kCoordinateLimit) * kCellsPerUnit;
  const auto cell = static_cast<int64_t>(scaled);
  return scaled < static_cast<double>(cell) ? cell - 1 : cell;
}

bool IsFinite(const DLDoublePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

size_t NearPointSet::SlotOf(int64_t x, int64_t y, uint32_t& key) const {
  uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  key = static_cast<uint32_t>(h >> 32);
  const size_t mask = cells_.size() - 1;
  size_t slot = static_cast<size_t>(h) & mask;
  for (const Cell* cell = &cells_[slot]; cell->head >= 0; cell = &cells_[slot]) {
    // Only a cell whose key matches is worth the look at its point.
    if (cell->key == key) {
      const DLDoublePoint& held = PointAt(static_cast<size_t>(cell->head));
      if (CellOf(held.x) == x && CellOf(held.y) == y) break;
    }
    slot = (slot + 1) & mask;
  }
  return slot;
}

void NearPointSet::Grow() {
  std::vector<Cell> old = std::move(cells_);
  cells_.assign(std::max({size_t{16}, 2 * old.size(), reservedCells_}), Cell{});
  for (const Cell& cell : old) {
    if (cell.head < 0) continue;
    const DLDoublePoint& held = PointAt(static_cast<size_t>(cell.head));
    uint32_t key = 0;
    const size_t slot = SlotOf(CellOf(held.x), CellOf(held.y), key);
    cells_[slot] = {cell.head, key};
  }
}

NearPointSet::NearPointSet(const std::vector<DLDoubleSegment>& segments, const std::vector<uint8_t>* held)
    : segments_(&segments) {
  const size_t count = segments.size();
  // A set of some of the starts is always looked up by its cells: a search point by point
  // would meet the others.
  if (count <= kLinearSize && !held) return;
  const size_t linked = held ? static_cast<size_t>(std::count(held->begin(), held->end(), 1)) : count;
  next_.assign(count, -1);
  reservedCells_ = std::bit_ceil(2 * (linked + 1));
  Grow();
  for (size_t i = 0; i < count; ++i) {
    if (!held || (*held)[i]) Link(i);
  }
}

void NearPointSet::Reserve(size_t count) {
  points_.reserve(count);
  tags_.reserve(count);
  next_.reserve(count);
  // At most half the cells are used: one cell per point at worst.
  reservedCells_ = std::bit_ceil(2 * (count + 1));
}

void NearPointSet::Add(const DLDoublePoint& p, size_t tag) {
  points_.push_back(p);
  tags_.push_back(tag);
  if (points_.size() == kLinearSize + 1) {
    for (size_t i = 0; i < points_.size(); ++i) Link(i);
  } else if (points_.size() > kLinearSize + 1) {
    Link(points_.size() - 1);
  }
}

void NearPointSet::Link(size_t i) {
  if (next_.size() <= i) next_.resize(i + 1, -1);
  // Points that are not finite equal nothing, themselves included: they are kept, never found.
  const DLDoublePoint& p = PointAt(i);
  if (!IsFinite(p)) return;
  if (2 * (usedCells_ + 1) > cells_.size()) Grow();
  const int64_t x = CellOf(p.x);
  const int64_t y = CellOf(p.y);
  uint32_t key = 0;
  Cell& cell = cells_[SlotOf(x, y, key)];
  if (cell.head < 0) ++usedCells_;
  next_[i] = cell.head;
  cell = {static_cast<int32_t>(i), key};
}

template <class Found>
bool NearPointSet::FindEqual(const DLDoublePoint& p, Found found) const {
  if (cells_.empty()) {
    for (size_t i = 0; i < Size(); ++i) {
      if (PointAt(i).IsEqual(p) && found(TagAt(i))) return true;
    }
    return false;
  }
  if (!IsFinite(p)) return false;
  const int64_t x0 = CellOf(p.x - kReach);
  const int64_t x1 = CellOf(p.x + kReach);
  const int64_t y0 = CellOf(p.y - kReach);
  const int64_t y1 = CellOf(p.y + kReach);
  uint32_t key = 0;
  for (int64_t x = x0; x <= x1; ++x) {
    for (int64_t y = y0; y <= y1; ++y) {
      for (int32_t i = cells_[SlotOf(x, y, key)].head; i >= 0; i = next_[static_cast<size_t>(i)]) {
        if (PointAt(static_cast<size_t>(i)).IsEqual(p) && found(TagAt(static_cast<size_t>(i)))) return true;
      }
    }
  }
  return false;
}

void NearPointSet::Record(const DLDoublePoint& p) {
  if (!Contains(p)) Add(p);
}

bool NearPointSet::Contains(const DLDoublePoint& p) const {
  return FindEqual(p, [](size_t) { return true; });
}

void NearPointSet::CollectEqual(const DLDoublePoint& p, std::vector<size_t>& tags) const {
  FindEqual(p, [&tags](size_t tag) {
    tags.push_back(tag);
    return false;
  });
}

}  // namespace OXU
