// An undo event that a tool goes on changing during a drag, held by its serial number: the
// event belongs to the document's undo list, which may cut or clear it meanwhile (an undo,
// a save that clears the history); the tool then finds nothing instead of a freed event.
#pragma once

#include <cstdint>

#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

class PendingUndoEvent {
 public:
  void Hold(const ZODRedlineEvent* event) { serial_ = event != nullptr ? event->GetSerial() : 0; }
  void Drop() { serial_ = 0; }
  bool IsHeld() const { return serial_ != 0; }
  // The event while the document's list still holds it, else null (and the hold ends).
  template <class Event>
  Event* Get(const ZODRedlineDocument* document) {
    ZODRedlineEvent* event = serial_ != 0 && document != nullptr ? document->FindUndoEvent(serial_) : nullptr;
    if (event == nullptr) serial_ = 0;
    return static_cast<Event*>(event);
  }

 private:
  uint64_t serial_ = 0;
};

}  // namespace OXU
