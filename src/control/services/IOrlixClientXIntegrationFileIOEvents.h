// The sink a host advises on the control's file-I/O connection point to serve the integration:
// an IUnknown part immediately followed by a `CIntegration` part. The connection point asks a
// sink for this interface and then calls the `CIntegration` part directly.
#pragma once

#include "control/services/CIntegration.h"
#include "platform/com/Unknown.h"

struct IOrlixClientXIntegrationFileIOEvents : IUnknown, OXU::CIntegration {
  static constexpr IID iid = com::Guid(u"{6C0F3A52-8E14-4B7D-9A61-2D5E7C3B19F4}");
};
inline constexpr IID IID_IOrlixClientXIntegrationFileIOEvents = IOrlixClientXIntegrationFileIOEvents::iid;
