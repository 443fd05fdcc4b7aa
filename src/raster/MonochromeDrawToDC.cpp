// One-bit images onto device contexts: the visible part is rendered at no more than the
// image's own resolution into a temporary one-bit DIB, which GDI stretches onto the device.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFixedPoint.h"

namespace OXU {
namespace {

// A bottom-up one-bit DIB, most significant bit first, with its two-entry colour table.
struct OneBitDib {
  struct Header {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  RasterBlock bits;
  int stride = 0;

  bool Allocate(int width, int height) {
    stride = static_cast<int>(RasterRowStride(width, 1));
    bits = AllocateRasterBlock(int64_t{stride} * height);
    if (!bits) return false;
    BITMAPINFOHEADER& h = info.header;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(int64_t{stride} * height);
    return true;
  }
  void Set(int x, int y) {
    bits[static_cast<size_t>(y) * stride + (x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  const BITMAPINFO* Info(RGBQUAD clear, RGBQUAD set) {
    info.colours[0] = clear;
    info.colours[1] = set;
    return reinterpret_cast<const BITMAPINFO*>(&info);
  }
};

// True when any of `columns` pixels from column x of the row is ink (least significant bit
// first; the row has a spare byte beyond its last pixel).
bool AnyInk(const uint8_t* row, int x, int columns) {
  const uint32_t word = row[x >> 3] | static_cast<uint32_t>(row[(x >> 3) + 1]) << 8;
  return ((word >> (x & 7)) & ((1u << columns) - 1)) != 0;
}

}  // namespace

void CMonochromeRasterImage::DrawToDC(HDC dc, int width, int height, const DLMatrix& matrix,
                                      const DLColor& ink) {
  PrepareForDrawing();
  if (m_runStorage) {
    DrawRunRowsToDC(dc, width, height, matrix, ink);
    return;
  }
  if (!dc || !HasBuffer() || !m_levels[0].Exists()) return;
  const RasterDrawMapping device = ComputeDrawMapping(width, height, matrix);
  RasterDrawMapping mapping = device;
  const float n = std::max(std::max(std::fabs(device.stepX[0]), std::fabs(device.stepX[1])),
                           std::max(std::fabs(device.stepY[0]), std::fabs(device.stepY[1])));
  if (n < 1.0f) {
    // Magnified: render at the image's resolution and let the device stretch it.
    DLMatrix scale, scaled;
    DLMatrix::BuildTransform(scale, n, n, 0.0, 0.0, 0.0);
    DLMatrix::Multiply(scaled, matrix, scale);
    mapping = ComputeDrawMapping(static_cast<int>(width * n), static_cast<int>(height * n), scaled);
  }
  const int code = ChooseDrawLevel(mapping.scaledWidth, mapping.scaledHeight, false);
  const int w = mapping.target.right - mapping.target.left;
  const int h = mapping.target.top - mapping.target.bottom;
  if (w <= 0 || h <= 0) return;
  OneBitDib dib;
  if (!dib.Allocate(w, h)) return;

  // Whether the block that decides the pixel at (ix, iy) holds ink.
  auto blockInk = [&](int ix, int iy) {
    if (code == 1) return GetPixel(ix, iy);
    if (code == 2) {
      const int columns = std::min(2, m_width - ix);
      return AnyInk(BufferRow(iy), ix, columns) ||
             (iy < m_height - 1 && AnyInk(BufferRow(iy + 1), ix, columns));
    }
    const int shift = code >= 4 && code <= 10 ? code - 3 : 0;
    const RasterLevel& level = m_levels[shift];
    if (!level.Exists()) return false;
    const int cx = std::min(ix >> shift, level.width - 1);
    const int cy = std::min(iy >> shift, level.height - 1);
    const int columns = std::min(4, level.width - cx);
    for (int r = cy; r < cy + 4 && r < level.height; ++r)
      if (AnyInk(level.rows[static_cast<size_t>(r)], cx, columns)) return true;
    return false;
  };

  const int64_t A = ToFixed(mapping.stepX[0]), B = ToFixed(mapping.stepX[1]);
  const int64_t C = ToFixed(mapping.stepY[0]), D = ToFixed(mapping.stepY[1]);
  const int64_t X0 = ToFixed(mapping.origin[0]), Y0 = ToFixed(mapping.origin[1]);
  const int64_t maxY = int64_t{m_height - 1} * kFixedOne;
  for (int r = 0; r < h; ++r) {
    int64_t sx = X0 + r * C;
    int64_t sy = Y0 + r * D;
    if (D < 0 && sy >= maxY && sy + D < maxY) sy = maxY;
    if (D < 0 && sy < 0 && sy - D >= 0) sy = 0;
    for (int col = 0; col < w; ++col, sx += A, sy += B) {
      const int ix = FixedPixel(sx), iy = FixedPixel(sy);
      if (ix < 0 || ix >= m_width || iy < 0 || iy >= m_height) continue;
      if (blockInk(ix, iy)) dib.Set(col, r);
    }
  }

  const RECT& to = device.target;
  const int x = to.left, y = height - to.top;
  const int dw = to.right - to.left + 1, dh = to.top - to.bottom + 1;
  const RGBQUAD white{255, 255, 255, 0}, black{0, 0, 0, 0};
  const RGBQUAD inkQuad{ink.blue, ink.green, ink.red, 0};
  const uint8_t* bits = dib.bits.get();
  if (m_opaqueBackground) {
    StretchDIBits(dc, x, y, dw, dh, 0, 0, w, h, bits, dib.Info(white, inkQuad), DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  // Clear pixels: OR with black, AND with white, the device unchanged; set pixels: OR with
  // white, AND with the ink, the ink colour.
  StretchDIBits(dc, x, y, dw, dh, 0, 0, w, h, bits, dib.Info(black, white), DIB_RGB_COLORS, SRCPAINT);
  StretchDIBits(dc, x, y, dw, dh, 0, 0, w, h, bits, dib.Info(white, inkQuad), DIB_RGB_COLORS, SRCAND);
}

}  // namespace OXU
