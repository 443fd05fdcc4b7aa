/*
 * Keeps the nearest candidate by shrinking the caller's tolerance vector to the winner's offset,
 * so on a tie the earlier candidate stands.
 */
#include "displaylist/elements/ZODSnapSearch.h"

namespace OXU {

void ZODSnapSearch::Offer(const DLPoint& candidate, int kind) {
  const DLVector offset{candidate.x - query_.x, candidate.y - query_.y};
  // The negated less-than also rejects a NaN distance.
  if (!(offset.GetLength() < tolerance_.GetLength())) return;
  tolerance_ = offset;
  snapKind_ = kind;
  found_ = true;
}

void ZODSnapSearch::OfferChain(const DLPoint* points, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    Offer(points[i]);
    if (i + 1 < count) Offer({(points[i].x + points[i + 1].x) / 2.0f, (points[i].y + points[i + 1].y) / 2.0f});
  }
}

}  // namespace OXU
