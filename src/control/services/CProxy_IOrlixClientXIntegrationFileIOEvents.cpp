/*
 * Ties the connection point to one interface id and answers both signature operations on the spot,
 * without going through Forward.
 */
#include "control/services/CProxy_IOrlixClientXIntegrationFileIOEvents.h"

namespace OXU {

// Forward casts each held sink to this same interface, so the id and that cast must change
// together.
IntegrationFileIOFanOut::IntegrationFileIOFanOut(IConnectionPointContainer* container)
    : com::ConnectionPoint(container, IID_IOrlixClientXIntegrationFileIOEvents, false) {}

IntegrationFileIOFanOut::~IntegrationFileIOFanOut() = default;

// Signature items are never handed to integration sinks.
bool IntegrationFileIOFanOut::Intg_RequestSignatureStrings(const Text&, const Text&, const Text&, Text&, Text&, Text&,
                                                           Text&, Text&, bool&, bool&) {
  // The out texts and both flags keep whatever the caller put in them.
  return false;
}

bool IntegrationFileIOFanOut::Intg_SignatureItemsCreated(const Text&, const Text&, const Text&, const Text&,
                                                         const Text&, const Text&, const Text&, const Text&) {
  return false;
}

}  // namespace OXU
