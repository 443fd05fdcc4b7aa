// The plug-in's exports: its integration objects are made and freed only here.
#include <new>

#include "integration/CGenericIntegration.h"

#define INTEGRATION_EXPORT extern "C" __attribute__((visibility("default")))

INTEGRATION_EXPORT OXU::CIntegration* CreateIntegration() {
  try {
    return new integration::CGenericIntegration();
  } catch (...) {
    return nullptr;
  }
}

INTEGRATION_EXPORT void FreeIntegration(OXU::CIntegration* integration) { delete integration; }
