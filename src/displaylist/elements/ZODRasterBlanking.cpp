#include "displaylist/elements/ZODRasterBlanking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/DLDoublePoint.h"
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
                                uint32_t colorRef, CRasterImage& image, const std::vector<ZODBurntArea>* earlier) {
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (!areas || primaryCount < 4 || width <= 0 || height <= 0) return true;
  if (!CanBlank(image)) return false;
  DLMatrix toPixels(matrix);
  if (!toPixels.Invert()) return false;

  // Every burn's areas on the pixel grid; this one's first.
  struct Fill {
    std::vector<Quad> primary, secondary;
  };
  const auto quadsOf = [&](const DLPoint* points, int count) {
    std::vector<Quad> quads;
    for (int q = 0; q + 4 <= count; q += 4)
      quads.push_back({ToPixel(points[q], toPixels), ToPixel(points[q + 1], toPixels), ToPixel(points[q + 2], toPixels),
                       ToPixel(points[q + 3], toPixels)});
    return quads;
  };
  std::vector<Fill> fills{{quadsOf(areas, primaryCount), quadsOf(areas + primaryCount, std::max(secondaryCount, 0))}};
  // The box a burn's primary areas take on the pixel grid: minX, minY, maxX, maxY.
  const auto boxOf = [](const std::vector<Quad>& quads) {
    std::array<double, 4> box{1e300, 1e300, -1e300, -1e300};
    for (const Quad& quad : quads)
      for (const DLDoublePoint& p : quad) {
        box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.y);
      }
    return box;
  };
  // The rows and columns this burn reaches, a pixel more on each side.
  const std::array<double, 4> reach = boxOf(fills[0].primary);
  const int left = static_cast<int>(std::max(0.0, std::floor(reach[0]) - 1));
  const int top = static_cast<int>(std::max(0.0, std::floor(reach[1]) - 1));
  const int right = static_cast<int>(std::min(width - 1.0, std::ceil(reach[2]) + 1));
  const int bottom = static_cast<int>(std::min(height - 1.0, std::ceil(reach[3]) + 1));
  if (left > right || top > bottom) return true;
  // Earlier burns count only where they meet this one's reach.
  if (earlier != nullptr) {
    for (const ZODBurntArea& area : *earlier) {
      Fill fill{quadsOf(area.primary.data(), static_cast<int>(area.primary.size())),
                quadsOf(area.secondary.data(), static_cast<int>(area.secondary.size()))};
      const std::array<double, 4> box = boxOf(fill.primary);
      if (box[0] <= right + 1 && box[2] >= left && box[1] <= bottom + 1 && box[3] >= top) fills.push_back(std::move(fill));
    }
  }
  const auto hidden = [&](double px, double py) {
    return std::any_of(fills.begin(), fills.end(), [&](const Fill& fill) {
      return std::any_of(fill.primary.begin(), fill.primary.end(), [&](const Quad& q) { return InClosedQuad(q, px, py); }) &&
             std::none_of(fill.secondary.begin(), fill.secondary.end(),
                          [&](const Quad& q) { return StrictlyInside(q, px, py); });
    });
  };
  // A secondary area that begins inside a pixel shows part of it.
  const auto showsKept = [&](int x, int y) {
    for (const Fill& fill : fills)
      for (const Quad& kept : fill.secondary)
        for (const DLDoublePoint& p : kept)
          if (p.x > x && p.x < x + 1 && p.y > y && p.y < y + 1) return true;
    return false;
  };
  const uint8_t pixel[4] = {static_cast<uint8_t>(colorRef >> 16), static_cast<uint8_t>(colorRef >> 8),
                            static_cast<uint8_t>(colorRef), 255};
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      // The pixel's corners, the middles of its sides and its centre: an area that leaves one
      // of them out leaves part of the pixel showing.
      bool whole = true;
      for (int sy = 0; sy <= 2 && whole; ++sy)
        for (int sx = 0; sx <= 2 && whole; ++sx) whole = hidden(x + 0.5 * sx, y + 0.5 * sy);
      if (whole && !showsKept(x, y)) BlankPixel(image, x, y, pixel);
    }
  NotePixelsChanged(image);
  return true;
}

}  // namespace OXU
