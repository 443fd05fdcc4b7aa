// Drawing one-bit images into colour rasters: the choice between area coverage, its translucent
// form, the quick 2 x 2 block form and the run-storage pen lines, and the quick form itself.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFixedPoint.h"

namespace OXU {

// Callers pass ink first and paper second, so the percent is the share of ink. The sum is cut to
// an integer before the division by 100: black ink over white paper at 25 percent gives 255 x 75 =
// 19125, then 191.
DLColor MixColors(const DLColor& a, const DLColor& b, float percent) {
  const float p = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
  auto mix = [p](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(static_cast<int>(x * p + y * (100.0f - p)) / 100);
  };
  return DLColor(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
}

void CMonochromeRasterImage::PrepareForDrawing() {
  // Runs only while level 0 is missing, because PrepareColumnTable adds its table to the memory
  // count on each call.
  if (!m_runStorage && HasPixels() && !m_levels[0].Exists()) {
    PrepareColumnTable();
    SetLevelZero(0);
  }
  if (!m_levelsBuilt) {
    if (m_runStorage) BuildRunReductionLevels();
    else BuildReductionLevels();
  }
}

void CMonochromeRasterImage::Draw(CRasterImage* target, const DLMatrix& matrix, bool noSmoothing,
                                  const DLColor& paper, const DLColor& ink, float tone,
                                  float contrast, float opacity, DWORD /*rop*/,
                                  const CRasterImage* /*pattern*/) {
  // Comes before the target check, so a call with a null target still prepares the levels.
  PrepareForDrawing();
  if (!target) return;
  if (m_runStorage) {
    HDC dc = target->GetMemoryDC();
    if (!dc) return;
    // Both run-storage forms take only the ink; paper, tone, contrast and opacity have no effect
    // there.
    if (noSmoothing) DrawRunRowsToDCQuick(dc, target->GetWidth(), target->GetHeight(), matrix, ink);
    else DrawRunRowsToDC(dc, target->GetWidth(), target->GetHeight(), matrix, ink);
    return;
  }
  if (!m_levelsBuilt || !m_levels[0].Exists()) return;
  // The quick form is chosen first, so `opacity` is ignored when smoothing is off.
  if (noSmoothing) DrawQuick(*target, matrix, paper, ink, tone);
  else if (opacity < 1.0f) ScanConvertTranslucent(*target, matrix, ink, tone, contrast, opacity);
  else ScanConvert(*target, matrix, ink, tone, contrast);
}

void CMonochromeRasterImage::DrawQuick(CRasterImage& target, const DLMatrix& matrix,
                                       const DLColor& paper, const DLColor& ink, float tone) {
  const int bpp = target.GetBytesPerPixel();
  uint8_t* const pixels = target.GetBits();
  // The blocks are written as three bytes, B, G, R; in a four-byte pixel the last byte keeps its
  // value.
  if (!pixels || bpp < 3) return;
  const int stride = target.GetStride();
  const int targetWidth = target.GetWidth(), targetHeight = target.GetHeight();
  const RasterDrawMapping mapping = ComputeDrawMapping(targetWidth, targetHeight, matrix);
  const int x0 = mapping.target.left, x1 = mapping.target.right;
  const int y0 = mapping.target.bottom, y1 = mapping.target.top;
  if (x1 <= x0 || y1 <= y0) return;
  const int code = ChooseDrawLevel(mapping.scaledWidth, mapping.scaledHeight, true);
  const bool tiny = x1 - x0 < 2 || y1 - y0 < 2;
  if (tiny) m_coverageBoost = 0.0f;

  auto setShade = [this](int i, const DLColor& colour) {
    m_shades[i] = {colour.blue, colour.green, colour.red};
  };
  setShade(0, paper);
  setShade(4, ink);
  // The ink share is 25(i - 1) + tone percent. With tone 25 the shares are 25, 50 and 75, which
  // for black on white give 191, 127 and 63.
  for (int i = 1; i <= 3; ++i) setShade(i, MixColors(ink, paper, 25.0f * i + tone - 25.0f));
  if (x0 < 0 || x0 >= targetWidth || y0 < 0 || y0 >= targetHeight) return;
  // Coordinates become size_t here, so a negative one must be turned away beforehand.
  auto at = [&](int x, int y) { return pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bpp; };

  if (tiny) {
    // drawBlock would refuse a rectangle this thin, so it is filled without looking at the source.
    // The ends are inclusive: x0 = 10 and x1 = 11 paint columns 10 and 11, if the target has both.
    for (int y = y0; y <= std::min(y1, targetHeight - 1); ++y)
      for (int x = x0; x <= std::min(x1, targetWidth - 1); ++x) std::memcpy(at(x, y), m_shades[3].data(), 3);
    return;
  }

  // Codes 2 to 10 read 2 x 2 pixels of a level: 2 full size, 3 to 8 levels 1 to 6, 9 and 10
  // level 7.
  const int level = code <= 2 ? 0 : std::min(code - 2, kReductionLevels);
  const RasterLevel& source = m_levels[level];
  auto pairCount = [](const uint8_t* row, int cx) {
    // Two bytes are joined because a pair may straddle them: cx = 7 takes bit 7 of one byte and
    // bit 0 of the next.
    const uint32_t word = row[cx >> 3] | static_cast<uint32_t>(row[(cx >> 3) + 1]) << 8;
    return std::popcount((word >> (cx & 7)) & 3u);
  };
  auto shadeAt = [&](int ix, int iy) {
    // Code 1 looks at a single pixel, so the block is full ink or nothing.
    if (code == 1) return GetPixel(ix, iy) ? 4 : 0;
    if (code > 10 || !source.Exists()) return 0;
    const int cx = ix >> level, cy = iy >> level;
    const int first = pairCount(source.rows[static_cast<size_t>(cy)], cx);
    const size_t above = static_cast<size_t>(cy) + 1;
    // With no row above, the first row counts twice, so solid ink on the top row still reaches
    // shade 4 instead of 2.
    return first + (above < source.rows.size() ? pairCount(source.rows[above], cx) : first);
  };

  // Steps are doubled because each block advances two target pixels.
  const int64_t A = ToFixed(mapping.stepX[0]) * 2, B = ToFixed(mapping.stepX[1]) * 2;
  const int64_t C = ToFixed(mapping.stepY[0]) * 2, D = ToFixed(mapping.stepY[1]) * 2;
  const int64_t X0 = ToFixed(mapping.origin[0]), Y0 = ToFixed(mapping.origin[1]);
  const bool transposed = mapping.quarterTurn;
  auto drawBlock = [&](int x, int y, int64_t sx, int64_t sy) {
    const int ix = FixedPixel(sx), iy = FixedPixel(sy);
    if (ix < 0 || ix >= m_width || iy < 0 || iy >= m_height || x + 1 >= x1) return;
    // The block's upper row must lie in the target (row walk) or in the rectangle (column walk).
    if (y + 1 >= (transposed ? y1 : targetHeight)) return;
    const int n = shadeAt(ix, iy);
    // A block without ink leaves the target as it was; paper shows only as part of the mixed
    // shades.
    if (n == 0) return;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) std::memcpy(at(x + dx, y + dy), m_shades[n].data(), 3);
  };
  if (!transposed) {
    for (int y = y0, j = 0; y < y1; y += 2, ++j) {
      int64_t sx = X0 + j * C, sy = Y0 + j * D;
      for (int x = x0; x < x1; x += 2, sx += A, sy += B) drawBlock(x, y, sx, sy);
    }
  } else {
    // The column walk reaches the same source position for a given block as the row walk; only the
    // order and the upper row limit differ.
    for (int x = x0, i = 0; x < x1; x += 2, ++i) {
      int64_t sx = X0 + i * A, sy = Y0 + i * B;
      for (int y = y0; y < y1; y += 2, sx += C, sy += D) drawBlock(x, y, sx, sy);
    }
  }
}

}  // namespace OXU
