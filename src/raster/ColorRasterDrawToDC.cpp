// Colour images onto device contexts: the visible part is rendered into an 8-bit palette-index
// buffer at no more than the image's own resolution and stretched onto the device by GDI;
// 32-bit images add an alpha mask, so that transparent pixels leave the device unchanged.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "raster/ColorDrawWalk.h"
#include "raster/ColorRasterImage.h"
#include "raster/PaletteHeader.h"
#include "raster/RasterImageDC.h"
#include "raster/RasterOperation.h"

namespace OXU {
namespace {

constexpr int kEntries = 256;

// The index buffer and, for 32-bit images, the alpha mask buffer: 8 bits per pixel, rows
// padded to four bytes, bottom row first.
struct PaletteBuffers {
  int width = 0, height = 0, stride = 0;
  std::vector<uint8_t> indices, alphas;

  // Must succeed before Index, Alpha or Fill is used. A width of 5 gives a stride of (40 + 31) /
  // 32 * 4 = 8. An empty size, or one above the memory limit, is refused before anything is
  // allocated. Without withAlpha the alpha buffer stays empty, so Alpha must not be called.
  bool Allocate(int w, int h, bool withAlpha, int fillIndex) {
    width = w;
    height = h;
    stride = (w * 8 + 31) / 32 * 4;
    const int64_t bytes = int64_t{stride} * h;
    if (bytes <= 0 || bytes > GetRasterMemoryLimit()) return false;
    indices.assign(static_cast<size_t>(bytes), static_cast<uint8_t>(fillIndex));
    if (withAlpha) alphas.assign(static_cast<size_t>(bytes), 0);
    return true;
  }
  uint8_t* Index(int x, int y) { return &indices[static_cast<size_t>(y) * stride + x]; }
  uint8_t* Alpha(int x, int y) { return &alphas[static_cast<size_t>(y) * stride + x]; }
  void Fill(int index, int alpha) {
    std::fill(indices.begin(), indices.end(), static_cast<uint8_t>(index));
    std::fill(alphas.begin(), alphas.end(), static_cast<uint8_t>(alpha));
  }
};

// An index such as -1 becomes entry 0 here instead of wrapping to 255 in the later cast to a byte.
int PaletteIndexOr0(int index) { return index >= 0 && index <= 255 ? index : 0; }

// Turned images are clipped to their outline; a clip is only set when the turn is not a
// multiple of a quarter turn. Answers the saved DC state, or 0.
int ClipToOutline(HDC dc, const DLMatrix& matrix, int width, int height) {
  constexpr float kTwoPi = 6.2831855f;
  float t = static_cast<float>(std::atan2(1000 * matrix.m01(), 1000 * matrix.m00()));
  while (t > kTwoPi) t -= kTwoPi;
  while (t < 0) t += kTwoPi;
  // The full turn is listed beside 0 because a tiny negative angle, say -1e-7, has been wrapped to
  // about 6.2831855 and must still count as unturned.
  for (float right : {0.0f, kTwoPi / 4, kTwoPi / 2, 3 * kTwoPi / 4, kTwoPi})
    if (std::fabs(t - right) < 1e-6f) return 0;
  const int saved = SaveDC(dc);
  const double corners[4][2] = {{0, 0}, {double(width), 0}, {double(width), double(height)}, {0, double(height)}};
  POINT outline[4];
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i][0] * matrix.m00() + corners[i][1] * matrix.m10() + matrix.m20();
    const double y = corners[i][0] * matrix.m01() + corners[i][1] * matrix.m11() + matrix.m21();
    outline[i] = POINT{static_cast<LONG>(x + 0.5), static_cast<LONG>(y + 0.5)};
  }
  HRGN region = CreatePolygonRgn(outline, 4, ALTERNATE);
  // RGN_AND narrows the clip already set instead of replacing it. GDI works from a copy of the
  // region, so it can be deleted at once.
  ExtSelectClipRgn(dc, region, RGN_AND);
  DeleteObject(region);
  return saved;
}

