// Copying and blending colour images into each other, and tinting through a mask.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "raster/ColorRasterImage.h"
#include "raster/RasterImageDC.h"
#include "raster/RasterTables.h"

namespace OXU {

// Moves pixels directly between image buffers of three or four bytes per pixel whose row 0 is the
// bottom one. Whole-image copies and clipped blends meet in BlendRegion, which picks nearest
// pixels and mixes channels through the table from BlendTable; only a stretch between different
// sizes goes through Draw instead. The assigning and converting methods may recreate the target
// before copying, while the others write into the buffer as it stands. The last methods work on
// the fourth byte, the alpha, and so need a four-byte target.
void CColorRasterImage::CopyFrom(CColorRasterImage& source, bool stretch) {
  if (!HasPixels() || !source.HasPixels()) return;
  if (stretch && (source.m_width != m_width || source.m_height != m_height)) {
    // The matrix turns y over and the offset m_height brings the result back into range:
    // stretching 50 rows to 100 sends y = 0 to 100 and y = 50 to 0.
    DLMatrix fit;
    fit.SetAffine(double(m_width) / source.m_width, 0, 0, -(double(m_height) / source.m_height), 0,
                  m_height);
    source.Draw(this, fit, false, DLColor(), DLColor(), 0, 0, 1.0f, SRCCOPY, nullptr);
    return;
  }
  CopyAllFrom(source);
}

// The rectangles are bottom-up, so top holds the larger value. Images of different sizes are
// scaled here too, by nearest pixel.
void CColorRasterImage::CopyAllFrom(const CColorRasterImage& source) {
  BlendRegion(source, RECT{0, source.m_height, source.m_width, 0}, RECT{0, m_height, m_width, 0}, 1.0f);
}

// Places the whole source in r, clipping r to this image and cutting the same share off the source
// rectangle so that the scale stays the same. A rectangle wholly outside ends up without width or
// height, and BlendRegion then returns at once.
void CColorRasterImage::BlendFrom(const CColorRasterImage& source, RECT r, bool inclusive,
                                  float opacity) {
  if (!HasPixels() || !source.HasPixels()) return;
  const int sw = source.m_width, sh = source.m_height;
  RECT from{0, sh, sw, 0};
  // An inclusive rectangle names its last column and row; BlendRegion expects right and top to be
  // one past them.
  if (inclusive) {
    ++r.right;
    ++r.top;
  }
  if (r.right <= r.left || r.top <= r.bottom) return;
  // With a source 100 wide and r from -50 to 150, 150/200 of the width remains visible, so
  // from.left becomes 100 - 75 = 25.
  if (r.left < 0) {
    from.left = static_cast<LONG>(sw - sw * (r.right / static_cast<float>(r.right - r.left)));
    r.left = 0;
  }
  if (r.bottom < 0) {
    from.bottom = static_cast<LONG>(sh - sh * (r.top / static_cast<float>(r.top - r.bottom)));
    r.bottom = 0;
  }
  // This must follow the left clip, since it measures from the adjusted from.left and r.left.
  // Rounding up keeps a partly covered source column: 100 columns over r from 0 to 200, cut at 50,
  // give from.right = 25.
  if (r.right > m_width) {
    from.right = static_cast<LONG>(
        std::ceil((sw - from.left) * (static_cast<float>(m_width - r.left) / (r.right - r.left))) + from.left);
    r.right = m_width;
  }
  if (r.top > m_height) {
    from.top = static_cast<LONG>(
        std::ceil((sh - from.bottom) * (static_cast<float>(m_height - r.bottom) / (r.top - r.bottom))) +
        from.bottom);
    r.top = m_height;
  }
  BlendRegion(source, from, r, opacity);
}

// Rows and columns are picked by nearest pixel through float sums of the size ratio. Pixels that
// fall outside either image are skipped.
void CColorRasterImage::BlendRegion(const CColorRasterImage& source, const RECT& from, const RECT& to,
                                    float opacity) {
  if (!HasPixels() || !source.HasPixels()) return;
  const int fromWidth = from.right - from.left, fromHeight = from.top - from.bottom;
  const int toWidth = to.right - to.left, toHeight = to.top - to.bottom;
  if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0 || opacity == 0.0f) return;
  const int sb = source.m_bytesPerPixel, tb = m_bytesPerPixel;
  const int n = std::min(sb, tb);
  // Source alpha is applied only when the target has none. Between two four-byte images it is
  // copied along with the colours, or, when fading, ignored, leaving the target's alpha unchanged.
  const bool alphaMode = tb == 3 && sb == 4;
  const bool opaqueMode = tb == 4 && sb == 3;
  const bool faded = opacity < 1.0f;
  // Opacity becomes a weight out of 255, truncated: 0.5 gives 127 for the source and 128 for the
  // target.
  const int e = faded ? std::max(static_cast<int>(opacity * 255), 0) : 255;
  const BlendTableRows& t = BlendTable();
  // Equal widths and formats let each row be copied in one block, alpha included. Heights may
  // still differ, because rows are picked separately.
  const bool wholeRows = fromWidth == toWidth && sb == tb && !alphaMode && !faded;
  const float rowRatio = static_cast<float>(fromHeight) / toHeight;
  const float columnRatio = static_cast<float>(fromWidth) / toWidth;
  float rowSum = 0.0f;
  // The sum advances in the loop header so that skipped rows count too. Two source rows over four
  // target rows give sums 0, 0.5, 1, 1.5 and thus rows 0, 0, 1, 1.
  for (int k = 0; k < toHeight; ++k, rowSum += rowRatio) {
    const int ty = to.bottom + k;
    const int sy = from.bottom + (fromHeight == toHeight ? k : static_cast<int>(rowSum));
    if (ty < 0 || ty >= m_height || sy < 0 || sy >= source.m_height) continue;
    uint8_t* target = Row(ty);
    const uint8_t* origin = source.Row(sy);
    if (wholeRows) {
      // Columns j of the rectangle whose pixels lie inside both images.
      const int first = std::max({0, -static_cast<int>(to.left), -static_cast<int>(from.left)});
      // With to.left = -3, toWidth = 10, a target 5 wide and a source wide enough from column 0,
      // first is 3 and last is 8, which fills target columns 0 to 4.
      const int last = std::min({toWidth, m_width - static_cast<int>(to.left),
                                 source.m_width - static_cast<int>(from.left)});
      if (last > first)
        std::memcpy(target + static_cast<size_t>(to.left + first) * tb,
                    origin + static_cast<size_t>(from.left + first) * sb, static_cast<size_t>(last - first) * tb);
      continue;
    }
    float columnSum = 0.0f;
    for (int j = 0; j < toWidth; ++j, columnSum += columnRatio) {
      const int tx = to.left + j;
      const int sx = from.left + static_cast<int>(columnSum);
      if (tx < 0 || tx >= m_width || sx < 0 || sx >= source.m_width) continue;
      uint8_t* d = target + static_cast<size_t>(tx) * tb;
      const uint8_t* v = origin + static_cast<size_t>(sx) * sb;
      if (alphaMode || faded) {
        for (int c = 0; c < 3; ++c) {
          int value = v[c];
          // Alpha is resolved against the target first; the fade then mixes that result with the
          // same, still unwritten, target channel.
          if (alphaMode) value = t[v[c]][v[3]] + t[d[c]][255 - v[3]];
          if (faded) value = t[value][e] + t[d[c]][255 - e];
          d[c] = static_cast<uint8_t>(value);
        }
      } else {
        std::memcpy(d, v, static_cast<size_t>(n));
      }
      // A source without alpha counts as opaque, even when its colours were faded in.
      if (opaqueMode) d[3] = 255;
    }
  }
}

