// The drawing code's one way to the gdi area's gradient-triangle fill: whether it can be used is
// decided once per process, and the entry is kept for every renderer.
#pragma once

#include "platform/gdi/GradientFill.h"

namespace OXU::System {

using GradientFillFunction = BOOL (*)(HDC, const TRIVERTEX*, ULONG, const void*, ULONG, ULONG);

// True when the fill is there; the first call decides, later calls answer the same.
bool LoadGradientFill();
// The fill's entry once LoadGradientFill has answered true; null before or without it.
GradientFillFunction GradientFillEntry();

}  // namespace OXU::System
