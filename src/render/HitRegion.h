// A region of the hit map: everything drawn while it is open is painted, in the hit-map device
// context, in a colour that identifies it, so that a hit-map pixel tells the view which element
// lies under the mouse.
#pragma once

#include "platform/wintypes.h"

namespace OXU {

class ZODElement;

// Regions of a markup's drawing: its body and its label part.
constexpr int kMarkupBodyRegion = 4;
constexpr int kMarkupLabelRegion = 5;

struct HitRegion {
  // Kind 1 (text) is painted 0xFFFFFE and never listed; kinds 4 and 5 are found by key; kind 3
  // stands for a region of another hierarchy it links to.
  enum Kind : int { kText = 1, kLinked = 3 };

  int kind = 0;
  int index = 0;      // assigned by BeginHitRegion: the position in the region list
  int hierarchy = 0;  // 0 or 1
  int key = 0;
  // The innermost open region of each hierarchy when this one began; its own index when none.
  int parentInHierarchy1 = 0;
  int parentInHierarchy0 = 0;
  // The display-list element that opened the region, when an element did.
  const ZODElement* element = nullptr;
  // The markup whose drawing opened the region (kinds 4 and 5), by GUID: the region outlives
  // the drawing, and a markup may go before the next one.
  GUID markupGuid{};
};

}  // namespace OXU
