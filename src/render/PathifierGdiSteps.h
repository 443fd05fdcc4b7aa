// What both pathifiers do on GDI device contexts (the target of the GDI one, the hit map of
// both): the region combine mode a path that ends as a clip is selected with, and the device box
// that grows with each point.
#pragma once

#include "geometry/CPathifier.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU {

// RGN_COPY for setting the clip, and for clearing it: the hit map then takes the path itself.
int RegionCombineModeOf(ClipOperation operation);

void GrowDeviceBounds(RECT* bounds, const POINT& p);

}  // namespace OXU
