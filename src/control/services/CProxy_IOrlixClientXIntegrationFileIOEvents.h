// The control's file-I/O connection point: where a host advises its integration sinks, and at
// the same time a `CIntegration` that calls the same operation on every advised sink.
//
// Sinks are called in the order of the point's slots (holes skipped), each held by a reference
// taken under the point's lock for its call, so hosts may advise and unadvise on other threads
// during a fan-out; out-arguments pass through, so every sink writes into the same objects. The
// answer is the last called sink's: false, or an empty text, when no sink was called. The two
// signature operations answer false without calling anyone.
#pragma once

#include "control/services/CIntegrationForwarder.h"
#include "control/services/IOrlixClientXIntegrationFileIOEvents.h"
#include "platform/com/dispatch/ConnectionPoint.h"

namespace OXU {

class IntegrationFileIOFanOut : public com::ConnectionPoint, public CIntegrationForwarder<IntegrationFileIOFanOut> {
 public:
  explicit IntegrationFileIOFanOut(IConnectionPointContainer* container);
  // The control's own object ends the point's life; nobody deletes it as a `CIntegration`.
  ~IntegrationFileIOFanOut() override;

  bool Intg_RequestSignatureStrings(const Text& user, const Text& docId, const Text& docVersion,
                                    Text& signatureImage, Text& initialsImage, Text& sealImage, Text& name,
                                    Text& title, bool& suppressEditDialog, bool& rulesRetrieved) override;
  bool Intg_SignatureItemsCreated(const Text& user, const Text& docId, const Text& docVersion,
                                  const Text& signatureImage, const Text& initialsImage, const Text& sealImage,
                                  const Text& name, const Text& title) override;

 private:
  friend class CIntegrationForwarder<IntegrationFileIOFanOut>;
  // Calls `call` on every advised sink in slot order; the last answer, false without one.
  template <class Call>
  bool Forward(Call call) {
    // The number of slots is read once; a slot emptied meanwhile reads as a hole.
    const size_t count = SlotCount();
    bool result = false;
    for (size_t i = 0; i < count; ++i) {
      const com::ComPtr<IUnknown> entry = HoldSinkAt(i);
      if (!entry) continue;
      // Advise kept the sink's IOrlixClientXIntegrationFileIOEvents interface.
      result = call(*static_cast<IOrlixClientXIntegrationFileIOEvents*>(entry.Get()));
    }
    return result;
  }
};

// The point as the control mounts it: `T` is the control, the point's container.
template <class T>
class CProxy_IOrlixClientXIntegrationFileIOEvents : public IntegrationFileIOFanOut {
 public:
  explicit CProxy_IOrlixClientXIntegrationFileIOEvents(T* control) : IntegrationFileIOFanOut(control) {}
};

}  // namespace OXU
