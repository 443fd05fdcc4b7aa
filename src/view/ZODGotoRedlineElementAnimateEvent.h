// A timed move of a markup view to a markup's stored view. Once there the view takes the
// markup's layers, and a changemark pulses as it comes into view. The markup is kept by its
// GUID and found again through the view's markup layer when the move ends, so that a markup
// deleted during the move is never touched.
#pragma once

#include "platform/wintypes.h"
#include "view/ZODAnimateEvent.h"

namespace OXU {

class ZODGotoRedlineElementAnimateEvent : public ZODGotoAnimateEvent {
 public:
  ZODGotoRedlineElementAnimateEvent(CDisplayListApp* owner, const GUID& target)
      : ZODGotoAnimateEvent(owner), target_(target) {}

  bool Step(ZODView& view, DWORD now) override;

 private:
  GUID target_;
};

}  // namespace OXU
