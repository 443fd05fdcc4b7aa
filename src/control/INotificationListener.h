// Who hears what happens to the viewer's documents: the control tells one listener of each
// document event (0 "DOC_CLOSED", 1 "DOC_LOADED", 7 "VIEWER_CLOSED"), and nothing else reaches
// the host's listener address. A listener that sends the events to that address must
// percent-encode what it puts in the address, send from a thread of its own (never the window's)
// and add the user's name only when the host asked for it. None is attached until then.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class INotificationListener {
 public:
  // `data` is empty for the document events.
  virtual void Notify(int kind, const DLString& data) = 0;

 protected:
  ~INotificationListener() = default;
};

}  // namespace OXU
