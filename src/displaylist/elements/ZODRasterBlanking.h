// Blanking the pixels of a raster under redaction areas. The areas are quadrilaterals in page
// units, the primary ones first and the secondary ones, which keep what they cover, after
// them; the raster's matrix maps its pixels (memory rows) to the page.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

class CRasterImage;

// What one burn filled on a page: its primary quadrilaterals less the secondary ones.
struct ZODBurntArea {
  std::vector<DLPoint> primary;
  std::vector<DLPoint> secondary;
};

// Blanks exactly the pixels the areas hide whole at the image's own resolution: a pixel whose
// square lies in the primary areas (their edges included) and in no secondary area becomes
// `colorRef` (0x00BBGGRR; opaque on 32-bit images; one-bit images lose their ink there). A pixel
// that shows past an area's edge or in a secondary area keeps its value: every part of the page
// outside the areas is drawn as it was, and a pixel's one colour shows there anyway. The areas
// burnt on the page before (`earlier`, may be null) hide with these ones, so that a pixel no
// single area hides whole but several do together goes too. Cached reductions are rebuilt.
// True when done, also when there was nothing to blank; false, with the pixels untouched, when
// the image's pixel depth cannot be blanked or the matrix has no inverse.
bool BlankRasterUnderRectangles(const DLPoint* areas, int primaryCount, int secondaryCount, const DLMatrix& matrix,
                                uint32_t colorRef, CRasterImage& image,
                                const std::vector<ZODBurntArea>* earlier = nullptr);

// What burning does to a raster with the given extents (the box of its placed corners):
// nothing when no primary area reaches the box or a secondary area holds all of it; removal
// when a primary area holds all of it and nothing is kept; otherwise its pixels are blanked.
// An area holds the box only when it is convex and all four corners of the box lie in it, so a
// turned area whose own box merely contains the raster's decides nothing.
enum class RasterBurn { kUntouched, kRemove, kBlank };
RasterBurn DecideRasterBurn(const DLRect& extents, const DLPoint* areas, int primaryCount, int secondaryCount);

// Cached reductions are made again from changed pixels.
void NotePixelsChanged(CRasterImage& image);

}  // namespace OXU
