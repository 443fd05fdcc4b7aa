#include "displaylist/elements/ZODRasterBlanking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "raster/RasterImage.h"

namespace OXU {

namespace {

constexpr int kMaskSideLimit = 600;

struct PixelPoint {
  double x;
  double y;
};

using Quad = std::array<PixelPoint, 4>;

// The block rectangle [x0, x1) x [y0, y1) in pixels.
struct Block {
  double x0, y0, x1, y1;
};

// A page point on the pixel grid, rounded as device points are.
PixelPoint ToPixel(const DLPoint& p, const DLMatrix& toPixels) {
  const auto round = [](double v) { return std::trunc(static_cast<float>(v) + 0.5f); };
  return {round(p.x * toPixels.m00() + p.y * toPixels.m10() + toPixels.m20()),
          round(p.x * toPixels.m01() + p.y * toPixels.m11() + toPixels.m21())};
}

bool OnSegment(const PixelPoint& a, const PixelPoint& b, double px, double py) {
  const double cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
  return cross == 0 && px >= std::min(a.x, b.x) && px <= std::max(a.x, b.x) && py >= std::min(a.y, b.y) &&
         py <= std::max(a.y, b.y);
}

// Inside or on the edge of the quadrilateral (even-odd rule inside).
bool InClosedQuad(const Quad& q, double px, double py) {
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    if (OnSegment(q[j], q[i], px, py)) return true;
    if ((q[i].y > py) != (q[j].y > py) && px < (q[j].x - q[i].x) * (py - q[i].y) / (q[j].y - q[i].y) + q[i].x)
      inside = !inside;
  }
  return inside;
}

bool StrictlyInside(const Block& r, double px, double py) { return px > r.x0 && px < r.x1 && py > r.y0 && py < r.y1; }

// Whether the segment passes through the open block (Liang-Barsky on the closed block; a
// chord of a box that is not along its border has its middle inside).
bool CrossesInterior(const PixelPoint& a, const PixelPoint& b, const Block& r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  if (t1 <= t0) return StrictlyInside(r, a.x + t0 * dx, a.y + t0 * dy);
  const double tm = (t0 + t1) / 2;
  return StrictlyInside(r, a.x + tm * dx, a.y + tm * dy);
}

bool AnyEdgeCrossesInterior(const Quad& q, const Block& r) {
  for (int i = 0, j = 3; i < 4; j = i++)
    if (CrossesInterior(q[j], q[i], r)) return true;
  return false;
}

bool AnyCornerStrictlyInside(const Quad& q, const Block& r) {
  for (const PixelPoint& p : q)
    if (StrictlyInside(r, p.x, p.y)) return true;
  return false;
}

// Some of the block's area lies in the quadrilateral.
bool Reaches(const Quad& q, const Block& r) {
  return InClosedQuad(q, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2) || AnyCornerStrictlyInside(q, r) ||
         AnyEdgeCrossesInterior(q, r);
}

// All of the block lies in the quadrilateral.
bool Covers(const Quad& q, const Block& r) {
  return InClosedQuad(q, r.x0, r.y0) && InClosedQuad(q, r.x1, r.y0) && InClosedQuad(q, r.x1, r.y1) &&
         InClosedQuad(q, r.x0, r.y1) && !AnyCornerStrictlyInside(q, r) && !AnyEdgeCrossesInterior(q, r);
}

bool CanBlank(const CRasterImage& image) {
  const int bits = image.GetBitsPerPixel();
  if (bits == 1) return true;
  return (bits == 24 || bits == 32) && image.GetBits() && image.GetStride() > 0;
}

// Fills the pixels [x0, x1) x [y0, y1) of memory rows, already clamped to the image.
void FillPixels(CRasterImage& image, int x0, int y0, int x1, int y1, const uint8_t* pixel) {
  if (image.GetBitsPerPixel() == 1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) image.ClearPixel(x, y);
    return;
  }
  const int bytes = image.GetBytesPerPixel();
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = image.GetBits() + static_cast<size_t>(y) * image.GetStride();
    for (int x = x0; x < x1; ++x) std::memcpy(row + static_cast<size_t>(x) * bytes, pixel, bytes);
  }
}

