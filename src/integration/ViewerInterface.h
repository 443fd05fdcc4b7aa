// The viewer control's automation interface, which the plug-in's objects hold while they live.
#pragma once

#include "platform/com/ComTypes.h"

namespace integration {

inline constexpr IID kViewerInterface = com::Guid(u"{A5653AC1-6934-4DD4-9662-AFBCB605888F}");

}  // namespace integration
