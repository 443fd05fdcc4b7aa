#include "displaylist/elements/ZODRasterBlanking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "raster/RasterImage.h"

namespace OXU {

namespace {

struct PixelPoint {
  double x;
  double y;
};

using Quad = std::array<PixelPoint, 4>;

// The stretch [x0, x1] of a row's centre line.
struct Span {
  double x0;
  double x1;
};

// A page point on the pixel grid, unrounded: which pixels an area covers is decided by where
// their centres lie against its true edges.
PixelPoint ToPixel(const DLPoint& p, const DLMatrix& toPixels) {
  return {p.x * toPixels.m00() + p.y * toPixels.m10() + toPixels.m20(),
          p.x * toPixels.m01() + p.y * toPixels.m11() + toPixels.m21()};
}

Quad QuadAt(const DLPoint* points) {
  return {PixelPoint{points[0].x, points[0].y}, PixelPoint{points[1].x, points[1].y},
          PixelPoint{points[2].x, points[2].y}, PixelPoint{points[3].x, points[3].y}};
}

double Cross(const PixelPoint& a, const PixelPoint& b, double px, double py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

bool OnSegment(const PixelPoint& a, const PixelPoint& b, double px, double py) {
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

// Where the horizontal line at `cy` meets the quadrilateral, its edges included: the stretches
// between pairs of edge crossings (even-odd), and edges that lie along the line.
void AppendSpans(const Quad& q, double cy, std::vector<Span>& spans) {
  double crossings[4];
  int count = 0;
  for (int i = 0, j = 3; i < 4; j = i++) {
    const PixelPoint& a = q[j];
    const PixelPoint& b = q[i];
    if (a.y == b.y) {
      if (a.y == cy) spans.push_back({std::min(a.x, b.x), std::max(a.x, b.x)});
      continue;
    }
    // An end on the line counts for the edge that leaves it downwards, so that a corner is met
    // once and the line through a top corner still finds it.
    if ((a.y <= cy) != (b.y <= cy)) crossings[count++] = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
  }
  std::sort(crossings, crossings + count);
  for (int k = 0; k + 1 < count; k += 2) spans.push_back({crossings[k], crossings[k + 1]});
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

// The first and the last pixel index whose centre (i + 0.5) lies in [from, to], held to [0, limit).
bool CentresWithin(double from, double to, int limit, int& first, int& last) {
  const double low = std::ceil(from - 0.5);
  const double high = std::floor(to - 0.5);
  if (!(low <= high) || high < 0 || low >= limit) return false;
  first = static_cast<int>(std::max(low, 0.0));
  last = static_cast<int>(std::min(high, static_cast<double>(limit - 1)));
  return true;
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
  std::vector<Span> spans;
  for (const Quad& quad : primary) {
    double top = quad[0].y, bottom = quad[0].y;
    for (const PixelPoint& p : quad) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    int firstRow = 0, lastRow = 0;
    if (!CentresWithin(top, bottom, height, firstRow, lastRow)) continue;
    for (int y = firstRow; y <= lastRow; ++y) {
      const double cy = y + 0.5;
      spans.clear();
      AppendSpans(quad, cy, spans);
      for (const Span& span : spans) {
        int first = 0, last = 0;
        if (!CentresWithin(span.x0, span.x1, width, first, last)) continue;
        for (int x = first; x <= last; ++x) {
          const double cx = x + 0.5;
          if (std::none_of(secondary.begin(), secondary.end(),
                           [&](const Quad& kept) { return StrictlyInside(kept, cx, cy); }))
            BlankPixel(image, x, y, pixel);
        }
      }
    }
  }
  NotePixelsChanged(image);
  return true;
}

}  // namespace OXU
