/*
 * Orders dash patterns by count first, so the loop can index both vectors up to one shared size.
 */
#include "geometry/DLLinestyle.h"

#include <cstddef>

namespace OXU {

bool DLLinestyle::operator<(const DLLinestyle& other) const {
  if (dashes_.size() != other.dashes_.size()) return dashes_.size() < other.dashes_.size();
  for (size_t i = 0; i < dashes_.size(); ++i) {
    if (dashes_[i] != other.dashes_[i]) return dashes_[i] < other.dashes_[i];
  }
  return false;
}

}  // namespace OXU
