/*
 * Turns loader records and stored coefficients into page matrices, and derives corners, background
 * and colours for raster images. PlaceFromRecord yields either a finished matrix or an origin and
 * axes with axesPending set; in the second case MatrixFromAxes completes the work once the image
 * size is known. ImageCornerBox and ImageOutline carry the image corners through such a matrix.
 * The functions keep no state of their own between calls.
 */
#include "displaylist/elements/ZODRasterPlacement.h"

#include <cmath>

#include "geometry/GeometryTolerance.h"
#include "raster/RasterImage.h"
#include "render/ZODRenderer.h"

namespace OXU {

RasterPlacement PlaceFromRecord(bool matrixGiven, const float origin[2], const float xAxis[2], const float yAxis[2],
                                const float matrix[6], const DLMatrix& current) {
  RasterPlacement placement;
  if (matrixGiven) {
    DLMatrix record;
    record.SetAffine(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]);
    DLMatrix::Multiply(placement.matrix, record, current);
    return placement;
  }
  // The origin is carried as a point and the axes as vectors, which have length and direction but
  // no place. The matrix cannot be made yet, because its scales are axis lengths divided by the
  // image size.
  placement.origin = current.TransformPoint(DLPoint(origin[0], origin[1]));
  placement.xAxis = current.TransformVector(DLVector(xAxis[0], xAxis[1]));
  placement.yAxis = current.TransformVector(DLVector(yAxis[0], yAxis[1]));
  placement.axesPending = true;
  return placement;
}

bool MatrixFromAxes(DLMatrix& out, const DLPoint& origin, DLVector xAxis, DLVector yAxis, double width, double height) {
  if (width <= 0 || height <= 0) return false;
  // A 200 x 100 image with the axes (400, 0) and (0, 50) gets the scales 2 and 0.5 and the angle
  // 0; the x axis (0, 400) would turn it by a quarter.
  const float angle = std::atan2(xAxis.y, xAxis.x);
  DLMatrix::BuildTransform(out, xAxis.GetLength() / width, yAxis.GetLength() / height, angle, origin.x, origin.y);
  return true;
}

DLRect ImageCornerBox(const DLMatrix& matrix, double width, double height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // All four corners are needed, since under a rotation any of them may be the outermost.
  DLRect box(matrix.TransformPoint(DLPoint(0, 0)));
  box.AddPoint(matrix.TransformPoint(DLPoint(w, 0)));
  box.AddPoint(matrix.TransformPoint(DLPoint(0, h)));
  box.AddPoint(matrix.TransformPoint(DLPoint(w, h)));
  return box;
}

void ImageOutline(const DLMatrix& matrix, double width, double height, float corners[8]) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The corners run round the edge, so that joining them in order gives the outline and not a
  // crossed figure.
  const DLPoint points[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int i = 0; i < 4; ++i) {
    const DLPoint p = matrix.TransformPoint(points[i]);
    corners[2 * i] = p.x;
    corners[2 * i + 1] = p.y;
  }
}

void DrawOneBitBackground(ZODRenderer& renderer, const float corners[8]) {
  const ZODRenderState saved = renderer.GetRenderState();
  DLPoint outline[4];
  for (int i = 0; i < 4; ++i) outline[i] = DLPoint(corners[2 * i], corners[2 * i + 1]);
  renderer.SetBrushColor(&renderer.GetMonoRasterBackgroundColor());
  renderer.DrawPolygon(outline, 4, false, nullptr);
  // The saved kind decides which setter, and which of the saved fields, put the brush back.
  switch (saved.brushKind) {
    case kBrushSolid: renderer.SetBrushColor(&saved.requestedBrushColor); break;
    case kBrushPattern: renderer.SetBrushPattern(saved.brushPattern); break;
    case kBrushHatch:
      renderer.SetBrushHatch(&saved.brushColor, saved.brushHatchStyle, saved.brushHatchOpaque,
                             &saved.brushHatchBackground);
      break;
    case kBrushNull: renderer.SetBrushNull(); break;
    case kBrushHide: renderer.SetBrushHide(); break;
    default: break;
  }
}

bool CollectImageColors(const CRasterImage& image, const DLColor& ink, ZODColorSet& colors) {
  if (image.GetBitsPerPixel() == 1) {
    colors.insert(ink);
    return false;
  }
  const int count = image.GetPaletteSize();
  const uint8_t* palette = image.GetPalette();
  // A missing palette, or one outside 1 to 256 entries, means the colours cannot be listed;
  // `colors` is then left as it was.
  if (!palette || count < 1 || count > 256) return true;
  for (int i = 0; i < count; ++i) colors.insert(DLColor(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]));
  return false;
}

float ClampOpacity(float opacity) { return opacity < 0.0f ? 0.0f : opacity > 1.0f ? 1.0f : opacity; }

void ReadAffineMatrix(CDLIOIn& in, DLMatrix& matrix) {
  float m[6] = {};
  for (float& value : m) in.ReadValue(value);
  matrix.SetAffine(m[0], m[1], m[2], m[3], m[4], m[5]);
}

void WriteAffineMatrix(CDLIOOut& out, const DLMatrix& matrix) {
  // The order must match ReadAffineMatrix, which reads the six floats back by position alone.
  for (double value : {matrix.m00(), matrix.m01(), matrix.m10(), matrix.m11(), matrix.m20(), matrix.m21()})
    out.WriteValue(static_cast<float>(value));
}

DLString AffineMatrixText(const DLMatrix& matrix) {
  DLString text;
  for (double value : {matrix.m00(), matrix.m01(), matrix.m10(), matrix.m11(), matrix.m20(), matrix.m21()}) {
    if (text.GetLength()) text += u", ";
    text.AppendReal(value);
  }
  return text;
}

bool MatricesNearlyEqual(const DLMatrix& a, const DLMatrix& b) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (!NearlyEqual(a.At(row, column), b.At(row, column))) return false;
  return true;
}

}  // namespace OXU
