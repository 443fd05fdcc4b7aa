// Markup helpers over colour images: where a label fits inside an area, and the glow drawn
// around markup strokes.
#include <algorithm>
#include <cmath>

#include "raster/ColorRasterImage.h"

namespace OXU {

// Finds room for a label by painting an area onto a small grid image and growing rectangles on it,
// and separately tints the surroundings of key-coloured pixels. The label search creates this
// image as the grid, fills the area's quadrilaterals white and the holes black through GDI, then
// reads the pixels back directly and tries every cell as a seed. The best rectangle is scaled back
// to the caller's units. The glow reads one image and writes another of the same size.
void CColorRasterImage::FillQuadrilateral(COLORREF colour, const POINT* points) {
  HDC dc = GetMemoryDC();
  if (!dc || !points) return;
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Polygon(dc, points, 4);
  // The old objects go back into the DC before the brush is deleted, since GDI cannot properly
  // delete an object that is still selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

// The four edges are inclusive and are written only when the seed is set; on a return of 0 they
// keep whatever the caller had in them.
int CColorRasterImage::GrowRectangle(int x, int y, int& x0, int& x1, int& y0, int& y1) const {
  auto set = [this](int px, int py) {
    return px >= 0 && px < m_width && py >= 0 && py < m_height &&
           Row(py)[static_cast<size_t>(px) * m_bytesPerPixel] != 0;
  };
  if (!HasPixels() || !set(x, y)) return 0;
  x0 = x1 = x;
  y0 = y1 = y;
  auto column = [&](int cx) {
    for (int py = y0; py <= y1; ++py)
      if (!set(cx, py)) return false;
    return true;
  };
  auto row = [&](int ry) {
    for (int px = x0; px <= x1; ++px)
      if (!set(px, ry)) return false;
    return true;
  };
  // Each round tries one more line on each open side. A side that fails is closed for good,
  // because growth elsewhere only lengthens the line that blocked it. On a fully set 3 x 2 image,
  // seed (0, 0) grows right, up and right again, giving 6.
  bool right = true, left = true, up = true, down = true;
  while (right || left || up || down) {
    if (right && (right = column(x1 + 1))) ++x1;
    if (left && (left = column(x0 - 1))) --x0;
    if (up && (up = row(y1 + 1))) ++y1;
    if (down && (down = row(y0 - 1))) --y0;
  }
  return (x1 - x0 + 1) * (y1 - y0 + 1);
}

void CColorRasterImage::FindLargestInteriorRectangle(const DLPoint* points, int n, int m,
                                                     DLPoint& centre, bool& found, float& width,
                                                     float& height) {
  found = false;
  if (!points || n <= 0 || m < 0) return;
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, points[i].x);
    maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  const float bw = maxX - minX, bh = maxY - minY;
  if (!HasPixels() && !m_pixels && bw > 0 && bh > 0) {
    float cell = std::max(bw, bh) / 20;
    float scale = 1 / cell;
    int rows = std::max(1, static_cast<int>(scale * bh));
    int columns = std::max(1, static_cast<int>(scale * bw));
    if (columns < 5 || rows < 5) {
      // A thin area would get too few cells across its short side, so the cells shrink until it
      // has about five. For 100 x 10 the cell starts at 5 with 20 x 2 cells; o is 2.5, the cell
      // becomes 2 and the grid 50 x 5.
      const float o = bw > bh ? 5.0f / rows : 5.0f / columns;
      cell /= o;
      scale = 1 / cell;
      rows = std::max(5, static_cast<int>(scale * bh));
      columns = std::max(5, static_cast<int>(scale * bw));
    }
    if (Create(columns, rows)) {
      std::vector<POINT> grid(static_cast<size_t>(n) + m);
      // The y flip turns the caller's upward y into GDI's downward y. Memory rows count upward, so
      // row i then lies i cells above minY and the result needs no second flip.
      for (size_t i = 0; i < grid.size(); ++i)
        grid[i] = POINT{static_cast<LONG>((points[i].x - minX) * scale + 0.5f),
                        static_cast<LONG>(rows - static_cast<int>((points[i].y - minY) * scale + 0.5f))};
      for (int i = 0; i + 4 <= n; i += 4) FillQuadrilateral(RGB(255, 255, 255), &grid[static_cast<size_t>(i)]);
      // Holes are painted after the area so that black overwrites white.
      for (int i = 0; i + 4 <= m; i += 4) FillQuadrilateral(RGB(0, 0, 0), &grid[static_cast<size_t>(n + i)]);
      // GDI may batch its drawing; the flush completes it before the pixels are read straight from
      // memory.
      GdiFlush();
      int best = 0, bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
      for (int i = 0; i < m_height; ++i)
        for (int j = 0; j < m_width; ++j) {
          int x0, x1, y0, y1;
          const int area = GrowRectangle(j, i, x0, x1, y0, y1);
          // The strict comparison keeps the first of equal areas, and with best starting at 0 the
          // unset edges of a failed seed are never copied.
          if (area > best) {
            best = area;
            bx0 = x0, bx1 = x1, by0 = y0, by1 = y1;
          }
        }
      if (best > 0) {
        centre = DLPoint(static_cast<float>((bx0 + bx1 + 1) * 0.5 * cell + minX),
                         static_cast<float>((by0 + by1 + 1) * 0.5 * cell + minY));
        // Cells bx0 to bx1 take bx1 - bx0 + 1 cells, as the centre above counts them.
        width = (bx1 - bx0 + 1) * cell;
        height = (by1 - by0 + 1) * cell;
        found = true;
        return;
      }
    }
  }
  // Without a rectangle the caller still gets the centre and size of the bounding box, with found
  // left false.
  centre = DLPoint((minX + maxX) / 2, (minY + maxY) / 2);
  width = maxX - minX;
  height = maxY - minY;
}

void CColorRasterImage::AddGlowAroundColor(const CColorRasterImage& source, COLORREF key,
                                           const RECT& rect) {
  if (key == 0xFFFFFFFF || !HasPixels() || !source.HasPixels() || source.m_width != m_width ||
      source.m_height != m_height)
    return;
  const uint8_t keyPixel[3] = {GetBValue(key), GetGValue(key), GetRValue(key)};
  static constexpr uint8_t kGlow[3] = {255, 167, 80};  // B, G, R
  static constexpr int kDirections[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  const int left = std::max<int>(rect.left, 0), right = std::min<int>(rect.right, m_width);
  const int bottom = std::max<int>(rect.bottom, 0), top = std::min<int>(rect.top, m_height);
  auto isKey = [&](int x, int y) {
    const uint8_t* p = source.Row(y) + static_cast<size_t>(x) * source.m_bytesPerPixel;
    return p[0] == keyPixel[0] && p[1] == keyPixel[1] && p[2] == keyPixel[2];
  };
  for (int y = bottom; y < top; ++y)
    for (int x = left; x < right; ++x) {
      if (isKey(x, y)) continue;
      int nearest = 0;
      // Only eight rays are probed, and a diagonal step counts as one, like a straight one. Key
      // pixels outside the clipped rectangle cast no glow.
      for (int d = 1; d <= 9 && !nearest; ++d)
        for (const auto& step : kDirections) {
          const int px = x + step[0] * d, py = y + step[1] * d;
          if (px >= left && px < right && py >= bottom && py < top && isKey(px, py)) {
            nearest = d;
            break;
          }
        }
      if (nearest < 3) continue;
      // Pixels at distance 1 or 2 were skipped above, leaving a gap beside the stroke. At distance
      // 3, w is 31 and the glow's weight 224; at 9, w is 223 and the weight 32.
      const int w = static_cast<int>((nearest - 2) * 0.125 * 255);
      BlendPixel(Row(y) + static_cast<size_t>(x) * m_bytesPerPixel, kGlow, static_cast<uint8_t>(255 - w),
                 static_cast<uint8_t>(w));
    }
}

}  // namespace OXU
