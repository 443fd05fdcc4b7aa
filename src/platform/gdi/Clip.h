// Clip regions of device contexts and the region kinds the region calls answer.
#pragma once

#include "platform/gdi/DeviceContext.h"

namespace oxu::gdi {

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const PixelSet& pixels);

// Combines device pixels into the clip region by an RGN_ mode; null with RGN_COPY removes the
// clip. Answers the kind of the new clip, or RGN_ERROR.
int CombineClip(DeviceContext& dc, const PixelSet* pixels, int mode);

// Everything a region can hold, for outlines that are not bounded by a surface.
constexpr RECT kEverywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

}  // namespace oxu::gdi
