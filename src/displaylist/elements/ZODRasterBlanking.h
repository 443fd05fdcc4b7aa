// Blanking the pixels of a raster under redaction areas. The areas are quadrilaterals in page
// units, the primary ones first and the secondary ones, which keep what they cover, after
// them; the raster's matrix maps its pixels (memory rows) to the page.
#pragma once

#include <cstdint>

#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

class CRasterImage;

// Large images are blanked in square blocks so that the area test stays small: the mask has
// at most 600 cells a side, each cell standing for block x block pixels.
struct RasterBlankingMask {
  int width;
  int height;
  int block;
};
RasterBlankingMask GetRasterBlankingMask(int imageWidth, int imageHeight);

// Blanks the pixels under the areas: a single axis-aligned box without secondary areas is
// filled with `colorRef` (0x00BBGGRR; opaque on 32-bit images); otherwise every block that
// reaches into a primary area and lies in no secondary area becomes white (transparent on
// 32-bit images). One-bit images lose their ink there. Cached reductions are rebuilt. True
// when done, also when there was nothing to blank; false, with the pixels untouched, when the
// image's pixel depth cannot be blanked or the matrix has no inverse.
bool BlankRasterUnderRectangles(const DLPoint* areas, int primaryCount, int secondaryCount, const DLMatrix& matrix,
                                uint32_t colorRef, CRasterImage& image);

// What burning does to a raster with the given extents, judged by the boxes of the areas:
// nothing when no primary area reaches it or a secondary area keeps all of it; removal when a
// primary area covers it and nothing is kept; otherwise its pixels are blanked.
enum class RasterBurn { kUntouched, kRemove, kBlank };
RasterBurn DecideRasterBurn(const DLRect& extents, const DLPoint* areas, int primaryCount, int secondaryCount);

// Cached reductions are made again from changed pixels.
void NotePixelsChanged(CRasterImage& image);

}  // namespace OXU
