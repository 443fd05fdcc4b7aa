// Markups by GUID: what makes finding a markup by its GUID cost the same in a collection of ten
// markups and in a document of a hundred thousand. A collection keeps the index of its own
// markups in step with its list; a document keeps a table of the first holders over all its
// authors, good while no markup of the process changed place or GUID since it was built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/wintypes.h"

namespace OXU {

class CRedlineElement;

struct GuidHash {
  size_t operator()(const GUID& guid) const {
    uint64_t halves[2];
    std::memcpy(halves, &guid, sizeof halves);
    // GUIDs read from files need not be random: both halves are mixed.
    return static_cast<size_t>((halves[0] * 0x9E3779B97F4A7C15ull) ^ (halves[1] * 0xC2B2AE3D27D4EB4Full));
  }
};

struct GuidEqual {
  bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
};

// The markups that hold each GUID (more than one only where a GUID is held twice, in no order).
class RedlineGuidIndex {
 public:
  using Holders = std::vector<CRedlineElement*>;

  void Add(CRedlineElement* element, const GUID& guid);
  void Remove(CRedlineElement* element, const GUID& guid);
  void Clear();
  // Null when no markup holds the GUID.
  const Holders* Find(const GUID& guid) const;

 private:
  std::unordered_map<GUID, Holders, GuidHash, GuidEqual> holders_;
};

// The first markup that holds each GUID over several collections in their order, as it was at
// one placement generation.
struct FirstGuidHolders {
  std::unordered_map<GUID, CRedlineElement*, GuidHash, GuidEqual> byGuid;
  uint64_t builtAt = 0;     // the generation the table was built at (0: never)
  uint64_t lookedUpAt = 0;  // the generation of the last lookup
};

// A number that changes whenever any markup of the process enters or leaves a collection or
// changes its GUID, or a collection is moved between pages: an index of several collections
// built at one value of it is exact while the value stays.
uint64_t MarkupPlacementGeneration();
void NoteMarkupPlacementChanged();

}  // namespace OXU
