// The visible region as a host reads and restores it: a centre, a width and a height (or a
// zoom) and a rotation in degrees, in the page's coordinates (kind 0), as centre and zoom
// (kind 1), or as fractions of the unrotated page (kind 2).
#pragma once

#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "platform/win/Win.h"
#include "ui/shell/IViewStateOwner.h"

namespace OXU {

class ZODViewState;

enum ViewportKind { kViewportRegion = 0, kViewportZoom = 1, kViewportPageFraction = 2 };

// The state of the view in the form of the kind; false for an unknown kind, for kind 1 while
// the viewport has no size, and for kind 2 without page extents.
bool ReadViewport(const ZODViewState& state, int kind, const DLRect* pageExtents, ViewportValues& values);

// What ShowRegion takes to restore a viewport of the kind: a centre, a width and a height, or a
// zoom (then width and height are 0), and the rotation in degrees.
struct ViewportRegion {
  DLPoint centre;
  float width = 0.0f;
  float height = 0.0f;
  float zoom = 0.0f;
  float degrees = 0.0f;
  bool keepZoom = false;
};

// The region to show for the values; false for values that show nothing: an unknown kind, a
// value that is not a finite number, a width, height or zoom of 0 or less, a zoom beyond
// `maxZoom` or showing the page's longer side beyond ten million pixels (also the zoom that
// fitting a region into the viewport gives), or kind 2 without page extents.
bool ToViewportRegion(const ViewportValues& values, int kind, const DLRect* pageExtents, const RECT& viewport,
                      float maxZoom, ViewportRegion& region);

}  // namespace OXU
