// The plug-in's exports: its integration objects and viewer event handlers are made and freed
// only here.
#include <new>

#include "integration/CGenericIntegration.h"
#include "integration/CGenericOrlixXViewEventHandler.h"

#define INTEGRATION_EXPORT extern "C" __attribute__((visibility("default")))

INTEGRATION_EXPORT OXU::CIntegration* CreateIntegration() {
  try {
    return new integration::CGenericIntegration();
  } catch (...) {
    return nullptr;
  }
}

INTEGRATION_EXPORT void FreeIntegration(OXU::CIntegration* integration) { delete integration; }

INTEGRATION_EXPORT COrlixXViewEventHandler* CreateOrlixXViewEventHandler() {
  try {
    return new integration::CGenericOrlixXViewEventHandler();
  } catch (...) {
    return nullptr;
  }
}

INTEGRATION_EXPORT void FreeOrlixXViewEventHandler(COrlixXViewEventHandler* handler) { delete handler; }
