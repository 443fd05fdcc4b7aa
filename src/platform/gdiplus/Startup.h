// Whether the drawing library is started: every call outside a start-up is refused.
#pragma once

#include "platform/gdiplus/GdiPlus.h"

namespace oxu::gdiplus {

bool IsStarted();

// The status of a call before it does anything: refused outside a start-up, then by its
// arguments.
inline GpStatus Admit(bool argumentsValid) {
  if (!IsStarted()) return GdiplusNotInitialized;
  return argumentsValid ? Ok : InvalidParameter;
}

}  // namespace oxu::gdiplus