// The single axis-aligned box all points of the areas sit on the corners of, if there is one.
bool FindSingleBox(const std::vector<PixelPoint>& points, Block& box) {
  box = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PixelPoint& p : points) {
    box.x0 = std::min(box.x0, p.x);
    box.x1 = std::max(box.x1, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.y1 = std::max(box.y1, p.y);
  }
  for (const PixelPoint& p : points)
    if ((p.x != box.x0 && p.x != box.x1) || (p.y != box.y0 && p.y != box.y1)) return false;
  return true;
}

int Clamp(double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); }

}  // namespace

RasterBlankingMask GetRasterBlankingMask(int imageWidth, int imageHeight) {
  RasterBlankingMask mask{imageWidth, imageHeight, 1};
  while (mask.width > kMaskSideLimit || mask.height > kMaskSideLimit) {
    mask.width /= 2;
    mask.height /= 2;
    mask.block *= 2;
  }
  return mask;
}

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
    if (boxOf(q).ContainsRect(extents, 0.0f)) return RasterBurn::kUntouched;
  if (secondaryCount <= 0)
    for (int q = 0; q + 4 <= primaryCount; q += 4)
      if (boxOf(q).ContainsRect(extents, 0.0f)) return RasterBurn::kRemove;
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

  const int total = primaryCount + std::max(secondaryCount, 0);
  std::vector<PixelPoint> points(static_cast<size_t>(total));
  for (int i = 0; i < total; ++i) points[static_cast<size_t>(i)] = ToPixel(areas[i], toPixels);

  Block box;
  if (secondaryCount <= 0 && FindSingleBox(points, box)) {
    const uint8_t pixel[4] = {static_cast<uint8_t>(colorRef >> 16), static_cast<uint8_t>(colorRef >> 8),
                              static_cast<uint8_t>(colorRef), 255};
    FillPixels(image, Clamp(box.x0, width), Clamp(box.y0, height), Clamp(box.x1, width), Clamp(box.y1, height), pixel);
    NotePixelsChanged(image);
    return true;
  }

  std::vector<Quad> primary, secondary;
  for (int q = 0; q + 4 <= total; q += 4) {
    Quad quad{points[q], points[q + 1], points[q + 2], points[q + 3]};
    (q < primaryCount ? primary : secondary).push_back(quad);
  }
  // Blocks at the right and top edges may be partial: they are tested and blanked too, so that
  // no pixel of a large image escapes the mask.
  const int block = GetRasterBlankingMask(width, height).block;
  const int columns = (width + block - 1) / block;
  const int rows = (height + block - 1) / block;
  // White, or fully transparent where the image has alpha.
  const uint8_t value = image.GetBitsPerPixel() == 32 ? 0 : 255;
  const uint8_t blank[4] = {value, value, value, value};
  for (const Quad& quad : primary) {
    double x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    for (const PixelPoint& p : quad) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    const int c0 = std::max(0, static_cast<int>(std::floor(x0 / block)) - 1);
    const int c1 = std::min(columns - 1, static_cast<int>(std::floor(x1 / block)));
    const int r0 = std::max(0, static_cast<int>(std::floor(y0 / block)) - 1);
    const int r1 = std::min(rows - 1, static_cast<int>(std::floor(y1 / block)));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        const Block cell{double(c * block), double(r * block), double(std::min((c + 1) * block, width)),
                         double(std::min((r + 1) * block, height))};
        if (!Reaches(quad, cell)) continue;
        if (std::any_of(secondary.begin(), secondary.end(), [&](const Quad& s) { return Covers(s, cell); })) continue;
        FillPixels(image, int(cell.x0), int(cell.y0), int(cell.x1), int(cell.y1), blank);
      }
    }
  }
  NotePixelsChanged(image);
  return true;
}

}  // namespace OXU