// Unlike the blends above, rect runs top-down here. The mask is a switch, not a coverage: any
// nonzero first byte tints the pixel at full `opacity`, and a fourth byte in the target is left
// alone.
void CColorRasterImage::BlendColorThroughMask(const CRasterImage& mask, uint8_t red, uint8_t green,
                                              uint8_t blue, const RECT& rect, uint8_t opacity) {
  if (!HasPixels()) return;
  // GDI may still hold batched drawing; it has to reach the bitmaps before their bits are accessed
  // directly.
  GdiFlush();
  const uint8_t* maskBits = mask.GetBits();
  const int maskBytes = mask.GetBytesPerPixel();
  if (!maskBits || maskBytes < 1) return;
  const int colour[3] = {blue, green, red};
  const BlendTableRows& t = BlendTable();
  const int left = std::max<int>(rect.left, 0);
  const int right = std::min({static_cast<int>(rect.right), m_width, mask.GetWidth()});
  const int top = std::max<int>(rect.top, 0);
  const int bottom = std::min({static_cast<int>(rect.bottom), m_height, mask.GetHeight()});
  for (int y = top; y < bottom; ++y) {
    // Each image is flipped by its own height, so the two line up at their top left corners even
    // when their sizes differ.
    uint8_t* row = Row(m_height - 1 - y);
    const uint8_t* maskRow = maskBits + static_cast<size_t>(mask.GetHeight() - 1 - y) * mask.GetStride();
    for (int x = left; x < right; ++x) {
      if (maskRow[static_cast<size_t>(x) * maskBytes] == 0) continue;
      uint8_t* d = row + static_cast<size_t>(x) * m_bytesPerPixel;
      for (int c = 0; c < 3; ++c) {
        const int cc = colour[c], dc = d[c];
        // Three opacities use shifts in place of the table. For colour 200 over 100, 64 gives 500
        // >> 2 = 125, 128 gives 150 and 191 gives 700 >> 2 = 175.
        switch (opacity) {
          case 64: d[c] = static_cast<uint8_t>((cc + 3 * dc) >> 2); break;
          case 128: d[c] = static_cast<uint8_t>((cc + dc) >> 1); break;
          case 191: d[c] = static_cast<uint8_t>((3 * cc + dc) >> 2); break;
          default: d[c] = static_cast<uint8_t>(t[dc][255 - opacity] + t[cc][opacity]);
        }
      }
    }
  }
}

