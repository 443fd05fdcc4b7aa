// The snap search elements run for HitTest: candidates are offered in a fixed order, and one
// nearer to the query point than the current radius (the length of the tolerance vector) wins,
// shrinking the radius to its distance, so that later candidates must be nearer still.
#pragma once

#include <cstdint>

#include "geometry/DLPoint.h"
#include "geometry/DLVector.h"

namespace OXU {

class ZODSnapSearch {
 public:
  ZODSnapSearch(const DLPoint& query, DLVector& tolerance, int& snapKind)
      : query_(query), tolerance_(tolerance), snapKind_(snapKind) {}

  // Snap kind 1 is a point of the geometry, 2 the centre of an arc.
  void Offer(const DLPoint& candidate, int kind = 1);
  // Each point, each followed (except the last) by the mid point to the next one.
  void OfferChain(const DLPoint* points, int32_t count);
  bool Found() const { return found_; }

 private:
  DLPoint query_;
  DLVector& tolerance_;
  int& snapKind_;
  bool found_ = false;
};

}  // namespace OXU