// The index buffer onto the device; with an alpha mask, in three passes that end with
// ((D xor C) and (255 - alpha)) xor C: the image where it is opaque, the device elsewhere.
void StretchOntoDevice(HDC dc, int deviceHeight, const RECT& device, const PaletteBuffers& buffers,
                       const PaletteHeader& indexHeader, const PaletteHeader* maskHeader, DWORD rop) {
  SetStretchBltMode(dc, COLORONCOLOR);
  // The rectangle counts rows upwards and GDI counts them downwards: with a device height of 1000
  // and device.top 700, drawing starts at y = 300. With device.bottom 500, h is 201, one more than
  // the difference.
  const int x = device.left, y = deviceHeight - device.top;
  const int w = device.right - device.left + 1, h = device.top - device.bottom + 1;
  auto stretch = [&](const std::vector<uint8_t>& bits, const PaletteHeader& header, DWORD code) {
    StretchDIBits(dc, x, y, w, h, 0, 0, buffers.width, buffers.height, bits.data(), header.Info(), DIB_RGB_COLORS, code);
  };
  // The caller's raster operation takes effect only in this branch; with a mask the three passes
  // below use their own.
  if (!maskHeader) {
    stretch(buffers.indices, indexHeader, rop);
    return;
  }
  // Traced for one channel with device 100 and image 40: the first pass leaves 100 xor 40 = 76.
  // Alpha 255 looks up 0 in the mask, so the AND gives 0 and the last pass 40. Alpha 0 looks up
  // 255, so 76 stays and the last pass restores 100. Both xor passes need the same buffer and
  // header, or the device colour would not come back.
  stretch(buffers.indices, indexHeader, SRCINVERT);
  stretch(buffers.alphas, *maskHeader, SRCAND);
  stretch(buffers.indices, indexHeader, SRCINVERT);
}

}  // namespace

// Builds the table that turns alpha values, used as palette indices, into AND masks. It copies the
// quantiser's header, so it has to run after QuantizeImage; without one, m_maskHeader is left as
// it was.
void CColorRasterImage::MakeMaskHeader() {
  const BITMAPINFO* quantised = GetQuantizedHeader();
  if (!quantised) return;
  m_maskHeader.assign((sizeof(BITMAPINFOHEADER) + (kEntries + 1) * sizeof(RGBQUAD)) / 4, 0);
  auto* mask = reinterpret_cast<BITMAPINFO*>(m_maskHeader.data());
  mask->bmiHeader = quantised->bmiHeader;
  // Inverted: alpha 255 becomes black, which clears the device pixel in the AND pass, and alpha 0
  // becomes white, which keeps it.
  for (int i = 0; i < kEntries; ++i) {
    const auto grey = static_cast<uint8_t>(255 - i);
    mask->bmiColors[i] = RGBQUAD{grey, grey, grey, 0};
  }
}

// Works out both ends of the stretch: walk describes the buffer to render, device the rectangle it
// will cover. True guarantees an existing level and a buffer of at least one pixel each way, which
// the callers rely on when they allocate.
bool CColorRasterImage::PrepareDeviceWalk(int width, int height, const DLMatrix& matrix, float divisor,
                                          ColorDrawWalk& walk, RECT& device) {
  // The negated test also turns away a NaN; the sizes below are divided by this value.
  if (!(divisor > 0.0f)) return false;
  PrepareLevelsForDrawing();
  DLMatrix scale, scaled;
  DLMatrix::BuildTransform(scale, 1.0 / divisor, 1.0 / divisor, 0, 0, 0);
  DLMatrix::Multiply(scaled, matrix, scale);
  int targetWidth = static_cast<int>(width / divisor), targetHeight = static_cast<int>(height / divisor);
  const RasterDrawMapping first = ComputeDrawMapping(targetWidth, targetHeight, scaled);
  // Taken from the first mapping, before u changes the scale, and multiplied back: with divisor 2,
  // a left edge of 10 becomes 20 on the device.
  device = RECT{static_cast<LONG>(first.target.left * divisor), static_cast<LONG>(first.target.top * divisor),
                static_cast<LONG>(first.target.right * divisor), static_cast<LONG>(first.target.bottom * divisor)};
  // The larger of the two magnifications. With divisor 1, an image 100 pixels wide spread over 400
  // gives u = 4; a target width of 800 then shrinks to 200, and the image is rendered 100 pixels
  // wide.
  const float u = std::max(first.scaledWidth / m_width, first.scaledHeight / m_height);
  if (u > 1.0f) {
    // Magnified: the buffer keeps the image's own resolution and the device enlarges it.
    DLMatrix::BuildTransform(scale, 1.0 / u / divisor, 1.0 / u / divisor, 0, 0, 0);
    DLMatrix::Multiply(scaled, matrix, scale);
    targetWidth = static_cast<int>(width / u / divisor);
    targetHeight = static_cast<int>(height / u / divisor);
  }
  walk = PrepareWalk(targetWidth, targetHeight, scaled, false, 1.5f);
  const RECT& r = walk.mapping.target;
  return walk.level->Exists() && !walk.mapping.outside && r.right > r.left && r.top > r.bottom;
}