// Takes over the source's depth as well as its size, so the depth is set before the buffer is
// created.
void CColorRasterImage::AssignFrom(const CColorRasterImage& source) {
  if (!source.HasPixels()) return;
  SetColorDepth(source.m_bytesPerPixel == 4 ? 32 : 24);
  if (!Create(source.m_width, source.m_height)) return;
  std::memcpy(m_pixels, source.m_pixels, static_cast<size_t>(std::min(m_imageSize, source.m_imageSize)));
}

// Keeps this image's own depth and reuses its buffer when the sizes agree. Bytes are copied as
// they are; ConvertFrom is the one that converts between depths.
bool CColorRasterImage::CopyPixels(const CColorRasterImage& source) {
  if (!source.HasPixels()) return false;
  if (source.m_width != m_width || source.m_height != m_height) Create(source.m_width, source.m_height);
  // Create's result is not looked at above, so this check catches a failure before the copy.
  if (!HasPixels() || source.m_width != m_width || source.m_height != m_height) return false;
  std::memcpy(m_pixels, source.m_pixels, static_cast<size_t>(std::min(m_imageSize, source.m_imageSize)));
  return true;
}

// Only `channels` == 4 changes the depth; any other value keeps the current one. Where the depths
// differ, three colour bytes are copied per pixel, so a four-byte target made from a three-byte
// source keeps the alpha of 1 set here.
bool CColorRasterImage::ConvertFrom(const CColorRasterImage& source, int channels, COLORREF fill) {
  if (!source.HasPixels()) return false;
  if (channels == 4) {
    SetColorDepth(32);
    if (!Create(source.m_width, source.m_height)) return false;
    Fill(fill);
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) Row(y)[x * 4 + 3] = 1;
  } else if (!Create(source.m_width, source.m_height)) {
    return false;
  }
  if (source.m_bytesPerPixel == m_bytesPerPixel) {
    std::memcpy(m_pixels, source.m_pixels, static_cast<size_t>(std::min(m_imageSize, source.m_imageSize)));
    return true;
  }
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      std::memcpy(Row(y) + x * m_bytesPerPixel, source.Row(y) + x * source.m_bytesPerPixel, 3);
  return true;
}

