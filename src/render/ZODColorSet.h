// The colours a page draws with, collected by the colour holders of its display list.
#pragma once

#include <set>

#include "geometry/DLColor.h"

namespace OXU {

struct DLColorOrder {
  bool operator()(const DLColor& a, const DLColor& b) const { return a.Compare(b) < 0; }
};

using ZODColorSet = std::set<DLColor, DLColorOrder>;

}  // namespace OXU
