// Points where two that DLDoublePoint::IsEqual calls equal count as one, each with a tag; a
// lookup looks only at the points nearby.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/DLDoublePoint.h"

namespace OXU {

class NearPointSet {
 public:
  // Room for this many points without growing the lookup again (a set built from a large loop
  // would otherwise rebuild it a dozen times).
  void Reserve(size_t count);
  void Add(const DLDoublePoint& p, size_t tag = 0);
  // Adds p unless the set holds a point equal to it.
  void Record(const DLDoublePoint& p);
  bool Contains(const DLDoublePoint& p) const;
  size_t Size() const { return points_.size(); }
  // Appends the tags of the points equal to p, in no particular order.
  void CollectEqual(const DLDoublePoint& p, std::vector<size_t>& tags) const;

 private:
  struct Cell {
    int64_t x = 0;
    int64_t y = 0;
    int32_t head = -1;  // last point added to the cell; -1 for a free slot
  };
  template <class Found>
  bool FindEqual(const DLDoublePoint& p, Found found) const;
  size_t SlotOf(int64_t x, int64_t y) const;
  void Grow();
  // Puts point i into its cell.
  void Link(size_t i);

  std::vector<DLDoublePoint> points_;
  std::vector<size_t> tags_;
  // Once the set outgrows a linear search: for each point the one added to its cell before it,
  // and the cells, by open addressing (a power of two long, at most half full).
  std::vector<int32_t> next_;
  std::vector<Cell> cells_;
  size_t usedCells_ = 0;
  size_t reservedCells_ = 0;
};

}  // namespace OXU
