// The drawing code's one way to the gdi area's gradient-triangle fill: whether it can be used is
// decided at the first use, and the entry is kept for every renderer until the owner of the
// drawing code (the application object, the control's window) goes and resets the binding.
#pragma once

#include "platform/gdi/GradientFill.h"

namespace OXU::System {

using GradientFillFunction = BOOL (*)(HDC, const TRIVERTEX*, ULONG, const void*, ULONG, ULONG);

// True when the fill is there; the first call decides, later calls answer the same.
bool LoadGradientFill();
// The fill's entry once LoadGradientFill has answered true; null before or without it.
GradientFillFunction GradientFillEntry();
// Forgets the binding: the entry is null and the next LoadGradientFill binds it again.
void ResetGradientFill();

}  // namespace OXU::System
