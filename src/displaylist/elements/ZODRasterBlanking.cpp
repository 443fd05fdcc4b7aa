#include "displaylist/elements/ZODRasterBlanking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/PixelCentreRuns.h"
#include "raster/RasterImage.h"

namespace OXU {

namespace {

using Quad = std::array<DLDoublePoint, 4>;

// A page point on the pixel grid, unrounded: which pixels an area covers is decided by where
// their centres lie against its true edges.
DLDoublePoint ToPixel(const DLPoint& p, const DLMatrix& toPixels) {
  return {p.x * toPixels.m00() + p.y * toPixels.m10() + toPixels.m20(),
          p.x * toPixels.m01() + p.y * toPixels.m11() + toPixels.m21()};
}

Quad QuadAt(const DLPoint* points) {
  return {DLDoublePoint(points[0]), DLDoublePoint(points[1]), DLDoublePoint(points[2]), DLDoublePoint(points[3])};
}

double Cross(const DLDoublePoint& a, const DLDoublePoint& b, double px, double py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

bool OnSegment(const DLDoublePoint& a, const DLDoublePoint& b, double px, double py) {
  return Cross(a, b, px, py) == 0 && px >= std::min(a.x, b.x) && px <= std::max(a.x, b.x) &&
         py >= std::min(a.y, b.y) && py <= std::max(a.y, b.y);
}

bool OnBoundary(const Quad& q, double px, double py) {
  for (int i = 0, j = 3; i < 4; j = i++)
    if (OnSegment(q[j], q[i], px, py)) return true;
  return false;
}

// Inside by the even-odd rule, edges not decided.
bool InsideEvenOdd(const Quad& q, double px, double py) {
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    if ((q[i].y > py) != (q[j].y > py) && px < (q[j].x - q[i].x) * (py - q[i].y) / (q[j].y - q[i].y) + q[i].x)
      inside = !inside;
  }
  return inside;
}

bool StrictlyInside(const Quad& q, double px, double py) { return InsideEvenOdd(q, px, py) && !OnBoundary(q, px, py); }

bool InClosedQuad(const Quad& q, double px, double py) { return OnBoundary(q, px, py) || InsideEvenOdd(q, px, py); }

// No turn of the outline goes the other way (a quadrilateral folded on itself or with a dent is
// not convex).
bool IsConvex(const Quad& q) {
  bool positive = false, negative = false;
  for (int i = 0; i < 4; ++i) {
    const double turn = Cross(q[i], q[(i + 1) % 4], q[(i + 2) % 4].x, q[(i + 2) % 4].y);
    positive = positive || turn > 0;
    negative = negative || turn < 0;
  }
  return !(positive && negative);
}

// A convex area that holds the four corners of a box holds all of it.
bool HoldsBox(const Quad& q, const DLRect& box) {
  return IsConvex(q) && InClosedQuad(q, box.minX, box.minY) && InClosedQuad(q, box.maxX, box.minY) &&
         InClosedQuad(q, box.maxX, box.maxY) && InClosedQuad(q, box.minX, box.maxY);
}

bool CanBlank(const CRasterImage& image) {
  const int bits = image.GetBitsPerPixel();
  if (bits == 1) return true;
  return (bits == 24 || bits == 32) && image.GetBits() && image.GetStride() > 0;
}

// Sets one pixel of a memory row to the blank value (the one-bit image's pixel loses its ink).
void BlankPixel(CRasterImage& image, int x, int y, const uint8_t* pixel) {
  if (image.GetBitsPerPixel() == 1) {
    image.ClearPixel(x, y);
    return;
  }
  const int bytes = image.GetBytesPerPixel();
  std::memcpy(image.GetBits() + static_cast<size_t>(y) * image.GetStride() + static_cast<size_t>(x) * bytes, pixel,
              static_cast<size_t>(bytes));
}

}  // namespace

RasterBurn DecideRasterBurn(const DLRect& extents, const DLPoint* areas, int primaryCount, int secondaryCount) {
  const auto boxOf = [&](int q) {
    DLRect box(areas[q]);
    for (int i = 1; i < 4; ++i) box.AddPoint(areas[q + i]);
    return box;
  };
  bool reached = false;
  for (int q = 0; q + 4 <= primaryCount && !reached; q += 4) reached = boxOf(q).Overlaps(extents);
  if (!reached) return RasterBurn::kUntouched;
  for (int q = primaryCount; q + 4 <= primaryCount + secondaryCount; q += 4)
    if (HoldsBox(QuadAt(areas + q), extents)) return RasterBurn::kUntouched;
  if (secondaryCount <= 0)
    for (int q = 0; q + 4 <= primaryCount; q += 4)
      if (HoldsBox(QuadAt(areas + q), extents)) return RasterBurn::kRemove;
  return RasterBurn::kBlank;
}

void NotePixelsChanged(CRasterImage& image) {
  image.CommitEditRow();
  if (!image.NeedsReductionLevels() || image.IsRunStorage()) image.RebuildReductionLevels();
}

bool BlankRasterUnderRectangles(const DLPoint* areas, int primaryCount, int secondaryCount, const DLMatrix& matrix,
                                uint32_t colorRef, CRasterImage& image) {
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (!areas || primaryCount < 4 || width <= 0 || height <= 0) return true;
  if (!CanBlank(image)) return false;
  DLMatrix toPixels(matrix);
  if (!toPixels.Invert()) return false;

  std::vector<Quad> primary, secondary;
  const int total = primaryCount + std::max(secondaryCount, 0);
  for (int q = 0; q + 4 <= total; q += 4) {
    const Quad quad{ToPixel(areas[q], toPixels), ToPixel(areas[q + 1], toPixels), ToPixel(areas[q + 2], toPixels),
                    ToPixel(areas[q + 3], toPixels)};
    (q < primaryCount ? primary : secondary).push_back(quad);
  }
  const uint8_t pixel[4] = {static_cast<uint8_t>(colorRef >> 16), static_cast<uint8_t>(colorRef >> 8),
                            static_cast<uint8_t>(colorRef), 255};
  for (const Quad& quad : primary) {
    for (const PixelRun& run : PixelRunsInQuad(quad.data(), 0, 0, width, height)) {
      const double cy = run.y + 0.5;
      for (int x = run.first; x <= run.last; ++x) {
        const double cx = x + 0.5;
        if (std::none_of(secondary.begin(), secondary.end(),
                         [&](const Quad& kept) { return StrictlyInside(kept, cx, cy); }))
          BlankPixel(image, x, run.y, pixel);
      }
    }
  }
  NotePixelsChanged(image);
  return true;
}

}  // namespace OXU