void CColorRasterImage::DrawColorToDC(HDC dc, int width, int height, const DLMatrix& matrix, bool grey,
                                      DWORD rop, float divisor) {
  if (!dc || !HasPixels()) return;
  PrepareLevelsForDrawing();
  // The palette is made on the first call and reused for as long as GetQuantizedHeader answers
  // one. The mask header is cleared with it because it copies the quantised header.
  if (!GetQuantizedHeader()) {
    m_maskHeader.clear();
    if (!m_quantizer) m_quantizer = std::make_unique<CColorQuant>();
    // The half-size level gives the quantiser about a quarter of the pixels to go through, so it
    // is preferred where it exists.
    const RasterLevel& half = m_levels[1];
    if (half.Exists() && half.stride > 0 && half.width > 0 && half.height > 0)
      m_quantizer->QuantizeImage(half.pixels, half.stride, m_bytesPerPixel, half.width, half.height, kEntries, false);
    else
      m_quantizer->QuantizeImage(m_pixels, m_stride, m_bytesPerPixel, m_width, m_height, kEntries, false);
    if (m_bytesPerPixel == 4) MakeMaskHeader();
  }
  if (!GetQuantizedHeader()) return;
  if (m_bytesPerPixel == 4 && m_maskHeader.empty()) MakeMaskHeader();

  ColorDrawWalk walk;
  RECT device;
  if (!PrepareDeviceWalk(width, height, matrix, divisor, walk, device)) return;
  const bool alpha = m_bytesPerPixel == 4;
  const int white = PaletteIndexOr0(m_quantizer->FindIndex(255, 255, 255));
  PaletteBuffers buffers;
  const RECT& r = walk.mapping.target;
  if (!buffers.Allocate(r.right - r.left, r.top - r.bottom, alpha, white)) return;

  uint8_t uniform[4];
  // One fill replaces the walk when the image is nearly one colour and its sides stay parallel to
  // the buffer's: b and c near 0, or, up to 24 x 24 pixels, a and d near 0 as after a quarter
  // turn. FindIndex then gives a single entry for the whole area, with no dithering.
  const bool unturned = std::fabs(walk.c) < 1e-6f && std::fabs(walk.b) < 1e-6f;
  const bool smallTurned = m_width <= 24 && m_height <= 24 && std::fabs(walk.a) < 1e-6f && std::fabs(walk.d) < 1e-6f;
  if ((smallTurned || unturned) && GetUniformColor(uniform)) {
    buffers.Fill(PaletteIndexOr0(m_quantizer->FindIndex(uniform[0], uniform[1], uniform[2])), uniform[3]);
  } else {
    const int lastX = walk.width - 1, lastY = walk.height - 1;
    for (int j = 0; j < buffers.height; ++j) {
      int64_t x = walk.originX + j * walk.stepC, y = walk.originY + j * walk.stepD;
      for (int i = 0; i < buffers.width; ++i, x += walk.stepA, y += walk.stepB) {
        // Positions beyond the level take its edge pixel, whereas DrawAlphaMaskToDC leaves out
        // those for which it gets no pixel.
        const int ix = std::clamp(FixedPixel(x), 0, lastX), iy = std::clamp(FixedPixel(y), 0, lastY);
        const uint8_t* p = walk.Pixel(ix, iy);
        uint8_t colour[3] = {p[0], p[1], p[2]};
        if (walk.smoothing) {
          // The four weights sum to 256 * 256, which the shift by 16 divides out. With fx = 64, fy
          // = 0, p = 100 and p10 = 200, the result is (100 * 192 + 200 * 64) / 256 = 125. In the
          // last column or row the missing neighbour is replaced by the edge pixel.
          const int64_t fx = std::abs(FixedFraction(x)), fy = std::abs(FixedFraction(y));
          const uint8_t* p10 = walk.Pixel(std::min(ix + 1, lastX), iy);
          const uint8_t* p01 = walk.Pixel(ix, std::min(iy + 1, lastY));
          const uint8_t* p11 = walk.Pixel(std::min(ix + 1, lastX), std::min(iy + 1, lastY));
          for (int c = 0; c < 3; ++c)
            colour[c] = static_cast<uint8_t>((p[c] * (256 - fx) * (256 - fy) + p10[c] * fx * (256 - fy) +
                                              p01[c] * (256 - fx) * fy + p11[c] * fx * fy) >> 16);
        }
        if (alpha) *buffers.Alpha(i, j) = p[3];
        const int index = m_quantizer->FindDitheredIndex(colour, ix, iy);
        // Where no usable index is found, the pixel keeps the white that Allocate put there.
        if (index >= 0 && index <= 255) *buffers.Index(i, j) = static_cast<uint8_t>(index);
      }
    }
  }

  PaletteHeader indexHeader(GetQuantizedHeader(), 8);
  if (grey) indexHeader.MakeGrey();
  indexHeader.SetSize(buffers.width, buffers.height, buffers.stride);
  std::unique_ptr<PaletteHeader> maskHeader;
  if (alpha) {
    maskHeader = std::make_unique<PaletteHeader>(reinterpret_cast<const BITMAPINFO*>(m_maskHeader.data()), 8);
    maskHeader->SetSize(buffers.width, buffers.height, buffers.stride);
  }
  const DWORD code = ClassifyRop(rop) == RopUse::kUnknown ? SRCCOPY : rop;
  // Takes the caller's matrix, not the scaled one, because the clip acts on device pixels and not
  // on buffer pixels.
  const int saved = ClipToOutline(dc, matrix, m_width, m_height);
  StretchOntoDevice(dc, height, device, buffers, indexHeader, maskHeader.get(), code);
  if (saved) RestoreDC(dc, saved);
}

