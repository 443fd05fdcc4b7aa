// Burning redaction areas into a page: everything under the primary quadrilaterals that no
// secondary quadrilateral covers leaves the page, text by its running character index, every
// other element through its own cutting.
#pragma once

#include "geometry/DLPoint.h"

namespace OXU {

class ZODPage;

struct ZODBurnResult {
  bool rasterRemoved = false;  // raster pixels were blanked or raster elements removed
  bool vectorRemoved = false;  // other content was cut or removed
};

// corners: quadrilaterals of four points each, the primary ones (primaryCount points) first,
// then the secondary ones (secondaryCount points).
ZODBurnResult BurnAreas(ZODPage& page, const DLPoint* corners, int primaryCount, int secondaryCount);

}  // namespace OXU
