// The snap search of drawing elements: candidates are offered in a fixed order, and one
// strictly nearer to the query point than the current search radius wins and shrinks the
// radius to its distance, so that later candidates must be nearer still.
#pragma once

#include "geometry/DLPoint.h"
#include "geometry/DLVector.h"

namespace OXU {

enum ZODSnapKind : int { kSnapPoint = 1, kSnapCentre = 2 };

class ZODSnapSearch {
 public:
  ZODSnapSearch(const DLPoint& query, DLVector& tolerance, int& snapKind)
      : query_(query), tolerance_(tolerance), snapKind_(snapKind) {}

  void Offer(const DLPoint& candidate, int kind = kSnapPoint) {
    const DLVector offset(candidate.x - query_.x, candidate.y - query_.y);
    if (offset.GetLength() >= tolerance_.GetLength()) return;
    tolerance_ = offset;
    snapKind_ = kind;
    found_ = true;
  }
  void OfferMidPoint(const DLPoint& a, const DLPoint& b) {
    Offer(DLPoint((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f));
  }
  // Each point, each followed (except the last) by the mid point to the next one.
  void OfferChain(const DLPoint* points, int count) {
    for (int i = 0; i < count; ++i) {
      Offer(points[i]);
      if (i + 1 < count) OfferMidPoint(points[i], points[i + 1]);
    }
  }
  bool Found() const { return found_; }

 private:
  const DLPoint& query_;
  DLVector& tolerance_;
  int& snapKind_;
  bool found_ = false;
};

}  // namespace OXU
