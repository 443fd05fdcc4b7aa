// What the raster elements (references and embedded images) share: placing an image on the
// page from a loader record, the image's corners on the page, the stored matrix, and the
// background that the renderer may want under one-bit images.
#pragma once

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "geometry/DLVector.h"
#include "render/ZODColorSet.h"

namespace OXU {

class CRasterImage;
class ZODRenderer;

// GDI's ternary raster operation that copies the source.
constexpr uint32_t kRopSourceCopy = 0xCC0020;

struct RasterPlacement {
  DLMatrix matrix;
  DLPoint origin;
  DLVector xAxis;
  DLVector yAxis;
  bool axesPending = false;  // the matrix is still to be made from origin and axes
};

// A record's placement under the loader's current matrix: the record's matrix followed by the
// current one, or the origin and the axes carried through it.
RasterPlacement PlaceFromRecord(bool matrixGiven, const float origin[2], const float xAxis[2], const float yAxis[2],
                                const float matrix[6], const DLMatrix& current);
template <class Record>
RasterPlacement PlaceFromRecord(const Record& record, const DLMatrix& current) {
  return PlaceFromRecord(record.matrixGiven != 0, record.origin, record.xAxis, record.yAxis, record.matrix, current);
}

// The matrix that stretches a width x height image over the axes, turned by the x axis and
// moved to the origin; the y axis lends only its length. False for an empty image size.
bool MatrixFromAxes(DLMatrix& out, const DLPoint& origin, DLVector xAxis, DLVector yAxis, double width, double height);

// The box of the image corners (0, 0), (w, 0), (0, h), (w, h) through the matrix.
DLRect ImageCornerBox(const DLMatrix& matrix, double width, double height);
// The corners (0, 0), (w, 0), (w, h), (0, h) through the matrix as four x, y pairs.
void ImageOutline(const DLMatrix& matrix, double width, double height, float corners[8]);

// Under a one-bit image the renderer may want its own background: the outline filled in the
// renderer's one-bit background colour, with the renderer's brush put back afterwards.
void DrawOneBitBackground(ZODRenderer& renderer, const float corners[8]);

// One-bit images count as their ink colour, palette images as their palette; false unless
// the image has too many colours to list.
bool CollectImageColors(const CRasterImage& image, const DLColor& ink, ZODColorSet& colors);

float ClampOpacity(float opacity);

// The six coefficients m00, m01, m10, m11, m20, m21 as floats; the rest of the matrix is affine.
void ReadAffineMatrix(CDLIOIn& in, DLMatrix& matrix);
void WriteAffineMatrix(CDLIOOut& out, const DLMatrix& matrix);
// "m00, m01, m10, m11, m20, m21" for the text dump.
DLString AffineMatrixText(const DLMatrix& matrix);
// All nine coefficients within 1e-6.
bool MatricesNearlyEqual(const DLMatrix& a, const DLMatrix& b);

}  // namespace OXU
