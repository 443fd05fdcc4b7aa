#include "markup/model/RedlineGuidIndex.h"

#include <algorithm>
#include <atomic>

namespace OXU {

namespace {

std::atomic<uint64_t> placementGeneration{1};

}  // namespace

uint64_t MarkupPlacementGeneration() { return placementGeneration.load(std::memory_order_relaxed); }

void NoteMarkupPlacementChanged() { placementGeneration.fetch_add(1, std::memory_order_relaxed); }

void RedlineGuidIndex::Add(CRedlineElement* element, const GUID& guid) {
  holders_[guid].push_back(element);
  NoteMarkupPlacementChanged();
}

void RedlineGuidIndex::Remove(CRedlineElement* element, const GUID& guid) {
  const auto entry = holders_.find(guid);
  if (entry == holders_.end()) return;
  Holders& holders = entry->second;
  holders.erase(std::remove(holders.begin(), holders.end(), element), holders.end());
  if (holders.empty()) holders_.erase(entry);
  NoteMarkupPlacementChanged();
}

void RedlineGuidIndex::Clear() {
  if (holders_.empty()) return;
  holders_.clear();
  NoteMarkupPlacementChanged();
}

const RedlineGuidIndex::Holders* RedlineGuidIndex::Find(const GUID& guid) const {
  const auto entry = holders_.find(guid);
  return entry != holders_.end() ? &entry->second : nullptr;
}

}  // namespace OXU