// Only the left and bottom of rect are used: they name the source pixel that lands at this image's
// bottom left. The extent comes from the images, so a target 100 wide and a source 120 wide with
// left = 50 copy 70 columns.
void CColorRasterImage::CopyRegionFrom(const CColorRasterImage& source, const RECT& rect) {
  if (!HasPixels() || !source.HasPixels() || source.m_bytesPerPixel != m_bytesPerPixel) return;
  if (rect.left < 0 || rect.bottom < 0 || rect.left >= source.m_width || rect.bottom >= source.m_height)
    return;
  const size_t bytes = static_cast<size_t>(std::min(m_width, source.m_width - static_cast<int>(rect.left))) *
                       m_bytesPerPixel;
  const int rows = std::min(source.m_height - static_cast<int>(rect.bottom), m_height);
  for (int y = 0; y < rows; ++y)
    std::memcpy(Row(y), source.Row(rect.bottom + y) + static_cast<size_t>(rect.left) * m_bytesPerPixel, bytes);
}

void CColorRasterImage::CopyOpaqueFrom(const CColorRasterImage& source) {
  if (!HasPixels() || !source.HasPixels() || m_bytesPerPixel != 4 || source.m_bytesPerPixel != 3 ||
      source.m_width != m_width || source.m_height != m_height)
    return;
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      std::memcpy(Row(y) + x * 4, source.Row(y) + x * 3, 3);
      Row(y)[x * 4 + 3] = 255;
    }
}

// Turns the source into black ink whose alpha is its darkness, without scaling, so both rectangles
// must have the same size.
void CColorRasterImage::SetDarknessAsAlpha(const CColorRasterImage& source, const RECT& from,
                                           const RECT& to) {
  const int width = to.right - to.left, height = to.top - to.bottom;
  if (!HasPixels() || !source.HasPixels() || m_bytesPerPixel != 4 || source.m_bytesPerPixel != 3 ||
      width <= 0 || height <= 0 || from.right - from.left != width || from.top - from.bottom != height)
    return;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int tx = to.left + i, ty = to.bottom + j, sx = from.left + i, sy = from.bottom + j;
      if (tx < 0 || tx >= m_width || ty < 0 || ty >= m_height || sx < 0 || sx >= source.m_width ||
          sy < 0 || sy >= source.m_height)
        continue;
      const uint8_t* v = source.Row(sy) + sx * 3;
      uint8_t* d = Row(ty) + tx * 4;
      d[0] = d[1] = d[2] = 0;
      // White gives 0 and black 255; channels 30, 60 and 90 average 60 and give 195.
      d[3] = static_cast<uint8_t>(255 - (v[0] + v[1] + v[2]) / 3);
    }
}

// Draws the polygon in black on a white scratch image of the same size, then zeroes the alpha
// wherever white remains. Colours, and the alpha inside, stay as they were. The black pen makes
// the outline count as inside.
void CColorRasterImage::ClearAlphaOutsidePolygon(const POINT* points, int count) {
  if (!HasPixels() || m_bytesPerPixel != 4 || !points || count < 3) return;
  CColorRasterImageDC outline;
  if (!outline.Create(m_width, m_height)) return;
  outline.Fill(RGB(255, 255, 255));
  HDC dc = outline.GetMemoryDC();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Polygon(dc, points, count);
  // The old objects go back first, because a pen or brush must not be deleted while selected into
  // a device context.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  GdiFlush();
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      if (outline.Row(y)[x * 3] != 0) Row(y)[x * 4 + 3] = 0;
}

}  // namespace OXU
