// Layer index to visible flag, as the writers and the visible-extents query consult it.
// An index without an entry is visible.
#pragma once

#include <map>

namespace OXU {

class ZODLayerVisibilityTable {
 public:
  void SetVisible(int layerIndex, bool visible) { visible_[layerIndex] = visible; }
  bool IsVisible(int layerIndex) const {
    auto it = visible_.find(layerIndex);
    return it == visible_.end() || it->second;
  }

 private:
  std::map<int, bool> visible_;
};

}  // namespace OXU
