/*
 * Keeps visibility and names in two maps ordered by layer id, and converts visibility to and from
 * 32-bit masks. Both setters write both maps, so their ids match, and the comparisons depend on
 * that.
 */
#include "render/ZODLayerVisibilityTable.h"

#include <algorithm>
#include <iterator>

namespace OXU {

void ZODLayerVisibilityTable::SetLayer(int id, bool visible, const DLString* name) {
  // A null name erases an earlier one.
  names_[id] = name != nullptr ? *name : DLString();
  visibility_[id] = visible;
}

bool ZODLayerVisibilityTable::IsLayerVisible(int id) const {
  const auto it = visibility_.find(id);
  return it == visibility_.end() || it->second;
}

bool ZODLayerVisibilityTable::IsVisibleAt(unsigned index) const {
  if (index >= visibility_.size()) return false;
  // Counts positions, not ids: with layers 3, 7 and 40, index 1 is layer 7.
  return std::next(visibility_.begin(), index)->second;
}

bool ZODLayerVisibilityTable::AllVisible() const {
  return std::all_of(visibility_.begin(), visibility_.end(), [](const auto& entry) { return entry.second; });
}

bool ZODLayerVisibilityTable::HasSameLayers(const ZODLayerVisibilityTable& other) const {
  // std::equal gets no end for the second map, so sizes have to match first.
  if (names_.size() != other.names_.size()) return false;
  return std::equal(names_.begin(), names_.end(), other.names_.begin(), [](const auto& a, const auto& b) {
    return a.first == b.first && a.second.Compare(b.second.GetData()) == 0;
  });
}

bool ZODLayerVisibilityTable::Equals(const ZODLayerVisibilityTable& other) const {
  if (!HasSameLayers(other)) return false;
  auto a = visibility_.begin();
  auto b = other.visibility_.begin();
  for (; a != visibility_.end() && b != other.visibility_.end(); ++a, ++b) {
    if (a->first != b->first || a->second != b->second) return false;
  }
  return true;
}

uint32_t ZODLayerVisibilityTable::GetHiddenMask(int block) const {
  uint32_t mask = 0xFFFFFFFFu;
  const int first = 32 * block;
  for (auto it = visibility_.lower_bound(first); it != visibility_.end() && it->first < first + 32; ++it) {
    // Hidden layer 35 in block 1 clears bit 3, giving 0xFFFFFFF7.
    if (!it->second) mask &= ~(1u << (it->first - first));
  }
  return mask;
}

void ZODLayerVisibilityTable::SetFromBitMask(int block, uint32_t mask) {
  for (int bit = 0; bit < 32; ++bit) {
    const int id = 32 * block + bit;
    const DLString name(id);
    // Replaces existing names too. Block 1 with mask 5 shows layers 32 and 34 and hides the other
    // 30.
    SetLayer(id, ((mask >> bit) & 1u) != 0, &name);
  }
}

}  // namespace OXU