void CColorRasterImage::DrawAlphaMaskToDC(HDC dc, int width, int height, const DLMatrix& matrix,
                                          const DLColor& colour, bool grey, float divisor) {
  if (!dc || !HasPixels() || m_bytesPerPixel != 4) return;
  // The image's palette gives way to one made from a swatch of the paint colour, built anew on
  // each call. MakeMaskHeader has to follow QuantizeImage, whose header it copies.
  ResetPalette();
  m_quantizer = std::make_unique<CColorQuant>();
  CColorRasterImage swatch;
  if (!swatch.Create(10, 10)) return;
  swatch.Fill(colour.ToColorRef());
  if (!m_quantizer->QuantizeImage(swatch.m_pixels, swatch.m_stride, 3, 10, 10, kEntries, false)) return;
  MakeMaskHeader();

  ColorDrawWalk walk;
  RECT device;
  if (!PrepareDeviceWalk(width, height, matrix, divisor, walk, device)) return;
  const int white = PaletteIndexOr0(m_quantizer->FindIndex(255, 255, 255));
  PaletteBuffers buffers;
  const RECT& r = walk.mapping.target;
  if (!buffers.Allocate(r.right - r.left, r.top - r.bottom, true, white)) return;
  // Passed as blue, green, red, the byte order of the pixels.
  const int paint = PaletteIndexOr0(m_quantizer->FindIndex(colour.blue, colour.green, colour.red));

  uint8_t uniform[4];
  const bool unturned = std::fabs(walk.c) < 1e-6f && std::fabs(walk.b) < 1e-6f;
  const bool smallTurned = m_width <= 24 && m_height <= 24 && std::fabs(walk.a) < 1e-6f && std::fabs(walk.d) < 1e-6f;
  if ((smallTurned || unturned) && GetUniformColor(uniform)) {
    buffers.Fill(paint, uniform[3]);
  } else {
    for (int j = 0; j < buffers.height; ++j) {
      int64_t x = walk.originX + j * walk.stepC, y = walk.originY + j * walk.stepD;
      for (int i = 0; i < buffers.width; ++i, x += walk.stepA, y += walk.stepB) {
        // Alpha is read from a single pixel in both cases and never mixed.
        const uint8_t* p = walk.smoothing ? walk.NearestShifted(x, y) : walk.Nearest(x, y);
        if (!p) continue;  // white with alpha 0: the device stays as it was
        *buffers.Index(i, j) = static_cast<uint8_t>(paint);
        *buffers.Alpha(i, j) = p[3];
      }
    }
  }

  PaletteHeader indexHeader(GetQuantizedHeader(), 8);
  if (grey) indexHeader.MakeGrey();
  indexHeader.SetSize(buffers.width, buffers.height, buffers.stride);
  PaletteHeader maskHeader(reinterpret_cast<const BITMAPINFO*>(m_maskHeader.data()), 8);
  maskHeader.SetSize(buffers.width, buffers.height, buffers.stride);
  const int saved = ClipToOutline(dc, matrix, m_width, m_height);
  StretchOntoDevice(dc, height, device, buffers, indexHeader, &maskHeader, SRCCOPY);
  if (saved) RestoreDC(dc, saved);
}

}  // namespace OXU
