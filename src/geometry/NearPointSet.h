// Points where two that DLDoublePoint::IsEqual calls equal count as one, each with a tag; a
// lookup looks only at the points nearby.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/DLDoublePoint.h"
#include "geometry/DLDoubleSegment.h"

namespace OXU {

class NearPointSet {
 public:
  NearPointSet() = default;
  // The starts of the segments (with `held`, of those whose flag is set), each tagged with its
  // segment's index. The set refers to the segments rather than copying them: they must
  // outlive it, unchanged, and nothing may be added to it.
  explicit NearPointSet(const std::vector<DLDoubleSegment>& segments, const std::vector<uint8_t>* held = nullptr);
  NearPointSet(const NearPointSet&) = delete;
  NearPointSet& operator=(const NearPointSet&) = delete;
  NearPointSet(NearPointSet&&) = default;
  NearPointSet& operator=(NearPointSet&&) = default;

  // Room for this many points without growing the lookup again (a set built from a large loop
  // would otherwise rebuild it a dozen times).
  void Reserve(size_t count);
  void Add(const DLDoublePoint& p, size_t tag = 0);
  // Adds p unless the set holds a point equal to it.
  void Record(const DLDoublePoint& p);
  bool Contains(const DLDoublePoint& p) const;
  size_t Size() const { return segments_ != nullptr ? segments_->size() : points_.size(); }
  // Appends the tags of the points equal to p, in no particular order.
  void CollectEqual(const DLDoublePoint& p, std::vector<size_t>& tags) const;

 private:
  template <class Found>
  bool FindEqual(const DLDoublePoint& p, Found found) const;
  // The slot of the cell (x, y), or the free slot where it goes; `key` is the cell's key.
  size_t SlotOf(int64_t x, int64_t y, uint32_t& key) const;
  void Grow();
  // Puts point i into its cell.
  void Link(size_t i);
  const DLDoublePoint& PointAt(size_t i) const { return segments_ != nullptr ? (*segments_)[i].start : points_[i]; }
  size_t TagAt(size_t i) const { return segments_ != nullptr ? i : tags_[i]; }

  // The points and their tags, or the segments whose starts they are.
  std::vector<DLDoublePoint> points_;
  std::vector<size_t> tags_;
  const std::vector<DLDoubleSegment>* segments_ = nullptr;
  // Once the set outgrows a linear search: for each point the one added to its cell before it,
  // and the cells, by open addressing (a power of two long, at most half full). A cell holds
  // only the last point added to it (-1 for a free slot): that point tells the cell's place,
  // which keeps the table small enough that filling it costs little beside the points. Beside
  // it, bits of the cell's hash that the slot does not use: a search passing cells of other
  // places then looks at their points only when those bits match.
  struct Cell {
    int32_t head = -1;
    uint32_t key = 0;
  };
  std::vector<int32_t> next_;
  std::vector<Cell> cells_;
  size_t usedCells_ = 0;
  size_t reservedCells_ = 0;
};

}  // namespace OXU
