/*
 * Keeps a page's definitions in one ordered set per type code, for writing and equality lookup,
 * beside a map from handle to definition. AddEntry feeds both, so a definition its set refuses
 * still answers to its handle and waits in a side list for DeleteAll. Lookups by handle go through
 * a one-entry cache that AddEntry and DeleteAll keep in step with the map.
 */
#include "displaylist/elements/ZODPropTable.h"

#include <algorithm>

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODLayerVisibilityTable.h"

namespace OXU {

int32_t ZODPropTable::HandleOf(const ZODElement* definition) {
  const auto* entry = dynamic_cast<const ZODElementTableEntry*>(definition);
  return entry ? entry->GetTableHandle() : -1;
}

void ZODPropTable::AddEntry(ZODElement* definition) {
  if (!definition) return;
  const uint32_t code = definition->GetTypeCode();
  ZODDefinitionSet& set = entries_[code];
  auto [it, inserted] = set.insert(definition);
  // Adding the same pointer again is no shadowing, and a pointer is listed once at most, since
  // DeleteAll would otherwise delete it twice.
  if (!inserted && *it != definition &&
      std::find(shadowed_.begin(), shadowed_.end(), definition) == shadowed_.end())
    shadowed_.push_back(definition);
  // Only definitions that carry a handle can be named by one (strings carry an index).
  if (TypeCode::IsTableDefinition(code) && dynamic_cast<ZODElementTableEntry*>(definition)) {
    // The newest definition takes the handle over; the cache must follow, or FindByHandle could go
    // on returning the earlier holder.
    byHandle_[HandleOf(definition)] = definition;
    cached_ = definition;
  }
}

void ZODPropTable::WriteEntries(CDLIOOut& out, ZODPageContext*, const ZODWriteOptions& options) {
  for (auto& [code, set] : entries_) {
    for (ZODElement* definition : set) {
      auto* layer = TypeCode::IsLayerDefinition(code)
                        ? dynamic_cast<ZODLayerDefinitionRole*>(definition)
                        : nullptr;
      if (!layer) {
        definition->Write(out);
        continue;
      }
      if (options.mode == kLayerWriteNone) continue;
      const bool flag = layer->IsOnByDefault();
      const bool visible =
          options.layerTable ? options.layerTable->IsLayerVisible(layer->GetLayerIndex()) : flag;
      if (options.mode == kLayerWriteOnlyVisible && !visible) continue;
      // The record carries the chosen visibility as its default for this write only; the flag is
      // put back afterwards.
      layer->SetOnByDefault(visible);
      definition->Write(out);
      layer->SetOnByDefault(flag);
    }
  }
}

int ZODPropTable::GetEntryCount() const {
  int count = 0;
  for (const auto& [code, set] : entries_) count += static_cast<int>(set.size());
  return count;
}

void ZODPropTable::DeleteAll() {
  for (auto& [code, set] : entries_)
    for (ZODElement* definition : set) delete definition;
  for (ZODElement* definition : shadowed_) delete definition;
  // Clearing a set does not call its ordering, so the pointers just deleted are not followed.
  entries_.clear();
  shadowed_.clear();
  // The handle map only pointed at what was just deleted.
  byHandle_.clear();
  cached_ = nullptr;
}

ZODElement* ZODPropTable::FindEqual(const ZODElement* definition) const {
  if (!definition) return nullptr;
  auto set = entries_.find(definition->GetTypeCode());
  if (set == entries_.end()) return nullptr;
  // Equal means neither is less than the other, so the result may be another object than the
  // argument.
  auto it = set->second.find(const_cast<ZODElement*>(definition));
  return it == set->second.end() ? nullptr : *it;
}

ZODElement* ZODPropTable::FindByHandle(int32_t handle) const {
  if (cached_ && HandleOf(cached_) == handle) return cached_;
  auto it = byHandle_.find(handle);
  if (it == byHandle_.end()) return nullptr;
  cached_ = it->second;
  return cached_;
}

}  // namespace OXU
