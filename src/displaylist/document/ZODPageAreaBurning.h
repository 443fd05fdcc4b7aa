// Burning redaction areas into a page: everything under the primary quadrilaterals that no
// secondary quadrilateral covers leaves the page, text by its running character index, every
// other element through its own cutting.
#pragma once

#include <cstdint>

#include "geometry/DLPoint.h"

namespace OXU {

class ZODPage;

struct ZODBurnResult {
  bool rasterRemoved = false;  // raster pixels were blanked or raster elements removed
  bool vectorRemoved = false;  // other content was cut or removed
  bool refused = false;        // nothing was burnt: the page's extents or an area are not finite
};

// corners: quadrilaterals of four points each, the primary ones (primaryCount points) first,
// then the secondary ones (secondaryCount points). A page whose extents, or an area with a
// coordinate, that is not finite is refused whole before anything is cut: no region could be
// made of it. Raster pixels under the areas take `blankColorRef` (0x00BBGGRR), the colour
// the burn fills the areas with, so that a pixel reaching past an area's edge shows that colour.
ZODBurnResult BurnAreas(ZODPage& page, const DLPoint* corners, int primaryCount, int secondaryCount,
                        uint32_t blankColorRef);

}  // namespace OXU
