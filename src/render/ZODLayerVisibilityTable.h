// Which layers of a page are visible, and their names. Documents keep one per page; the
// renderer consults it when a layer property record names the current layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "foundation/DLString.h"

namespace OXU {

class ZODLayerVisibilityTable {
 public:
  ZODLayerVisibilityTable() = default;
  ZODLayerVisibilityTable(const ZODLayerVisibilityTable&) = default;
  ZODLayerVisibilityTable& operator=(const ZODLayerVisibilityTable&) = default;
  virtual ~ZODLayerVisibilityTable() = default;

  void SetLayer(int id, bool visible, const DLString* name);
  // One layer's visibility; its name stays (a layer new to the table has none).
  void SetVisible(int id, bool visible) {
    names_[id];
    visibility_[id] = visible;
  }
  // A layer that is not in the table is visible.
  bool IsLayerVisible(int id) const;
  // The visibility of the index-th layer in id order; false past the end.
  bool IsVisibleAt(unsigned index) const;
  bool AllVisible() const;
  bool HasSameLayers(const ZODLayerVisibilityTable& other) const;
  bool Equals(const ZODLayerVisibilityTable& other) const;

  // Layers 32*block .. 32*block+31 as bits: every bit set except those of hidden layers.
  uint32_t GetHiddenMask(int block) const;
  // Defines the 32 layers of the block, each named by its id in decimal, visible by its bit.
  void SetFromBitMask(int block, uint32_t mask);

  size_t GetLayerCount() const { return visibility_.size(); }
  // Every layer in id order with its visibility and name (empty when it has none).
  template <class F>
  void ForEachLayer(F&& visit) const {
    for (const auto& [id, visible] : visibility_) {
      const auto name = names_.find(id);
      visit(id, visible, name != names_.end() ? name->second : DLString());
    }
  }
  // The highest layer number in the table; 0 for an empty table.
  int GetHighestLayer() const { return visibility_.empty() ? 0 : visibility_.rbegin()->first; }

 private:
  std::map<int, bool> visibility_;
  std::map<int, DLString> names_;
};

}  // namespace OXU
